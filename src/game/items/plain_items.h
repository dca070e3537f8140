#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/config/equipment_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/shop_data.h"
#include "game/items/chest_row.h"
#include "game/items/item_info.h"
#include "game/items/item_show.h"

// The item kinds that are neither equipment nor consumables.

namespace Game {

TORVEX_ENUM(PetEggType, Egg1 = 0, Egg2 = 1);
enum class WeaponAccType {};

class MaterialInfo final : public ItemInfo<MaterialData, MaterialType> {
public:
    using ItemInfo::ItemInfo;

    std::string subTypeString() const override { return EnumName(basicData->type); }
};

/// Gives its gold once for each use, whatever the count.
class GoldPackageInfo final : public ItemInfo<GoldPackageData, CurrencyType> {
public:
    using ItemInfo::ItemInfo;

    ItemType type() const override { return ItemType::GoldPackage; }
    std::string subTypeString() const override { return EnumName(CurrencyType::DemonGold); }
    std::string icon() const override { return basicData->icon; }
    bool useCondition() const override { return true; }

private:
    bool OnUse(int count) override;
};

/// Gives its experience once for each use, whatever the count.
class ExpPackageInfo final : public ItemInfo<ExpPackageData, ExpPackageType> {
public:
    using ItemInfo::ItemInfo;

    ItemType type() const override { return ItemType::ExpPackage; }
    std::string subTypeString() const override { return EnumName(basicData->type); }
    std::string icon() const override { return basicData->icon; }
    bool useCondition() const override { return true; }

private:
    bool OnUse(int count) override;
};

/// What a merchant's chest gives, as its row tells it.
struct DealChestContents {
    AmountRange gold;
    AmountRange soul;
    std::vector<int> dropPackageIds;
};

/// A merchant's chest, which `ItemSystem::OpenDealChest` opens.
class DealChestInfo : public ItemInfo<DealChestData, DealChestType> {
public:
    using ItemInfo::ItemInfo;

    /// A bought chest never enters the bag: each unit is opened at once, in the caller's write, and `given` keeps what
    /// they gave for the purchase's pop-up to show.
    void OnBuySuccess(int count) override;

    /// What `dealGold`, `soulFragment` and `dropPackage` give; nothing, after an error that names the row and the
    /// field, when the row cannot be opened.
    std::optional<DealChestContents> Contents() const;

    /// DropPackageData ids joined by "@".
    std::string dropPackage = basicData->dropPackage;
    /// The display rows of what the units bought last gave, in the order they were opened.
    ItemShows given;

private:
    /// Why the row cannot be opened, naming the field, or nothing.
    std::string ReadContents(DealChestContents& contents) const;
};

class PetEggInfo final : public ItemInfo<PetEggData, PetEggType> {
public:
    using ItemInfo::ItemInfo;

    /// Eggs hatch by themselves once the player has been shown how pets work.
    static bool HatchesOnArrival();
    /// False when there is no room for the pet, or the egg holds none.
    bool TryHatch();
    void OnBuySuccess(int count) override;
};

class WeaponAccInfo final : public ItemInfo<WeaponAccData, WeaponAccType> {
public:
    using ItemInfo::ItemInfo;
};

}  // namespace Game
