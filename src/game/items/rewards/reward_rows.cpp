/*
 * Filters, sums and sorts reward rows for display. Merge takes one kind at a time, picks its rows
 * and hands them to MergeKind, which adds them up by item, adds them up into a single row or
 * leaves them alone. Sums go into newly made rows, and filters work on copies of the list, so the
 * shared rows keep their counts.
 */
#include "game/items/rewards/reward_rows.h"

#include <algorithm>

#include "engine/base/ordered_map.h"
#include "game/items/item_info.h"

namespace Game::RewardRows {
namespace {

Ptr<ItemShow> WithCount(const ItemShow_Item& row, int count) {
    return New<ItemShow_Item>(row.itemShowType, row.itemInfo, row.quality, row.isRandomGet, row.name, row.icon,
                              row.describe, count);
}

void Append(ItemShows& rows, const ItemShows& more) {
    rows.insert(rows.end(), more.begin(), more.end());
}

// `rows` is a copy of the list, so erasing here leaves the caller's list whole; the rows
// themselves are still shared.
ItemShows RowsOfKind(ItemShows rows, ItemShowType kind) {
    std::erase_if(rows, [kind](const Ptr<ItemShow>& row) { return row->itemShowType != kind; });
    return rows;
}

// Gold rows of 100 and 50 become one row of 150. No rows, or a sum of 0, give an empty list.
ItemShows SumUp(const ItemShows& rows, Ptr<ItemShow> (*createRow)(int)) {
    int sum = 0;
    for (const Ptr<ItemShow>& row : rows) {
        sum += row->count;
    }
    return sum > 0 ? ItemShows{createRow(sum)} : ItemShows{};
}

// Expects rows of `kind` only, since SumUp adds every count it is given. Kinds without a case keep
// their separate rows.
ItemShows MergeKind(const ItemShows& rows, ItemShowType kind) {
    switch (kind) {
        case ItemShowType::Material:
        case ItemShowType::Consumables:
            return MergeByItemId(rows);
        case ItemShowType::Soul:
            return SumUp(rows, ItemShow::CreateItemShowBySoul);
        case ItemShowType::Gold:
            return SumUp(rows, ItemShow::CreateItemShowByGold);
        case ItemShowType::Exp:
            return SumUp(rows, ItemShow::CreateItemShowByExp);
        case ItemShowType::Medal:
            return SumUp(rows, ItemShow::CreateItemShowByMedal);
        case ItemShowType::VipCount:
            return SumUp(rows, ItemShow::CreateItemShowByVipCount);
        case ItemShowType::DivineSkillPoint:
            return SumUp(rows, ItemShow::CreateItemShowByDivineSkillPoint);
        default:
            return rows;
    }
}

}  // namespace

// A kind that is not listed disappears, and one listed twice appears twice. With {Gold, Material},
// the rows material A x2, gold 100, material A x3 become gold 100, A x5.
ItemShows Merge(const ItemShows& rows, std::initializer_list<ItemShowType> kinds) {
    ItemShows merged;
    for (const ItemShowType kind : kinds) {
        Append(merged, MergeKind(RowsOfKind(rows, kind), kind));
    }
    return merged;
}

ItemShows MergeByItemId(const ItemShows& rows) {
    ItemShows merged;
    OrderedMap<int, Ptr<ItemShow>> rowOfItem;
    for (const Ptr<ItemShow>& row : rows) {
        const auto itemRow = row.As<ItemShow_Item>();
        if (!itemRow) continue;

        Ptr<ItemShow>& sum = rowOfItem[itemRow->itemInfo->id];
        // The new row starts at 0 because the next line adds the count of every row, the first
        // included. The map and `merged` share the row, so later additions show up in the result.
        // Name, icon and quality come from the first row of an id.
        if (!sum) sum = merged.emplace_back(WithCount(*itemRow, 0));
        sum->AddCount(row->count);
    }
    return merged;
}

ItemShows CountMaterials(const ItemShows& rows) {
    ItemShows others;
    ItemShows units;
    for (const Ptr<ItemShow>& row : rows) {
        const auto itemRow = row.As<ItemShow_Item>();
        if (itemRow && row->itemShowType == ItemShowType::Material) {
            // Each row weighs 1 whatever its own count: two rows of one material with 5 each end
            // as one row with count 2.
            units.push_back(WithCount(*itemRow, 1));
        } else {
            others.push_back(row);
        }
    }
    Append(others, MergeByItemId(units));
    return others;
}

ItemShows ByQuality(ItemShows rows) {
    // Rows with a quality outside Gray to Pink are removed, so the result can be shorter than the
    // input.
    std::erase_if(
        rows, [](const Ptr<ItemShow>& row) { return row->quality < Quality::Gray || row->quality > Quality::Pink; });
    std::ranges::stable_sort(rows, std::greater(), [](const Ptr<ItemShow>& row) { return row->quality; });
    return rows;
}

}  // namespace Game::RewardRows
