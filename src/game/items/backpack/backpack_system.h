#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/enums/item_enums.h"
#include "game/items/backpack/backpack_item.h"

namespace Game {

class ItemShow;
class IUpgradableEquipInfo;
class WzBackpack;

/// A tab of the bag screen.
TORVEX_ENUM(PlayerBackPackType, All = 0, Weapon = 1, ArmorCore = 2, Other = 3, Material = 4);
TORVEX_ENUM(BackPackSortType, Default = 0, Quality = 1, Price = 2, Score = 3);

/// The game's one way to the player's bag. `Backpack` says what the plain operations do; the game's own rules follow
/// them here. Every list is the caller's own copy, and the bag's rows are up to date when an operation returns.
class BackPackSystem final : public Singleton<BackPackSystem> {
public:
    using Items = std::vector<Ptr<IItemInfo>>;

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    const std::vector<BackPackBox>& boxList() const;
    int GetUsedBoxCount() const;
    void TryUnlockBackPackBox(int boxCount, int price, const Callback<void(bool)>& callback = nullptr);

    int GetItemCountById(int id) const;
    int GetItemCount(ItemType type, ConsumablesType subType) const;
    BackpackEntries GetAllItem() const;
    BackpackEntries GetItem(ItemType type) const;
    Ptr<IItemInfo> GetItemByType(ItemType type, ConsumablesType subType) const;
    /// These two give one element for each unit.
    Items GetItemsByType(ItemType type, ConsumablesType subType) const;
    Items GetQualityItemCount(ItemType type, Quality quality) const;

    bool CanAddItem(const Ptr<IItemInfo>& item, int count) const;
    bool CanAddItem(const OrderedMap<int, int>& countsById) const;
    /// What does not fit goes to the mailbox.
    void TryAddItem(const Ptr<IItemInfo>& item, int count, bool isClicked = false, const Action& callBack = nullptr);
    void TryAddItem(const Items& items, const Action& callBack = nullptr);

    /// Of an item that does not stack, this takes that very piece and no other.
    bool RemoveItem(const Ptr<IItemInfo>& item, int count = 1);
    void RemoveItem(const Items& itemInfos);
    /// Takes the full count or nothing, whichever pieces those are. Costs are paid this way.
    bool RemoveItemById(int id, int count);
    bool TryCostItem(ItemType type, ConsumablesType subType, int count);
    void RemoveItemFromBackupBag(const Ptr<IItemInfo>& info, int count);
    void SellItem(const Ptr<IItemInfo>& itemInfo, int count, const Callback<void(bool)>& callBack = nullptr);
    void SellItems(const Items& items, const Action& callBack = nullptr);

    /// These two change no row: the caller does.
    void ModifyItemId(int id, int newId);
    void ModifyItem(int id, const std::string& guid, const Ptr<IItemInfo>& newItem);

    /// False when the bag holds equipment that the player could wear and that beats what is worn in its place.
    bool IsBestEquiped() const;
    /// The bag's weapons and armour cores that the player's level allows.
    Items weaponInfoList() const;
    Items armorCoreInfoList() const;
    /// What "sell all" takes below that quality: litter, and equipment that is no better than what is worn.
    Items GetWeaponsAndArmorBuyQuailty(Quality quality) const;
    std::vector<Ptr<IUpgradableEquipInfo>> GetAllUpgradableEquipment() const;

    /// What a tab of the bag lists, in the bag's order.
    BackpackEntries GetTabItems(PlayerBackPackType type) const;
    BackpackEntries GetSortedShowList(PlayerBackPackType type, BackPackSortType sortType) const;
    /// What is no material, armour core or weapon.
    BackpackEntries GetOtherItem() const;

    /// Sells the fracture fragments beyond the configured maximum.
    void CheckFractureFragments();
    /// Turns resurrection coins into currencies, and drops skin keys.
    void CheckResurrectionCurrency();
    /// Replaces retired items by their successors.
    void CheckSpecialItem();

    /// Raised for additions, and for removals from the backup bag.
    Signal<BackpackType, BackpackChange, Ptr<IItemInfo>, int> onBackpackChanged;
    /// Gives the gold paid.
    Signal<int> onFractureFragmentsMax;
    /// Gives the number of coins, and the soul and gold paid.
    Signal<int, int, int> onResurrectionCurrency;
    Signal<const std::vector<Ptr<ItemShow>>&> onSpecialItemReplace;

private:
    Ptr<WzBackpack> wzBackpack_;
};

}  // namespace Game
