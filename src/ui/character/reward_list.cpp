/*
 * Keeps a row of pooled icons in step with a list of items, taking an icon from the pool for each
 * row and handing them all back on Clear, which Show calls first.
 */
#include "ui/character/reward_list.h"

#include <utility>

#include "engine/core/reflection.h"
#include "ui/character/item_prefab.h"

namespace Game::UI {

TORVEX_TYPE(RewardList, Component);

void RewardList::Show(const ItemShows& rows, Hint hint) {
    Clear();
    for (const Ptr<ItemShow>& row : rows) {
        Add(row, hint);
    }
}

ItemPrefab& RewardList::Add(const Ptr<ItemShow>& row, Hint hint) {
    ItemPrefab& icon = *icons_.emplace_back(ItemPrefab::Allocate());
    icon.ShowItems(&Owner());
    icon.InitItemShow(row, hint);
    icon.SetItemCountText(row->count == 1 ? "" : std::to_string(row->count));
    return icon;
}

void RewardList::Clear() {
    // The member is emptied before the recycling starts, so `icons_` holds no icon that is already
    // back in the pool.
    IPoolableExtension::RecycleAllItem(std::exchange(icons_, {}));
}

Ref<ItemPrefab> RewardList::Find(ItemShowType kind) const {
    for (const Ref<ItemPrefab>& icon : icons_) {
        if (icon && icon->itemShow->itemShowType == kind) return icon;
    }
    return nullptr;
}

}  // namespace Game::UI
