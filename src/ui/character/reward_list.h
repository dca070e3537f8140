#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/data/enums/hint.h"
#include "game/items/item_show.h"

namespace Game::UI {

class ItemPrefab;

/// Fills its object, a row or a grid, with item icons from their pool. It only ever gives back the ones it took.
class RewardList final : public Component {
public:
    /// In place of what it showed before.
    void Show(const ItemShows& rows, Hint hint = Hint::PopNone);
    /// The icon has the row's count, when that is not 1.
    ItemPrefab& Add(const Ptr<ItemShow>& row, Hint hint = Hint::PopNone);
    void Clear();

    const std::vector<Ref<ItemPrefab>>& Icons() const { return icons_; }
    /// The first of that kind, if any.
    Ref<ItemPrefab> Find(ItemShowType kind) const;

private:
    std::vector<Ref<ItemPrefab>> icons_;
};

}  // namespace Game::UI
