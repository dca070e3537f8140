#pragma once

#include <cstdint>

#include "engine/core/signal.h"
#include "engine/core/value.h"
#include "framework/core/services/singleton.h"
#include "game/data/player/player_statistics_data.h"

namespace Game {

TORVEX_ENUM(StatisticsType, KillMonsterCount = 0, KillMonsterCountC = 1, KillMonsterCountB = 2, KillMonsterCountA = 3,
            KillMonsterCountS = 4, FightTime = 5, GameTime = 6, EveryDayTaskCount = 7, ConquerTaskCount = 8,
            AchievementCount = 9, DemonGold = 10, SoulFragment = 11, Exp = 12, RedWeaponCount = 13,
            RedArmorCoreCount = 14, RedMaterialCount = 15, DealChestCount = 16, ConquerSuccessCount = 17,
            TowerSuccessCount = 18, LordSuccessCount = 19, ExecutedKillCount = 20, TrapKillCount = 21,
            HeadKillCount = 22, SpikeKillCount = 23, ContinuousKillCount = 24, PetCount = 25, PetSeekCount = 26,
            CostSoulFragment = 27, CostDemonGold = 28, MithrilOre = 29, CostMithrilOre = 30, RedSkinCount = 31,
            MainSuccessCount = 32, cum_pay_times_v120 = 33, cum_pay_revenue_v120 = 34, cum_ad_times_v120 = 35,
            cum_ad_revenue_v120 = 36, towerModeEnterCount = 37, towerModeMaxNode = 38, PetIntensufyCount = 39,
            PetIntensifySuccessCount = 40, MonthSignCount = 41, EquipmentRecast = 42, SavingPotOpenCount = 43,
            BossChallengeCount = 44, UseADCardCount = 45, BuyGiftCount = 46, GetMonthCardCount = 47,
            GetVipRewardCount = 48, Medal = 49, CostMedal = 50, DivineSkillPoint = 51, PVPMaxCupHistory = 52,
            PVPMaxWinStreak = 53, PVPRank = 54, PVPWinSeesion = 55, PVPChestGetCount = 56);

/// A member's name is the key of its user property, or the name of its event.
TORVEX_ENUM(AnalyticsType, first_start_time = 0, last_start_time = 1, first_pay_time = 2, last_pay_time = 3,
            first_ad_time = 4, last_ad_time = 5, current_lv = 6, current_level = 7, diamond_left = 8, cash_left = 9,
            cum_pay_times_v120 = 10, cum_pay_revenue_v120 = 11, cum_ad_times_v120 = 12, cum_ad_revenue_v120 = 13,
            playertag = 14, discord = 15, hp0 = 16, rankings_reward = 17, player_id = 18);

/// Keeps the player's lifetime counters, and sends the analytics that follow from them. Counting needs only the save to
/// be open.
class StatisticsSystem final : public Singleton<StatisticsSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    Ptr<PlayerStatisticsData> playerStatisticsData() const;

    /// Adds to a counter or keeps its best. Kills and fight time count only through `UpdateBattleData`.
    void UpdateData(StatisticsType type, int value);
    /// Currency gained or spent, which is also posted to the game server. Other kinds change nothing.
    void UpdateData(StatisticsType type, std::int64_t value);
    /// Payments and adverts. Other kinds change nothing.
    void UpdateData(StatisticsType type, double value, bool sqlUpdate);
    /// Adds one battle's counters.
    void UpdateBattleData(const PlayerStatisticsData& data);
    void UpdateLastPayTime();
    void UpdateSQL();

    /// `hp0` takes the `LevelData` and the `LevelInfo`; `rankings_reward` takes three ranks, -1 standing for none.
    void UpdateAnalytics(AnalyticsType analyticsType, bool updateSql, const Args& args = {});
    void OnGameQuitOrInitAnalytics();

    /// Gives the new total of days played.
    Signal<int> onGameTimeChange;

private:
    void AddGameTime(int days);
};

}  // namespace Game
