#pragma once

#include <initializer_list>

#include "game/items/item_show.h"

/// Prepares reward rows for display. Rows are shared between screens, so these never change the ones they are given.
namespace Game::RewardRows {

/// The rows of the listed kinds, in the order of that list. Materials and consumables become one row for each item,
/// and the currencies and experience one row each, or none when their sum is not positive.
ItemShows Merge(const ItemShows& rows, std::initializer_list<ItemShowType> kinds);

/// One row for each item id, in order of first appearance. Rows that carry no item are dropped.
ItemShows MergeByItemId(const ItemShows& rows);

/// For what a chest gave: the materials move to the end as one row for each item, which counts the rows it replaces.
ItemShows CountMaterials(const ItemShows& rows);

/// The best quality first, and otherwise as they were.
ItemShows ByQuality(ItemShows rows);

}  // namespace Game::RewardRows
