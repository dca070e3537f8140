/*
 * Feeds the achievement system small configuration tables and checks which achievements are
 * listed, how reported events become progress, and what is saved. A test adds its rows first,
 * starts the systems, reports events through UpdateAchievement, and reads two views of the result:
 * the listed Achievement object and its PlayerAchievementData row. A restart in between shows what
 * the saved rows alone bring back. One parameterized suite runs a single achievement per case
 * through events of its own kind. The last tests cover kinds whose count is read from statistics
 * or advert records and not from the event.
 */
#include <limits>

#include "game/battle/battle_states.h"
#include "game/data/config/level_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/enums/monster_enums.h"
#include "game/data/enums/pvp_enums.h"
#include "game/data/enums/role_enums.h"
#include "game/data/enums/shop_enums.h"
#include "game/data/player/player_shop_data.h"
#include "game/engagement/achievement_system.h"
#include "game/progression/level_system.h"
#include "game/services/statistics_system.h"
#include "game/support/player_world.h"

namespace Game {
namespace {

using Sub = AchievementSubType;

class AchievementTest : public Testing::PlayerWorld {
protected:
    static constexpr int kGold = 1;  // pays 10 gold

    // StatisticsSystem has to run as well, because a kind such as AchievementIapCount reads its
    // count from the statistics already while the list is built.
    void StartAchievements() {
        Start();
        data.Start<StatisticsSystem, AchievementSystem>();
    }
    // The configuration and the saved player rows outlast this. Look achievements up again
    // afterwards, since the list is built anew.
    void RestartAchievements() {
        data.Stop();
        StartAchievements();
    }

    std::vector<int> ListedIds() const {
        std::vector<int> ids;
        for (const auto& achievement : achievements.achievementList()) {
            ids.push_back(achievement->data->ID);
        }
        return ids;
    }

    // Null for an achievement that is not listed, such as one still waiting for its
    // pre-achievement.
    Ptr<Achievement> Listed(int id) const { return achievements.GetAchievementById(id); }

    AchievementSystem& achievements = AchievementSystem::Instance();
};

// Row 3 is left out as abandoned, and rows 2 and 4 wait for 1 and 5. That leaves 6, 1 and 5, with
// sortCount 5, 30 and 50.
TEST_F(AchievementTest, ListsByPreAchievementFromTheNextStartOnAndSortsByCount) {
    data.AddRows<AchievementData>(R"(ID,type,subType,reward,args,sortCount,isAbandon,preAchievementId
        1,Fighting,AchievementKillAllMonsters,1,5,30,false,0
        2,Fighting,AchievementKillAllMonsters,1,9,10,false,1
        3,Collect,AchievementClearranceLevel,1,2,20,true,0
        4,Travel,AchievementClearranceLevel,1,2,40,false,5
        5,Travel,AchievementClearranceLevel,1,1,50,false,0
        6,Travel,AchievementGetGameEgg,1,2_3,5,false,0)");
    StartAchievements();
    // The abandoned achievement and the two that wait have player rows too, so this counts 6 while
    // the list holds 3.
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerAchievementData>()->Count(), 6);
    EXPECT_EQ(ListedIds(), (std::vector{6, 1, 5}));

    achievements.UpdateAchievement(Sub::AchievementKillAllMonsters, {7});
    achievements.UpdateAchievement(Sub::AchievementClearranceLevel, {1});
    EXPECT_TRUE(Listed(1)->isGet);
    EXPECT_TRUE(Listed(5)->isGet);
    EXPECT_FALSE(Listed(2)) << "a follow-up waits for the next start";

    RestartAchievements();
    // Achievement 2 joins with sortCount 10 and lands between 6 and 1. Achievement 4 stays out
    // although 5 was got before the restart, because its row is handled before that of 5.
    EXPECT_EQ(ListedIds(), (std::vector{6, 2, 1, 5})) << "4 comes before its pre-achievement in row order";
    EXPECT_EQ(achievements.GetAchievementByType(AchievementType::Travel).size(), 2u);
    EXPECT_EQ(Listed(1)->taskAsk(), "5/5");
}

// 20 and then 30 kills would make 50, but the count stops at the goal of 25, both in the saved
// args and in the shown text. The clearance event in between belongs to another kind and must
// leave the 20 alone.
TEST_F(AchievementTest, ProgressIsCappedSavedAndGotOnce) {
    data.AddRows<AchievementData>("ID,subType,reward,args\n1,AchievementKillAllMonsters,1,25");
    StartAchievements();
    achievements.UpdateAchievement(Sub::AchievementKillAllMonsters, {20});
    achievements.UpdateAchievement(Sub::AchievementClearranceLevel, {1});
    EXPECT_EQ(Listed(1)->taskAsk(), "20/25");
    EXPECT_FALSE(Listed(1)->isGet);

    achievements.UpdateAchievement(Sub::AchievementKillAllMonsters, {30});
    const std::string firstGot = Listed(1)->getTime;
    EXPECT_TRUE(Listed(1)->isGet);
    EXPECT_FALSE(firstGot.empty());
    EXPECT_TRUE(achievements.showMsg.empty()) << "nothing is announced before level 110105 is passed";

    RestartAchievements();
    const Ptr<PlayerAchievementData> row = achievements.GetPlayerAchievementData(1);
    EXPECT_EQ(row->args, "25");
    EXPECT_TRUE(row->isGet);
    EXPECT_EQ(row->getTime, firstGot);
    EXPECT_EQ(Listed(1)->taskAsk(), "25/25");
}

TEST_F(AchievementTest, OnceTheAnnouncingLevelIsPassedEachGetIsAnnouncedOnce) {
    // Backs the UnLockLevel and PassLevel calls below. Passing this level is what turns
    // announcements on.
    data.AddRows<LevelData>("ID,chapter,index\n110105,1,5");
    data.AddRows<AchievementData>("ID,subType,reward,args,name\n1,AchievementClearranceLevel,1,2,ach_one");
    StartAchievements();
    LevelSystem& levels = LevelSystem::Instance();
    levels.UnLockLevel(110105, 1);
    levels.PassLevel(BattleMode::BattleMode_Main, 110105, 1);

    // With a goal of 2, the second win gets the achievement and announces it. The third must add
    // no further message.
    for (int win = 0; win < 3; ++win) {
        achievements.UpdateAchievement(Sub::AchievementClearranceLevel, {1});
    }
    EXPECT_EQ(achievements.showMsg.size(), 1u);
}

TEST_F(AchievementTest, AnAchievementWithoutARowGetsOneEvenWhenTheCountsMatch) {
    data.AddRows<AchievementData>(
        "ID,subType,reward,args,sortCount\n1,AchievementKillAllMonsters,1,5,1\n2,AchievementKillAllMonsters,1,5,2");
    StartAchievements();
    // A save whose second row belongs to an achievement that the configuration has since dropped.
    const auto rows = DataSystem::GetPlayerTable<PlayerAchievementData>();
    const Ptr<PlayerAchievementData> stale = achievements.GetPlayerAchievementData(2);
    // The save now holds two rows, for 1 and 99, and the configuration has two achievements as
    // well. Comparing the counts would find nothing missing, so the start has to look for a row by
    // achievement id. It adds one for 2 and keeps the stale one, which makes 3.
    stale->achievementId = 99;
    rows->Update(stale);

    RestartAchievements();
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerAchievementData>()->Count(), 3);
    achievements.UpdateAchievement(Sub::AchievementKillAllMonsters, {5});
    RestartAchievements();
    EXPECT_TRUE(achievements.GetPlayerAchievementData(2)->isGet);
    EXPECT_EQ(ListedIds(), (std::vector{1, 2}));
}

TEST_F(AchievementTest, AClaimIsBookedAlsoWithoutARewardRow) {
    data.AddRows<AchievementData>(R"(ID,subType,reward,args
        1,AchievementClearranceLevel,1,1
        2,AchievementClearranceLevel,77,1)");
    StartAchievements();
    achievements.UpdateAchievement(Sub::AchievementClearranceLevel, {1});

    const Ptr<Reward> paid = Listed(1)->GetReward();
    ASSERT_TRUE(paid);
    EXPECT_EQ(Gold(), 10);
    // Null means that there was nothing to pay, not that the claim was turned down: the statistics
    // count it and the row is marked as rewarded. A caller has to check the result before using
    // it.
    EXPECT_FALSE(Listed(2)->GetReward());
    EXPECT_EQ(StatisticsSystem::Instance().playerStatisticsData()->achievementCount, 2);

    RestartAchievements();
    EXPECT_TRUE(achievements.GetPlayerAchievementData(1)->isReward);
    EXPECT_TRUE(achievements.GetPlayerAchievementData(2)->isReward);
}

constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

// One achievement, the events reported to it in order, and the state expected after the last. The
// three expectations are separate because they can disagree: a rank that falls after it was got
// keeps got true, while shown goes back to 0/1.
struct KindCase {
    AchievementSubType subType;
    // The format depends on the kind: a single number such as 1000, or a filter and a goal, as in
    // 1001_5 for five of item 1001.
    std::string configArgs;
    std::vector<Args> events;
    std::string saved;
    bool got;
    std::string shown;
};

class AchievementKindTest : public AchievementTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(AchievementKindTest, TurnsEventsIntoProgress) {
    const KindCase& kind = GetParam();
    const auto row = New<AchievementData>();
    row->ID = 1;
    row->subType = kind.subType;
    row->reward = kGold;
    row->args = kind.configArgs;
    data.AddRow(row);
    StartAchievements();
    // Events go in one at a time because the limits apply after each. For 4, -9 and 3 the count
    // runs 4, 0, 3, whereas the plain sum would be -2.
    for (const Args& event : kind.events) {
        achievements.UpdateAchievement(kind.subType, event);
    }
    EXPECT_EQ(achievements.GetPlayerAchievementData(1)->args, kind.saved);
    EXPECT_EQ(Listed(1)->isGet, kind.got);
    EXPECT_EQ(Listed(1)->taskAsk(), kind.shown);
}

// In the first case only the 3 of item 1001 count. In the kill-way case the name Head counts like
// DeadMode::Head, which makes 2, and the trap kill is ignored. For a month card, shown and got
// follow different conditions: with args 1, a saved 1 shows 0/1, a saved 2 is got, and a saved 3
// shows 1/1 without being got.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AchievementKindTest,
    ::testing::Values(
        // Filters: an event about something else changes nothing, one that does not read counts as filter 0.
        KindCase{Sub::AchievementCollectItems, "1001_5", {{1002, 4}, {1001, 3}, {"x", 9}}, "3", false, "3/5"},
        KindCase{Sub::AchievementCollectItems, "0_5", {{"x", 9}}, "5", true, "5/5"},
        KindCase{Sub::AchievementKillWayMonsters,
                 "2_2",
                 {{DeadMode::Head, 1}, {DeadMode::Trap, 1}, {"Head", 1}},
                 "2",
                 true,
                 "2/2"},
        KindCase{Sub::AchievementCollectSkin, "6_1", {{Quality::Purple, 1}}, "", false, "0/1"},
        KindCase{
            Sub::AchievementFinishTask, "2_3", {{TaskType::EveryDay, 1}, {TaskType::Weekly, 1}}, "1", false, "1/3"},
        // A filter that is an integer reads an enumeration value as 0, so reporters pass the number.
        KindCase{Sub::AchievementKillTypeMonsters, "4_2", {{4, 1}, {MonsterModel::Zombie, 1}}, "1", false, "1/2"},
        // Ranks follow the reported one, down as well, and stay got.
        KindCase{Sub::AchievementPVPRank, "5", {{PVPRank::R4}}, "4", false, "0/1"},
        KindCase{Sub::AchievementPVPRank, "5", {{PVPRank::R6}, {PVPRank::R2}}, "2", true, "0/1"},
        KindCase{Sub::AchievementUpgrade, "2", {{RoleRank::Legend}}, "2", true, "1/1"},
        // The month card needs the configured card itself.
        KindCase{Sub::AchievementMonthCard, "1", {{MonthCardType::Gold}}, "1", false, "0/1"},
        KindCase{Sub::AchievementMonthCard, "1", {{MonthCardType::YearCard}}, "3", false, "1/1"},
        KindCase{Sub::AchievementMonthCard, "1", {{MonthCardType::Superior}}, "2", true, "1/1"},
        KindCase{Sub::AchievementMonthCardBoth, "", {{}}, "1", true, "1/1"},
        KindCase{Sub::AchievementGetPets, "3", {{1}, {1}, {1}, {1}}, "3", true, "3/3"},
        // An amount that would carry the count past the range of int still stops at the goal.
        KindCase{Sub::AchievementKillAllMonsters, "1000", {{999}, {2147483647}}, "1000", true, "1000/1000"},
        // Nor does progress go below 0, whatever is reported.
        KindCase{Sub::AchievementGetDivineSkillPoint, "5", {{-5}}, "0", false, "0/5"},
        KindCase{Sub::AchievementKillAllMonsters, "10", {{4}, {-9}, {3}}, "3", false, "3/10"},
        KindCase{Sub::AchievementKillAllMonsters, "10", {{-2147483647}, {-2147483647}, {2}}, "2", false, "2/10"},
        // Nor when a kind sets the progress rather than adding to it: a rank can fall, but to 0 at the lowest.
        KindCase{Sub::AchievementPVPRank, "5", {{PVPRank::R6}, {kLowest}}, "0", true, "0/1"},
        KindCase{Sub::AchievementUpgrade, "2", {{kLowest}}, "0", false, "0/1"},
        KindCase{Sub::AchievementMonthCard, "1", {{kLowest}}, "0", false, "0/1"},
        // A month card is not capped at the goal: a Superior card never gets the Gold card's achievement.
        KindCase{Sub::AchievementMonthCard, "0", {{MonthCardType::Superior}}, "2", false, "1/1"},
        KindCase{Sub::AchievementMonthCard, "0", {{kHighest}}, "2147483647", false, "1/1"}));

TEST_F(AchievementTest, ASavedProgressBelowZeroOpensAsZero) {
    data.AddRows<AchievementData>("ID,subType,reward,args\n1,AchievementGetDivineSkillPoint,1,5");
    StartAchievements();
    const Ptr<PlayerAchievementData> row = achievements.GetPlayerAchievementData(1);
    row->args = "-1";
    DataSystem::GetPlayerTable<PlayerAchievementData>()->Update(row);

    RestartAchievements();
    EXPECT_EQ(Listed(1)->taskAsk(), "0/5");
    // From 0 the 5 points reach the goal exactly. Counting on from -1 would end at 4 and miss it.
    achievements.UpdateAchievement(Sub::AchievementGetDivineSkillPoint, {5});
    EXPECT_TRUE(Listed(1)->isGet);
}

TEST_F(AchievementTest, AGoalThatCannotBeReadLeavesTheAchievementOut) {
    // AchievementCollectItems needs a filter and a goal. The text 500 has just one number, so
    // achievement 1 is not listed, while 2 is unaffected.
    data.AddRows<AchievementData>(
        "ID,subType,reward,args\n1,AchievementCollectItems,1,500\n2,AchievementKillAllMonsters,1,5");
    StartAchievements();
    EXPECT_EQ(ListedIds(), std::vector{2});
}

TEST_F(AchievementTest, ALiveCountIsGotAtStartWithoutAReport) {
    data.AddRows<AchievementData>("ID,subType,reward,args\n1,AchievementIapCount,1,2\n2,AchievementIapCount,1,3");
    StartAchievements();
    const Ptr<PlayerStatisticsData> statistics = StatisticsSystem::Instance().playerStatisticsData();
    ASSERT_TRUE(statistics);
    statistics->cum_pay_times_v120 = 2;
    DataSystem::GetPlayerTable<PlayerStatisticsData>()->Update(statistics);
    RestartAchievements();
    EXPECT_TRUE(Listed(1)->isGet);
    EXPECT_FALSE(achievements.GetPlayerAchievementData(1)->isGet) << "the row follows at the next event";
    EXPECT_EQ(Listed(2)->taskAsk(), "2/3");

    StatisticsSystem::Instance().playerStatisticsData()->cum_pay_times_v120 = 3;
    // The event carries no amount. It prompts the system to read the live count again and to write
    // the rows, which also brings the row of achievement 1 up to date.
    achievements.UpdateAchievement(Sub::AchievementIapCount);
    EXPECT_TRUE(Listed(2)->isGet);
    EXPECT_EQ(achievements.GetPlayerAchievementData(2)->args, "3");
    EXPECT_TRUE(achievements.GetPlayerAchievementData(1)->isGet);
}

TEST_F(AchievementTest, ALiveCountBelowZeroCountsAsZero) {
    data.AddRows<AchievementData>("ID,subType,reward,args\n1,AchievementOnLineTime,1,5\n2,AchievementIapCount,1,5");
    StartAchievements();
    const Ptr<PlayerStatisticsData> statistics = StatisticsSystem::Instance().playerStatisticsData();
    ASSERT_TRUE(statistics);
    statistics->gameTime = -3;
    statistics->cum_pay_times_v120 = -3;
    DataSystem::GetPlayerTable<PlayerStatisticsData>()->Update(statistics);

    RestartAchievements();
    EXPECT_EQ(Listed(1)->taskAsk(), "0/5");
    EXPECT_EQ(Listed(2)->taskAsk(), "0/5");
    // These events make the system write the rows, which must receive 0 and not the -3 of the
    // statistics.
    achievements.UpdateAchievement(Sub::AchievementOnLineTime);
    achievements.UpdateAchievement(Sub::AchievementIapCount);
    EXPECT_EQ(achievements.GetPlayerAchievementData(1)->args, "0");
    EXPECT_EQ(achievements.GetPlayerAchievementData(2)->args, "0");
}

TEST_F(AchievementTest, AdvertsWatchedPastTheRangeOfIntCountAsTheMost) {
    data.AddRows<AchievementData>("ID,subType,reward,args\n1,AchievementAdCount,1,5");
    StartAchievements();
    // Two records at the maximum of int add up to 4294967294. Wrapped around in an int that would
    // be -2, and the goal of 5 would be missed.
    for (const std::string point : {"main", "shop"}) {
        const Ptr<PlayerAdData> record = New<PlayerAdData>();
        record->point = point;
        record->count = std::numeric_limits<int>::max();
        DataSystem::GetPlayerTable<PlayerAdData>()->Insert(record);
    }
    RestartAchievements();
    EXPECT_TRUE(Listed(1)->isGet);
    EXPECT_EQ(Listed(1)->taskAsk(), "5/5");
}

}  // namespace
}  // namespace Game
