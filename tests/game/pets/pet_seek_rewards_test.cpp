/*
 * Works out what a pet's patrol pays in gold and items, both when collected and when bought as a
 * fast reward. No test waits for a patrol: the start time in the pet's saved row is moved into the
 * past, and the amounts follow from the time between it and the net clock. The fixture turns the
 * callback through which rewards are shown into a returned list, and keeps only the counts for
 * comparison, gold row first.
 */
#include <gtest/gtest.h>

#include "framework/core/time/daily_system.h"
#include "game/pets/pet_world.h"

namespace Game {
namespace {

class PetSeekRewardsTest : public PetWorld {
protected:
    PetSeekRewardsTest() {
        StartPets();
        pet = Hatched(kGreenEgg);
    }

    /// The green pet's patrol began `seconds` ago.
    void PatrolledFor(double seconds) const {
        // A negative number of seconds puts the start into the future, which stands for a clock
        // that was set back.
        pet->petInfo->playerPetData->seekStateTime = TimeUtil::NetNow().AddSeconds(-seconds);
    }

    static std::vector<int> Counts(const ItemShows& rows) {
        std::vector<int> counts;
        for (const Ptr<ItemShow>& row : rows) {
            counts.push_back(row->count);
        }
        return counts;
    }

    // The callback writes to a local, so it has to run before GetSeekReward returns. The list
    // stays empty when nothing is granted.
    ItemShows Take() {
        ItemShows shown;
        pet->GetSeekReward(Unowned([&shown](const ItemShows& rows) { shown = rows; }));
        return shown;
    }

    ItemShows TakeFast(bool isAD) {
        ItemShows shown;
        pet->GetFastSeekReward(isAD, Unowned([&shown](const ItemShows& rows) { shown = rows; }));
        return shown;
    }

    Ptr<Pet> pet;
};

// Gold counts one period for each 20 seconds, so 47 hours are 169200 / 20 = 8460. Items count one
// step an hour up to 24, which is why 30 and 48 hours give the same steps.
TEST_F(PetSeekRewardsTest, GoldPeriodsAndItemStepsGrowWithThePatrolUpToTheirCaps) {
    constexpr double kHour = 3600;
    const struct {
        double seconds;
        int periods;
        int itemSteps;
    } cases[] = {
        {19, 0, 0},
        {2 * kHour, 360, 2},
        {(24 + 23) * kHour, 8460, 24},
        {48 * kHour, 8640, 24},
        {30 * kHour, 5400, 24},
        {-100, -5, 0},  // a clock ahead of now, which collecting grants nothing for
    };
    for (const auto& test : cases) {
        PatrolledFor(test.seconds);
        EXPECT_EQ(pet->GetGoldCount(), test.periods) << test.seconds;
        EXPECT_EQ(pet->GetOtherItemTime(), test.itemSteps) << test.seconds;
    }
    // This is the length of a period, by which the time is divided; zero must give no gold instead
    // of a division by zero. It comes last because the cases above need the configured length.
    CommonSystem::Instance().commonData->petSeekGoldTime = 0;
    EXPECT_EQ(pet->GetGoldCount(), 0);
    EXPECT_FALSE(pet->CanGetSeekReward());
}

// One hour is 3600 / 20 = 180 periods and one item step worth 10. Both rows are paid in gold,
// hence 190.
TEST_F(PetSeekRewardsTest, CollectingPaysGoldAndTheStepsItemsAndRestartsTheClock) {
    PatrolledFor(3600);
    EXPECT_TRUE(pet->CanGetSeekReward());
    EXPECT_EQ(Counts(pet->GetSeekRewardItemShow()), (std::vector{180, 10})) << "180 periods, then step 1's reward";
    EXPECT_EQ(Gold(), 0) << "showing grants nothing";

    EXPECT_EQ(Counts(Take()), (std::vector{180, 10}));
    EXPECT_EQ(Gold(), 190);
    EXPECT_EQ(Row(*pet).seekStateTime, TimeUtil::NetNow());
    EXPECT_FALSE(pet->CanGetSeekReward());
    EXPECT_TRUE(Take().empty());
}

TEST_F(PetSeekRewardsTest, AQualityWithoutARowEarnsNothing) {
    const Ptr<Pet> pink = Hatched(kPinkEgg);
    // Two hours would be 360 periods, so the zeros below come from the missing row and not from a
    // short patrol.
    pink->petInfo->playerPetData->seekStateTime = TimeUtil::NetNow().AddSeconds(-7200);
    EXPECT_EQ(std::tuple(pink->GetGoldCount(), pink->ExpCount()), std::tuple(0, 0));
    EXPECT_TRUE(pink->GetSeekRewardItemShow().empty());
    EXPECT_TRUE(pink->GetFastRewardItemShow().empty());
    EXPECT_TRUE(pink->GetPetLastReard().empty());
}

TEST_F(PetSeekRewardsTest, FastRewardsCostSoulCountPerDayAndLeaveTheClockRunning) {
    PatrolledFor(600);
    const DateTime clock = Row(*pet).seekStateTime;
    // CanFastSeekReward answers with a code: 2 when soul is short, 1 when the reward can be
    // bought, and 3 when the day's count is used up.
    EXPECT_EQ(pet->CanFastSeekReward(), 2) << "50 soul are needed";
    EXPECT_TRUE(TakeFast(false).empty());
    EXPECT_EQ(Row(*pet).fastSeekCount, 0);

    player.AddCurrency(250, 0, 0, 0);
    EXPECT_EQ(pet->CanFastSeekReward(), 1);
    // Sixteen hours are 57600 / 20 = 2880 periods. With the item row of 10 that makes 2890 gold,
    // and the price lowers soul from 250 to 200.
    EXPECT_EQ(Counts(TakeFast(false)), (std::vector{2880, 10})) << "sixteen hours of 20-second periods";
    EXPECT_EQ(std::tuple(Soul(), Gold()), std::tuple(200, 2890));
    EXPECT_EQ(Row(*pet).seekStateTime, clock);
    EXPECT_EQ(pet->GetLimitCount(), 2);

    // An advert costs no soul and is counted in fastAdCount, apart from the bought ones.
    TakeFast(true);
    EXPECT_EQ(std::tuple(Row(*pet).fastAdCount, Row(*pet).fastSeekCount, Soul()), std::tuple(1, 1, 200));
    EXPECT_EQ(pet->GetLimitCount(), 2) << "adverts do not count against the day";

    // These make three bought rewards. There are still 100 soul left, so the code 3 is due to the
    // count and not to the price.
    TakeFast(false);
    TakeFast(false);
    EXPECT_EQ(std::tuple(pet->GetLimitCount(), pet->CanFastSeekReward()), std::tuple(0, 3));
    EXPECT_EQ(Counts(pet->GetPetLastReard()), (std::vector{8640, 10}));
}

TEST_F(PetSeekRewardsTest, TheDailyResetClearsEveryPetsFastRewardCounts) {
    // The reset is done by DailySystem's Update, which is hooked into the frames here so that the
    // Frames call below runs it.
    FrameworkMgr::AddUpdate([] { DailySystem::Instance().Update(); });
    player.AddCurrency(100, 0, 0, 0);
    TakeFast(false);
    TakeFast(true);
    EXPECT_EQ(std::tuple(Row(*pet).fastSeekCount, Row(*pet).fastAdCount), std::tuple(1, 1));

    // One o'clock on the following day, so the date has changed since the rewards were taken.
    TimeUtil::SetNetTime(Testing::GameData::kStartTime.Date().AddDays(1).AddHours(1));
    Frames(150);
    EXPECT_EQ(std::tuple(Row(*pet).fastSeekCount, Row(*pet).fastAdCount), std::tuple(0, 0));
    RestartPets();
    EXPECT_EQ(Row(*pets.ownedPets.at(0)).fastSeekCount, 0) << "and that was written";
}

}  // namespace
}  // namespace Game
