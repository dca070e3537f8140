/*
 * Keeps the saved list of unlocked functions in step with the rules read from a JSON file, and
 * adds to it as progress is reported. `Init` reads the rules, repairs the records against them,
 * builds the live rules and then fills in what the save lacks. After that, a report goes from
 * `TryUnlockFunction` to the live rules of its type, and a rule that is met comes back through
 * `UpdatePlayerUnlockFunctionData`. In a record, `isPlayAni` is false only while an unlock
 * animation still waits to be shown.
 */
#include "game/progression/unlock_function_system.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ranges>
#include <set>

#include <fmt/core.h>

#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/files/io_ex.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_task_data.h"
#include "game/engagement/red_dot_conditions.h"
#include "game/progression/level_system.h"
#include "game/progression/unlock_function.h"

namespace Game {

TORVEX_STRUCT(UnlockFunctionConfig, functionName, unlockType, args, index, isNeedPlayAni);

namespace {

/// A player who has passed this level has every function.
constexpr int kSkipAllLevel = 210104;

Ptr<Table<PlayerUnlockFunctionData>> Records() {
    return DataSystem::GetPlayerTable<PlayerUnlockFunctionData>();
}

// Searches by function alone, whereas `IsUnlocked` also compares the type and arguments of the
// rule.
Ptr<PlayerUnlockFunctionData> FindRecord(FunctionName function) {
    return Records()->Where([&](const PlayerUnlockFunctionData& record) { return record.functionNameNew == function; });
}

// Only stores the row. The catch-up in `Init` calls it directly, so no event is sent for those
// unlocks.
void InsertRecord(FunctionName function, UnlockType type, const std::string& args, bool isAnimationDue) {
    const auto record = New<PlayerUnlockFunctionData>();
    record->functionNameNew = function;
    record->unlockType = type;
    record->args = args;
    record->isPlayAni = !isAnimationDue;
    Records()->Insert(record);
}

/// The unlock of a running game. The function's buttons open with its animation, which the unlock pop-up plays later;
/// one that has no animation opens them at once, since no pop-up will.
void InsertUnlock(FunctionName function, UnlockType type, const std::string& args, bool isAnimationDue) {
    InsertRecord(function, type, args, isAnimationDue);
    // Sent after the row is stored, so a listener that asks `IsUnlocked` gets true.
    if (!isAnimationDue) EventCenter::SendEvent(EventType::UI, EventID::UnLockFunctionItem, function);
}

/// Nothing when the file is missing or damaged.
std::optional<std::vector<UnlockFunctionConfig>> ReadRules() {
    const std::string path = FilePathUtil::PersistentDataPath4Res() + ResKitConst::UnlockFunctionConfigJson;
    try {
        return StringEx::ToObject<std::vector<UnlockFunctionConfig>>(IOEx::ReadFileForString(path));
    } catch (const JsonError& error) {
        Log::Error(fmt::format("{} cannot be read, so every function is locked: {}", path, error.what()));
        // Kept apart from an empty list: `Init` repairs the records against a list that was read,
        // even an empty one, but not after a failure.
        return std::nullopt;
    }
}

/// An animation that was still waiting when the game last stopped is never shown.
void DropWaitingAnimations() {
    for (const Ptr<PlayerUnlockFunctionData>& record : Records()->Rows()) {
        if (record->isPlayAni) continue;
        record->isPlayAni = true;
        Records()->Update(record);
    }
}

bool IsSkipUnlockFunction() {
    return LevelSystem::Instance().IsPassLevel(kSkipAllLevel);
}

// Called only when a live rule unlocks the function, not for the catch-up in `Init` or for
// `QuickUnlockForGM`.
void RaiseRedDot(FunctionName function) {
    if (function == FunctionName::DivineSkill) RedDotDivineSkill::isFunctionUnlock = true;
    if (function == FunctionName::SavingPot) RedDotSavingPot::isUnlockWatch = true;
    if (function == FunctionName::Rank) RedDotRankList::isPassShow = true;
}

}  // namespace

Ptr<AsyncProcess> UnlockFunctionSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    const auto rules = ReadRules();
    // After a failed read the list is empty, so `IsUnlockFunction` answers false for every
    // function while the records stay in the save.
    configList_ = rules.value_or(std::vector<UnlockFunctionConfig>{});
    // Held against no rules at all, the repair would wipe the player's unlocks.
    if (rules) CheckPlayerData();
    InitUnlockFunctionkList();
    DropWaitingAnimations();
    // The test asks `LevelSystem`, whose progress must be loaded by now. Both branches insert rows
    // with no animation due, so starting the game queues none.
    IsSkipUnlockFunction() ? SetAllFunctionUnlocked() : SetFunctionUnlocked();
    process->SetCompelete(true);
    return process;
}

/// Leaves the last row of each function that has a rule, in step with that rule.
void UnlockFunctionSystem::CheckPlayerData() {
    std::set<FunctionName> seen;
    // Going backwards lets the last row of a function claim its place in `seen`. Of two rows for
    // `Rank`, the second is kept and the first, met later, is deleted.
    for (const Ptr<PlayerUnlockFunctionData>& record : Records()->All() | std::views::reverse) {
        const UnlockFunctionConfig* rule = GetUnlockFunctionConfigData(record->functionNameNew);
        if (!rule || !seen.insert(rule->functionName).second) {
            Records()->Delete(record);
        } else if (record->args != rule->args || record->unlockType != rule->unlockType) {
            // Without this, a rule whose arguments changed would lock the function again, since
            // `IsUnlocked` compares them with the row.
            record->args = rule->args;
            record->unlockType = rule->unlockType;
            Records()->Update(record);
        }
    }
}

void UnlockFunctionSystem::InitUnlockFunctionkList() {
    unlockFunctionkList_.clear();
    for (const UnlockFunctionConfig& rule : configList_) {
        const auto live = UnlockFunction::CreateUnlockFunction(rule.functionName, rule.unlockType, rule.args);
        // A rule without a live kind gets no reports, but it stays in `configList_` and still
        // counts in the loops over that list.
        if (live) unlockFunctionkList_.push_back(live);
    }
}

void UnlockFunctionSystem::SetAllFunctionUnlocked() {
    GameLog::LogWarning("解锁功能全跳过");
    for (const UnlockFunctionConfig& rule : configList_) {
        if (IsUnlocked(rule)) {
            GameLog::LogWarningFormat("{0}功能已解锁，更新数据", rule.functionName);
            // Counts the animation as shown, so that it does not wait in the queue.
            UpdateDataOnPlayAni(rule.functionName);
        } else {
            GameLog::LogWarningFormat("{0}功能未解锁，插入数据", rule.functionName);
            InsertRecord(rule.functionName, rule.unlockType, rule.args, false);
        }
    }
}

/// Catches up on levels passed. The other kinds of rule wait for their next report.
void UnlockFunctionSystem::SetFunctionUnlocked() {
    GameLog::LogWarning("解锁功能逐步跳过");
    for (const UnlockFunctionConfig& rule : configList_) {
        if (rule.unlockType != UnlockType::PassLevel || IsUnlocked(rule)) continue;
        // Reports arrive only as progress happens, so a rule added for a level passed long ago
        // would otherwise wait until that level is reported again. Here `args` is read as a level
        // number.
        if (!LevelSystem::Instance().IsPassLevel(ToInt(rule.args))) continue;
        GameLog::LogWarningFormat("{0}功能已解锁但是没有数据，插入数据", rule.functionName);
        InsertRecord(rule.functionName, rule.unlockType, rule.args, false);
    }
}

void UnlockFunctionSystem::TryUnlockFunction(UnlockType unlockType, std::string_view str) {
    for (const Ptr<UnlockFunction>& rule : unlockFunctionkList_) {
        // Every rule of the type sees the report, so one report can unlock several functions.
        if (rule->unlockType == unlockType) rule->TryUnlockFunction(str);
    }
}

bool UnlockFunctionSystem::IsUnlockFunction(FunctionName functionName) const {
    const UnlockFunctionConfig* rule = GetUnlockFunctionConfigData(functionName);
    return rule && IsUnlocked(*rule);
}

bool UnlockFunctionSystem::IsUnlocked(UnlockType unlockType, std::string_view args, FunctionName functionName) const {
    return static_cast<bool>(Records()->Where([&](const PlayerUnlockFunctionData& record) {
        return record.functionNameNew == functionName && record.unlockType == unlockType && record.args == args;
    }));
}

bool UnlockFunctionSystem::IsUnlocked(const UnlockFunctionConfig& rule) const {
    return IsUnlocked(rule.unlockType, rule.args, rule.functionName);
}

const UnlockFunctionConfig* UnlockFunctionSystem::GetUnlockFunctionConfigData(FunctionName functionName) const {
    const auto found = std::ranges::find(configList_, functionName, &UnlockFunctionConfig::functionName);
    // Points into `configList_`, so the result is good only until `Init` replaces that list.
    return found == configList_.end() ? nullptr : &*found;
}

// Collects the indexes of the waiting rules, sorts them from high to low and turns them back into
// functions. Waiting indexes 1, 3 and 2 become 3, 2, 1, which leaves the function with index 1 at
// the end, where the caller takes it first.
std::vector<FunctionName> UnlockFunctionSystem::GetNeedPlayAniFunctionNames() const {
    std::vector<int> waitingIndexes;
    for (const UnlockFunctionConfig& rule : configList_) {
        const Ptr<PlayerUnlockFunctionData> record = FindRecord(rule.functionName);
        if (record && !record->isPlayAni) waitingIndexes.push_back(rule.index);
    }
    std::ranges::sort(waitingIndexes, std::greater());

    // Rules that share an index are shown together.
    std::vector<FunctionName> functions;
    for (const int index : waitingIndexes) {
        for (const UnlockFunctionConfig& rule : configList_) {
            if (rule.index == index) functions.push_back(rule.functionName);
        }
    }
    return functions;
}

// False both for a function without a record and for one whose animation still waits.
bool UnlockFunctionSystem::IsPlayAni(FunctionName functionName) const {
    const Ptr<PlayerUnlockFunctionData> record = FindRecord(functionName);
    return record && record->isPlayAni;
}

void UnlockFunctionSystem::UpdateDataOnPlayAni(FunctionName functionName) {
    const Ptr<PlayerUnlockFunctionData> record = FindRecord(functionName);
    // A function that is still locked has no row to mark, and none is created.
    if (!record) return;
    record->isPlayAni = true;
    Records()->Update(record);
}

void UnlockFunctionSystem::QuickUnlockForGM() {
    for (const UnlockFunctionConfig& rule : configList_) {
        // Leaves existing rows alone, so their animation state is kept and no second signal is
        // raised for them.
        if (IsUnlocked(rule)) continue;
        InsertUnlock(rule.functionName, rule.unlockType, rule.args, rule.isNeedPlayAni);
        onFuncItemUnlock.Raise(rule.functionName);
    }
}

void UnlockFunctionSystem::UpdatePlayerUnlockFunctionData(const UnlockFunction& unlockFunction) {
    const FunctionName function = unlockFunction.functionName;
    // Tests the function and not the rule, so a second rule for a function that is already open
    // adds no row, event or signal.
    if (FindRecord(function)) return;

    const UnlockFunctionConfig* rule = GetUnlockFunctionConfigData(function);
    // A function without a rule counts as having no animation, so its buttons open at once.
    InsertUnlock(function, unlockFunction.unlockType, unlockFunction.args, rule && rule->isNeedPlayAni);
    GameLog::LogFormat("功能解锁：解锁{0}", function);
    onFuncItemUnlock.Raise(function);
    RaiseRedDot(function);
}

}  // namespace Game
