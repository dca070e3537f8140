#pragma once

#include <string>
#include <vector>

#include "game/namespace.h"

// The JSON form of a reward, as RewardData holds it.

namespace Game {

struct ItemRewardXXX {
    int id = 0;
    int count = 1;
    std::string args;  // the enhancement level of a weapon or an armour core
};

/// Entries that are all granted, or of which some are drawn.
struct XXXRewardInfo {
    void AddItem() { rewardList.emplace_back(); }

    int type = 0;  // for the reader only
    std::vector<ItemRewardXXX> rewardList;
    bool isRandom = false;
    int randomCount = 1;
};

struct RewardInfo {
    static constexpr int kNoMonthCard = -1;

    std::vector<XXXRewardInfo> itemReward;
    std::vector<XXXRewardInfo> skinReward;
    std::vector<XXXRewardInfo> petSkinReward;
    std::vector<XXXRewardInfo> headReward;
    std::vector<XXXRewardInfo> roleGarnisherReward;
    int soul = 0;
    int gold = 0;
    int mithrilOre = 0;
    int exp = 0;
    int vipCount = 0;
    bool isUseVipAddPercent = false;  // the VIP bonus is added to gold and experience
    int medal = 0;
    int skillPoint = 0;
    int pvpRoadCount = 0;
    int rankListScore = 0;
    int alloyCount = 0;
    int monthCard = kNoMonthCard;  // a MonthCardType
};

}  // namespace Game
