/*
 * Groups a flat list of item units by id and turns each group into one display row, reading every
 * element through its pointer, so the list must hold no null.
 */
#include "game/items/backpack/wz_extension.h"

#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/item_data.h"
#include "game/items/item_info.h"
#include "game/items/item_show.h"

namespace Game::WzExtension {

OrderedMap<int, std::vector<Ptr<IItemInfo>>> ToDicByIIteminfos(const std::vector<Ptr<IItemInfo>>& itemInfos) {
    OrderedMap<int, std::vector<Ptr<IItemInfo>>> groups;
    for (const auto& item : itemInfos) {
        groups[item->id].push_back(item);
    }
    return groups;
}

OrderedMap<int, int> ToCountsById(const std::vector<Ptr<IItemInfo>>& itemInfos) {
    OrderedMap<int, int> counts;
    for (const auto& item : itemInfos) {
        // A new id starts at 0, so the ids 5, 3, 5 end as 2 for id 5 and 1 for id 3.
        ++counts[item->id];
    }
    return counts;
}

std::vector<Ptr<ItemShow>> ToItemShowListByIIteminfos(const std::vector<Ptr<IItemInfo>>& itemInfos) {
    std::vector<Ptr<ItemShow>> rows;
    for (const auto& [id, objects] : ToDicByIIteminfos(itemInfos)) {
        // A group exists only once an item was pushed into it, so front() is valid here; that
        // first unit stands for the whole group.
        const auto data = objects.front()->itemData;
        rows.push_back(New<ItemShow_Item>(ToEnum<ItemShowType>(EnumName(data->type)), objects.front(), data->quality,
                                          false, data->name, data->icon, data->describe,
                                          static_cast<int>(objects.size())));
    }
    return rows;
}

}  // namespace Game::WzExtension
