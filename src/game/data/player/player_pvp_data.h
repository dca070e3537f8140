#pragma once

#include <string>
#include <vector>

#include "framework/data/sql_data.h"
#include "game/data/enums/pvp_enums.h"
#include "game/namespace.h"

namespace Game {

/// The player's PVP record. The save holds one row.
struct PlayerP2PData : SQLData {
    int maxCup = 0;  // this season
    int maxCupHistory = 0;
    int cup = 0;
    PVPRootRank rootRank{};
    PVPRank rank{};
    float winRate = 0;  // winSeesion / totalSession
    int winStreak = 0;
    int maxWinStreak = 0;
    int winSeesion = 0;     // matches won
    int totalSession = 0;   // matches played
    int battlePoints = 0;   // toward the next chest
    int battleCount = 0;    // today
    int chestGetCount = 0;  // today
    std::string chestInfo;  // the chest slots as JSON
    bool isGetChest = false;

    static std::vector<Ptr<PlayerP2PData>> Default();
    /// Raises a tier or rank of 0 to R1.
    bool DataDetection() override;
};

/// A season reward that has been taken.
struct PlayerP2PRewardData : SQLData {
    PVPRootRank rootRank{};
    PVPRank rank{};
    int reward = 0;  // RewardData id
};

/// A step of a season's reward road.
struct PlayerPVPRoadData : SQLData {
    int season = 0;
    int level = 0;              // the step's number
    bool isUnlockHigh = false;  // the paid track is unlocked
    bool isReward1 = false;     // taken
    bool isReward2 = false;     // taken
};

/// A leaderboard season that the player has seen.
struct PlayerRankListData : SQLData {
    int seasonId = 0;
    bool isDone = false;  // its rewards have been settled
};

}  // namespace Game
