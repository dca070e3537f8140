/*
 * Plays through two sign-in calendars, one per month and one for a new player's first seven days,
 * on a network clock that the test sets. StartOn() sets the date, starts the world and initialises
 * both systems; RestartOn() does it again on the same save. Tests put the month's row into a
 * chosen state, sign days by their number from 1, and check the soul spent, the gold earned and
 * the counters.
 */
#include <optional>

#include "framework/core/time/time_util.h"
#include "game/data/config/common_data.h"
#include "game/data/config/task_data.h"
#include "game/data/player/player_sign_data.h"
#include "game/engagement/sign_for_activity_system.h"
#include "game/engagement/sign_for_month_system.h"
#include "game/startup/common_system.h"
#include "game/support/player_world.h"
#include "game/support/recording_toast.h"

namespace Game {
namespace {

constexpr int kBasePrice = 10;

/// Seven days of each calendar, each paying 10 gold; the month's sign-ins are priced from a base of 10.
class SignInTest : public Testing::PlayerWorld {
protected:
    SignInTest() {
        data.AddRows<SignForMonthData>(
            "ID,signId,index,reward\n1,1,1,1\n2,2,2,1\n3,3,3,1\n4,4,4,1\n5,5,5,1\n6,6,6,1\n7,7,7,1");
        data.AddRows<SignForActivityData>(
            "ID,signId,index,reward\n1,1,1,1\n2,2,2,1\n3,3,3,1\n4,4,4,1\n5,5,5,1\n6,6,6,1\n7,7,7,1");
    }

    /// Starts everything on that day of the network clock.
    void StartOn(DateTime day) {
        // The clock comes first because initialising the calendars already reads the date: a row
        // of March is reset when the start falls in April.
        TimeUtil::SetNetTime(day);
        Start();
        CommonSystem::Instance().commonData->laterSignBasePrice = kBasePrice;
        Testing::GameData::Init(month);
        Testing::GameData::Init(activity);
    }

    void RestartOn(DateTime day) {
        data.Stop();
        StartOn(day);
    }

    /// The rows handed back, or none when the day was refused.
    std::optional<int> SignMonthDay(int index) {
        std::optional<int> rows;
        // Days count from 1 and the list from 0, and at() throws for a day outside it. The
        // callback writes to a local, so it has to run before GetReward() returns; when it does
        // not run, the empty optional tells a refusal from a reward of 0 rows.
        month.signList().at(static_cast<std::size_t>(index - 1))->GetReward(Unowned([&](const ItemShows& shown) {
            rows = static_cast<int>(shown.size());
        }));
        return rows;
    }

    std::optional<int> SignActivityDay(int index) {
        std::optional<int> rows;
        activity.signList().at(static_cast<std::size_t>(index - 1))->GetReward(Unowned([&](const ItemShows& shown) {
            rows = static_cast<int>(shown.size());
        }));
        return rows;
    }

    void SetMonthRow(int signCount, bool canNormalSign, int laterSignCount = 0) {
        month.playerData()->signCount = signCount;
        month.playerData()->canNormalSign = canNormalSign;
        month.playerData()->laterSignCount = laterSignCount;
    }

    SignForMonthSystem& month = SignForMonthSystem::Instance();
    SignForActivitySystem& activity = SignForActivitySystem::Instance();
};

TEST_F(SignInTest, OnTheFifthOneDayIsFreeThenCatchUpsDoubleUntilTodayIsReached) {
    StartOn({2025, 3, 5, 10});
    SetMonthRow(2, true);
    player.AddCurrency(100, 0, 0, 0);

    // Two days are signed, so day 3 is next and free. Day 4 then costs 10 and day 5 costs 20,
    // which takes the soul from 100 to 90 to 70, while three rewards of 10 give 30 gold.
    EXPECT_EQ(SignMonthDay(3), 1);
    EXPECT_EQ(Soul(), 100) << "the first sign-in of a day is free";
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(month.GetLaterSignCost(), 10);
    EXPECT_EQ(SignMonthDay(4), 1);
    EXPECT_EQ(Soul(), 90);
    EXPECT_EQ(month.GetLaterSignCost(), 20);
    EXPECT_EQ(SignMonthDay(5), 1);
    EXPECT_EQ(Soul(), 70);
    EXPECT_TRUE(month.IsMaxSignCount());
    EXPECT_EQ(SignMonthDay(6), std::nullopt) << "five days are signed on the fifth";
    EXPECT_EQ(std::tuple(Soul(), Gold(), month.signCount(), month.laterSignCount()), std::tuple(70, 30, 5, 2));

    RestartOn({2025, 3, 5, 11});
    EXPECT_EQ(std::tuple(month.signCount(), month.canNormalSign(), month.laterSignCount()), std::tuple(5, false, 2));
    EXPECT_TRUE(month.signList().at(4)->isReward());
    EXPECT_FALSE(month.signList().at(5)->isReward());
}

TEST_F(SignInTest, TheCatchUpPriceDoublesToItsCapForAnyCount) {
    StartOn({2025, 3, 20, 10});
    // The price is 10 doubled once per catch-up already made, up to 80. The count of two billion
    // would overflow an int if the doubling ran before the cap was applied.
    const struct {
        int laterSignCount;
        int price;
    } cases[] = {{0, 10}, {1, 20}, {2, 40}, {3, 80}, {4, 80}, {31, 80}, {2'000'000'000, 80}};
    for (const auto& test : cases) {
        SetMonthRow(0, false, test.laterSignCount);
        EXPECT_EQ(month.GetLaterSignCost(), test.price) << test.laterSignCount;
    }
}

TEST_F(SignInTest, RefusedSignInsGrantNothing) {
    Testing::RecordingToast toasts;
    StartOn({2025, 3, 20, 10});
    SetMonthRow(2, false, 1);
    player.AddCurrency(19, 0, 0, 0);
    // With two days signed, day 3 is the next one. Its price after one catch-up is 20, one more
    // than the 19 held. Both refusals together leave a single toast.
    EXPECT_EQ(SignMonthDay(5), std::nullopt) << "out of order";
    EXPECT_EQ(SignMonthDay(3), std::nullopt) << "a catch-up of 20 with 19";
    EXPECT_EQ(std::tuple(Soul(), Gold(), month.signCount(), month.laterSignCount()), std::tuple(19, 0, 2, 1));
    EXPECT_EQ(toasts.Texts(), (std::vector<std::string>{"uist04"}));

    // On the 20th the date would allow more, so here the seven rows of the calendar set the limit.
    SetMonthRow(7, true);
    EXPECT_TRUE(month.IsMaxSignCount()) << "every row of the calendar is signed";
}

TEST_F(SignInTest, TheDailyResetReopensTheDayAndANewMonthStartsAgain) {
    StartOn({2025, 3, 5, 10});
    SetMonthRow(3, false, 2);
    month.RefreshPlayerDataForDaily();
    EXPECT_EQ(std::tuple(month.signCount(), month.canNormalSign(), month.laterSignCount()), std::tuple(3, true, 0));

    SetMonthRow(5, false, 2);
    month.RefreshPlayerDataForDaily();
    EXPECT_FALSE(month.canNormalSign()) << "five days are signed on the fifth";

    TimeUtil::SetNetTime({2025, 3, 1, 10});
    month.RefreshPlayerDataForDaily();
    EXPECT_EQ(std::tuple(month.signCount(), month.canNormalSign(), month.signMonth()), std::tuple(0, true, 3))
        << "the first of the month resets a row of the same month";

    SetMonthRow(4, false, 1);
    // No daily reset is called here; the start alone notices that the row belongs to another
    // month.
    RestartOn({2025, 4, 2, 10});
    EXPECT_EQ(std::tuple(month.signCount(), month.canNormalSign(), month.laterSignCount(), month.signMonth()),
              std::tuple(0, true, 0, 4))
        << "a row of March is reset when April starts the game";
}

TEST_F(SignInTest, TheNewPlayerWindowCountsDaysFromItsStart) {
    StartOn({2025, 3, 3, 10});
    EXPECT_EQ(activity.GetStartTimeAndEndTime(), "03/03/2025~09/03/2025");
    EXPECT_EQ(activity.GetActivityDayIndex(), 1);
    EXPECT_EQ(SignActivityDay(1), 1);
    EXPECT_FALSE(activity.canSign());
    EXPECT_EQ(SignActivityDay(3), std::nullopt) << "days are signed in order";

    RestartOn({2025, 3, 6, 10});
    activity.RefreshPlayerDataForDaily();
    EXPECT_EQ(activity.GetActivityDayIndex(), 4);
    EXPECT_TRUE(activity.canSign());
    // The window began on the 3rd, so the 6th is day 4 and three days are open. Day 2 uses the
    // free sign-in; days 3 and 4 are caught up without any soul having been added.
    EXPECT_EQ(SignActivityDay(2), 1);
    EXPECT_FALSE(activity.canNormalSign()) << "any sign-in ends today's free one";
    SignActivityDay(3);
    SignActivityDay(4);
    EXPECT_EQ(activity.signCount(), 4);
    EXPECT_FALSE(activity.canSign());
    EXPECT_FALSE(activity.playerData()->canSign);

    RestartOn({2025, 3, 13, 10});
    EXPECT_EQ(activity.signCount(), 4);
    EXPECT_TRUE(activity.IsActivityOver());
    activity.RefreshPlayerDataForDaily();
    // The 13th lies past the last day, so the index stops at 7. Four days are signed, which leaves
    // three to catch up.
    EXPECT_EQ(activity.GetActivityDayIndex(), 7);
    EXPECT_EQ(std::tuple(activity.canNormalSign(), activity.canSign()), std::tuple(false, true))
        << "after the window only catching up remains";
    EXPECT_EQ(SignActivityDay(5), 1);
    // Five signed days of 10 gold each, kept across both restarts.
    EXPECT_EQ(Gold(), 50);
}

}  // namespace
}  // namespace Game
