/*
 * Creates an object for each battle mode, hands out the current one and keeps the open modes and
 * the last choice in the player's cache table. Init must run before SetBattleMode, which writes
 * the difficulty into the object it finds. UnlockMode inserts rows by mode and chapter; SaveMode
 * only updates rows that exist.
 */
#include "game/modes/battle_mode_system.h"

#include "framework/core/text/type_cast_ex.h"
#include "game/data/data_system.h"
#include "game/data/player/player_cache_data.h"
#include "game/startup/wz_type_util.h"

namespace Game {
namespace {

// A mode's row has its name as the key. value1 counts the open conquer stages, value3 marks the mode chosen last,
// value4 is its difficulty and value6 the chapter.
constexpr char kYes[] = "1";
constexpr char kNo[] = "0";

auto CacheTable() {
    return DataSystem::GetPlayerTable<PlayerCacheData>();
}

bool IsRowOf(const PlayerCacheData& row, BattleMode mode) {
    return row.type == PlayerCacheType::BattleModeCache && row.key == EnumName(mode);
}

}  // namespace

Ptr<AsyncProcess> BattleModeSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    for (const BattleMode mode : EnumValues<BattleMode>()) {
        // The enumerator's name is passed as the name of the class to create, so the two have to
        // be renamed together.
        battleModes_[mode] = WzTypeUtil::CreateInstance<BattleModeBase>(EnumName(mode));
    }
    process->SetCompelete(true);
    return process;
}

Ptr<BattleModeBase> BattleModeSystem::SetBattleMode(BattleMode mode, HardMode hardMode) {
    curBattleMode = GetBattleMode(mode);
    curBattleMode->hardMode = hardMode;
    if (mode == BattleMode::BattleMode_Conquer || mode == BattleMode::BattleMode_Lord) SaveMode(mode, hardMode);
    return curBattleMode;
}

void BattleModeSystem::SaveMode(BattleMode mode, HardMode hardMode) {
    // One pass sets the mark on the chosen mode's rows and takes it off other modes. A mode open
    // in chapters 1 and 2 has two rows, and both are marked.
    for (const Ptr<PlayerCacheData>& row : CacheTable()->All()) {
        if (IsRowOf(*row, mode)) {
            if (row->value3 == kNo) row->value3 = kYes;
            row->value4 = EnumName(hardMode);
            CacheTable()->Update(row);
        } else if (row->type == PlayerCacheType::BattleModeCache && row->value3 == kYes) {
            row->value3 = kNo;
            CacheTable()->Update(row);
        }
    }
}

std::pair<BattleMode, HardMode> BattleModeSystem::GetLastMode(BattleMode mode) const {
    const auto last =
        CacheTable()->Where([&](const PlayerCacheData& row) { return IsRowOf(row, mode) && row.value3 == kYes; });
    // Easy also stands in for a stored difficulty that cannot be parsed.
    return {mode, last ? ParseEnum<HardMode>(last->value4).value_or(HardMode::Easy) : HardMode::Easy};
}

bool BattleModeSystem::IsUnlockBattleMode(int chapter, BattleMode mode) const {
    if (mode == BattleMode::BattleMode_Main) return true;
    return static_cast<bool>(CacheTable()->Where(
        [&](const PlayerCacheData& row) { return IsRowOf(row, mode) && ToInt(row.value6) == chapter; }));
}

void BattleModeSystem::UnlockMode(int chapter, BattleMode mode) {
    // Keeps a repeated unlock from adding a second row for the same mode and chapter.
    if (IsUnlockBattleMode(chapter, mode)) return;

    const auto row = New<PlayerCacheData>();
    row->type = PlayerCacheType::BattleModeCache;
    row->key = EnumName(mode);
    row->value1 = "1";
    row->value2 = "0";
    // Being opened does not make a mode the last choice; SaveMode sets the mark and writes the
    // difficulty.
    row->value3 = kNo;
    row->value6 = std::to_string(chapter);
    CacheTable()->Insert(row);
}

}  // namespace Game
