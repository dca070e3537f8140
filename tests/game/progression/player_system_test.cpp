/*
 * Drives PlayerSystem through payments, star boxes, experience, rank-ups, gifts, daily starts,
 * counters and names. A typical test adds its configuration rows, starts the world, acts, and
 * restarts, so that what it checks afterwards comes from the save and not from memory. In the
 * worlds used here each level takes 100 experience and pays 10 gold, and the expected sums follow
 * from that.
 */
#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/io/json.h"
#include "framework/core/events/event_center.h"
#include "framework/core/time/time_util.h"
#include "game/data/config/level_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/event_id.h"
#include "game/items/currency_info.h"
#include "game/progression/level_system.h"
#include "game/progression/player_level_gift.h"
#include "game/support/game_data.h"
#include "game/support/player_world.h"
#include "support/test_http_server.h"

namespace Game {
namespace {

class PlayerSystemTest : public Testing::PlayerWorld {
protected:
    // Returns the reason given to the callback, with None for success. The callback writes to a
    // local variable, so it must answer before TryRankUp returns; without an answer, value()
    // throws.
    RankUpFailedReason RankUp(RankType way) {
        std::optional<RankUpFailedReason> answer;
        player.TryRankUp(way, Unowned([&](RankUpResult result, RankUpFailedReason reason) {
                             EXPECT_EQ(result == RankUpResult::Success, reason == RankUpFailedReason::None);
                             answer = reason;
                         }));
        return answer.value();
    }
};

TEST_F(PlayerSystemTest, APaymentIsWholeOrNothing) {
    Start();
    int events = 0;
    EventCenter::AddListener(EventType::UI, EventID::CurrencyCost,
                             Unowned([&](Ptr<CurrencyInfo>, CurrencyType, std::int64_t) { ++events; }));
    // The negative soul is ignored while the gold in the same call is added, as the payment of
    // exactly 100 further down shows.
    player.AddCurrency(-5, 100, 0, 0);
    EXPECT_EQ(Soul(), 0);

    // Any write would store this too.
    player.playerData()->nickName = "unwritten";
    // One more than the player owns, and a negative price that would otherwise add gold. Both must
    // be refused without an event or a write.
    EXPECT_FALSE(player.TryCostCurrency(CurrencyType::DemonGold, 101));
    EXPECT_FALSE(player.TryCostCurrency(CurrencyType::DemonGold, -1));
    EXPECT_EQ(events, 0);
    // Brings back the stored name, which shows that neither refusal saved the player's row.
    Restart();
    EXPECT_NE(player.name(), "unwritten");

    EXPECT_TRUE(player.TryCostCurrency(CurrencyType::DemonGold, 100));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(player.currencyInfo()->demonGold, 0);
    Restart();
    EXPECT_EQ(Gold(), 0);
}

TEST_F(PlayerSystemTest, AStarBoxAndTheCountOfBoxesTakenReachTheFileTogether) {
    // In the CSV text a doubled quote inside a quoted field stands for one, so the reward reads
    // {"gold":300}.
    data.AddRows<RewardData>(R"(ID,reward
        901,"{""gold"":300}")");
    data.AddRows<MainStarRewardData>("ID,index,reward\n1,1,901");
    Start();
    // Once all that was written so far is in the file, the file is what a kill at that moment would leave.
    std::vector<std::pair<long, long>> goldAndBoxesInTheFile;
    EventCenter::AddListener(EventType::UI, EventID::CurrencyAdd,
                             Unowned([&](Ptr<CurrencyInfo>, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
                                 // Runs inside the payment, when the gold is already granted but
                                 // must not be in the file yet.
                                 goldAndBoxesInTheFile.emplace_back(
                                     Testing::SavedNumber("SELECT demonGold FROM PlayerData"),
                                     Testing::SavedNumber("SELECT getStarBoxCount FROM PlayerData"));
                             }));

    player.GetStarReward(1, Unowned([](const std::vector<Ptr<ItemShow>>&, Ptr<Reward>) {}));
    EXPECT_THAT(goldAndBoxesInTheFile,
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(std::pair<long, long>(0, 0))))
        << "the box's gold and the count that keeps it from paying again reach the file together";
    Restart();
    EXPECT_EQ(Gold(), 300);
    EXPECT_EQ(player.getStarBoxCount(), 1);
}

TEST_F(PlayerSystemTest, ExperienceRaisesTheLevelUpToTheRanksTop) {
    Start();
    EXPECT_TRUE(player.TryLevelUp(40));
    Restart();
    EXPECT_EQ(player.exp(), 40);

    // 40 + 270 = 310 experience makes three levels of 100, so level 1 becomes 4 with 10 left over,
    // and the three levels pay 30 gold.
    EXPECT_TRUE(player.TryLevelUp(270));
    EXPECT_EQ(player.level(), 4);
    EXPECT_EQ(player.exp(), 10);
    EXPECT_EQ(player.GetCurRankGetExp(RoleRank::Soldier), 310);
    EXPECT_EQ(Gold(), 30);

    // Level 10 is the top of the first rank. What exceeds it is dropped, so exp ends at 0, and
    // nine levels gained make 90 gold and a combat score of 9.
    EXPECT_TRUE(player.TryLevelUp(5000));
    EXPECT_FALSE(player.TryLevelUp(1));
    Restart();
    EXPECT_EQ(player.level(), 10);
    EXPECT_EQ(player.exp(), 0);
    EXPECT_EQ(Gold(), 90);
    EXPECT_EQ(player.baseCombatScore(), 9);
}

TEST_F(PlayerSystemTest, LevelRewardsMayBringMoreExperience) {
    Start();
    // Each level now also gives 60 experience. From 190, level 2 leaves 90 + 60 = 150, level 3
    // leaves 50 + 60 = 110, and level 4 leaves 10 + 60 = 70.
    DataSystem::GetConfigTable<RewardData>()->First()->reward = R"({"gold":10,"exp":60})";
    player.TryLevelUp(190);
    EXPECT_EQ(player.level(), 4);
    EXPECT_EQ(player.exp(), 70);
    EXPECT_EQ(Gold(), 30);
}

TEST_F(PlayerSystemTest, RankUpsAreCheckedPaidAndRecorded) {
    Start();
    // The checks run in the order level, gold, items. Each step below supplies just what the last
    // answer lacked, so the next reason comes to light.
    EXPECT_EQ(RankUp(RankType::Diamond), RankUpFailedReason::Level);
    player.TryLevelUp(900);
    EXPECT_EQ(RankUp(RankType::Diamond), RankUpFailedReason::Gold);
    player.AddCurrency(0, 2000, 0, 0);
    Add(kScrap, 2);
    EXPECT_EQ(RankUp(RankType::Diamond), RankUpFailedReason::Item);
    Add(kCrystal, 2);
    // This condition is stricter than TryRankUp, which succeeds on the next line all the same.
    EXPECT_FALSE(player.IsRankUpConditionTrue(RankType::Diamond)) << "the chapter's last level is not passed";
    EXPECT_EQ(RankUp(RankType::Diamond), RankUpFailedReason::None);
    player.TryLevelUp(1000);
    EXPECT_EQ(RankUp(RankType::Gold), RankUpFailedReason::None);

    Restart();
    // The path holds the levels at which the ranks were raised, and the types hold one entry for
    // each rank-up in the same order.
    EXPECT_EQ(player.playerData()->rankUpPath, "10_20");
    EXPECT_EQ(player.playerData()->rankUpTypes, "2_1");
    EXPECT_EQ(player.rank(), RoleRank::Legend);
    EXPECT_EQ(player.maxChapter(), 3);
    EXPECT_TRUE(LevelSystem::Instance().GetPlayerLevelData(110301));
    // 19 levels gained pay 190 gold, and the 2000 added above went into the two rank-ups.
    EXPECT_EQ(Gold(), 190);
    EXPECT_EQ(bag.GetUsedBoxCount(), 0);
    EXPECT_EQ(player.baseCombatScore(), 19 + 200 + 100);
    EXPECT_EQ(player.divineSkillCount(), 2 + 1);

    // Compensating the first rank turns its entry from 2 into 3 and its score from 200 into 300.
    // The second call must change nothing.
    player.RankUpCompensate(RoleRank::Soldier);
    player.RankUpCompensate(RoleRank::Soldier);
    EXPECT_EQ(player.playerData()->rankUpTypes, "3_1");
    EXPECT_EQ(player.baseCombatScore(), 19 + 300 + 100);
    EXPECT_EQ(player.divineSkillCount(), 5 + 1);

    // Five more levels lead from 20 to 25, where the open chapters set the limit.
    player.TryLevelUp(500);
    EXPECT_FALSE(player.TryLevelUp(100)) << "the open chapters end at level 25";
}

TEST_F(PlayerSystemTest, LevelGiftsAreEarnedOnTheWayAndStayClaimed) {
    data.AddRows<LevelGiftPackageData>("ID,level,reward\n1,1,1\n2,3,1\n3,4,1\n4,9,1");
    Start();
    const auto claimable = [&] {
        return std::ranges::count_if(player.playerLevelGifts(),
                                     [](const auto& gift) { return gift->IsShowGetRewardButton(); });
    };
    int changes = 0;
    player.onPlayerLevelGiftChanged.Add(Unowned([&] { ++changes; }));
    EXPECT_EQ(claimable(), 1);
    // Four levels lead to level 5, which opens the gifts for 3 and 4 beside the first. The
    // listener must hear of the whole climb once, not once per level.
    player.TryLevelUp(400);
    Loop::Step();
    EXPECT_EQ(claimable(), 3);
    EXPECT_EQ(changes, 1);

    player.playerLevelGifts()[1]->GetReward();
    Restart();
    // 40 gold for the four levels and 10 from the claimed gift, which stays claimed after the
    // restart.
    EXPECT_EQ(Gold(), 40 + 10);
    EXPECT_EQ(claimable(), 2);
}

TEST_F(PlayerSystemTest, StartsCountDaysInARowAndNoticeMondays) {
    // A second start on the same day keeps the count, and a missed day sets it back to 1. 31 March
    // and 7 April 2025 are Mondays; 8 May is not, but a new week has begun since the start before
    // it.
    const struct {
        DateTime day;
        int logInDays;
        bool isNewWeek;
    } starts[] = {
        {{2025, 3, 31, 12}, 1, true}, {{2025, 4, 1, 12}, 2, false}, {{2025, 4, 1, 13}, 2, false},
        {{2025, 4, 6, 12}, 1, false}, {{2025, 4, 7, 12}, 2, true},  {{2025, 5, 8, 12}, 1, true},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.day.ToString());
        Clock::SetUtcNow(start.day.ToUniversalTime());
        TimeUtil::SetNetTime(start.day);
        Restart();
        EXPECT_EQ(player.playerData()->logInDays, start.logInDays);
        EXPECT_EQ(player.isNewWeek(), start.isNewWeek);
        EXPECT_EQ(player.pvpRoadWeekCount(), start.isNewWeek ? 0 : 5);
        // Leaves a value for the next start to find: a new week must clear it, any other start
        // must keep it.
        player.SetPvpRoadWeekCount(5);
    }
}

TEST_F(PlayerSystemTest, CountersStopAtTheirCaps) {
    Start();
    // The weekly cap is 100, so of the second call only 10 count and of the third none. UnlockHigh
    // bypasses the cap and adds its 7 to the total alone, giving 107.
    player.TryAddPVPRoadCount(90, PVPRoadCountFrom::Task);
    player.TryAddPVPRoadCount(30, PVPRoadCountFrom::PVP);
    player.TryAddPVPRoadCount(30, PVPRoadCountFrom::Task);
    player.TryAddPVPRoadCount(7, PVPRoadCountFrom::UnlockHigh);
    EXPECT_EQ(player.pvpRoadWeekCount(), 100);
    EXPECT_EQ(player.pvpRoadCount(), 107);

    player.SetDivineSkillCount(51);
    EXPECT_EQ(player.divineSkillCount(), 50);
}

TEST_F(PlayerSystemTest, AHeadPictureIsBoughtOnce) {
    data.AddRows<HeadPictureData>("ID\n7");
    Start();
    std::vector<bool> answers;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // With a price of 40, 30 soul is too little, 60 buys the picture and leaves 20, and the
        // third attempt at 50 is refused because it is already owned.
        player.AddCurrency(30, 0, 0, 0);
        player.TryUnlockHeadPicture(7, 40, Unowned([&](bool isBought) { answers.push_back(isBought); }));
    }
    EXPECT_EQ(answers, (std::vector{false, true, false}));
    EXPECT_EQ(Soul(), 50);
}

TEST_F(PlayerSystemTest, OnlyCode200AcceptsANewName) {
    TestHttpServer server;
    Testing::GameData::UseServer(server.Url());
    Start();

    // The quotes and brackets have a meaning in JSON and in SQL, so the name must come through the
    // request and the save unchanged.
    const std::string name = R"(Bob"'); DROP TABLE PlayerData;--)";
    const std::pair<std::string, bool> replies[] = {{R"({"code":200,"msg":""})", true},
                                                    {R"({"code":500,"msg":"taken"})", false},
                                                    {"[1]", false},
                                                    {"<html>", false},
                                                    {"", false}};
    for (const auto& [reply, isAccepted] : replies) {
        // Replies that are no JSON object, or no JSON at all, must still end in an answer of false
        // and not leave the caller waiting.
        server.Serve("/api/v1/user/change_name", {.body = reply});
        std::optional<bool> answer;
        player.RequestModifyPlayerName(name, Unowned([&](bool result) { answer = result; }));
        ASSERT_TRUE(Loop::StepUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, isAccepted) << reply;
    }
    EXPECT_EQ(Json::Parse(server.Requests().back().body).At("name").AsString(), name);

    // Stores the name without a request to the server, so the restart checks the save alone.
    player.SetPlayerName(name, false);
    Restart();
    EXPECT_EQ(player.name(), name);
}

}  // namespace
}  // namespace Game
