/*
 * Turns the config text of one reward tier into numbers and asks PVPSystem for the player's
 * progress on each call, so that no progress is kept here.
 */
#include "game/modes/pvp/pvp_season_reward.h"

#include <string>
#include <vector>

#include "engine/base/text.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/items/rewards/reward.h"
#include "game/modes/pvp/pvp_system.h"

namespace Game {

PVPSeasonRewardInfo::PVPSeasonRewardInfo(Ptr<PVPRankData> data_, std::string_view config) : data(std::move(data_)) {
    const std::vector<std::string> parts = Split(config, SpliteKey::splite1);
    const auto at = [&parts](std::size_t index) { return index < parts.size() ? parts[index] : std::string(); };
    minCup = ToInt(at(0));
    maxCup = ToInt(at(1));
    rewardId = ToInt(at(2));
    isSpecial = ToBool(at(3));
}

// The season's best counts, not the present cups: with minCup 300, a best of 320 still qualifies
// after a fall to 290 cups.
bool PVPSeasonRewardInfo::CanGet() const {
    const Ptr<PlayerP2PData>& record = PVPSystem::Instance().pvpPlayerData;
    return record && record->maxCup >= minCup;
}

bool PVPSeasonRewardInfo::IsGet() const {
    return PVPSystem::Instance().IsGetReward(*data, rewardId);
}

const Ptr<Reward>& PVPSeasonRewardInfo::reward() {
    if (!reward_) reward_ = Reward::CreateReward(rewardId, RewardFrom::PVPSeason);
    return reward_;
}

}  // namespace Game
