/*
 * Sets up weapons and armour cores and derives their figures from config and saved rows. The
 * concrete constructors start either InitNewOrFromBag or InitWorn, and both end in
 * RebuildProperties, which computes basic, enhancement and entry figures, then their sum and the
 * combat score. Saved state is found by guid in the bag or equipped table, and Store writes the
 * entries and level back there. A weapon may also move to another config row to follow the
 * player's level, after which its figures must be rebuilt.
 */
#include "game/items/equipment/equipment_info.h"

#include "engine/base/text.h"
#include "framework/core/text/splite_key.h"
#include "game/data/player/player_item_data.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/entries/entry_system.h"
#include "game/services/analytics.h"

namespace Game {
namespace {

/// What an enhancement level beyond the player's cap becomes.
constexpr int kLevelForOverCap = 5;

template <class Row>
Ptr<Row> FindRowOf(const IItemInfo& item) {
    return DataSystem::GetPlayerTable<Row>()->Where([&](const Row& row) { return row.guid == item.guid; });
}

// Copies the entries and the level into the saved row with the item's guid, leaving its other
// columns alone. False means that this table has no such row.
template <class Row>
bool TryStoreIn(const IItemInfo& item) {
    const Ptr<Row> row = FindRowOf<Row>(item);
    if (!row) return false;

    row->entryInfo = item.entryInfo;
    row->enhanceLevel = item.enhanceLevel;
    DataSystem::GetPlayerTable<Row>()->Update(row);
    return true;
}

}  // namespace

// An empty guid marks a new piece. The guid is passed to the base unmoved because isNew_ still has
// to read it afterwards.
IEquipmentInfo::IEquipmentInfo(int id, std::string guid) : IItemInfo(id, guid), isNew_(guid.empty()) {}

// Must be called from the concrete class's constructor: the steps it calls are overridden there,
// and from the base constructor those overrides would not be reached yet.
void IEquipmentInfo::InitNewOrFromBag() {
    if (isNew_) {
        // The entries come from the row that was asked for, and not from the one that the piece moves to.
        if (!equipmentData().entryEffect.empty()) entryInfo = RollEntries();
        SetLevelOnInit();
    } else if (const auto row = FindRowOf<PlayerBackPackData>(*this)) {
        entryInfo = row->entryInfo;
        enhanceLevel = row->enhanceLevel;
        LoadRandomEntryCount();
    }
    RebuildProperties();
}

// The entries were already handed to the constructor, so only the level is read from the equipped
// row.
void IEquipmentInfo::InitWorn() {
    if (const auto row = FindRowOf<PlayerEquippedData>(*this)) enhanceLevel = row->enhanceLevel;
    LoadRandomEntryCount();
    RebuildProperties();
}

bool IEquipmentInfo::TryUpgrad() {
    // False means that the piece stayed on its row, so its figures still hold and need no rebuild.
    if (!SetLevelOnInit()) return false;

    RebuildProperties();
    return true;
}

// Keeps a fixed order, since later steps read earlier results: the enhancement is a function of
// basicProperty, the final figures sum all three parts, and the score needs the entries and the
// level as InitEnhanceProperty left it.
void IEquipmentInfo::RebuildProperties() {
    InitBasicProperty();
    InitEnhanceProperty();
    InitEntryProperty();
    InitFinallyProperty();
    InitCombatScore();
}

void IEquipmentInfo::InitEnhanceProperty() {
    if (enhanceLevel < 1) {
        enhanceProperty = {};
        return;
    }
    // This changes the level itself and not just the figures, so the next Store saves the new
    // value.
    if (enhanceLevel > GetMaxLevel()) enhanceLevel = kLevelForOverCap;
    if (const auto row = FindEnhanceRow(enhanceLevel)) {
        enhanceProperty = EnhanceProperty().InitProperty(basicProperty, row->propertyConfig);
    }
}

void IEquipmentInfo::InitEntryProperty() {
    entries = EntrySystem::Instance().CreateEntrys(entryInfo, EntryBase());
    // Summing starts from nothing, so calling this again does not count entries twice.
    entryProperty = {};
    for (const Ptr<EntryInfo>& entry : entries) {
        entryProperty = entryProperty.Add(entry->entryProperty);
    }
}

void IEquipmentInfo::InitFinallyProperty() {
    finallyProperty = basicProperty.Add(enhanceProperty).Add(entryProperty);
}

void IEquipmentInfo::InitCombatScore() {
    combatScore = 0;
    for (const Ptr<EntryInfo>& entry : entries) {
        combatScore += entry->entryData->combatScore;
    }
    const Ptr<EquipEnhanceData> row = FindEnhanceRow(enhanceLevel);
    // The level's bonus applies to the piece's own score and not to that of its entries. A score
    // of 200 with a combatAddPercent of 0.5 gives 300, and entries worth 30 make it 330. Without a
    // row for the level the factor is 1.
    combatScore += (row ? 1 + row->combatAddPercent : 1) * equipmentData().combatScore;
}

std::vector<int> IEquipmentInfo::sortBy() const {
    // Filled on the first call and reused while it holds a value, so sorting does not convert the
    // score each time.
    if (!sortKey_) sortKey_ = ToInt(combatScore);
    return {*sortKey_};
}

std::vector<Ptr<EntryData>> IEquipmentInfo::equipAllEntrys() const {
    const IEquipmentData& config = equipmentData();
    if (config.entryQuality.empty() || config.entryEffect.empty()) return {};

    std::vector<Ptr<EntryData>> all;
    // Pairs each quality with each effect: 2 qualities and 3 effects give 6 elements, ordered by
    // quality. Only the first field of a quality choice is read.
    for (const std::string& choice : Split(config.entryQuality, SpliteKey::splite4)) {
        const auto entryQuality = ToEnum<Quality>(Split(choice, SpliteKey::splite1).front());
        for (const std::string& effect : Split(config.entryEffect, SpliteKey::splite4)) {
            all.push_back(DataSystem::GetConfigTable<EntryData>()->Where(
                [&](const EntryData& row) { return row.quality == entryQuality && row.effect == effect; }));
        }
    }
    return all;
}

// A row is found by level, equipment type and quality together, so the same level can cost and
// give different amounts on different pieces.
Ptr<EquipEnhanceData> IEquipmentInfo::FindEnhanceRow(int level) const {
    return DataSystem::GetConfigTable<EquipEnhanceData>()->Where([&](const EquipEnhanceData& row) {
        return row.level == level && row.equipmentType == equipmentType() && row.quality == quality();
    });
}

// Saves the piece although it is const, trying the bag first and the equipped table only if the
// bag has no such row. With Nowhere, nothing was written.
IEquipmentInfo::StoredIn IEquipmentInfo::Store() const {
    if (TryStoreIn<PlayerBackPackData>(*this)) return StoredIn::Bag;
    return TryStoreIn<PlayerEquippedData>(*this) ? StoredIn::Equipped : StoredIn::Nowhere;
}

void IEquipmentInfo::ReportToAnalytics(const std::string& event) const {
    Analytics::Report(event, {{"equipment_id", std::to_string(id)}});
}

WeaponInfo::WeaponInfo(int id, std::string guid) : ItemInfo(id, std::move(guid)) {
    InitNewOrFromBag();
}

WeaponInfo::WeaponInfo(int id, std::string guid, std::string entryInfo)
    : ItemInfo(id, std::move(guid), std::move(entryInfo)) {
    InitWorn();
}

void WeaponInfo::InitBasicProperty() {
    basicProperty = {};
    // Copies only the weapon part of the row into the freshly reset figures; the rest keep their
    // defaults.
    static_cast<IWeaponChangableProperty&>(basicProperty) = *basicData;
}

// Moves a weapon up to the row of exactly the player's level, with the same type, quality and
// fllowPlayerType; it does not settle for a nearer level and does not move down. A weapon of level
// 10 held by a player of level 14 needs a row of level 14.
bool WeaponInfo::SetLevelOnInit() {
    if (!isUpgradable()) return false;
    const int playerLevel = PlayerSystem::Instance().level();
    if (basicData->level >= playerLevel) return false;

    const auto target = DataSystem::GetConfigTable<WeaponData>()->Where([&](const WeaponData& row) {
        return row.level == playerLevel && row.weaponType == basicData->weaponType &&
               row.quality == basicData->quality && row.fllowPlayerType == basicData->fllowPlayerType;
    });
    const Ptr<ItemData> targetItem = target ? ItemSystem::Instance().FindItemData(target->ID) : nullptr;
    // Both rows are looked up before anything is assigned, so a failure leaves the weapon whole on
    // its old row.
    if (!targetItem) {
        GameLog::LogErrorFormat("找不到id={0}的物品", target ? target->ID : 0);
        return false;
    }

    GameLog::LogFormat("武器：{0} 跟随玩家等级升级到：{1} 级，ID变为：{2}", id, playerLevel, target->ID);
    // These three describe the same item and must change together; the log line above comes first
    // because it still needs the old id.
    id = target->ID;
    itemData = targetItem;
    basicData = target;
    return true;
}

void WeaponInfo::OnResectEnhanceLevel() {
    // The subtraction needs the old enhancement figures, so it must come before the reset. The
    // level and the combat score are not touched here.
    finallyProperty = finallyProperty.Remove(enhanceProperty);
    enhanceProperty = {};
}

std::string WeaponInfo::RollEntries() const {
    return EntrySystem::Instance().CreateEntryInfo<WeaponData>(id);
}

std::optional<std::string> WeaponInfo::RollReplacements(int count, const std::vector<std::string>& except) const {
    return EntrySystem::Instance().CreateRandomEntryInfo<WeaponData>(id, count, except);
}

ArmorCoreInfo::ArmorCoreInfo(int id, std::string guid) : ItemInfo(id, std::move(guid)) {
    InitNewOrFromBag();
}

// For a worn piece, whose entries arrive as an argument instead of from the bag row.
ArmorCoreInfo::ArmorCoreInfo(int id, std::string guid, std::string entryInfo)
    : ItemInfo(id, std::move(guid), std::move(entryInfo)) {
    InitWorn();
}

void ArmorCoreInfo::InitBasicProperty() {
    basicProperty = {};
    // Armour and health are the only figures that the row supplies; the others stay at their
    // defaults.
    basicProperty.r_maxArmor = basicData->armor;
    basicProperty.r_maxHp = basicData->maxHp;
}

// Entries of an armour core are created against the role's figures, so they reflect the role as it
// stands when InitEntryProperty runs.
const RoleChangableProperty& ArmorCoreInfo::EntryBase() const {
    return RoleSystem::Instance().growBasicProperty;
}

std::string ArmorCoreInfo::RollEntries() const {
    return EntrySystem::Instance().CreateEntryInfo<ArmorCoreData>(id);
}

std::optional<std::string> ArmorCoreInfo::RollReplacements(int count, const std::vector<std::string>& except) const {
    return EntrySystem::Instance().CreateRandomEntryInfo<ArmorCoreData>(id, count, except);
}

}  // namespace Game
