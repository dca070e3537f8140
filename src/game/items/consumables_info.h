#pragma once

#include <string>

#include "game/data/enums/skin_enums.h"
#include "game/items/item_info.h"

// Only the kinds that others look into are declared here.

namespace Game {

class SkinChestInfo;

TORVEX_ENUM(PropertyDNAUser, Player = 0, Pet = 1);

/// An item that does something when used. Only potions and DNA take themselves out of the bag.
class ConsumablesInfo : public ItemInfo<ConsumablesData, ConsumablesType> {
public:
    using ItemInfo::ItemInfo;

    /// Of the kind that its row names. Null, after an error line, without a row.
    static Ptr<ConsumablesInfo> CreateConsumablesInfo(int id, const std::string& guid = "");

    std::string subTypeString() const override { return EnumName(basicData->type); }
    bool useCondition() const override { return true; }
    void OnBuySuccess(int count) override;

protected:
    /// Takes the units from the bag.
    bool OnUse(int count) override;
    /// One of the row's arguments; empty when there are too few.
    std::string Argument(std::size_t index) const;
};

/// Multiplies battle experience for some hours.
class ConsumablesInfo_ExpCard final : public ConsumablesInfo {
public:
    using ConsumablesInfo::ConsumablesInfo;

    const int fac = ToInt(Argument(0));
    const int hour = ToInt(Argument(1));

private:
    bool OnUse(int count) override;
};

/// Raises the base figures of the role or a pet for good.
class ConsumablesInfo_PropertyDNA final : public ConsumablesInfo {
public:
    using ConsumablesInfo::ConsumablesInfo;

    const PropertyDNAUser user = ToEnum<PropertyDNAUser>(Argument(0));
    const float addPercent = ToFloat(Argument(1));

private:
    bool OnUse(int count) override;
};

class ConsumablesInfo_SkinFragment final : public ConsumablesInfo {
public:
    using ConsumablesInfo::ConsumablesInfo;

    const SkinFragmentType fragmentType = ToEnum<SkinFragmentType>(Argument(0));
    const int skinFragmentId = ToInt(Argument(1));

private:
    bool OnUse(int count) override;
};

class ConsumablesInfo_SkinSecretKey final : public ConsumablesInfo {
public:
    using ConsumablesInfo::ConsumablesInfo;

    /// The chest that this key opens.
    Ptr<SkinChestInfo> GetSkinChestInfo() const;

private:
    bool OnUse(int count) override;
};

}  // namespace Game
