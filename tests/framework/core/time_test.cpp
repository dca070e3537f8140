/*
 * Runs timers, the network time and the daily refreshes on a simulated clock, so that hours and
 * days pass in a few frames. Listeners append letters to a shared trace, and the order of the
 * letters is what most tests compare. The fixtures build on each other: Timers hooks up the timer
 * update, NetClock adds the dailies, and DailiesInTheSave adds a database that holds a copy of
 * their state. Restarts are imitated by reloading the preferences and initialising the dailies
 * again, with or without saving first.
 */
#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/host/host.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "framework/core/config/game_config.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/data/db_mgr.h"
#include "framework/data/table_handler.h"
#include "support/temp_folder.h"
#include "support/test_http_server.h"

namespace Torvex {
namespace {

class Timers : public testing::Test {
protected:
    // Timers tick only while this update is registered; without it Loop::Advance would move the
    // clock alone.
    Timers() { FrameworkMgr::AddUpdate(TimeTask::Update); }

    Action Note(char letter) {
        // The listener captures the fixture's address, so it must not run after the test has
        // ended.
        return Unowned([this, letter] { trace += letter; });
    }

    /// The game's frames stand still meanwhile.
    static void GoToBackground(float seconds) {
        TimeUtil::OnApplicationFocus(false);
        TimeTask::OnApplicationFocus(false);
        // With the update gone, the timers see none of the passing frames and learn of the gap
        // only through the focus calls. It is registered again before the focus returns.
        FrameworkMgr::RemoveUpdate(TimeTask::Update);
        Loop::Advance(seconds);
        FrameworkMgr::AddUpdate(TimeTask::Update);
        TimeUtil::OnApplicationFocus(true);
        TimeTask::OnApplicationFocus(true);
    }

    std::string trace;
};

// Three cycles of 2 seconds. After 4 seconds two have ended, each followed by a restart: "erer".
// The third end brings the final 'A' in place of a restart.
TEST_F(Timers, RepeatsAndThenFreesItself) {
    const Ref<TimeTask> timer =
        TimeTask::Allocate(2, 3, false)->AddEndListener(Note('e')).AddAllCountEndListener(Note('A')).Start();
    timer->onRestart.Add(Note('r'));
    Loop::Advance(4);
    EXPECT_EQ(trace, "erer");
    EXPECT_EQ(timer->LeftCount(), 1);
    Loop::Advance(2);
    EXPECT_EQ(trace, "erereA");
    // The Ref turns false once the timer is freed, so it does not keep it alive. Tests that use a
    // timer after its end hold a Ptr.
    EXPECT_FALSE(timer);
}

TEST_F(Timers, LongCountdownsEndWithTheClock) {
    // Near 86400 neighbouring floats are 1/128 of a second apart, so frame steps summed up in a
    // float would drift. The tolerance below is a single frame.
    for (const float seconds : {3600.0f, 86400.0f}) {
        bool isOver = false;
        const double startedAt = Clock::Time();
        TimeTask::Allocate(seconds, 1, false)->AddEndListener(Unowned([&isOver] { isOver = true; })).Start();
        // Whole frames of the clock and the timers alone, since a day of full frames takes half a minute.
        for (int frames = (static_cast<int>(seconds) + 60) * Clock::kFramesPerSecond; !isOver && frames > 0; --frames) {
            Clock::BeginFrame();
            TimeTask::Update();
        }
        ASSERT_TRUE(isOver) << seconds;
        EXPECT_NEAR(Clock::Time() - startedAt, seconds, 1.0 / Clock::kFramesPerSecond) << seconds;
    }
}

TEST_F(Timers, EndsInAFixedOrderAndKeepsOnlyTheResetAndUnPauseListeners) {
    // The float 1.0f selects the overload that takes a total time; an int there would be a number
    // of cycles.
    const Ptr<TimeTask> timer = TimeTask::Allocate(0.5f, 1.0f, false)
                                    ->AddInterval(Note('i'))
                                    .AddEndListener(Note('e'))
                                    .AddAllCountEndListener(Note('A'))
                                    .AddResetListener(Note('r'))
                                    .AddUnPauseListener(Note('u'))
                                    .Start();
    timer->onStop.Add(Note('s'));
    Loop::Advance(1);
    // Taking the trace also empties it, so the next comparison sees new letters only. At the end
    // come 'e', then 'A', then the reset and last the stop.
    EXPECT_EQ(std::exchange(trace, ""), "iieiArs");
    timer->UnPause();
    Loop::Advance(1);
    // Of all the listeners only 'u' and 'r' answer after the end; the others would have to be
    // added again.
    EXPECT_EQ(trace, "ur");
}

// The duration is shorter than a frame, so each timer that gets its turn ends in the first pass.
// The first one stops the second in the middle of that pass: 'x' must not appear, 'b' must not be
// skipped when the list changes, and the repeating 'a' must appear once.
TEST_F(Timers, ChangesDuringThePassSkipNoTimerAndTickNoneTwice) {
    const Ptr<TimeTask> stopped = TimeTask::Allocate(0.001f, 1, false)->AddEndListener(Note('x'));
    TimeTask::Allocate(0.001f, -1, false)
        ->AddEndListener(Note('a'))
        .AddEndListener(Bind(stopped, &TimeTask::Stop))
        .Start();
    // Started after the repeating timer, so its turn would come later in the same pass.
    stopped->Start();
    TimeTask::Allocate(0.001f, 1, false)->AddEndListener(Note('b')).Start();
    Loop::Step();
    EXPECT_EQ(trace, "ab");
}

// Timers are removed from the middle, the front and the back with a pass in between, and one of
// them comes back. 'b' must still end on time.
TEST_F(Timers, TimersThatLeaveBetweenPassesLeaveTheOthersInTheirPlaces) {
    std::vector<Ptr<TimeTask>> running;
    for (const char letter : {'a', 'b', 'c', 'd'}) {
        running.push_back(TimeTask::Allocate(1, 1, false)->AddEndListener(Note(letter)).Start());
    }
    Loop::Step();
    running[2]->Stop();
    Loop::Step();
    running[0]->Stop();
    Loop::Step();
    running[3]->Stop();
    // The stop has discarded the listener 'a', so the second run reports only 'A', after a full
    // second of its own.
    running[0]->AddEndListener(Note('A')).Start();
    Loop::Advance(1.5f);
    EXPECT_EQ(trace, "bA");
}

TEST_F(Timers, AFrozenClockHoldsOnlyScaledTimers) {
    TimeUtil::Freeze();
    // Adds the same 'x' as the end listener, so the trace shows that the frozen timer neither ran
    // nor ended.
    const auto running = Unowned([this](TimeTask&) { trace += 'x'; });
    TimeTask::Allocate(0.5f, 1, false)->AddRunningListener(running).AddEndListener(Note('x')).Start();
    TimeTask::Allocate(0.5f, 1, false)->SetIgnoreTimeScale(true).AddEndListener(Note('u')).Start();
    Loop::Advance(1);
    EXPECT_EQ(trace, "u");

    TimeUtil::SetTimeScale(2);
    EXPECT_FLOAT_EQ(TimeUtil::FixedDeltaTime(), 0.04f);
}

// The predicate holds at once, so 'p' is stopped before its second is over, and a stopped timer
// does not call its end listener.
TEST_F(Timers, StopByPredicateOrKeyWithoutCompleting) {
    for (const char* key : {"buff", "buff", "other"}) {
        TimeTask::Allocate(1, 1, false)->SetKey(key).AddEndListener(Note(key[0])).Start();
    }
    TimeTask::Allocate(1, 1, false)->AddEndListener(Note('p')).Start().SetStopPredicate([] { return true; });
    TimeTask::KillAll("buff");
    EXPECT_FALSE(TimeTask::GetTimeTaskByKey("buff"));
    EXPECT_TRUE(TimeTask::GetTimeTaskByKey("other"));
    Loop::Advance(2);
    EXPECT_EQ(trace, "o");
}

// Subtracting 200 from 100 leaves nothing, and the timer ends on the next tick with 's'. The
// repeating one was away for five cycles but reports a single 'f' on return, then goes on each
// second.
TEST_F(Timers, OneBroughtToZeroEndsOnTheNextTickButOneAllocatedWithZeroNever) {
    TimeTask::Allocate(0, 1, false)->AddEndListener(Note('0')).Start();
    TimeTask::Allocate(100, 1, false)->AddEndListener(Note('s')).Start().Subtract(200);
    TimeTask::Allocate(1, -1, false)->SetFocusReset(true).AddEndListener(Note('f')).Start();
    GoToBackground(5);
    Loop::Step();
    EXPECT_EQ(trace, "sf");
    Loop::Advance(1);
    EXPECT_EQ(trace, "sff");
}

// A timer with a number of cycles is credited whole cycles: 20 in the foreground plus 15 of the
// 15.7 seconds make 35. One with a total time loses the exact seconds, 60 - 20 - 15.7 = 24.3.
// Without the focus reset the background does not count, which leaves 40.
TEST_F(Timers, TimeInTheBackgroundIsCreditedAsCyclesOrSeconds) {
    const Ptr<TimeTask> cycles = TimeTask::Allocate(1, 60, false)->SetFocusReset(true).Start();
    const Ptr<TimeTask> span = TimeTask::Allocate(1.0f, 60.0f, false)->SetFocusReset(true).Start();
    const Ptr<TimeTask> plain = TimeTask::Allocate(60, 1, false)->Start();
    Loop::Advance(20);
    GoToBackground(15.7f);
    EXPECT_EQ(cycles->currentCount, 35);
    EXPECT_NEAR(span->currentTime, 24.3f, 0.01f);
    EXPECT_NEAR(plain->currentTime, 40, 0.01f);
}

class NetClock : public Timers {
protected:
    NetClock() {
        GameConfig::SetConfig({});
        FrameworkMgr::AddUpdate([] { DailySystem::Instance().Update(); });
    }

    /// Sets the clock, and gives the dailies time for two checks.
    static void JumpTo(DateTime time) {
        TimeUtil::SetNetTime(time);
        // The tenth on top keeps the second check inside the span. The clock thus stands about two
        // seconds past the given time when this returns, which the tests near a boundary allow
        // for.
        Loop::Advance(2.1f);
    }

    // An orderly restart: the preferences are saved before they are read back, so what a test has
    // set beforehand survives.
    static DailySystem& Restart() {
        Preferences::Save();
        Preferences::Reload();
        DailySystem::Instance().Init(New<AsyncProcess>());
        return DailySystem::Instance();
    }
};

TEST_F(NetClock, RetriesEverySecondUntilTheServiceGivesAReadableTime) {
    TestHttpServer server;
    GameConfig::Config().NetTimeApi = server.Url("/time");
    // The last argument makes these timers wait for the network time, so their start listeners
    // stay silent until it arrives.
    TimeTask::Allocate(9, 1, true)->AddStartListener(Note('x')).Start();
    TimeTask::Allocate(9, 1, true)->AddStartListener(Note('y')).Start();
    DailySystem::Instance().AddDaily(DailyUpdateType::Always, "Tasks", 0, nullptr)->AddOnGetNetTimeListener(Note('d'));
    TimeUtil::onGetNetTime = Note('!');

    Host::Facts().reachability = NetworkReachability::NotReachable;
    TimeUtil::InitNetTime();
    // Nothing is requested while the network is unreachable. The extra half second puts each later
    // retry in the middle of a one-second advance, so every bad answer is fetched exactly once and
    // the count below is 4.
    Loop::Advance(1.5f);
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    // Four ways of being unreadable: no text, a list at the top, data that is no object, and a
    // time that is no date.
    for (const char* bad : {"", "[1]", R"({"data": 1})", R"({"data": {"currentTime": "soon"}})"}) {
        server.Serve("/time", {.body = bad, .status = 500});
        Loop::Advance(1);
        EXPECT_FALSE(TimeUtil::isGetNetTime) << bad;
    }
    EXPECT_EQ(server.Requests().size(), 4u);

    server.Serve("/time", {.body = R"({"data": {"currentTime": "2025-03-07 10:00:00"}})"});
    ASSERT_TRUE(Loop::StepUntil([] { return TimeUtil::isGetNetTime; }, 1));
    // Waiting timers start first, in the order they were started, then the dailies hear of it,
    // then the general callback.
    EXPECT_EQ(trace, "xyd!");
    EXPECT_EQ(TimeUtil::NetNow(), DateTime(2025, 3, 7, 10, 0, 1));

    Loop::Advance(3);
    GoToBackground(60);
    GameConfig::Config().NetTimeArea = DateTimeArea::BJ;
    // 3 seconds in the foreground and 60 in the background lead from 10:00:01 to 10:01:04, and the
    // Beijing area adds 8 hours. The fifth and last request was the good one, so coming back asked
    // for nothing.
    EXPECT_EQ(TimeUtil::NetNow(), DateTime(2025, 3, 7, 18, 1, 4));
    EXPECT_EQ(server.Requests().size(), 5u);
}

TEST_F(NetClock, ADailyAtFiveWaitsAtThreeFiresAtFiveAndNotAgainAfterARestart) {
    // The preference holds the day of the year of the last refresh, here yesterday's, so today's
    // is due at five and not before.
    Preferences::SetInt("lastDayOfYear_Tasks", DateTime(2025, 3, 6).DayOfYear());
    const Ptr<Daily> daily = DailySystem::Instance().AddDaily(DailyUpdateType::Always, "Tasks", 5, Note('r'));
    JumpTo({2025, 3, 7, 3});
    EXPECT_EQ(trace, "");
    EXPECT_EQ(daily->targetDateTime(), DateTime(2025, 3, 7, 5));

    // The jump ends around 4:59:57, still short of the hour.
    JumpTo({2025, 3, 7, 4, 59, 55});
    EXPECT_EQ(trace, "");
    // Runs to the first frame past five and a little further, which is enough for the refresh to
    // arrive.
    Loop::StepUntil([] { return TimeUtil::NetNow() > DateTime(2025, 3, 7, 5); });
    Loop::Advance(0.1f);
    EXPECT_EQ(trace, "r");

    // The restart finds today's day number stored, so the daily is ready and six o'clock brings no
    // second 'r'.
    EXPECT_TRUE(Restart().AddDaily(DailyUpdateType::Always, "Tasks", 5, Note('r'))->isReady());
    JumpTo({2025, 3, 7, 6});
    EXPECT_EQ(trace, "r");
}

TEST_F(NetClock, ADailyCountsTheDaysSinceItsLastRefresh) {
    // -1 stands for no refresh yet and fires at once. Otherwise the days since lastDay decide: one
    // day waits for the hour, two or more do not, so 10 on 13 January fires at 3. Across New Year
    // the length of the old year matters: 366 on 1 January 2025 is yesterday, as 2024 was a leap
    // year, but 365 is two days ago and fires.
    const struct {
        int lastDay;
        DateTime now;
        int hour;
        bool refreshes;
    } cases[] = {
        {-1, {2025, 1, 1, 3}, 5, true},   {10, {2025, 1, 13, 3}, 5, true},  {365, {2026, 1, 1, 3}, 5, false},
        {365, {2026, 1, 1, 6}, 5, true},  {366, {2025, 1, 1, 3}, 5, false}, {365, {2025, 1, 1, 3}, 5, true},
        {10, {2025, 1, 10, 9}, 0, false}, {10, {2025, 1, 11, 0}, 0, true},
    };
    for (const auto& [lastDay, now, hour, refreshes] : cases) {
        // Set before Restart, which saves the preferences and then reads them again.
        Preferences::SetInt("lastDayOfYear_Tasks", lastDay);
        Restart().AddDaily(DailyUpdateType::Always, "Tasks", hour, Note('r'));
        JumpTo(now);
        EXPECT_EQ(std::exchange(trace, ""), refreshes ? "r" : "") << lastDay << " " << now.ToString();
    }
}

TEST_F(NetClock, AResetBeforeTheDaysHourLeavesThatDaysRefreshToCome) {
    // The trace: the refreshes up to the reset, '|', those later that day, '.', those the next morning.
    const struct {
        // In the first row the last refresh was yesterday and the reset comes at 3, so the refresh
        // at 5 still follows that day. In the second the reset at noon comes after that day's
        // refresh, and the next is tomorrow's.
        DateTime lastRefresh;
        DateTime reset;
        std::string trace;
    } cases[] = {
        {{2025, 3, 6, 5}, {2025, 3, 7, 3}, "|r.r"},
        {{2025, 3, 7, 5}, {2025, 3, 7, 12}, "|.r"},
        {{2024, 12, 31, 5}, {2025, 1, 1, 3}, "|r.r"},
        // A day without a refresh brings today's at once, before the hour; the reset is of that one.
        {{2025, 3, 5, 5}, {2025, 3, 7, 3}, "r|.r"},
    };
    for (const auto& [lastRefresh, reset, expected] : cases) {
        Preferences::SetInt("lastDayOfYear_Tasks", lastRefresh.DayOfYear());
        const Ptr<Daily> daily = Restart().AddDaily(DailyUpdateType::Always, "Tasks", 5, Note('r'));
        JumpTo(reset);
        daily->Reset(5);
        trace += '|';
        JumpTo(reset.Date().AddHours(23));
        trace += '.';
        JumpTo(reset.Date().AddDays(1).AddHours(5).AddMinutes(1));
        EXPECT_EQ(std::exchange(trace, ""), expected) << "reset at " << reset.ToString();
    }
}

TEST_F(NetClock, AWeekDailyRefreshesOncePerMonday) {
    const Ptr<Daily> daily = Restart().AddWeekDaily(DailyUpdateType::Always, "Shop", DayOfWeek::Monday, 0, Note('r'));
    // 2 March is a Sunday, 3 and 10 are Mondays. With nothing stored a weekly one does not fire at
    // once but waits for its day, and the second visit on the 3rd and the one on the 4th stay
    // silent.
    for (const int day : {2, 3, 3, 4, 10}) {
        JumpTo({2025, 3, day, 12});
        trace += '.';
    }
    EXPECT_EQ(trace, ".r...r.");
    Loop::Advance(2);
    EXPECT_EQ(daily->targetDateTime(), DateTime(2025, 3, 17));
}

TEST_F(NetClock, AnIntervalDailyIsReadyAtOnceAndAgainHoursAfterEachClaim) {
    // Each call restarts, so the state between the steps travels through the preferences and not
    // through a kept object.
    const auto start = [&] { return Restart().AddIntervalDaily(DailyUpdateType::WaitSure, "Free", 4, Note('r')); };
    JumpTo({2025, 3, 7, 10});
    EXPECT_TRUE(start()->isReady());
    start()->Reset(4);

    const Ptr<Daily> daily = start();
    JumpTo({2025, 3, 7, 13, 59});
    EXPECT_FALSE(daily->isReady());
    // The claim was made about two seconds after 10:00 and this is read about two seconds after
    // 13:59, so the offsets cancel out and 60 seconds remain of the 4 hours.
    EXPECT_NEAR(daily->leftTimeSpan().TotalSeconds(), 60, 3);
    JumpTo({2025, 3, 7, 14, 1});
    EXPECT_TRUE(daily->isReady());
    EXPECT_EQ(trace, "r");
}

/// What a refresh resets, in a table of its own.
struct Stock : SQLData {
    int dayOfYear = 0;
};
TORVEX_TYPE(Stock, SQLData, dayOfYear);

/// Dailies that keep a copy of their preferences in a save, as the game's do.
class DailiesInTheSave : public NetClock {
protected:
    // 31 days of January, 28 of February and 12 of March.
    static constexpr int kToday = 71;  // 12 March 2025

    DailiesInTheSave() {
        Paths::SetDataDir(folder_ / "data");
        GameConfig::SetConfig({.dbLocalFolder = "GameDB"});
        // Comes last, since opening the database needs both the data folder and the folder name
        // set above.
        KeepInSave();
    }
    ~DailiesInTheSave() override {
        // The daily system outlives the fixture, so it has to let go of the table before the
        // database is closed. The temporary folder is destroyed after this body.
        DailySystem::Instance().KeepInSave(nullptr);
        DBMgr::CloseDB("Player");
    }

    static Ptr<DB> Save() {
        return DBMgr::OpenDB("Player", "open sesame", SqlOpenFlags::ReadWrite | SqlOpenFlags::Create);
    }
    static Ptr<Table<PlayerDailyData>> Dailies() { return Save()->GetTable<PlayerDailyData>(); }
    static void KeepInSave() { DailySystem::Instance().KeepInSave(Dailies()); }

    /// What the save's file holds once the queued writes are in it.
    static long Saved(const std::string& query) {
        // Queued writes are run first; otherwise the query would see an older state of the file.
        TableHandler::Drain();
        return Save()->Open().QueryValue(query).AsLong();
    }
    static long SavedDay() {
        // Gives -1 when the daily has no row, so a missing row can be told from a stored day.
        return Saved("SELECT coalesce((SELECT lastDayOfYear FROM PlayerDailyData WHERE key = 'Tasks'), -1)");
    }

    /// As the system kills the game once the save's file holds every write: the preferences hold what was last saved of
    /// them, here nothing.
    static DailySystem& RestartAfterAKill() {
        TableHandler::Drain();
        DailySystem::Instance().KeepInSave(nullptr);
        DBMgr::CloseDB("Player");
        // Unlike Restart, nothing is saved before this, so changes to the preferences since the
        // last save are discarded.
        Preferences::Reload();
        DailySystem::Instance().Init(New<AsyncProcess>());
        KeepInSave();
        return DailySystem::Instance();
    }

private:
    TempFolder folder_;
};

TEST_F(DailiesInTheSave, ARefreshAndWhatItsCallbackResetsReachTheFileTogetherAndThePreferencesFollow) {
    const Ptr<Table<Stock>> stock = Save()->GetTable<Stock>();
    const Ptr<Stock> row = New<Stock>();
    stock->Insert(row);
    const auto saved = [] { return std::vector<long>{SavedDay(), Saved("SELECT max(dayOfYear) FROM Stock")}; };
    std::vector<std::vector<long>> moments;
    // The file is looked at before and after the callback's own write. Both looks find the old
    // values although Saved drains the queue, because the refresh and the callback's writes are
    // held back together. A kill at that point leaves neither of them, and afterwards both hold
    // day 71.
    DailySystem::Instance().AddDaily(DailyUpdateType::Always, "Tasks", 0, Unowned([&] {
                                         moments.push_back(saved());
                                         row->dayOfYear = TimeUtil::NetNow().DayOfYear();
                                         stock->Update(row);
                                         moments.push_back(saved());
                                     }));
    JumpTo({2025, 3, 12, 10});

    EXPECT_THAT(moments, testing::ElementsAre(testing::ElementsAre(-1, 0), testing::ElementsAre(-1, 0)))
        << "what a kill in the refresh leaves";
    EXPECT_THAT(saved(), testing::ElementsAre(kToday, kToday));
    EXPECT_EQ(Preferences::GetInt("lastDayOfYear_Tasks", -1), kToday);
}

TEST_F(DailiesInTheSave, AKillAfterTheRefreshNeitherRefreshesThatDayAgainNorLosesTheNext) {
    DailySystem::Instance().AddDaily(DailyUpdateType::Always, "Tasks", 5, Note('r'));
    JumpTo({2025, 3, 12, 6});
    EXPECT_EQ(trace, "r");

    RestartAfterAKill().AddDaily(DailyUpdateType::Always, "Tasks", 5, Note('r'));
    // Checks the premise: without it the following lines could pass on the preferences alone.
    EXPECT_FALSE(Preferences::HasKey("lastDayOfYear_Tasks")) << "the kill took the preferences";
    JumpTo({2025, 3, 12, 7});
    EXPECT_EQ(trace, "r");
    JumpTo({2025, 3, 13, 6});
    EXPECT_EQ(trace, "rr");
}

TEST_F(DailiesInTheSave, AClaimIsKeptThroughAKill) {
    // Each call is a kill and a new start, so the claim can only come back from the save.
    const auto start = [] {
        return RestartAfterAKill().AddIntervalDaily(DailyUpdateType::WaitSure, "Free", 4, nullptr);
    };
    JumpTo({2025, 3, 12, 10});
    EXPECT_TRUE(start()->isReady());
    start()->Reset(4);
    EXPECT_FALSE(start()->isReady());
    JumpTo({2025, 3, 12, 14, 1});
    EXPECT_TRUE(start()->isReady());
}

TEST_F(DailiesInTheSave, ThePreferencesOfAnEarlierBuildCountAndOfTwoDaysTheLaterWins) {
    // -2 means that this store has no entry at all. With an entry in both, the later day counts:
    // today in either one prevents the refresh, and yesterday in both lets it through.
    const struct {
        int preferencesDay;
        int savedDay;
        bool refreshes;
    } cases[] = {
        {kToday, -2, false},         {kToday - 1, -2, true},         {kToday, kToday - 1, false},
        {kToday - 1, kToday, false}, {kToday - 1, kToday - 1, true}, {-2, kToday, false},
    };
    JumpTo({2025, 3, 12, 10});
    for (const auto& [preferencesDay, savedDay, refreshes] : cases) {
        Dailies()->DeleteAll();
        if (savedDay != -2) {
            const Ptr<PlayerDailyData> row = New<PlayerDailyData>();
            row->key = "Tasks";
            row->lastDayOfYear = savedDay;
            Dailies()->Insert(row);
        }
        Preferences::DeleteAll();
        if (preferencesDay != -2) Preferences::SetInt("lastDayOfYear_Tasks", preferencesDay);
        // Has to be saved explicitly, as the simulated kill reloads the preferences from what was
        // last saved.
        Preferences::Save();
        RestartAfterAKill().AddDaily(DailyUpdateType::Always, "Tasks", 0, Note('r'));
        Loop::Advance(2.1f);
        EXPECT_EQ(std::exchange(trace, ""), refreshes ? "r" : "") << preferencesDay << " " << savedDay;
    }

    // On the same day the save's copy counts.
    Dailies()->DeleteAll();
    const Ptr<PlayerDailyData> row = New<PlayerDailyData>();
    row->key = "Tasks";
    row->lastDayOfYear = kToday;
    // Contradicts the ready flag of 1 in the preferences, so the result tells which of the two was
    // used.
    row->isReady = false;
    Dailies()->Insert(row);
    Preferences::SetInt("lastDayOfYear_Tasks", kToday);
    Preferences::SetInt("lastDayOfYear_Tasks_Ready", 1);
    Preferences::Save();
    EXPECT_FALSE(RestartAfterAKill().AddDaily(DailyUpdateType::WaitSure, "Tasks", 0, Note('r'))->isReady());
}

}  // namespace
}  // namespace Torvex
