#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/core/callback.h"
#include "framework/core/collections/sort_util.h"
#include "game/data/config/equipment_data.h"
#include "game/items/enhancer.h"
#include "game/items/item_info.h"
#include "game/role/entries/entry_info.h"

namespace Game {

/// Equipment that may follow the player's level.
class IUpgradableEquipInfo {
public:
    virtual bool isUpgradable() const = 0;
    /// Becomes the item of the player's level, with another id. The caller stores that id.
    virtual bool TryUpgrad() = 0;

protected:
    ~IUpgradableEquipInfo() = default;
};

/// What `TryEnhance` answers for equipment.
namespace EquipmentEnhanceResult {
inline constexpr int kEnhanced = 1;
inline constexpr int kQualityTooLow = 0;
inline constexpr int kAtMaxLevel = -1;
inline constexpr int kNoNextLevel = -2;
inline constexpr int kLacksMaterials = -3;
inline constexpr int kLacksGold = -4;
inline constexpr int kLacksSoul = -5;
inline constexpr int kLacksMithrilOre = -6;
}  // namespace EquipmentEnhanceResult

/// What `TryRandomEntry` answers.
namespace RecastResult {
inline constexpr int kRolled = 1;
inline constexpr int kLacksCards = -1;
/// No entry is open, or the piece has too few other effects to draw from.
inline constexpr int kNothingToRoll = -2;
}  // namespace RecastResult

/// What a piece gives back when it is dismantled.
struct DismantleYield {
    OrderedMap<int, int> materials;  // counts by item id
    std::string currency;            // "soul_gold_mithril", or empty for a piece that was never enhanced
};

/// A weapon or an armour core. Its state is stored under its guid, in its bag row or, while it is worn, in its
/// equipped row.
class IEquipmentInfo : public IItemInfo, public IEnhancer, public IUpgradableEquipInfo, public ISortable {
public:
    using Entries = std::vector<Ptr<EntryInfo>>;
    /// Takes a `RecastResult`, the current entries and the candidates.
    using RecastCallback = Callback<void(int, const Entries&, const Entries&)>;

    // Figures (equipment_info.cpp)

    virtual EquipmentType equipmentType() const = 0;
    /// The columns of its row that both kinds have.
    virtual const IEquipmentData& equipmentData() const = 0;
    bool isUpgradable() const final { return equipmentData().isLevelUpFllowPlayer; }
    bool TryUpgrad() final;
    /// Makes the layers and the score anew from `enhanceLevel` and `entryInfo`, which clears the locks. Stores nothing.
    void RebuildProperties();
    /// The combat score, as it was when first read.
    std::vector<int> sortBy() const final;
    /// Every entry that it can carry, quality by quality; null for an effect that has no row of that quality.
    std::vector<Ptr<EntryData>> equipAllEntrys() const;

    // Recasting (equipment_recast.cpp)

    /// How many recast cards the next recast takes, with the current locks.
    int GetNeedSoul() const;
    /// Pays, and rolls candidates for the random entries that are not locked.
    void TryRandomEntry(const RecastCallback& callback = nullptr);
    /// Keeps the candidates, if there are any.
    void UpdateEntryInfo();
    /// Discards the candidates and clears the locks.
    void CancleRandomEntry();
    /// The candidates of the recast that waits for the player's decision; empty when none waits.
    const std::string& lastEntryInfo() const { return lastEntryInfo_; }
    const Entries& lastEntries() const { return lastEntries_; }

    // Enhancing and dismantling (equipment_enhance.cpp)

    int GetEnhanceLevel() const final { return enhanceLevel; }
    int GetMaxLevel() const;
    bool IsMaxLevel() const final { return enhanceLevel >= GetMaxLevel(); }
    Ptr<NeedConsumedItems> GetEnhanceNeedItems(int level) const final;
    bool IsEnhancable() const;
    /// Gives an `EquipmentEnhanceResult`. Without `isUpdateProperty` the new level is neither applied nor stored yet.
    int TryEnhance(bool isUpdateProperty) final;
    void TryEnhanceMax() final;
    const std::string& dismantleMat() const { return equipmentData().dismantleMat; }
    OrderedMap<int, int> GetDismantleMats() const { return Dismantle().materials; }
    /// Changes nothing: the caller removes the piece and grants the yield.
    DismantleYield Dismantle() const;

    Entries entries;
    RoleChangableProperty basicProperty;
    /// All zero at enhancement level 0.
    RoleChangableProperty enhanceProperty;
    RoleChangableProperty entryProperty;
    /// The sum of the three above.
    RoleChangableProperty finallyProperty;
    float combatScore = 0;
    /// The recasts that count towards the price of the next.
    int randomEntryCount = 0;

protected:
    IEquipmentInfo(int id, std::string guid);

    /// A kind's constructor ends with one of these two, once the hooks below can answer.
    void InitNewOrFromBag();
    void InitWorn();

    /// Moves to the row of the player's level, and says whether it did.
    virtual bool SetLevelOnInit() { return false; }
    virtual void InitBasicProperty() = 0;
    /// What the entries' percentages are taken of.
    virtual const RoleChangableProperty& EntryBase() const = 0;
    virtual std::string RollEntries() const = 0;
    virtual std::optional<std::string> RollReplacements(int count, const std::vector<std::string>& except) const = 0;

private:
    enum class StoredIn { Nowhere, Bag, Equipped };

    void InitEnhanceProperty();
    void InitEntryProperty();
    void InitFinallyProperty();
    void InitCombatScore();
    void LoadRandomEntryCount();
    Ptr<EquipEnhanceData> FindEnhanceRow(int level) const;
    /// Writes the entry string and the enhancement level to the piece's row.
    StoredIn Store() const;
    void ReportToAnalytics(const std::string& event) const;

    /// The entry string that a recast would offer; none when it has nothing to roll.
    std::optional<std::string> RandomEntry() const;
    void CountRecast();

    /// Why a paid step would be refused, or `kEnhanced`.
    int CheckEnhance() const;
    void PayAndEnhance();
    void UpdateEnhanceProperty();
    /// What the enhancements so far give back.
    DismantleYield GetEnhanceMats() const;

    bool isNew_;
    /// The recast that waits for the player's decision.
    std::string lastEntryInfo_;
    Entries lastEntries_;
    mutable std::optional<int> sortKey_;
};

template <class T, class K>
using EquipmentInfo = ItemInfo<T, K, IEquipmentInfo>;

class WeaponInfo final : public EquipmentInfo<WeaponData, WeaponType> {
public:
    /// A new piece, or with a guid the piece of that bag row.
    explicit WeaponInfo(int id, std::string guid = "");
    /// A worn piece.
    WeaponInfo(int id, std::string guid, std::string entryInfo);

    std::string subTypeString() const override { return EnumName(basicData->weaponType); }
    EquipmentType equipmentType() const override { return EquipmentType::Weapon; }
    const IEquipmentData& equipmentData() const override { return *basicData; }
    void InitBasicProperty() override;

private:
    bool SetLevelOnInit() override;
    void OnResectEnhanceLevel() override;
    const RoleChangableProperty& EntryBase() const override { return basicProperty; }
    std::string RollEntries() const override;
    std::optional<std::string> RollReplacements(int count, const std::vector<std::string>& except) const override;
};

class ArmorCoreInfo final : public EquipmentInfo<ArmorCoreData, ArmorCoreType> {
public:
    /// A new piece, or with a guid the piece of that bag row.
    explicit ArmorCoreInfo(int id, std::string guid = "");
    /// A worn piece.
    ArmorCoreInfo(int id, std::string guid, std::string entryInfo);

    std::string subTypeString() const override { return EnumName(basicData->type); }
    EquipmentType equipmentType() const override { return EquipmentType::Aromor; }
    const IEquipmentData& equipmentData() const override { return *basicData; }

private:
    void InitBasicProperty() override;
    const RoleChangableProperty& EntryBase() const override;
    std::string RollEntries() const override;
    std::optional<std::string> RollReplacements(int count, const std::vector<std::string>& except) const override;
};

}  // namespace Game
