#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls/toggle.h"
#include "engine/core/enumeration.h"
#include "framework/namespace.h"

namespace Torvex {

class MButton;

/// A toggle group whose toggles go by the names of their objects.
class NamedToggleGroup : public ToggleGroup {
public:
    /// Turns that toggle on and all others off, without telling the listeners.
    void OnToggle(std::string_view name);

protected:
    void OnCreated() override;
    /// The player turned that toggle on.
    virtual void OnChosen(const std::string& name) = 0;

private:
    bool isAutoChang_ = false;
};

/// One of several such groups, told apart by a value of `T`. A subclass declares `groupType` as its field.
template <class T>
class MToggleGroup : public NamedToggleGroup {
public:
    T groupType{};
    Signal<T, const std::string&> onValueChanged;

private:
    void OnChosen(const std::string& name) override { onValueChanged.Raise(groupType, name); }
};

TORVEX_ENUM(DropMenuType, Up = 0, Down = 1, Left = 2, Right = 3);

/// A button that opens a row of buttons, one for each member of an enumeration, and takes the label of the one chosen.
class DropMenuBase : public Object {
public:
    /// One localisation key for each member.
    void InitText(const std::vector<std::string>& textId);
    void ShowAll() { ShowItems(true); }
    void HideAll() { ShowItems(false); }

protected:
    /// `itemGoName` names a template with an `MButton` on its root.
    DropMenuBase(const EnumType& choices, Ref<SceneObject> parent, DropMenuType menuType, float space,
                 const std::string& itemGoName);
    virtual void OnChosen(int value) = 0;

private:
    void ShowItems(bool isShown);

    Ref<MButton> defaultButton_;
    std::vector<Ref<MButton>> buttons_;
};

template <NamedEnum T>
class DropMenu final : public DropMenuBase {
public:
    DropMenu(Ref<SceneObject> parent, DropMenuType menuType, float space, const std::string& itemGoName)
        : DropMenuBase(EnumTypeOf<T>(), parent, menuType, space, itemGoName) {}

    DropMenu& AddClickListener(const Callback<void(T)>& listener) {
        onClick_.Add(listener);
        return *this;
    }

private:
    void OnChosen(int value) override { onClick_.Raise(static_cast<T>(value)); }

    Signal<T> onClick_;
};

}  // namespace Torvex
