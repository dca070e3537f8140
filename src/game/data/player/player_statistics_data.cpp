/*
 * Lists for reflection the fields of the lifetime statistics row and supplies the single row that
 * a new save starts with.
 */
#include "game/data/player/player_statistics_data.h"

#include "engine/core/reflection.h"

namespace Game {

// These are the names of the struct's members, so odd spellings such as costSoulFrament must match
// the header letter for letter. A new counter has to be added both there and here, or reflection
// will not know of it.
TORVEX_TYPE(PlayerStatisticsData, SQLData, killMonsterCount, killMonsterCountC, killMonsterCountB, killMonsterCountA,
            killMonsterCountS, fightTime, gameTime, everyDayTaskCount, conquerTaskCount, achievementCount, demonGold,
            soulFragment, mithrilOre, medal, exp, redWeaponCount, redArmorCoreCount, redMaterialCount, dealChestCount,
            conquerSuccessCount, towerSuccessCount, towerModeEnterCount, towerModeMaxNode, lordSuccessCount,
            mainSuccessCount, executedKillCount, trapKillCount, headKillCount, spikeKillCount, continuousKillCount,
            petCount, petSeekCount, costSoulFrament, costDemonGold, costMithrilOre, costMedal, redSkinCount,
            petIntensufyCount, petIntensifySuccessCount, monthSignCount, equipmentRecast, savingPotOpenCount,
            bossChallengeCount, useADCardCount, buyGiftCount, getMonthCardCount, getVipRewardCount, divineSkillPoint,
            maxCupHistory, maxWinStreak, rank, winSeesion, chestGetCount, first_start_time, last_start_time,
            first_pay_time, last_pay_time, first_ad_time, last_ad_time, cum_pay_times_v120, cum_pay_revenue_v120,
            cum_ad_times_v120, cum_ad_revenue_v120, current_lv, current_level, diamond_left, cash_left);

// Every counter starts from the zero in its declaration; the times start as default DateTime
// values.
std::vector<Ptr<PlayerStatisticsData>> PlayerStatisticsData::Default() {
    return {New<PlayerStatisticsData>()};
}

}  // namespace Game
