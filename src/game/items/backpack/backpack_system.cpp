/*
 * Passes the plain bag operations on to a single `WzBackpack`, and adds the game's rules on top:
 * what is wearable, what is worth selling, and which items are turned into something else. `Init`
 * creates that bag, so it has to run before any other method. The queries work on lists copied out
 * of the bag and filter them. The three checks at the end change the bag through the same public
 * operations as other callers, pay or replace what they took, and then raise a signal with the
 * result.
 */
#include "game/items/backpack/backpack_system.h"

#include <algorithm>
#include <ranges>

#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/items/backpack/backpack_order.h"
#include "game/items/backpack/wz_backpack.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"

namespace Game {
namespace {

// Resurrection coins are worth soul up to a number, and gold beyond it.
constexpr int kCoinsPaidInSoul = 100;
constexpr int kSoulPerCoin = 10;
constexpr int kGoldPerCoin = 1000;

struct RetiredItem {
    int id;
    int successorId;
};

// Two old ids may share a successor, as 101014 and 101024 do; `CheckSpecialItem` adds their counts
// together.
constexpr RetiredItem kRetiredItems[] = {{101014, 101001}, {101024, 101001}, {101015, 101002}, {101025, 101002}};

bool IsEquipment(ItemType type) {
    return type == ItemType::Weapon || type == ItemType::ArmorCore;
}

// An item whose level equals the player's is wearable.
bool IsWearable(const IItemInfo& item) {
    return IsEquipment(item.type()) && item.level() <= PlayerSystem::Instance().level();
}

BackPackSystem::Items WearableOf(const BackpackEntries& entries) {
    BackPackSystem::Items items;
    for (const auto& entry : entries) {
        if (IsWearable(*entry->item)) items.push_back(entry->item);
    }
    return items;
}

bool IsLitter(const IItemInfo& item) {
    return item.type() == ItemType::Material && item.subTypeString() == EnumName(MaterialType::Litter);
}

/// Also true when nothing is worn in its place.
bool BeatsWhatIsWorn(const WzBackPackItem& entry) {
    // The first worn piece of the same sub type decides. The comparison is strict, so equal scores
    // do not beat it.
    for (const auto& worn : RoleSystem::Instance().GetEquippedItems<IEquipmentInfo>()) {
        if (worn->subTypeString() == entry.item->subTypeString()) return worn->combatScore < entry.combatScore();
    }
    return true;
}

}  // namespace

Ptr<AsyncProcess> BackPackSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    wzBackpack_ = New<WzBackpack>();
    // Connected before the bag is loaded, so that listeners need to know only this system's signal
    // and not the bag behind it.
    wzBackpack_->onBackpackChanged.Add(
        Bind(this, [this](BackpackType type, BackpackChange change, Ptr<IItemInfo> item, int count) {
            onBackpackChanged.Raise(type, change, item, count);
        }));
    wzBackpack_->InitBox();
    wzBackpack_->InitItem();
    process->SetCompelete(true);
    return process;
}

const std::vector<BackPackBox>& BackPackSystem::boxList() const {
    return wzBackpack_->boxList();
}

int BackPackSystem::GetUsedBoxCount() const {
    return wzBackpack_->GetUsedBoxCount();
}

void BackPackSystem::TryUnlockBackPackBox(int boxCount, int price, const Callback<void(bool)>& callback) {
    wzBackpack_->TryUnlockBackPackBox(boxCount, price, callback);
}

int BackPackSystem::GetItemCountById(int id) const {
    return wzBackpack_->GetItemCountById(id);
}

// The bag compares sub types as text, so here and in the similar methods below the enum value is
// passed on by its name.
int BackPackSystem::GetItemCount(ItemType type, ConsumablesType subType) const {
    return wzBackpack_->GetItemCount(type, EnumName(subType));
}

BackpackEntries BackPackSystem::GetAllItem() const {
    return wzBackpack_->GetAllItem();
}

BackpackEntries BackPackSystem::GetItem(ItemType type) const {
    return wzBackpack_->GetItem(type);
}

Ptr<IItemInfo> BackPackSystem::GetItemByType(ItemType type, ConsumablesType subType) const {
    return wzBackpack_->GetItemByType(type, EnumName(subType));
}

BackPackSystem::Items BackPackSystem::GetItemsByType(ItemType type, ConsumablesType subType) const {
    return wzBackpack_->GetItemsByType(type, EnumName(subType));
}

BackPackSystem::Items BackPackSystem::GetQualityItemCount(ItemType type, Quality quality) const {
    return wzBackpack_->GetItemsByQulityAndType(type, quality);
}

bool BackPackSystem::CanAddItem(const Ptr<IItemInfo>& item, int count) const {
    return wzBackpack_->CanAddItem(item, count);
}

bool BackPackSystem::CanAddItem(const OrderedMap<int, int>& countsById) const {
    return wzBackpack_->CanAddItem(countsById);
}

void BackPackSystem::TryAddItem(const Ptr<IItemInfo>& item, int count, bool isClicked, const Action& callBack) {
    wzBackpack_->TryAddItem(item, count, isClicked, callBack);
}

void BackPackSystem::TryAddItem(const Items& items, const Action& callBack) {
    wzBackpack_->TryAddItem(items, callBack);
}

// The bag answers with the number of units it took; anything other than the full count gives
// false.
bool BackPackSystem::RemoveItem(const Ptr<IItemInfo>& item, int count) {
    return wzBackpack_->RemoveItem(item, count) == count;
}

// Takes one unit for each element, which fits the lists that name an item once per unit. An
// element that cannot be taken does not stop the rest.
void BackPackSystem::RemoveItem(const Items& itemInfos) {
    for (const auto& item : itemInfos) {
        RemoveItem(item);
    }
}

bool BackPackSystem::RemoveItemById(int id, int count) {
    return wzBackpack_->RemoveItemById(id, count);
}

bool BackPackSystem::TryCostItem(ItemType type, ConsumablesType subType, int count) {
    return wzBackpack_->TryCostItem(type, EnumName(subType), count);
}

void BackPackSystem::RemoveItemFromBackupBag(const Ptr<IItemInfo>& info, int count) {
    wzBackpack_->RemoveItemFromBackupBag(info, count);
}

void BackPackSystem::SellItem(const Ptr<IItemInfo>& itemInfo, int count, const Callback<void(bool)>& callBack) {
    wzBackpack_->SellItem(itemInfo, count, callBack);
}

void BackPackSystem::SellItems(const Items& items, const Action& callBack) {
    wzBackpack_->SellItems(items, callBack);
}

void BackPackSystem::ModifyItemId(int id, int newId) {
    wzBackpack_->ModifyItemId(id, newId);
}

void BackPackSystem::ModifyItem(int id, const std::string& guid, const Ptr<IItemInfo>& newItem) {
    wzBackpack_->ModifyItem(id, guid, newItem);
}

bool BackPackSystem::IsBestEquiped() const {
    // `IsWearable` has to be asked first. `BeatsWhatIsWorn` is true for anything whose sub type is
    // not worn, so a plain material would otherwise count as better equipment. An empty bag gives
    // true.
    return std::ranges::none_of(GetAllItem(),
                                [](const auto& entry) { return IsWearable(*entry->item) && BeatsWhatIsWorn(*entry); });
}

BackPackSystem::Items BackPackSystem::weaponInfoList() const {
    return WearableOf(GetItem(ItemType::Weapon));
}

BackPackSystem::Items BackPackSystem::armorCoreInfoList() const {
    return WearableOf(GetItem(ItemType::ArmorCore));
}

// Walks from the end of the bag's order to its start, and gives one element for each stack,
// whatever its count.
BackPackSystem::Items BackPackSystem::GetWeaponsAndArmorBuyQuailty(Quality quality) const {
    const BackpackEntries entries = GetAllItem();
    Items taken;
    for (const auto& entry : std::views::reverse(entries)) {
        const IItemInfo& item = *entry->item;
        // The given quality itself is spared; only items strictly below it go on.
        if (item.quality() >= quality) continue;
        // Equipment above the player's level is kept, since it may be of use later. Wearable
        // equipment is taken even when its score only equals that of the worn piece.
        if (IsLitter(item) || (IsWearable(item) && !BeatsWhatIsWorn(*entry))) taken.push_back(entry->item);
    }
    return taken;
}

std::vector<Ptr<IUpgradableEquipInfo>> BackPackSystem::GetAllUpgradableEquipment() const {
    std::vector<Ptr<IUpgradableEquipInfo>> upgradable;
    for (const auto& entry : GetAllItem()) {
        // Null for items that are not of an upgradable kind, hence the test before the call.
        const auto equipment = entry->item.As<IUpgradableEquipInfo>();
        if (equipment && equipment->isUpgradable()) upgradable.push_back(equipment);
    }
    return upgradable;
}

BackpackEntries BackPackSystem::GetTabItems(PlayerBackPackType type) const {
    switch (type) {
        case PlayerBackPackType::Weapon:
            return GetItem(ItemType::Weapon);
        case PlayerBackPackType::ArmorCore:
            return GetItem(ItemType::ArmorCore);
        case PlayerBackPackType::Material:
            return GetItem(ItemType::Material);
        case PlayerBackPackType::Other:
            return GetOtherItem();
        default:
            return GetAllItem();
    }
}

BackpackEntries BackPackSystem::GetSortedShowList(PlayerBackPackType type, BackPackSortType sortType) const {
    return SortBackpackEntries(GetTabItems(type), sortType);
}

BackpackEntries BackPackSystem::GetOtherItem() const {
    BackpackEntries entries = GetAllItem();
    // Erases from the copy only; the bag keeps its stacks.
    std::erase_if(entries, [](const auto& entry) {
        return IsEquipment(entry->item->type()) || entry->item->type() == ItemType::Material;
    });
    return entries;
}

// Runs after each batch of bag changes, and its own removal starts another one. That ends by
// itself, because the next run finds no surplus.
void BackPackSystem::CheckFractureFragments() {
    const auto item = GetItemByType(ItemType::Consumables, ConsumablesType::FractureFragments);
    if (!item) return;

    const int maxCount = DataSystem::GetConfigTable<CommonData>()->First()->maxFractureFragmentsCount;
    const int surplus = GetItemCountById(item->id) - maxCount;
    if (surplus <= 0) return;

    // With a maximum of 50, 53 fragments held and a price of 20, the surplus is 3 and the player
    // gets 60 gold.
    const int gold = surplus * item->price();
    RemoveItemById(item->id, surplus);
    PlayerSystem::Instance().AddCurrency(0, gold, 0, 0);
    onFractureFragmentsMax.Raise(gold);
}

void BackPackSystem::CheckResurrectionCurrency() {
    // Stands before the early return below, so the keys go even when there are no coins.
    RemoveItem(GetItemsByType(ItemType::Consumables, ConsumablesType::SkinSecretKey));

    const int coins = GetItemCount(ItemType::Consumables, ConsumablesType::ResurrectionCurrency);
    if (coins < 1) return;

    // The two amounts split the coins without overlap: 130 coins give 100 * 10 = 1000 soul and 30
    // * 1000 = 30000 gold, while 40 coins give 400 soul and no gold.
    const int soul = std::min(coins, kCoinsPaidInSoul) * kSoulPerCoin;
    const int gold = std::max(coins - kCoinsPaidInSoul, 0) * kGoldPerCoin;
    TryCostItem(ItemType::Consumables, ConsumablesType::ResurrectionCurrency, coins);
    PlayerSystem::Instance().AddCurrency(soul, gold, 0, 0);
    onResurrectionCurrency.Raise(coins, soul, gold);
}

// Can be run repeatedly: once the old items are gone, their counts are 0 and no signal is raised.
void BackPackSystem::CheckSpecialItem() {
    OrderedMap<int, int> given;
    for (const auto [id, successorId] : kRetiredItems) {
        const int count = GetItemCountById(id);
        if (count == 0) continue;

        // Made before anything is removed, so the player keeps the old item if its successor
        // cannot be created.
        const auto successor = ItemSystem::Instance().CreateItemInfo(successorId);
        if (!successor) continue;

        // Removing first lets the successor use the slots this frees.
        RemoveItemById(id, count);
        TryAddItem(successor, count);
        // Summed by successor: 2 of 101014 and 3 of 101024 show as one row of 5, not as two rows.
        given[successorId] += count;
    }
    if (given.empty()) return;

    std::vector<Ptr<ItemShow>> rows;
    for (const auto& [id, count] : given) {
        rows.push_back(ItemShow::CreateItemShowByItem(ItemSystem::Instance().CreateItemInfo(id), count));
    }
    onSpecialItemReplace.Raise(rows);
}

}  // namespace Game
