/*
 * Prices, rolls and settles the recast of a piece's random entries. TryRandomEntry builds a
 * candidate entry string, takes the cards and keeps the result in lastEntryInfo_ and lastEntries_,
 * while the piece itself stays as it was. UpdateEntryInfo then makes the candidate the piece's own
 * and stores it, or CancleRandomEntry drops it. The count of recasts is kept by guid in a player
 * table of its own and feeds into the next price.
 */
#include <algorithm>

#include "engine/base/text.h"
#include "framework/core/text/splite_key.h"
#include "game/data/player/player_item_data.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/progression/role/role_system.h"
#include "game/role/entries/entry_system.h"
#include "game/services/statistics_system.h"

namespace Game {
namespace {

Ptr<Table<PlayerEquipRandomEntryData>> RecastCounts() {
    return DataSystem::GetPlayerTable<PlayerEquipRandomEntryData>();
}

Ptr<PlayerEquipRandomEntryData> FindRecastCount(const std::string& guid) {
    return RecastCounts()->Where([&](const PlayerEquipRandomEntryData& row) { return row.itemGUID == guid; });
}

// A fixed entry does not add to the price, even if its lock flag is set.
bool IsLockedRandomEntry(const Ptr<EntryInfo>& entry) {
    return entry->entryType == EntryGroupType::Equip_Random && entry->isLock;
}

}  // namespace

int IEquipmentInfo::GetNeedSoul() const {
    const IEquipmentData& config = equipmentData();
    const auto lockedCount = static_cast<int>(std::ranges::count_if(entries, IsLockedRandomEntry));
    // With initCostGold 10, lockCostSoul 5 and costSoul 2, two locked entries and three counted
    // recasts cost 10 + 2 * 5 + 2 * 3 = 26 cards.
    return config.initCostGold + lockedCount * config.lockCostSoul + config.costSoul * randomEntryCount;
}

void IEquipmentInfo::TryRandomEntry(const RecastCallback& callback) {
    // The roll comes first, so that one that fails costs nothing.
    const std::optional<std::string> candidate = RandomEntry();
    if (!candidate) return callback(RecastResult::kNothingToRoll, entries, {});
    if (!BackPackSystem::Instance().TryCostItem(ItemType::Consumables, ConsumablesType::EntryRecastCard,
                                                GetNeedSoul())) {
        return callback(RecastResult::kLacksCards, entries, {});
    }

    lastEntryInfo_ = *candidate;
    lastEntries_ = EntrySystem::Instance().CreateEntrys(*candidate, RoleSystem::Instance().growBasicProperty);
    CountRecast();
    callback(RecastResult::kRolled, entries, lastEntries_);

    ReportToAnalytics("recasting");
    StatisticsSystem::Instance().UpdateData(StatisticsType::EquipmentRecast, 1);
    TaskSystem::Instance().UpdateTask(TaskSubType::EntryWashingCount, {1});
}

void IEquipmentInfo::UpdateEntryInfo() {
    if (lastEntryInfo_.empty()) return;

    // The copy must come before CancleRandomEntry, which empties the candidate. Emptying it also
    // keeps a second call from applying it again.
    entryInfo = lastEntryInfo_;
    RebuildProperties();
    if (Store() == StoredIn::Equipped) RoleSystem::Instance().UpdateProperty(RolePropertyChangedType::ArmorEntryRandom);
    CancleRandomEntry();
}

void IEquipmentInfo::CancleRandomEntry() {
    lastEntryInfo_.clear();
    lastEntries_.clear();
    for (const Ptr<EntryInfo>& entry : entries) {
        entry->Lock(false);
    }
}

std::optional<std::string> IEquipmentInfo::RandomEntry() const {
    std::vector<std::string> fixedIds;
    std::vector<std::string> randomIds;
    std::vector<std::string> heldEffects;
    int openCount = 0;
    for (const Ptr<EntryInfo>& entry : entries) {
        // The effects of open entries are listed too, so the roll is told to avoid even the ones
        // it replaces.
        heldEffects.push_back(entry->entryData->effect);
        if (entry->entryType == EntryGroupType::Equip_Base) {
            fixedIds.push_back(std::to_string(entry->entryData->ID));
        } else if (entry->isLock) {
            randomIds.push_back(std::to_string(entry->entryData->ID));
        } else {
            ++openCount;
        }
    }

    const std::string rolled = openCount > 0 ? RollReplacements(openCount, heldEffects).value_or("") : "";
    if (rolled.empty()) {
        GameLog::LogError("随机词条错误：没有洗练出词条！");
        return std::nullopt;
    }
    // Fixed entries 11 and 12, a locked 21 and a rolled 34 give "11_12", then splite2, then
    // "21_34". Locked entries end up ahead of the rolled ones, whatever their order was.
    randomIds.push_back(rolled);
    const std::string fixedGroup = fixedIds.empty() ? "" : Join(fixedIds, "_") + SpliteKey::splite2;
    return fixedGroup + Join(randomIds, "_");
}

void IEquipmentInfo::LoadRandomEntryCount() {
    if (const auto row = FindRecastCount(guid)) randomEntryCount = row->randomEntryCount;
}

void IEquipmentInfo::CountRecast() {
    // At the cap a recast still goes through, but the count, and with it the price, stops rising.
    if (randomEntryCount >= equipmentData().maxRandomEntryCount) return;

    ++randomEntryCount;
    if (const auto stored = FindRecastCount(guid)) {
        stored->randomEntryCount = randomEntryCount;
        RecastCounts()->Update(stored);
        return;
    }
    const auto row = New<PlayerEquipRandomEntryData>();
    row->itemGUID = guid;
    row->randomEntryCount = randomEntryCount;
    RecastCounts()->Insert(row);
}

}  // namespace Game
