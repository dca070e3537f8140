/*
 * Brings the player's progress to a given main level without a battle being fought.
 * `PassMainLevels` gathers the chapter's levels, passes them in turn through the game's own
 * systems and opens the next. `HaveComeThrough` builds on it and then clears the unlock animations
 * still waiting.
 */
#include "game/support/passed_levels.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/data/config/level_data.h"
#include "game/data/enums/level_enums.h"
#include "game/progression/level_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/role/divine_skill_system.h"

using namespace Game;

namespace Testing {

bool PassMainLevels(int last) {
    LevelSystem& levels = LevelSystem::Instance();
    const Ptr<LevelData> lastLevel = levels.GetLevelData(last);
    // An unknown ID and a level of another mode both end here, before anything has been changed.
    if (!lastLevel || lastLevel->mode != BattleMode::BattleMode_Main) return false;
    const auto isOfTheChapter = [&](const LevelData& level) {
        return level.mode == BattleMode::BattleMode_Main && level.chapter == lastLevel->chapter && !level.isAbandon;
    };
    // Index 0 stays out: for a `last` with index 7, indexes 1 to 7 are passed and 8 is unlocked
    // after them.
    std::vector<Ptr<LevelData>> passed = levels.GetLevelDatas([&](const LevelData& level) {
        return isOfTheChapter(level) && level.index >= 1 && level.index <= lastLevel->index;
    });
    // Sorted so that each level is unlocked and passed after those before it.
    std::ranges::sort(passed, {}, &LevelData::index);
    for (const Ptr<LevelData>& level : passed) {
        levels.UnLockLevel(level->ID, level->chapter);
        levels.PassLevel(BattleMode::BattleMode_Main, level->ID, level->chapter);
        DivineSkillSystem::Instance().TryUnlockNewDivineSkillTree(level->ID);
    }
    // As a win would, the pass opens the chapter's next level.
    const std::vector<Ptr<LevelData>> next = levels.GetLevelDatas(
        [&](const LevelData& level) { return isOfTheChapter(level) && level.index == lastLevel->index + 1; });
    // After the chapter's last level there is nothing to unlock.
    if (!next.empty()) levels.UnLockLevel(next.front()->ID, lastLevel->chapter);
    return true;
}

void HaveComeThrough(int last) {
    if (!PassMainLevels(last)) throw std::invalid_argument(std::to_string(last) + " is no main level");
    UnlockFunctionSystem& unlocks = UnlockFunctionSystem::Instance();
    for (const FunctionName function : unlocks.GetNeedPlayAniFunctionNames()) {
        unlocks.UpdateDataOnPlayAni(function);
    }
}

}  // namespace Testing
