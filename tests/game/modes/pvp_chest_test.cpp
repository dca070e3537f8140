/*
 * Follows PVP chests from earning them to opening them: points from wins turn into a chest in a
 * free slot, the chest counts down on network time, and opening it pays a reward and frees the
 * slot. The tests share the PVPSystem singleton and its saved record; calling Init again stands
 * for a restart, and moving the network time for waiting. The last part reads the saved database
 * at the moment of each payment, to check that currency and chest slots are stored together.
 */
#include "game/modes/pvp/pvp_chest.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "game/data/config/shop_data.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/support/game_data.h"
#include "game/support/saved_at_each_payment.h"
#include "game/support/started_game.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

/// A started game with its PVP record and the packaged chest kinds and slots.
class PvpChests : public testing::Test {
protected:
    // Init comes after Start, because it works on the started game's content and player record.
    PvpChests() {
        game_.SkipTutorial();
        game_.Start();
        pvp().Init(New<AsyncProcess>());
    }

    // The helpers go through the singleton on every call, so after a further Init they reach the
    // current record and boxes and not those from before.
    static PVPSystem& pvp() { return PVPSystem::Instance(); }
    static PlayerP2PData& record() { return *PVPSystem::Instance().pvpPlayerData; }
    static const Ptr<PVPChestBox>& Box(std::size_t index) { return pvp().playerChestBox.at(index); }

    /// Wins without a chance of a chest beyond the points.
    static void Win(int count) {
        // With the chance at 0 the points are the only way to a chest, which keeps the number of
        // chests predictable.
        pvp().getChestPercent = 0;
        for (int i = 0; i < count; ++i)
            pvp().OnGameEnd(BattleResult::Win);
    }

    /// Lets network time go by and ticks the timers.
    static void Wait(double seconds) {
        TimeUtil::SetNetTime(TimeUtil::NetNow().AddSeconds(seconds));
        Loop::Step();
    }

    // The result is negative once the time has passed.
    static double HoursUntil(DateTime time) { return (time - TimeUtil::NetNow()).TotalSeconds() / 3600; }

    Testing::StartedGame game_;
};

TEST_F(PvpChests, TheContentHasThreeKindsAndThreeFreeSlotsWithOneForSale) {
    ASSERT_EQ(pvp().configChests.size(), 3u);
    std::vector<int> hours;
    for (const Ptr<PVPChestInfo>& kind : pvp().configChests)
        hours.push_back(kind->costHour);
    // The order counts as well as the values: other tests take index 0 to be the kind of 3 hours.
    EXPECT_EQ(hours, (std::vector<int>{3, 8, 24}));
    EXPECT_EQ(pvp().configChests[0]->dealChestData->args3, "1");

    // Every rank at its lowest and highest level draws a reward that exists.
    for (const Ptr<PVPChestInfo>& kind : pvp().configChests) {
        for (int rank = 0; rank <= static_cast<int>(RoleRank::PrusGod); ++rank) {
            // The first entry that covers the rank and level decides. If it has no rewards the
            // check fails, even when a later entry would cover the same level.
            const auto covers = [&](int level) {
                for (const PVPChestInfoLevel& entry : kind->levels) {
                    if (static_cast<int>(entry.rank) == rank && entry.minLevel <= level && level <= entry.maxLevel)
                        return !entry.rewards.empty();
                }
                return false;
            };
            EXPECT_TRUE(covers(1) && covers(999)) << kind->icon << " " << rank;
        }
    }

    ASSERT_EQ(pvp().playerChestBox.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Box(i)->isTemp);
        EXPECT_TRUE(Box(i)->IsEmptyBox());
    }
    EXPECT_TRUE(Box(3)->isTemp);
    EXPECT_FALSE(Box(3)->isUnlock);
    // The slot holds no chest but is locked, so it does not count as empty: IsEmptyBox tells
    // whether a slot can take a chest.
    EXPECT_FALSE(Box(3)->IsEmptyBox());
    // The text gives the price in soul fragments and the length of the rental in days, 50 and 7.
    EXPECT_EQ(pvp().pvpData->chestBoxBuy, "50_7");
}

TEST_F(PvpChests, ThreeWinsMakeFifteenPointsAndTheFirstChestCoolingInTheFirstSlot) {
    Win(2);
    EXPECT_EQ(record().battlePoints, 10);
    EXPECT_FALSE(Box(0)->chest);

    Win(1);
    // Each win is worth 5 points. The third brings 15, which is exchanged for a chest at once and
    // leaves 0.
    EXPECT_EQ(record().battlePoints, 0);
    const Ptr<PVPChest> chest = Box(0)->chest;
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->Info->icon, "pvpbox1");
    EXPECT_EQ(chest->Info->dealChestData->args3, "1");
    EXPECT_NEAR(HoursUntil(chest->Info->targetTime), 3, 0.01);
    EXPECT_TRUE(chest->reward);
    EXPECT_TRUE(chest->IsCooling());
    EXPECT_FALSE(chest->timeEnd);
    EXPECT_EQ(chest->CoolingState(), 2);
    EXPECT_TRUE(record().isGetChest);
    EXPECT_EQ(record().chestGetCount, 1);
    EXPECT_NE(record().chestInfo.find("pvpbox1"), std::string::npos);

    // The next chest goes into the next slot; the first one is "this one" for neither.
    Wait(3600);
    Win(3);
    const Ptr<PVPChest> second = Box(1)->chest;
    ASSERT_TRUE(second);
    // CoolingState is 2 for the chest shown as counting down and 1 for another that still waits
    // behind it.
    EXPECT_EQ(second->CoolingState(), 1);
    // The target time runs from the moment the chest was won, not from the end of the first one.
    // The hours are read from the chest because its kind is not fixed here.
    EXPECT_NEAR(HoursUntil(second->Info->targetTime), second->Info->costHour, 0.01);
    EXPECT_NEAR(HoursUntil(chest->Info->targetTime), 2, 0.01);

    // When the first countdown runs out the second one becomes the one counting down.
    chest->timeTask->Subtract(chest->timeTask->currentTime);
    // The whole remaining time was taken off the task, and this step lets it notice that and mark
    // the chest as ended.
    Loop::Step();
    EXPECT_TRUE(chest->timeEnd);
    EXPECT_FALSE(chest->IsCooling());
    EXPECT_EQ(second->CoolingState(), 2);
}

TEST_F(PvpChests, NoPointsWhenNoSlotCanTakeAChestOrTodaysChestsAreUsedUp) {
    // Chests left plus chests already received make the daily limit, so the count is set to the
    // limit without the test knowing its value.
    record().chestGetCount = pvp().LeftChestCount() + record().chestGetCount;
    Win(3);
    EXPECT_EQ(record().battlePoints, 0);
    EXPECT_FALSE(Box(0)->chest);

    // With the daily count back at 0, the full slots are the only thing left that can withhold the
    // points. The fourth slot is locked and so offers no room.
    record().chestGetCount = 0;
    for (std::size_t i = 0; i < 3; ++i)
        pvp().DoRandomChest(Box(i));
    Win(1);
    EXPECT_EQ(record().battlePoints, 0);
    // The developer's points ignore the daily limit but still need a slot.
    pvp().AddPoint(20);
    EXPECT_EQ(record().battlePoints, 0);
}

TEST_F(PvpChests, ARestartKeepsTheChestsAndTheirTimeLeft) {
    Win(3);
    Wait(3600);
    // Fifteen points buy exactly one chest, which goes into the second slot an hour after the
    // first.
    pvp().AddPoint(15);
    const DateTime first = Box(0)->chest->Info->targetTime;
    const DateTime second = Box(1)->chest->Info->targetTime;

    Wait(1800);
    pvp().Init(New<AsyncProcess>());
    ASSERT_TRUE(Box(0)->chest && Box(1)->chest);
    // The stored form keeps the times to the second.
    EXPECT_NEAR((Box(0)->chest->Info->targetTime - first).TotalSeconds(), 0, 1);
    EXPECT_NEAR((Box(1)->chest->Info->targetTime - second).TotalSeconds(), 0, 1);
    EXPECT_EQ(Box(0)->chest->Info->icon, "pvpbox1");
    ASSERT_TRUE(Box(0)->chest->timeTask);
    // Of the 3 hours, 1 and then 0.5 have gone by, which leaves 1.5. The 5 s of tolerance cover
    // the time the test itself takes.
    EXPECT_NEAR(Box(0)->chest->timeTask->currentTime, 1.5 * 3600, 5);
    EXPECT_FALSE(Box(0)->chest->timeEnd);

    // Once its time has passed the chest is at once openable after a restart, and opening frees the slot.
    Wait(2 * 3600);
    pvp().Init(New<AsyncProcess>());
    EXPECT_TRUE(Box(0)->chest->timeEnd);
    const std::int64_t gold = PlayerSystem::Instance().playerData()->demonGold;
    const std::int64_t soul = PlayerSystem::Instance().playerData()->soulFragment;
    Box(0)->chest->GetRewards();
    EXPECT_FALSE(Box(0)->chest);
    // The reward may be gold or soul fragments, so the sum of the two is compared.
    EXPECT_GT(PlayerSystem::Instance().playerData()->demonGold + PlayerSystem::Instance().playerData()->soulFragment,
              gold + soul);
    // One more restart shows that the emptied slot was saved, and that opening one chest left the
    // other in place.
    pvp().Init(New<AsyncProcess>());
    EXPECT_FALSE(Box(0)->chest);
    EXPECT_TRUE(Box(1)->chest);
}

TEST_F(PvpChests, TheSlotForSaleRentsForFiftySoulForSevenDays) {
    PlayerData& player = *PlayerSystem::Instance().playerData();
    // One fragment short of the price of 50. The answer starts as true, so the callback has to be
    // called for the check to see false.
    player.soulFragment = 49;
    bool answer = true;
    {
        Testing::ExpectedErrors shortage;
        Box(3)->TryUnlock(Unowned([&answer](bool paid) { answer = paid; }));
        shortage.Take();
    }
    EXPECT_FALSE(answer);
    EXPECT_FALSE(Box(3)->isUnlock);
    EXPECT_EQ(player.soulFragment, 49);

    player.soulFragment = 60;
    Box(3)->TryUnlock(Unowned([&answer](bool paid) { answer = paid; }));
    EXPECT_TRUE(answer);
    EXPECT_EQ(player.soulFragment, 10);
    EXPECT_TRUE(Box(3)->isUnlock);
    EXPECT_NEAR(HoursUntil(Box(3)->targetTime), 7 * 24, 0.01);

    // A rental that ends while the slot holds a chest keeps it usable for that chest; opening it locks the slot.
    for (std::size_t i = 0; i < 4; ++i)
        pvp().DoRandomChest(Box(i));
    // The chests were put in directly, so the boxes are stored before the restart reads them back.
    pvp().UpdateChestBox();
    Wait(8 * 24 * 3600.0);
    pvp().Init(New<AsyncProcess>());
    EXPECT_TRUE(Box(3)->isUnlock);
    Box(3)->chest->GetRewards();
    EXPECT_FALSE(Box(3)->isUnlock);
    // The slot has no chest now, but its rental is over, so it is locked again and cannot take a
    // new one.
    EXPECT_FALSE(Box(3)->IsEmptyBox());

    // A rental that ended while the game was closed leaves an empty slot locked with no rental time.
    player.soulFragment = 50;
    // The callback is optional, and 50 fragments are exactly enough.
    Box(3)->TryUnlock(nullptr);
    Wait(8 * 24 * 3600.0);
    pvp().Init(New<AsyncProcess>());
    EXPECT_FALSE(Box(3)->isUnlock);
    EXPECT_EQ(Box(3)->targetTime, DateTime());
}

/// How many times the stored boxes hold `text`, as the save's file has them.
std::string StoredBoxesHolding(const std::string& text) {
    // Removing every occurrence shortens the column by the length of the text each time, so
    // dividing by that length gives the count: three hits of a text of 15 characters remove 45,
    // and 45 / 15 = 3. The text is placed between single quotes and must not contain one.
    return Format(
        "SELECT (length(chestInfo) - length(replace(chestInfo, '{0}', ''))) / length('{0}') FROM PlayerP2PData", text);
}

TEST_F(PvpChests, TheRentedSlotAndTheOpenedChestReachTheFileWithWhatPaysForThem) {
    using testing::Each;
    using testing::ElementsAre;
    using testing::IsEmpty;
    using testing::Not;
    PlayerSystem& player = PlayerSystem::Instance();
    player.AddCurrency(60, 0, 0, 0);
    pvp().UpdateChestBox();
    const char* const soulQuery = "SELECT soulFragment FROM PlayerData";
    const std::string unlockedQuery = StoredBoxesHolding(R"("isUnlock":true)");
    const long soul = player.playerData()->soulFragment;
    {
        const Testing::SavedAtEachPayment file({soulQuery, unlockedQuery});
        Box(3)->TryUnlock(nullptr);
        // At each payment the file must still hold the old balance together with the three slots
        // unlocked so far, so neither change is stored ahead of the other.
        EXPECT_THAT(file.moments, Each(ElementsAre(soul, 3))) << "the price is never in the file without the slot";
        // Each also holds for an empty list, so this makes sure that a payment was seen at all.
        EXPECT_THAT(file.moments, Not(IsEmpty()));
    }
    EXPECT_EQ(Testing::SavedNumber(soulQuery), soul - 50);
    // After the purchase the file has both changes, the lower balance and the fourth unlocked
    // slot.
    EXPECT_EQ(Testing::SavedNumber(unlockedQuery), 4);

    pvp().DoRandomChest(Box(0));
    pvp().UpdateChestBox();
    const char* const wealthQuery = "SELECT soulFragment + demonGold FROM PlayerData";
    const std::string emptyQuery = StoredBoxesHolding(R"("chestInfo":null)");
    const long wealth = player.playerData()->soulFragment + player.playerData()->demonGold;
    {
        const Testing::SavedAtEachPayment file({wealthQuery, emptyQuery});
        Box(0)->chest->GetRewards();
        // Slot 0 still holds its chest in the file at that moment, so three of the four boxes are
        // empty. Once the chest is opened all four are, the rented one included.
        EXPECT_THAT(file.moments, Each(ElementsAre(wealth, 3))) << "the reward is never in the file with its chest";
        EXPECT_THAT(file.moments, Not(IsEmpty()));
    }
    EXPECT_GT(Testing::SavedNumber(wealthQuery), wealth);
    EXPECT_EQ(Testing::SavedNumber(emptyQuery), 4);
}

TEST_F(PvpChests, ARankOrLevelThatNoEntryCoversDrawsNoReward) {
    // A second kind is built from the same data and cut down to one entry, which leaves the shared
    // kind whole for the last check. That entry asks for a rank the new player does not have, so
    // no reward is found and the id is 0.
    const auto kind = New<PVPChestInfo>(pvp().configChests[0]->dealChestData);
    kind->levels.resize(1);
    kind->levels[0].rank = RoleRank::PrusGod;
    EXPECT_EQ(kind->GetRewardID(), 0);
    EXPECT_NE(pvp().configChests[0]->GetRewardID(), 0);
}

}  // namespace
}  // namespace Game
