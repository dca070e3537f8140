/*
 * Checks the cup tiers that pay rewards along the PVP ranks: how a tier is read from its text,
 * when it can be taken, and how long a claim lasts. Each test starts a game and initialises the
 * PVP singleton, so the tiers come from packaged rows while the player's record is set by hand. A
 * claim is made through GetReward on the system and read back through IsGet on the tier, which
 * looks it up by rank and reward id.
 */
#include "game/modes/pvp/pvp_season_reward.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/items/rewards/reward.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/support/started_game.h"

namespace Game {
namespace {

/// A started game with its PVP record and the packaged ranks and their cup tiers.
class PvpCupRewards : public testing::Test {
protected:
    PvpCupRewards() {
        game_.SkipTutorial();
        game_.Start();
        pvp().Init(New<AsyncProcess>());
    }

    static PVPSystem& pvp() { return PVPSystem::Instance(); }
    static PlayerP2PData& record() { return *PVPSystem::Instance().pvpPlayerData; }
    // Both lookups use at(), so a rank or tier absent from the packaged rows throws and fails the
    // test.
    static const Ptr<PVPSeasonRewardInfo>& Tier(PVPRank rank, std::size_t index) {
        return pvp().rankRewards.at(rank).at(index);
    }

    Testing::StartedGame game_;
};

TEST_F(PvpCupRewards, EveryRankHasTwoOrThreeTiersTheFirstSpecial) {
    ASSERT_EQ(pvp().rankRewards.size(), 15u);
    for (const auto& [rank, tiers] : pvp().rankRewards) {
        EXPECT_THAT(tiers.size(), testing::AllOf(testing::Ge(2u), testing::Le(3u))) << EnumName(rank);
        EXPECT_TRUE(tiers.front()->isSpecial);
        EXPECT_FALSE(tiers.back()->isSpecial);
        EXPECT_EQ(tiers.front()->data->rank, rank);
    }
    const PVPSeasonRewardInfo& first = *Tier(PVPRank::R1, 0);
    EXPECT_EQ(first.minCup, 0);
    EXPECT_EQ(first.maxCup, 124);
    EXPECT_EQ(first.rewardId, 7401);

    // The text is split at underscores into minimum, maximum and reward id, in that order. "10_x"
    // gives a minimum of 10, the unreadable x becomes 0, and the fields that are absent keep 0 and
    // false.
    const PVPSeasonRewardInfo odd(first.data, "10_x");
    EXPECT_EQ(odd.minCup, 10);
    EXPECT_EQ(odd.maxCup, 0);
    EXPECT_EQ(odd.rewardId, 0);
    EXPECT_FALSE(odd.isSpecial);
}

TEST_F(PvpCupRewards, ATierCanBeTakenFromItsMinimumAndOnceTakenIsTakenForTheSameId) {
    const Ptr<PVPSeasonRewardInfo> tier = Tier(PVPRank::R2, 1);
    // CanGet goes by the highest cups reached, not the current ones. One cup below the minimum is
    // refused, and the minimum itself is enough.
    record().maxCup = tier->minCup - 1;
    EXPECT_FALSE(tier->CanGet());
    record().maxCup = tier->minCup;
    EXPECT_TRUE(tier->CanGet());
    EXPECT_FALSE(tier->IsGet());

    const std::int64_t gold = PlayerSystem::Instance().playerData()->demonGold;
    record().cup = 333;
    // Calls recorded so far are taken out first, so that the single trophy_reward event counted
    // below belongs to this claim.
    game_.device->TakeCalls();
    pvp().GetReward(*tier->data, tier->rewardId);
    EXPECT_TRUE(tier->IsGet());
    EXPECT_FALSE(Tier(PVPRank::R2, 0)->IsGet());
    EXPECT_GT(PlayerSystem::Instance().playerData()->demonGold, gold);
    const std::vector<std::string> calls = game_.device->TakeCalls("OnEvent(trophy_reward");
    ASSERT_THAT(calls, testing::SizeIs(1));
    EXPECT_THAT(calls[0], testing::HasSubstr("trophies=333"));
    EXPECT_THAT(calls[0], testing::HasSubstr("road_area"));

    // A tier of the same rank and reward id reads as taken too; the same id in another rank does not.
    const PVPSeasonRewardInfo twin(tier->data, "0_10_" + std::to_string(tier->rewardId) + "_0");
    EXPECT_TRUE(twin.IsGet());
    const PVPSeasonRewardInfo elsewhere(Tier(PVPRank::R3, 0)->data, "0_10_" + std::to_string(tier->rewardId) + "_0");
    EXPECT_FALSE(elsewhere.IsGet());
}

TEST_F(PvpCupRewards, ASeasonEndFreesTierTwoRewardsAndKeepsTierOnes) {
    const Ptr<PVPSeasonRewardInfo> low = Tier(PVPRank::R1, 0);
    const Ptr<PVPSeasonRewardInfo> high = Tier(PVPRank::R10, 0);
    pvp().GetReward(*low->data, low->rewardId);
    pvp().GetReward(*high->data, high->rewardId);
    // The season end frees claims of the second root rank only, so the record must stand in it
    // before the season closes.
    pvp().AddCup(high->data->minCup);
    ASSERT_EQ(record().rootRank, PVPRootRank::R2);
    pvp().DoSeasonEnd();
    EXPECT_TRUE(low->IsGet());
    EXPECT_FALSE(high->IsGet());
}

TEST_F(PvpCupRewards, TheShownBundleIsKeptAndComesFromTheTiersRewardId) {
    PVPSeasonRewardInfo& tier = *Tier(PVPRank::R5, 0);
    const Ptr<Reward> shown = tier.reward();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rewardId, tier.rewardId);
    // The second call must return the same pointer: the bundle is built once and then kept.
    EXPECT_EQ(tier.reward(), shown);
}

}  // namespace
}  // namespace Game
