/*
 * Plays the PVP season road in a started offline game and checks what a new season, a claim and a
 * ticket do to points, rows and currency. Announce stands in for the server: it replaces the
 * activity list and runs the road's Init, which sets up the season's rows and, for a new season,
 * settles the previous one. The tests then read the road's own lists, the player tables, the
 * recorded device calls and, where the order of saving matters, the saved file. The systems are
 * singletons, so the fixture and the tests work on the same state.
 */
#include "game/engagement/pvp_road_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/json.h"
#include "framework/core/events/event_center.h"
#include "framework/data/table.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_cache_data.h"
#include "game/items/rewards/reward.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/services/activity_manager.h"
#include "game/startup/common_system.h"
#include "game/support/game_data.h"
#include "game/support/saved_at_each_payment.h"
#include "game/support/started_game.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

/// An offline started game whose activity list announces the PVP season that a test chooses, with the packaged road.
class PvpRoad : public testing::Test {
protected:
    PvpRoad() {
        game_.SkipTutorial();
        game_.Start();
        PVPSystem::Instance().Init(New<AsyncProcess>());
    }

    static PVPRoadSystem& road() { return PVPRoadSystem::Instance(); }
    static PlayerSystem& player() { return PlayerSystem::Instance(); }

    /// The server announces `season`; the road sets itself up as at a start.
    static void Announce(int season, int status = 1) {
        ActivityManager& activities = ActivityManager::Instance();
        // Earlier announcements go first, so that the road finds just this one season.
        activities.activities.clear();
        const Json entry = Json::Object({{"activityId", 2},
                                         {"status", status},
                                         {"clockDown", 1000},
                                         {"startTime", std::int64_t{86400}},
                                         {"endTime", std::int64_t{86400} * 29},
                                         {"season", season}});
        activities.activities.push_back(ActivityBase::CreateActivity(2, status, 1000, entry));
        const Ptr<AsyncProcess> process = road().Init(New<AsyncProcess>());
        ASSERT_TRUE(process->IsDone());
    }

    // Reads the table and not road().roadList, so it also sees the rows of a past season.
    static std::vector<Ptr<PlayerPVPRoadData>> Rows(int season) {
        return DataSystem::GetPlayerTable<PlayerPVPRoadData>()->WhereList(
            [season](const PlayerPVPRoadData& row) { return row.season == season; });
    }

    /// The display rows of a reward id, in the order a payment lists them.
    static ItemShows Shows(int rewardId) {
        // Builds the reward without paying it, so a test can call this for comparison without
        // disturbing the balances it checks.
        return Reward::CreateReward(rewardId, RewardFrom::PVPRoad)->GetAllItemShow();
    }

    Testing::StartedGame game_;
};

TEST_F(PvpRoad, AFirstSeasonSetsUpOneRowALevelPaysNothingOldAndResetsThePoints) {
    player().SetPvpRoadCount(700);
    player().SetPvpRoadWeekCount(300);
    int seasonEvents = 0;
    EventCenter::AddListener(EventType::Battle, EventID::PVPSeasonNew, Unowned([&] { ++seasonEvents; }));

    Announce(1);
    EXPECT_TRUE(road().isRefreshSeasonInfo);
    EXPECT_EQ(seasonEvents, 1);
    // The very first season counts as new for the steps, but not for the screens.
    EXPECT_FALSE(road().isNewSeason);
    EXPECT_EQ(player().lastLogInSeason(), 1);
    EXPECT_EQ(player().pvpRoadCount(), 0);
    EXPECT_EQ(player().pvpRoadWeekCount(), 0);
    EXPECT_TRUE(road().oldSeasonRewardList.empty());
    ASSERT_EQ(Rows(1).size(), 30u);
    ASSERT_EQ(road().roadList.size(), 30u);
    for (std::size_t i = 0; i < road().roadList.size(); ++i) {
        const PVPRoad& level = *road().roadList[i];
        EXPECT_EQ(level.data->level, static_cast<int>(i) + 1);
        EXPECT_EQ(level.data->needCount, 500 * level.data->level);
        EXPECT_TRUE(level.reward1 && level.reward2);
    }

    // A second start of the same season is no new season, and a set-up asked for meanwhile does not double the road.
    player().SetPvpRoadCount(1000);
    Announce(1);
    road().CheckSeasonInfo(Unowned([](bool) {}));
    EXPECT_EQ(seasonEvents, 1);
    EXPECT_EQ(player().pvpRoadCount(), 1000);
    EXPECT_EQ(road().roadList.size(), 30u);
    EXPECT_EQ(Rows(1).size(), 30u);

    // The 1000 points reach levels 1 and 2, whose free rewards 7501 and 7502 hold 200 and 400
    // gold. The second GetAllReward finds both taken and returns an empty list, with no payment
    // and no further event.
    const std::int64_t gold = player().playerData()->demonGold;
    ItemShows claimed;
    road().GetAllReward(Unowned([&](const ItemShows& shows) { claimed = shows; }));
    EXPECT_EQ(claimed.size(), Shows(7501).size() + Shows(7502).size());
    EXPECT_EQ(player().playerData()->demonGold, gold + 200 + 400);
    EXPECT_THAT(game_.device->TakeCalls("OnEvent(season_pass"), testing::SizeIs(2));
    road().GetAllReward(Unowned([&](const ItemShows& shows) { claimed = shows; }));
    EXPECT_TRUE(claimed.empty());
    EXPECT_THAT(game_.device->TakeCalls("OnEvent(season_pass"), testing::IsEmpty());
    EXPECT_EQ(player().playerData()->demonGold, gold + 600);
}

// The old season is paid with the points it ended with: the free rewards not taken of the levels reached, and the
// paid ones where the track was bought.
class PvpRoadSeasonEnd : public PvpRoad, public testing::WithParamInterface<bool> {};

// With 1500 points, levels 1 to 3 are reached. The free reward of level 1 is claimed by hand
// before the season ends, so the settlement owes 7502 and 7503, and with the paid track also 7531
// to 7533.
TEST_P(PvpRoadSeasonEnd, PaysTheLevelsReachedOnceBeforeResettingThePoints) {
    const bool unlocked = GetParam();
    Announce(1);
    if (unlocked) road().UnlockHigh(false);
    player().SetPvpRoadCount(1500);
    road().roadList[0]->GetReward(false);
    road().oldSeasonRewardList.clear();
    const std::int64_t gold = player().playerData()->demonGold;

    // Start values that the expected 1500 and 0 cannot match, so a listener that is not called
    // fails the test.
    int pointsAtEvent = -1;
    std::size_t paidAtEvent = 99;
    // Kept in a variable because RemoveListener has to be given the same listener that was added.
    // It must be removed before the test ends, as it refers to locals.
    const auto listener = Unowned([&] {
        pointsAtEvent = player().pvpRoadCount();
        paidAtEvent = road().oldSeasonRewardList.size();
    });
    EventCenter::AddListener(EventType::Battle, EventID::PVPSeasonNew, listener);
    Announce(2);
    EventCenter::RemoveListener(EventType::Battle, EventID::PVPSeasonNew, listener);

    EXPECT_TRUE(road().isNewSeason);
    // The event comes before the settlement and the reset: listeners still see the old points and
    // an empty reward list.
    EXPECT_EQ(pointsAtEvent, 1500);
    EXPECT_EQ(paidAtEvent, 0u);
    EXPECT_EQ(player().pvpRoadCount(), 0);
    EXPECT_EQ(player().lastLogInSeason(), 2);
    ItemShows expected;
    for (const int id : {7502, 7503}) {
        const ItemShows shows = Shows(id);
        expected.insert(expected.end(), shows.begin(), shows.end());
    }
    if (unlocked) {
        for (const int id : {7531, 7532, 7533}) {
            const ItemShows shows = Shows(id);
            expected.insert(expected.end(), shows.begin(), shows.end());
        }
    }
    EXPECT_EQ(road().oldSeasonRewardList.size(), expected.size());
    // The same sum holds for both parameters, since the paid rewards 7531 to 7533 add no gold.
    EXPECT_EQ(player().playerData()->demonGold, gold + 400 + 600);
    for (const Ptr<PlayerPVPRoadData>& row : Rows(1)) {
        EXPECT_EQ(row->isReward1, row->level <= 3) << row->level;
        EXPECT_EQ(row->isReward2, unlocked && row->level <= 3) << row->level;
    }
    EXPECT_FALSE(road().isUnlockHigh(2));
    EXPECT_EQ(Rows(2).size(), 30u);

    // Paid once: starting again in season 2 pays nothing more.
    road().oldSeasonRewardList.clear();
    Announce(2);
    EXPECT_TRUE(road().oldSeasonRewardList.empty());
    EXPECT_FALSE(road().isNewSeason);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutThePaidTrack, PvpRoadSeasonEnd, testing::Bool());

TEST_F(PvpRoad, TheSeasonEndDropsAPlayerInTheSecondTierToItsFirstMinimum) {
    Announce(1);
    PVPSystem& pvp = PVPSystem::Instance();
    // 2600 cups put the player in the second tier. The end of the season lowers the rank to R9 and
    // sets the cups to the minCup of that rank, so that the two still agree.
    pvp.AddCup(2600);
    ASSERT_EQ(pvp.pvpPlayerData->rootRank, PVPRootRank::R2);
    Announce(2);
    EXPECT_EQ(pvp.pvpPlayerData->rank, PVPRank::R9);
    EXPECT_EQ(pvp.pvpPlayerData->cup, pvp.RankRow(PVPRank::R9)->minCup);
}

// A season that the server reports closed sets its road up without the new-season steps, so that it is not new when
// it opens later.
TEST_F(PvpRoad, AClosedSeasonIsBuiltButNotNew) {
    Announce(1);
    player().SetPvpRoadCount(800);
    // Status 0 builds the 30 rows but leaves the 800 points. The later opening with status 1 must
    // leave them too, as the season no longer counts as new.
    Announce(2, 0);
    EXPECT_EQ(player().pvpRoadCount(), 800);
    EXPECT_EQ(Rows(2).size(), 30u);
    Announce(2);
    EXPECT_EQ(player().pvpRoadCount(), 800);
    EXPECT_FALSE(road().isNewSeason);
}

// A season with no road rows leaves no row behind: the season paid last tells that it was set up.
TEST_F(PvpRoad, ASeasonWithoutRoadIsNewOnlyOnce) {
    Announce(1);
    Announce(100);
    EXPECT_TRUE(road().isNewSeason);
    EXPECT_TRUE(road().roadList.empty());
    player().SetPvpRoadCount(900);
    Announce(100);
    EXPECT_FALSE(road().isNewSeason);
    EXPECT_EQ(player().pvpRoadCount(), 900);
}

TEST_F(PvpRoad, TheBetterTicketUnlocksEveryLevelAndPaysItsBundle) {
    Announce(1);
    std::vector<bool> raised;
    road().onUnlockHigh.Add(Unowned([&](bool isBest) { raised.push_back(isBest); }));
    const Ptr<CommonData> common = CommonSystem::Instance().commonData;
    const std::int64_t soul = player().playerData()->soulFragment;

    // The plain ticket raises the event with false and pays no soul fragments. The better one,
    // taken on top of it, raises true and pays 300.
    road().UnlockHigh(false);
    EXPECT_EQ(player().playerData()->soulFragment, soul);
    EXPECT_TRUE(road().isUnlockHigh(1));
    for (const Ptr<PlayerPVPRoadData>& row : Rows(1))
        EXPECT_TRUE(row->isUnlockHigh);
    road().UnlockHigh(true);
    EXPECT_EQ(player().playerData()->soulFragment, soul + 300);
    EXPECT_THAT(raised, testing::ElementsAre(false, true));
    ASSERT_GT(common->pvpRoadHighReward, 0);

    // Reached levels become claimable on the paid track; one without a paid reward has nothing there.
    player().SetPvpRoadCount(500);
    EXPECT_TRUE(road().roadList[0]->CanGetReward2());
    EXPECT_FALSE(road().roadList[1]->CanGetReward2());
    // Level 1 is reached and unlocked but now has no paid reward, so GetAllReward must pass over
    // the null and return the free 7501 alone.
    road().roadList[0]->reward2 = nullptr;
    ItemShows claimed;
    road().GetAllReward(Unowned([&](const ItemShows& shows) { claimed = shows; }));
    EXPECT_EQ(claimed.size(), Shows(7501).size());
}

// A ticket bought before the season's road exists keeps its unlock for the set-up.
TEST_F(PvpRoad, ATicketBoughtBeforeTheSeasonIsKnownUnlocksAtTheSetUp) {
    const std::int64_t soul = player().playerData()->soulFragment;
    // No season is announced yet, so there is no road to unlock and the 300 soul fragments are not
    // paid. The purchase waits as a PlayerCacheData row, which the set-up uses and then removes.
    road().UnlockHigh(true);
    EXPECT_EQ(player().playerData()->soulFragment, soul);
    Announce(1);
    EXPECT_TRUE(road().isUnlockHigh(1));
    EXPECT_EQ(player().playerData()->soulFragment, soul + 300);
    EXPECT_TRUE(PlayerCacheData::GetItems([](const PlayerCacheData& row) {
                    return row.type == PlayerCacheType::PVPRoadUnlockHigh;
                }).empty());
}

TEST_F(PvpRoad, SeasonTimesAreTheServersSecondsWithoutAZoneShift) {
    Announce(1);
    // 86400 seconds are one day after 1 January 1970, and 29 times that gives 30 January. A shift
    // into a local zone would move both off midnight.
    EXPECT_EQ(road().GetSeasonStartTime(), DateTime(1970, 1, 2));
    EXPECT_EQ(road().GetSeasonEndTime(), DateTime(1970, 1, 30));
    EXPECT_EQ(road().GetSeasonId(), 1);
    EXPECT_TRUE(road().IsInPVPRoadTime());
}

TEST_F(PvpRoad, AClaimMarksItsRowAndReportsItsTrack) {
    Announce(1);
    road().UnlockHigh(false);
    player().SetPvpRoadCount(501);
    // Drops the calls recorded so far, so that those counted below come from the claim.
    game_.device->TakeCalls();
    road().roadList[1]->GetReward(true);
    const Ptr<PlayerPVPRoadData> row = road().GetPlayerPVPRoadData(2);
    EXPECT_TRUE(row->isReward2);
    EXPECT_FALSE(row->isReward1);
    EXPECT_TRUE(road().roadList[1]->reward2->isReward);
    const std::vector<std::string> calls = game_.device->TakeCalls("OnEvent(season_pass");
    ASSERT_THAT(calls, testing::SizeIs(1));
    EXPECT_THAT(calls[0], testing::HasSubstr("jinjie"));
    // The reported id is the level, not the id of the reward row.
    EXPECT_THAT(calls[0], testing::HasSubstr("\"reward_id\":\"2\""));
    road().GetReward(1, 99, false);  // no such row: nothing happens
}

TEST_F(PvpRoad, AClaimAndTheFlagThatMarksItTakenReachTheFileTogether) {
    Announce(1);
    road().UnlockHigh(false);
    player().SetPvpRoadCount(500 * 30);
    // Packs both currencies into one number, so that a change of either shows: 2 fragments and 600
    // gold give 2000000600.
    const std::string wealth = "SELECT soulFragment * 1000000000 + demonGold FROM PlayerData";
    const std::string taken = "SELECT sum(isReward1) + sum(isReward2) FROM PlayerPVPRoadData";
    const long wealthBefore = Testing::SavedNumber(wealth);
    for (const Ptr<PVPRoad>& level : road().roadList) {
        for (const bool isHigh : {false, true}) {
            SCOPED_TRACE(level->data->level * 10 + isHigh);
            const std::vector<long> before = {Testing::SavedNumber(wealth), Testing::SavedNumber(taken)};
            // Created after the earlier state is read and before the claim, so that it captures
            // both queries at each payment the claim makes.
            const Testing::SavedAtEachPayment file({wealth, taken});
            level->GetReward(isHigh);
            // Each also accepts an empty list, so a claim that triggers no payment passes here.
            // The comparison of wealth after the loop makes sure that some claims did pay.
            EXPECT_THAT(file.moments, testing::Each(before)) << "what a kill in the claim leaves";
        }
    }
    EXPECT_NE(Testing::SavedNumber(wealth), wealthBefore) << "some levels pay a currency";
}

TEST_F(PvpRoad, ALevelWithoutItsPlayerRowPaysNothingAndSaysSo) {
    Announce(1);
    player().SetPvpRoadCount(500);
    // Takes the row of level 1 out of the loaded list, so the claim has a level but nowhere to
    // note that it was taken. It must then pay nothing, or the same reward could be claimed again.
    std::erase(road().playerList, road().GetPlayerPVPRoadData(1));
    const std::string wealth = "SELECT soulFragment * 1000000000 + demonGold FROM PlayerData";
    const long before = Testing::SavedNumber(wealth);
    Testing::ExpectedErrors errors;
    road().roadList[0]->GetReward(false);
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("PVP road level 1 has no player row")));
    EXPECT_EQ(Testing::SavedNumber(wealth), before);
    EXPECT_FALSE(road().roadList[0]->reward1->isReward);
}

}  // namespace
}  // namespace Game
