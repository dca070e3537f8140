/*
 * Tracks a level gift through one saved row: no row means it is not yet recorded as earned, a row
 * with isGetReward false means it waits to be claimed, and true means it is taken. Building the
 * object is what records a reached level, as the constructor inserts the missing row. The queries
 * look the row up afresh, and GetReward grants the reward and then sets the flag on that row.
 */
#include "game/progression/player_level_gift.h"

#include "engine/core/format.h"
#include "framework/data/table.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_shop_data.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"

namespace Game {
namespace {

Ptr<Table<PlayerLevelGiftPackageData>> EarnedGifts() {
    return DataSystem::GetPlayerTable<PlayerLevelGiftPackageData>();
}

}  // namespace

PlayerLevelGift::PlayerLevelGift(Ptr<LevelGiftPackageData> data)
    : data_(data), reward_(Reward::CreateReward(data->reward, RewardFrom::PlayerLevelGift)) {
    // The FindRow test keeps a gift that is built again from inserting a second row, which would
    // start out unclaimed.
    if (IsOverLevel() && !FindRow()) EarnedGifts()->Insert(NewRow(*data));
}

Ptr<PlayerLevelGiftPackageData> PlayerLevelGift::NewRow(const LevelGiftPackageData& data) {
    const auto row = New<PlayerLevelGiftPackageData>();
    row->levelGiftPackageId = data.ID;
    row->level = data.level;
    return row;
}

Ptr<PlayerLevelGiftPackageData> PlayerLevelGift::FindRow() const {
    return EarnedGifts()->Where(
        [this](const PlayerLevelGiftPackageData& row) { return row.levelGiftPackageId == data_->ID; });
}

bool PlayerLevelGift::isGetReward() const {
    const auto row = FindRow();
    // A missing row also reads as false, so false alone does not mean the gift can be claimed.
    return row && row->isGetReward;
}

bool PlayerLevelGift::IsShowGetRewardButton() const {
    return FindRow() && !isGetReward();
}

bool PlayerLevelGift::IsOverLevel() const {
    // Inclusive: a player at level 10 has earned the level 10 gift.
    return PlayerSystem::Instance().level() >= data_->level;
}

void PlayerLevelGift::GetReward() {
    // The reward and the claim that marks it taken reach the save together.
    const TableWriteGroup takenOnce;
    reward_->GetReward();
    if (const auto row = FindRow()) {
        row->isGetReward = true;
        // Listeners are told from the update's callback, so the flag is already set when they ask.
        EarnedGifts()->Update(row, [] { PlayerSystem::Instance().onPlayerLevelGiftChanged.Raise(); });
    }
    RedDotTree::UpdateRedDot("RedDotPlayerLevelGift");
    TaskSystem::Instance().UpdateTask(TaskSubType::GetLevelGift, {1});
    Analytics::Report("level_gift", {{"giftnumber", Format("gift{0}", data_->level)}});
}

std::vector<int> PlayerLevelGift::sortBy() const {
    return {data_->level};
}

}  // namespace Game
