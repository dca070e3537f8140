/*
 * Keeps a won level's reward as a row in the player's save until it is paid. Building the object
 * inserts the row, and both `Pay` at the battle's exit and `PayLeftOver` for older debts go
 * through `Settle`, which grants and deletes together. A row that has left the table is skipped,
 * so a second settlement pays nothing.
 */
#include "game/battle/owed_level_reward.h"

#include "framework/core/log/game_log.h"
#include "framework/data/table.h"
#include "game/data/config/reward_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_battle_data.h"
#include "game/items/rewards/reward.h"

namespace Game {
namespace {

Ptr<Table<PlayerOwedRewardData>> Debts() {
    return DataSystem::GetPlayerTable<PlayerOwedRewardData>();
}

bool IsKnownReward(int rewardId) {
    return static_cast<bool>(
        DataSystem::GetConfigTable<RewardData>()->Where([&](const RewardData& row) { return row.ID == rewardId; }));
}

// Compares addresses, not ids, so two debts for the same level and reward remain distinct.
bool IsOwed(const Ptr<PlayerOwedRewardData>& row) {
    return static_cast<bool>(Debts()->Where([&](const PlayerOwedRewardData& owed) { return &owed == row.Get(); }));
}

/// A debt that is no longer in the save, as one that a cloud save replaced, pays nothing.
void Settle(const Ptr<PlayerOwedRewardData>& row, const Ptr<Reward>& reward) {
    if (!IsOwed(row)) return;
    const TableWriteGroup paidAndForgotten;
    if (reward) reward->GetRewardNoGoldNoExp();
    Debts()->Delete(row);
}

}  // namespace

// The id is read from the member, because the parameter has already been moved from.
OwedLevelReward::OwedLevelReward(int levelId, Ptr<Reward> reward) : reward_(std::move(reward)) {
    row_ = New<PlayerOwedRewardData>();
    row_->levelId = levelId;
    row_->rewardId = reward_->rewardId;
    Debts()->Insert(row_);
}

void OwedLevelReward::Pay() {
    Settle(row_, reward_);
}

void OwedLevelReward::PayLeftOver() {
    for (const Ptr<PlayerOwedRewardData>& row : Debts()->All()) {
        if (!IsKnownReward(row->rewardId)) {
            GameLog::LogWarningFormat("关卡{0}的通关奖励id={1}已不存在，无法补发", row->levelId, row->rewardId);
            // Without a reward this only deletes the row, so the unknown id is not met again at
            // the next start.
            Settle(row, nullptr);
            continue;
        }
        GameLog::LogFormat("补发关卡{0}的通关奖励id={1}", row->levelId, row->rewardId);
        Settle(row, Reward::CreateReward(row->rewardId, RewardFrom::Other));
    }
}

}  // namespace Game
