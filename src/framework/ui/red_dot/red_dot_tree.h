#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Engine {
class Image;
}

namespace Torvex {

class RedDotItem;

/// On the object of a red dot, tells its condition which record the dot stands for.
class IRedDotKey {
public:
    virtual std::string redKey() const = 0;

protected:
    ~IRedDotKey() = default;
};

/// The key of a cell whose own components name no record: the cell sets the text as it shows a record.
class RedDotKey final : public Component, public IRedDotKey {
public:
    std::string redKey() const override { return key; }

    std::string key;
};

/// The condition of one red dot. Subclasses are made by name, in the game's namespace.
class RedDotObj : public Object {
public:
    /// `IsRed` is asked only while this holds.
    virtual bool baseCondition() const { return false; }
    virtual bool IsRed() = 0;
    /// The button was clicked while its dot was on.
    virtual void OnClick(RedDotItem& redDotItem) {}
    /// Refreshes its item.
    virtual void UpdateRed();

    Ref<RedDotItem> redDotItem;
    // For subclasses.
    Ref<RedDotObj> parent;
    Ref<IRedDotKey> key;
};

/// The red dot of the button on its object, or else of the first button below it, as on a cell whose whole face is a
/// button. It changes only when it is shown, clicked or refreshed by key.
class RedDotItem final : public Component {
public:
    /// Then refreshes its parents.
    void UpdateRed();
    void OnClick();
    /// Empty when there is no such class; the dot then stays off.
    Ref<RedDotObj> redDotObj() const { return redDotObj_; }

    /// The condition's class, which is also the dot's key.
    std::string className;
    /// The keys of the dots on the way to this one.
    std::vector<std::string> parent;
    Ref<Image> redImage;

private:
    void OnCreated() override;
    void OnEnabled() override { UpdateRed(); }

    Ptr<RedDotObj> redDotObj_;
    bool isRefreshing_ = false;
};

/// The conditions of all red dots, by key. One leaves when its item is destroyed.
namespace RedDotTree {

void AddObj(const std::string& key, Ref<RedDotObj> obj);
std::vector<Ref<RedDotObj>> GetObj(std::string_view key);
/// Call it when the data behind the key has changed.
void UpdateRedDot(std::string_view key);

}  // namespace RedDotTree
}  // namespace Torvex
