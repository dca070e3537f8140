/*
 * Reads a stack's guid, combat score and sort keys from the item it holds, and keeps the keys
 * after the first call.
 */
#include "game/items/backpack/backpack_item.h"

#include "framework/core/text/type_cast_ex.h"
#include "game/items/equipment/equipment_info.h"

namespace Game {

std::string WzBackPackItem::guid() const {
    return item->guid;
}

float WzBackPackItem::combatScore() const {
    const auto equipment = item.As<IEquipmentInfo>();
    return equipment ? equipment->combatScore : 0;
}

std::vector<int> WzBackPackItem::sortBy() const {
    // An empty list means the keys were not built yet. Their order must match `BackpackSortKey`,
    // whose values serve as positions here.
    if (sortBy_.empty()) {
        const std::string subType = item->subTypeString();
        sortBy_ = {ToInt(item->type()),
                   ToInt(item->quality()),
                   item->price(),
                   item->type() == ItemType::Weapon ? ToInt(ToEnum<SortWeaponType>(subType)) : 0,
                   item->type() == ItemType::ArmorCore ? ToInt(ToEnum<SortArmorCoreType>(subType)) : 0,
                   ToInt(combatScore()),
                   item->level(),
                   item->id};
    }
    return sortBy_;
}

}  // namespace Game
