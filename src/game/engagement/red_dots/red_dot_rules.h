#pragma once

// What the badge conditions share: the seen state of a row, rows keyed by a cell, done tasks and the mode-notice rows.
// For the condition sources only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "framework/data/table.h"
#include "framework/ui/red_dot/red_dot_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/level_enums.h"
#include "game/data/enums/task_enums.h"
#include "game/data/player/player_cache_data.h"

namespace Game {

struct PlayerPetData;
struct TaskData;

/// Ids are compared as their plain decimal text, so that "07" never names 7.
inline std::string IdText(int id) {
    return std::to_string(id);
}

/// Text that is not a whole number reads as 0.
inline int ToIntOrZero(std::string_view text) {
    return ParseInt(text).value_or(0);
}

inline std::vector<std::string> SplitKey(std::string_view text) {
    return text.empty() ? std::vector<std::string>() : Split(text, '_');
}

template <class Row>
RedDotState& StateOf(Row& row) {
    if constexpr (requires { row.state; }) {
        return row.state;
    } else {
        return row.redDotState;
    }
}

template <class Row>
bool IsUnseen(const Row& row) {
    return StateOf(const_cast<Row&>(row)) != RedDotState::Clicked;
}

template <class Row>
bool AnyUnseen() {
    return static_cast<bool>(DataSystem::GetPlayerTable<Row>()->Where([](const Row& row) { return IsUnseen(row); }));
}

/// Marks a row as seen and stores it.
template <class Row>
void See(const Ptr<Table<Row>>& table, const Ptr<Row>& row) {
    StateOf(*row) = RedDotState::Clicked;
    table->Update(row);
}

/// The first row whose id field, as text, is the cell's key.
template <class Row>
Ptr<Row> KeyedRow(const std::string& key, int Row::* idField) {
    if (key.empty()) return nullptr;
    return DataSystem::GetPlayerTable<Row>()->Where([&](const Row& row) { return IdText(row.*idField) == key; });
}

template <class Row>
bool IsKeyedUnseen(const std::string& key, int Row::* idField) {
    if (key.empty()) return false;
    return static_cast<bool>(DataSystem::GetPlayerTable<Row>()->Where(
        [&](const Row& row) { return IdText(row.*idField) == key && IsUnseen(row); }));
}

/// Marks the first row of the key as seen; false when there is none.
template <class Row>
bool SeeKeyed(const std::string& key, int Row::* idField) {
    const Ptr<Row> row = KeyedRow(key, idField);
    if (!row) return false;
    See(DataSystem::GetPlayerTable<Row>(), row);
    return true;
}

// Pets

/// Some unseen pet skin is worn by the pet's model.
bool AnyUnseenSkinFits(const PlayerPetData& pet);

// Tasks

/// A done task whose reward has not been taken and whose configuration the filter keeps. Rows without a
/// configuration are passed over.
bool HasClaimableTask(const std::function<bool(const TaskData&)>& keeps);
bool HasClaimableTask(TaskType type);

// Mode-notice rows

inline constexpr char kConquerCacheKey[] = "BattleMode_Conquer";
inline constexpr char kRankListCacheKey[] = "RankList";

/// The conquer row of the player's highest chapter, or none.
Ptr<PlayerCacheData> ConquerRowOfMaxChapter();
/// The row announces a new conquer difficulty: in chapter 1 only the third counts.
bool AnnouncesConquer(const PlayerCacheData& row);

}  // namespace Game
