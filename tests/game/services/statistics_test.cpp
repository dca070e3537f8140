/*
 * Feeds updates to the statistics service and checks two results: the totals that survive in the
 * save, and the analytics calls that reach a scripted device. Tests of totals read the row through
 * Stored(), which restarts the game data first, so they see saved values and not just those in
 * memory. Tests of analytics compare the complete, ordered list of device calls, which is why
 * calls from earlier steps have to be taken away beforehand.
 */
#include <gmock/gmock.h>

#include <limits>

#include "game/data/config/level_data.h"
#include "game/services/statistics_system.h"
#include "game/support/game_data.h"
#include "game/support/scripted_device.h"

namespace Game {
namespace {

using testing::ElementsAre;

class StatisticsTest : public testing::Test {
protected:
    StatisticsTest() {
        data.Start();
        // Drops the calls made during start-up, so that the exact lists in the tests hold only
        // what the test itself caused.
        device->TakeCalls();
    }

    const PlayerStatisticsData& Stored() {
        data.Restart();
        return *statistics.playerStatisticsData();
    }

    Testing::GameData data;
    Ptr<Testing::ScriptedDevice> device = Testing::ScriptedDevice::Start();
    StatisticsSystem& statistics = StatisticsSystem::Instance();
};

TEST_F(StatisticsTest, EachFormOfUpdateDataCountsItsOwnKinds) {
    using enum StatisticsType;
    // The larger value comes first to tell sums from maxima: Exp adds up to 5 + 3 = 8, while the
    // tower node and the rank stay at 5. The two kill kinds are not taken by this form and remain
    // 0.
    for (const int value : {5, 3}) {
        for (const StatisticsType type : {Exp, DemonGold, towerModeMaxNode, PVPRank, KillMonsterCount, HeadKillCount}) {
            statistics.UpdateData(type, value);
        }
    }
    // This total needs 64 bits: 5 + 3 + 5'000'000'000 = 5'000'000'008.
    statistics.UpdateData(DemonGold, std::int64_t{5'000'000'000});
    // Exp is counted only by the int form. Neither this call nor the double one below may move it
    // from 8.
    statistics.UpdateData(Exp, std::int64_t{100});
    statistics.UpdateData(Exp, 100.0, true);
    // The payment counter goes up by one here, not by the 9.0 passed in.
    statistics.UpdateData(cum_pay_times_v120, 9.0, true);

    const PlayerStatisticsData& row = Stored();
    EXPECT_EQ(row.exp, 8);
    EXPECT_EQ(row.demonGold, 5'000'000'008);
    EXPECT_EQ(row.towerModeMaxNode, 5);
    EXPECT_EQ(static_cast<int>(row.rank), 5);
    EXPECT_EQ(row.killMonsterCount + row.headKillCount, 0);
    EXPECT_EQ(row.cum_pay_times_v120, 1);
}

TEST_F(StatisticsTest, ATotalStopsAtTheEndOfItsRangeRatherThanTurningNegative) {
    using enum StatisticsType;
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    constexpr std::int64_t kMaxLong = std::numeric_limits<std::int64_t>::max();
    // The first pass already fills both totals to their maximum, so the second would overflow if
    // the sum were not held there.
    for (int i = 0; i < 2; ++i) {
        statistics.UpdateData(Exp, kMaxInt);
        statistics.UpdateData(CostDemonGold, kMaxLong);
    }
    const PlayerStatisticsData& row = Stored();
    EXPECT_EQ(row.exp, kMaxInt);
    EXPECT_EQ(row.costDemonGold, kMaxLong);
}

TEST_F(StatisticsTest, BattlesAddTheirKillsAndKeepTheBestStreak) {
    // Kills add up over battles, 7 + 4 = 11, but the streak keeps the larger value. Putting the
    // weaker battle last shows that it does not overwrite the 7.
    for (const int count : {7, 4}) {
        const Ptr<PlayerStatisticsData> battle = New<PlayerStatisticsData>();
        battle->headKillCount = battle->continuousKillCount = count;
        statistics.UpdateBattleData(*battle);
    }
    const PlayerStatisticsData& row = Stored();
    EXPECT_EQ(row.headKillCount, 11);
    EXPECT_EQ(row.continuousKillCount, 7);
}

TEST_F(StatisticsTest, TheThirdAdvertSendsItsMilestoneAndTheTotal) {
    // Brings the total to 2, one short of the milestone. The calls this causes are thrown away, so
    // the list below belongs to the third advert alone.
    statistics.UpdateData(StatisticsType::cum_ad_times_v120, 2.0, false);
    device->TakeCalls();
    statistics.UpdateData(StatisticsType::cum_ad_times_v120, 1.0, false);
    // The tracked value is the new total of 3.0, not the 1.0 just added. The order counts too: the
    // events sent for an advert come before the milestone event RewardVideo3.
    EXPECT_THAT(device->TakeCalls(),
                ElementsAre(R"(TrackUserAdd({"cum_ad_times_v120":3.0}, Zembra))", "OnEvent(RewardVideo, AppsFlyer)",
                            "OnEvent(RewardVideoUser, AppsFlyer)", "OnEvent(v4ds8k, Adjust)",
                            "OnEvent(RewardVideo3, AppsFlyer)", "OnEvent(RewardVideoUser, AppsFlyer)",
                            "OnEvent(c2wf9y, Adjust)"));
}

TEST_F(StatisticsTest, EventsCarryTheirAttributesAndAFirstTimeIsSentOnce) {
    const Ptr<LevelData> level = New<LevelData>();
    level->ID = 42;
    level->mode = BattleMode::BattleMode_Conquer;
    level->hardMode = HardMode::Normal;
    statistics.UpdateAnalytics(AnalyticsType::hp0, true, {level, nullptr});
    statistics.UpdateAnalytics(AnalyticsType::rankings_reward, true, {-1, 12});
    statistics.UpdateAnalytics(AnalyticsType::first_pay_time, true);
    // A second report of the same first time must leave no call, so the list below ends with a
    // single entry for it. Its exact time can be compared only because the test clock is fixed.
    statistics.UpdateAnalytics(AnalyticsType::first_pay_time, true);

    EXPECT_THAT(device->TakeCalls(),
                ElementsAre(R"(OnEvent(hp0, {"hp0_res":"success","ectype_type":"Conquest",)"
                            R"("ectype_difficulty":"hard","ectype_id":"42"}, Zembra))",
                            R"(OnEvent(rankings_reward, {"reward_tpye":"zhanli","reward_rank":"12"}, Zembra))",
                            R"(TrackUserSetOnceEvent({"first_pay_time":"2025-03-12 10:30:00"}, Zembra))"));
}

}  // namespace
}  // namespace Game
