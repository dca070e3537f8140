#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/enums/pvp_enums.h"
#include "game/namespace.h"

namespace Game {

/// The rules of PVP. Only the first row is read.
struct PVPData : SQLData {
    int winCup = 0;
    int loseCup = 0;
    std::string reward1;        // "streak_cups@...", highest first: the bonus for a winning streak
    std::string reward2;        // "difference_cups@...", highest first: the bonus for beating a player with more cups
    std::string winRateConfig;  // "low_high|win factor|lose factor@..."
    std::string levelConfig;    // "min_max@...": the player levels of difficulty 1, 2 and so on
    std::string scoreConfig;    // "hit_kill|hit_kill|hit_kill": points for monsters of level 3, 2 and 1
    float buffAdd = 0;
    float buffAddTime = 0;           // seconds that the score buff lasts
    int maxPvpEnterCount = 0;        // battles a day
    int maxChestCount = 0;           // chests a day
    std::string monthCardConfig;     // "battles_chests@battles_chests": the extra of the Gold and the Superior card
    int chestBoxCount = 0;           // chest slots open from the start
    int MaxChestBoxCount = 0;        // all chest slots
    std::string chestBoxBuy;         // "soul_days" for opening a locked slot
    std::string battlePointsConfig;  // "win_defeat_points for a chest_chance of a chest at once", all integers
    std::string monsterDangerFac;
    // The opponent's weights: "weapon|threshold_weight_weight|threshold_weight_weight@..."
    std::string weaponSwitchConfig;
    std::string damageAdd;  // the opponent's damage factor at match levels A to D, joined by "_"
};

/// A PVP rank.
struct PVPRankData : SQLData {
    PVPRootRank rootRank{};
    PVPRank rank{};
    int minCup = 0;             // inclusive
    int maxCup = 0;             // inclusive
    bool isReduceRank = false;  // a defeat can drop the player out of it
    bool isReset = false;
    std::string reward;  // season rewards: "min cups_max cups_reward_is special@..."
};

/// A step of a season's reward road.
struct PVPRoadData : SQLData {
    int season = 0;
    int level = 0;      // the step's number
    int needCount = 0;  // road points to reach it
    int reward1 = 0;    // RewardData id of the free track
    int reward2 = 0;    // RewardData id of the paid track
};

/// The rewards of a leaderboard, for a day or for the season.
struct RankListData : SQLData {
    KeyType keyType{};
    RankListType rankType{};
    TeamType teamType{};
    RangeType rangeType{};

    // RewardData ids for places 1, 2, 3, 4 to 50, 51 to 100, 101 to 200, and all others.
    int reward1 = 0;
    int reward2 = 0;
    int reward3 = 0;
    int reward4 = 0;
    int reward5 = 0;
    int reward6 = 0;
    int reward7 = 0;

    bool isDailyReward = false;
};

/// A template of a computer opponent. Nothing reads this table.
struct PVPAIData : SQLData {
    PVPAIIntensity intensity = PVPAIIntensity::B;
    int levelOffset = 0;
    std::string rank;
    std::string skin;
    std::string meleeSkin;
    std::string pet;
    std::string petSkin;
    std::string combatOffset;
};

/// The odds of the opponent templates. Nothing reads this table.
struct PVPAIRandomData : SQLData {
    int minLevel = 0;
    int maxLevel = 0;
    std::string intensityWeight;
};

}  // namespace Game
