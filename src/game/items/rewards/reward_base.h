#pragma once

#include <string>

#include "game/items/item_show.h"
#include "game/items/rewards/reward_info.h"

namespace Game {

/// Where a reward comes from, for analytics and a few rules.
TORVEX_ENUM(RewardFrom, Gift = 0, Day7 = 1, Recruit = 2, Chest = 3, HellWay = 4, RedeemCode = 5, RankList = 6,
            MonthCard = 7, Other = 8, PlayerLevelGift = 9, PVPChest = 10, PVPSeason = 11, PVPRoadUnlockHigh = 12,
            PVPRoad = 13, GameEgg = 14, GameEggOther = 15);

/// One kind of thing in a reward: it takes its share of the reward's text, shows it and grants it.
class RewardBase : public Object {
public:
    explicit RewardBase(RewardFrom from) : from(from) {}

    virtual void InitReward(const RewardInfo& rewardInfo) = 0;
    virtual void OnGetReward() = 0;
    /// The rows shown before it is granted.
    virtual ItemShows GetItemShow() const = 0;
    virtual ItemShows GetItemShowOnGet() const { return GetItemShow(); }
    virtual bool IsGetItemShow() const = 0;
    /// The analytics attributes of a granted skin.
    std::string GetFromString(const std::string& name) const;

    RewardFrom from;
};

}  // namespace Game
