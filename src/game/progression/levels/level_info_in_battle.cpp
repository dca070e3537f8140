#include "game/progression/levels/level_info_in_battle.h"

#include "game/items/rewards/reward.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/star_task.h"

namespace Game {
namespace {

Ptr<Reward> RewardOrNone(int rewardId) {
    return rewardId == 0 ? nullptr : Reward::CreateReward(rewardId, RewardFrom::Other);
}

}  // namespace

LevelInfoInBattle::LevelInfoInBattle(Ptr<LevelData> data) : levelData(std::move(data)) {
    for (const int id : ParseStarTaskIds(levelData->starTask)) {
        if (const Ptr<StarTask> task = StarTask::CreateStarTask(id, levelData->ID)) starTask.push_back(task);
    }
    if (const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(levelData->ID)) {
        isUnlock = true;
        isPass = record->isPass;
    }
    const bool isRepeat = isPass && levelData->mode != BattleMode::BattleMode_Tower;
    reward = RewardOrNone(isRepeat ? levelData->reward2 : levelData->reward1);
    rewardTips = RewardOrNone(levelData->rewardTips);
}

void LevelInfoInBattle::UpdateLevelReward() {
    reward = RewardOrNone(levelData->reward2);
}

}  // namespace Game
