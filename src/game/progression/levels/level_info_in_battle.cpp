/*
 * Combines a level's configuration with the player's record of it, so that the goals, the open and
 * passed marks and the right reward can be shown together.
 */
#include "game/progression/levels/level_info_in_battle.h"

#include "game/items/rewards/reward.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/star_task.h"

namespace Game {
LevelInfoInBattle::LevelInfoInBattle(Ptr<LevelData> data) : levelData(std::move(data)) {
    for (const int id : ParseStarTaskIds(levelData->starTask)) {
        // An id without a row is left out, so this list can be shorter than the configured one.
        if (const Ptr<StarTask> task = StarTask::CreateStarTask(id, levelData->ID)) starTask.push_back(task);
    }
    if (const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(levelData->ID)) {
        isUnlock = true;
        isPass = record->isPass;
    }
    // A tower level keeps its first reward even after it was passed.
    const bool isRepeat = isPass && levelData->mode != BattleMode::BattleMode_Tower;
    reward = Reward::CreateRewardIfAny(isRepeat ? levelData->reward2 : levelData->reward1, RewardFrom::Other);
    rewardTips = Reward::CreateRewardIfAny(levelData->rewardTips, RewardFrom::Other);
}

void LevelInfoInBattle::UpdateLevelReward() {
    reward = Reward::CreateRewardIfAny(levelData->reward2, RewardFrom::Other);
}

}  // namespace Game
