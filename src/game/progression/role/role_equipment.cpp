/*
 * Moves equipment between the bag and the role, with one worn item for each pair of item type and
 * subtype. The worn set is held twice, in equippedItems for use at run time and in the
 * PlayerEquippedData table for the save, and LoadItem and UnloadItem change both along with the
 * bag. LoadEquippedItems rebuilds the list from the table. Armor cores also refresh the role's
 * properties when they go on or off, which weapons do not do here.
 */
#include <algorithm>

#include "framework/core/log/game_log.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/data_system.h"
#include "game/data/player/player_item_data.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/progression/role/role_system.h"

namespace Game {
namespace {

constexpr const char* kEquipmentRedDots[] = {"RedDotPlayer2", "RedDotPlayer3", "RedDotPlayer7"};

Ptr<Table<PlayerEquippedData>> EquippedTable() {
    return DataSystem::GetPlayerTable<PlayerEquippedData>();
}

void ReportEquipmentTask() {
    TaskSystem::Instance().UpdateTask(TaskSubType::EnhanceEquipment, {});
}

/// Writes the item into the row of its slot.
void StoreAsWorn(const IItemInfo& item) {
    // Type and subtype together name the slot, so a new item overwrites the row of the one it
    // replaces instead of adding a second row.
    const auto slotRow = EquippedTable()->Where([&](const PlayerEquippedData& row) {
        return row.itemType == item.type() && row.subType == item.subTypeString();
    });
    const auto row = slotRow ? slotRow : New<PlayerEquippedData>();
    row->itemId = item.id;
    row->guid = item.guid;
    row->itemType = item.type();
    row->subType = item.subTypeString();
    row->entryInfo = item.entryInfo;
    row->enhanceLevel = item.enhanceLevel;

    if (slotRow) {
        EquippedTable()->Update(row, ReportEquipmentTask);
    } else {
        EquippedTable()->Insert(row, ReportEquipmentTask);
    }
}

/// Gives the place of `taken` in the bag to `returned`, so that a swap needs no free slot.
void SwapInBag(const IItemInfo& taken, const Ptr<IItemInfo>& returned) {
    const auto bag = DataSystem::GetPlayerTable<PlayerBackPackData>();
    if (const auto row = bag->Where([&](const PlayerBackPackData& data) { return data.guid == taken.guid; })) {
        row->itemId = returned->id;
        row->guid = returned->guid;
        row->level = returned->level();
        row->entryInfo = returned->entryInfo;
        row->enhanceLevel = returned->enhanceLevel;
        row->refineLevel = returned->refineLevel;
        // The row still carries the mark of the piece that went out, so it is set anew for the
        // returned one.
        row->redDotState = RedDotState::Clicked;
        bag->Update(row);
    } else {
        GameLog::LogErrorFormat("背包里没有找到GUID：{0}的物品", taken.guid);
    }
    BackPackSystem::Instance().ModifyItem(taken.id, taken.guid, returned);
}

}  // namespace

void RoleSystem::LoadEquippedItems() {
    // Emptied first, so that loading again does not list the items twice.
    equippedItems.clear();
    for (const auto row : EquippedTable()->Rows()) {
        const auto item = ItemSystem::Instance().CreateItemInfo(row->itemId, row->guid, row->entryInfo);
        // A row that yields no item stays in the table and is only left out of the list.
        if (!item) continue;
        equippedItems.push_back(item);
        GameLog::LogFormat("初始化已经装备的数据：{0}", row->itemId);
    }
}

bool RoleSystem::IsAllowEquip(const Ptr<IItemInfo>& itemInfo) {
    return itemInfo->type() == ItemType::ArmorCore || itemInfo->type() == ItemType::Weapon;
}

void RoleSystem::LoadItem(Ptr<IItemInfo> newItem, const ItemCallback& callBack) {
    if (!IsAllowEquip(newItem)) return;

    const auto worn = std::ranges::find_if(equippedItems, [&](const Ptr<IItemInfo>& item) {
        return item->type() == newItem->type() && item->subTypeString() == newItem->subTypeString();
    });
    if (worn == equippedItems.end()) {
        BackPackSystem::Instance().RemoveItem(newItem);
    } else {
        // The pointer is moved out before the erase, which destroys the element and invalidates
        // the iterator, because SwapInBag still needs the old item.
        const Ptr<IItemInfo> oldItem = std::move(*worn);
        equippedItems.erase(worn);
        SwapInBag(*newItem, oldItem);
    }
    equippedItems.push_back(newItem);
    StoreAsWorn(*newItem);

    if (newItem->type() == ItemType::ArmorCore) UpdateProperty(RolePropertyChangedType::Equipment);
    for (const char* redDot : kEquipmentRedDots) {
        RedDotTree::UpdateRedDot(redDot);
    }
    callBack(newItem);
}

void RoleSystem::UnloadItem(Ptr<IItemInfo> itemInfo, const ItemCallback& callBack) {
    // An item that is not worn ends here, so it is not put into the bag a second time. The
    // parameter is a copy of the pointer, so the item stays alive after the list lets go of it.
    if (std::erase(equippedItems, itemInfo) == 0) return;

    // The row goes first: the bag takes a piece that is still worn for a request to add another.
    EquippedTable()->Delete([&](const PlayerEquippedData& row) { return row.guid == itemInfo->guid; });
    BackPackSystem::Instance().TryAddItem(itemInfo, 1, true);
    if (itemInfo->type() == ItemType::ArmorCore) UpdateProperty(RolePropertyChangedType::Equipment);
    callBack(itemInfo);
}

void RoleSystem::UnloadAllArmorCore() {
    // A separate list is walked because UnloadItem erases from equippedItems while the loop runs.
    const std::vector<Ptr<ArmorCoreInfo>> cores = GetEquippedItems<ArmorCoreInfo>();
    for (auto core = cores.rbegin(); core != cores.rend(); ++core) {
        UnloadItem(*core);
    }
}

std::vector<Ptr<IUpgradableEquipInfo>> RoleSystem::GetUpgradableEquippedItems() const {
    auto items = GetEquippedItems<IUpgradableEquipInfo>();
    std::erase_if(items, [](const Ptr<IUpgradableEquipInfo>& item) { return !item->isUpgradable(); });
    return items;
}

std::vector<Ptr<WeaponInfo>> RoleSystem::GetEquippedWeapon() const {
    auto weapons = GetEquippedItems<WeaponInfo>();
    // The sort is stable, so weapons with the same bulletType keep the order in which
    // GetEquippedItems gave them.
    std::ranges::stable_sort(weapons, {}, [](const Ptr<WeaponInfo>& weapon) { return weapon->basicData->bulletType; });
    return weapons;
}

}  // namespace Game
