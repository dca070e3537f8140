#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "engine/assets/template.h"
#include "framework/namespace.h"

namespace Engine {
class GridLayout;
class Image;
class ScrollView;
class Text;
class UIRect;
}  // namespace Engine

namespace Torvex {

/// A component on the root of a list's item. It looks its data up itself.
class IScrollViewItem {
public:
    /// The last row is always full, so the index may lie past the data: the item is then drawn empty.
    virtual void UpdateView(int index) = 0;

protected:
    ~IScrollViewItem() = default;
};

/// A vertical grid that shows any number of entries with a fixed number of items: a row that scrolls out at one edge
/// comes in again at the other.
class MScrollViewComponent final : public Component {
public:
    using ItemList = std::vector<Ref<IScrollViewItem>>;

    /// The items of the list that was filled or scrolled last, in display order.
    static const ItemList& list();

    /// It makes at most one row more than `maxItemCount`. `content` has its pivot at its top.
    void Init(int maxItemCount, Ref<SceneObject> content);
    /// Redraws from the first entry. The owner then moves the content to the top and calls `ResetPosition`.
    void UpdateData(int count);
    void ResetPosition();

    Ptr<Template> backItemObj;
    float itemWidth = 0;
    float itemHeight = 0;
    Ref<ScrollView> mScrollRect;
    /// Gives the number of columns, the padding and the spacing, and is then switched off.
    Ref<GridLayout> grid;

private:
    int Columns() const;
    float Pitch() const;
    int LastIndex() const { return firstIndex_ + static_cast<int>(itemList_.size()) - 1; }
    void OnScrolled(Vector2);
    void Show(Ref<IScrollViewItem> item, int index);
    void MoveToRow(Ref<IScrollViewItem> item, int index);

    Ref<UIRect> rectTrans_;
    ItemList itemList_;
    int maxItemCount_ = 0;
    int firstIndex_ = 0;
    /// The number of entries, raised to whole rows.
    int datasNum_ = 0;
};

/// The typed front of such a list, which keeps the data.
template <class Entry>
class MScrollView {
public:
    MScrollView(int maxItemCount, Ref<MScrollViewComponent> component, Ref<SceneObject> trans) : component_(component) {
        component_->Init(maxItemCount, trans);
    }

    void UpdateData(std::vector<Entry> dataList) {
        datas = std::move(dataList);
        component_->UpdateData(static_cast<int>(datas.size()));
    }

    std::vector<Entry> datas;

private:
    Ref<MScrollViewComponent> component_;
};

/// A number that counts up or down while its icon swells.
class ScrollText final : public Component {
public:
    /// Always counts from `nowNumber`.
    void DoChange(int endNumber);

    Ref<Image> icon;
    Ref<Text> text;
    Ref<SceneObject> effect;
    float duration = 0;
    float scale = 1.5f;
    float scaleDuration = 0.3f;
    int nowNumber = 0;

private:
    Ptr<Tween> tweenerText_;
    Ptr<Tween> tweenerScale_;
};

}  // namespace Torvex
