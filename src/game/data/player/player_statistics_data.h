#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/data/sql_data.h"
#include "game/data/enums/pvp_enums.h"
#include "game/namespace.h"

namespace Game {

/// The player's lifetime counters and bests. The save holds one row.
struct PlayerStatisticsData : SQLData {
    int killMonsterCount = 0;
    int killMonsterCountC = 0;
    int killMonsterCountB = 0;
    int killMonsterCountA = 0;
    int killMonsterCountS = 0;
    int fightTime = 0;  // minutes
    int gameTime = 0;   // days played
    int everyDayTaskCount = 0;
    int conquerTaskCount = 0;
    int achievementCount = 0;
    std::int64_t demonGold = 0;     // gained
    std::int64_t soulFragment = 0;  // gained
    std::int64_t mithrilOre = 0;    // gained
    std::int64_t medal = 0;         // gained
    int exp = 0;
    int redWeaponCount = 0;
    int redArmorCoreCount = 0;
    int redMaterialCount = 0;
    int dealChestCount = 0;
    int conquerSuccessCount = 0;
    int towerSuccessCount = 0;
    int towerModeEnterCount = 0;
    int towerModeMaxNode = 0;  // best
    int lordSuccessCount = 0;
    int mainSuccessCount = 0;
    int executedKillCount = 0;
    int trapKillCount = 0;
    int headKillCount = 0;
    int spikeKillCount = 0;       // instant kills
    int continuousKillCount = 0;  // best kill streak
    int petCount = 0;
    int petSeekCount = 0;
    std::int64_t costSoulFrament = 0;
    std::int64_t costDemonGold = 0;
    std::int64_t costMithrilOre = 0;
    std::int64_t costMedal = 0;
    int redSkinCount = 0;
    int petIntensufyCount = 0;  // pet enhancements tried
    int petIntensifySuccessCount = 0;
    int monthSignCount = 0;
    int equipmentRecast = 0;
    int savingPotOpenCount = 0;
    int bossChallengeCount = 0;
    int useADCardCount = 0;
    int buyGiftCount = 0;
    int getMonthCardCount = 0;
    int getVipRewardCount = 0;
    int divineSkillPoint = 0;
    int maxCupHistory = 0;  // best
    int maxWinStreak = 0;   // best
    PVPRank rank{};         // as last reported
    int winSeesion = 0;     // PVP matches won
    int chestGetCount = 0;  // PVP chests taken

    // User properties of the analytics, under their names there. The times are network times.
    DateTime first_start_time;
    DateTime last_start_time;
    DateTime first_pay_time;
    DateTime last_pay_time;
    DateTime first_ad_time;
    DateTime last_ad_time;
    double cum_pay_times_v120 = 0;
    double cum_pay_revenue_v120 = 0;
    double cum_ad_times_v120 = 0;
    double cum_ad_revenue_v120 = 0;
    double current_lv = 0;     // the role's level
    double current_level = 0;  // the level played last
    double diamond_left = 0;   // soul fragments held
    double cash_left = 0;      // gold held

    static std::vector<Ptr<PlayerStatisticsData>> Default();
};

}  // namespace Game
