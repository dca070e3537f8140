/*
 * Runs the PVP rules over the packaged rank rows: which rank holds a cup count, what a win or
 * defeat changes, what a season end resets, and how opponents and monsters are graded. The tests
 * edit the singleton's player record and rule row in place, then call the system. Rank and root
 * rank are derived from the cups, so a test that writes the cups must also bring the rank up to
 * date. Rule texts are read by Init, which has to run again after they change.
 */
#include "game/modes/pvp/pvp_system.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "framework/data/table.h"
#include "game/data/data_system.h"
#include "game/support/started_game.h"

namespace Game {
namespace {

/// A started game with its PVP record, the packaged ranks and rules.
class Pvp : public testing::Test {
protected:
    Pvp() {
        game_.SkipTutorial();
        game_.Start();
        pvp().Init(New<AsyncProcess>());
    }

    static PVPSystem& pvp() { return PVPSystem::Instance(); }
    static PlayerP2PData& record() { return *PVPSystem::Instance().pvpPlayerData; }

    /// The record at `cup` cups in the rank that holds them.
    static void SetCup(int cup) {
        // Writing the cups alone would leave the old rank and root rank in the record, and
        // TryUpdateRank derives both from the new count.
        record().cup = cup;
        pvp().TryUpdateRank();
    }

    Testing::StartedGame game_;
};

TEST_F(Pvp, TheRanksCoverTheCupsInTwoTiers) {
    ASSERT_EQ(pvp().rankDatas.size(), 15u);
    // The counts sit on the edges: 249 is still R1 and 250 already R2, while 1999 and 2000 part
    // the two root ranks. The last case falls from 3500 to 1200, so the update must lead down as
    // well as up.
    const std::vector<std::tuple<int, PVPRank, PVPRootRank>> cases = {
        {0, PVPRank::R1, PVPRootRank::R1},    {249, PVPRank::R1, PVPRootRank::R1},
        {250, PVPRank::R2, PVPRootRank::R1},  {1999, PVPRank::R8, PVPRootRank::R1},
        {2000, PVPRank::R9, PVPRootRank::R2}, {3500, PVPRank::R15, PVPRootRank::R2},
        {1200, PVPRank::R5, PVPRootRank::R1},
    };
    for (const auto& [cup, rank, root] : cases) {
        SetCup(cup);
        EXPECT_EQ(record().rank, rank) << cup;
        EXPECT_EQ(record().rootRank, root) << cup;
    }
    // The defeat test below relies on these two flags differing in kind: R2 holds its player at
    // the minimum, while higher ranks may drop.
    EXPECT_FALSE(pvp().RankRow(PVPRank::R2)->isReduceRank);
    EXPECT_TRUE(pvp().RankRow(PVPRank::R3)->isReduceRank);
    EXPECT_EQ(pvp().getChestBattleCount, 15);
}

// A defeat loses `loseCup` while that stays in the rank; below that a rank that may drop puts the cups on the top of
// the rank below, and one that may not stops them at its minimum.
TEST_F(Pvp, ADefeatLosesCupsWithinTheRankOrDropsByTheRanksRule) {
    const int lose = pvp().pvpData->loseCup;
    // With a loss of 1, a player one cup above the minimum would lose it in full and the cases at
    // the rank's edge would show nothing.
    ASSERT_GT(lose, 1);
    const Ptr<PVPRankData> r2 = pvp().RankRow(PVPRank::R2);
    const Ptr<PVPRankData> r4 = pvp().RankRow(PVPRank::R4);
    const Ptr<PVPRankData> r3 = pvp().RankRow(PVPRank::R3);
    struct Case {
        int cup;
        int change;
        PVPRank rankAfter;
    };
    // The first case lands exactly on R4's minimum and stays in the rank. The second starts one
    // cup above it and is put on R3's maximum, which costs just 2 cups if the two ranges adjoin.
    // In R2 the loss is cut to the single cup above the minimum, and then to 0.
    const std::vector<Case> cases = {
        {r4->minCup + lose, -lose, PVPRank::R4},
        {r4->minCup + 1, -(r4->minCup + 1 - r3->maxCup), PVPRank::R3},
        {r2->minCup + 1, -1, PVPRank::R2},
        {r2->minCup, 0, PVPRank::R2},
    };
    for (const Case& c : cases) {
        SetCup(c.cup);
        pvp().OnGameEnd(BattleResult::Defeat);
        EXPECT_EQ(pvp().cupAdd, c.change) << c.cup;
        EXPECT_EQ(record().cup, c.cup + c.change) << c.cup;
        EXPECT_EQ(record().rank, c.rankAfter) << c.cup;
        EXPECT_EQ(record().winStreak, 0);
    }
}

// The streak bonus counts the wins before this one, the strong-opponent bonus the cups the opponent has more.
TEST_F(Pvp, AWinAddsTheStreakAndStrongOpponentBonuses) {
    // Each entry is a threshold and a bonus, with the highest threshold first. The highest one
    // reached counts alone: a streak of 7 passes 5, 3 and 1 but adds only 10. Init must follow,
    // since it reads these texts.
    pvp().pvpData->reward1 = "5_10@3_6@1_3";
    pvp().pvpData->reward2 = "200_10@100_5";
    pvp().Init(New<AsyncProcess>());
    const int win = pvp().pvpData->winCup;
    pvp().curMatchPlayer = New<PVPMatchData>();
    SetCup(1000);
    // With 1000 cups of one's own, a streak of 2 reaches threshold 1 for 3 cups, and an opponent
    // at 1100 has 100 more for another 5. At 1250 the lead of 250 reaches 200 and gives 10. A
    // weaker opponent, as at 900, takes nothing off.
    const std::vector<std::tuple<int, int, int>> cases = {// streak before, opponent's cups, expected change
                                                          {0, 1000, win},
                                                          {1, 900, win + 3},
                                                          {2, 1100, win + 3 + 5},
                                                          {3, 1250, win + 6 + 10},
                                                          {7, 1000, win + 10}};
    for (const auto& [streak, enemy, change] : cases) {
        record().winStreak = streak;
        EXPECT_EQ(pvp().GetCupOnGameEnd(BattleResult::Win, enemy), change) << streak << " " << enemy;
    }

    // The table above left a streak of 7 behind, so it is cleared before whole games are played.
    record().winStreak = 0;
    pvp().curMatchPlayer->cup = 1000;
    const int played = record().totalSession;
    for (int i = 0; i < 3; ++i)
        pvp().OnGameEnd(BattleResult::Win);
    pvp().OnGameEnd(BattleResult::Defeat);
    EXPECT_EQ(record().totalSession, played + 4);
    EXPECT_EQ(record().winStreak, 0);
    // The streaks written by hand above do not raise the maximum, because GetCupOnGameEnd only
    // works out the change. The three wins played through OnGameEnd do.
    EXPECT_EQ(record().maxWinStreak, 3);
    EXPECT_FLOAT_EQ(record().winRate, static_cast<float>(record().winSeesion) / record().totalSession);
    // A defeat uses up an entry just as a win does, so the four games take four.
    EXPECT_EQ(pvp().LeftEnterCount(), pvp().pvpData->maxPvpEnterCount - 4);
    // The saved row holds it.
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerP2PData>()->Where([](const PlayerP2PData&) { return true; })->cup,
              record().cup);
}

TEST_F(Pvp, ASeasonEndDropsTierTwoToItsFirstMinimumAndLeavesTierOne) {
    // 1500 cups lie below the 2000 where the second root rank begins, so this first season end
    // must change nothing.
    SetCup(1500);
    record().maxCup = 1500;
    const PVPRank rank = record().rank;
    pvp().DoSeasonEnd();
    EXPECT_EQ(record().cup, 1500);
    EXPECT_EQ(record().maxCup, 1500);
    EXPECT_EQ(record().rank, rank);

    const Ptr<Table<PlayerP2PRewardData>> rewards = DataSystem::GetPlayerTable<PlayerP2PRewardData>();
    // One claim is stored for each root rank, so that the season end can be seen to delete the one
    // and keep the other.
    for (const PVPRootRank root : {PVPRootRank::R1, PVPRootRank::R2}) {
        const Ptr<PlayerP2PRewardData> claimed = New<PlayerP2PRewardData>();
        claimed->rootRank = root;
        rewards->Insert(claimed);
    }
    pvp().AddCup(3000 - 1500);
    ASSERT_EQ(record().rootRank, PVPRootRank::R2);
    pvp().DoSeasonEnd();
    // 2000 is the minimum of R9, the first rank of the second root rank. The highest cups fall
    // with the current ones, so tiers above 2000 have to be earned again.
    EXPECT_EQ(record().cup, 2000);
    EXPECT_EQ(record().maxCup, 2000);
    EXPECT_EQ(record().rank, PVPRank::R9);
    EXPECT_FALSE(rewards->Where([](const PlayerP2PRewardData& row) { return row.rootRank == PVPRootRank::R2; }));
    EXPECT_TRUE(rewards->Where([](const PlayerP2PRewardData& row) { return row.rootRank == PVPRootRank::R1; }));
}

TEST_F(Pvp, TheDifficultyFollowsThePlayersLevelAndTheDangerTheMonstersState) {
    EXPECT_GE(pvp().GetHardByLevel(), 1);
    // The states are ranked, not added up: death gives 0 whatever else is set, stiffness gives 1.2
    // even during a skill, a skill alone gives 1.1, and an idle monster 1.
    EXPECT_FLOAT_EQ(PVPSystem::GetDangerFac(static_cast<int>(MonsterState::Death | MonsterState::Stiff)), 0);
    EXPECT_FLOAT_EQ(PVPSystem::GetDangerFac(static_cast<int>(MonsterState::Stiff | MonsterState::UseSkill)), 1.2f);
    EXPECT_FLOAT_EQ(PVPSystem::GetDangerFac(static_cast<int>(MonsterState::UseSkill)), 1.1f);
    EXPECT_FLOAT_EQ(PVPSystem::GetDangerFac(static_cast<int>(MonsterState::Idle)), 1.0f);
    EXPECT_GT(pvp().AMonsterScore, pvp().BMonsterScore);
    EXPECT_GT(pvp().BMonsterDieScore, pvp().CMonsterDieScore);
}

// The bands are 32-bit and inclusive; a rate between two bands falls to D.
TEST(PvpMatchLevel, TheWinRateGivesTheOpponentsBand) {
    // The float 0.8f is slightly larger than the double 0.8, so a comparison in double would push
    // that edge out of its band and down to D. A rate above 1 is in no band and gives D too.
    const std::vector<std::pair<float, MatchLevel>> cases = {
        {0.81f, MatchLevel::A},  {1.0f, MatchLevel::A},  {0.8f, MatchLevel::B},  {0.56f, MatchLevel::B},
        {0.805f, MatchLevel::D}, {0.55f, MatchLevel::C}, {0.45f, MatchLevel::C}, {0.555f, MatchLevel::D},
        {0.2f, MatchLevel::D},   {1.01f, MatchLevel::D},
    };
    for (const auto& [rate, level] : cases)
        EXPECT_EQ(PVPMatchData::GetMatchLevel(rate), level) << rate;
}

}  // namespace
}  // namespace Game
