/*
 * Loads the scenes for timers, coroutines, timed routines, events between threads and the start-up
 * sequence, lets game time pass and judges most of them by their log lines. Routines that write
 * error lines are read through ExpectedErrors, the others through LogLines. Taking the lines also
 * removes them, so tests first discard what came before and then count one stretch of time.
 */
#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "devtools/log_lines.h"
#include "devtools/scheduling_tests.h"
#include "engine/assets/scene_loader.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/io/paths.h"
#include "engine/scene/scene.h"
#include "framework/core/events/async_event_center.h"
#include "framework/core/tasks/coroutine_model.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "support/test_assets.h"

namespace Game::Devtools {
namespace {

using testing::ElementsAre;

/// The timers' test scene, with the log's lines collected.
class TimeTaskScene : public testing::Test {
protected:
    TimeTaskScene() {
        Testing::MountContent();
        Engine::Scene::Load("TimeTaskScene");
        Engine::Loop::Advance(0.5F);
    }

    /// The lines that end in `text`, since the last call.
    int Count(std::string_view text) {
        int count = 0;
        for (const std::string& line : log_.Take())
            count += line.ends_with(text) ? 1 : 0;
        return count;
    }

    std::vector<std::string> Take() { return log_.Take(); }

    Testing::LogLines log_;
};

TEST_F(TimeTaskScene, ARepeatingTimerLogsEachSecondUntilStopped) {
    // Called for its side effect: it empties the collector, and the number is not used.
    Count("");
    Testing::PressKey("A");
    // The ticks fall at 1, 2 and 3 seconds. The extra 0.2 keeps the third one inside the stretch
    // and the fourth well outside.
    Engine::Loop::Advance(3.2F);
    EXPECT_EQ(Count("111"), 3);

    Testing::PressKey("B");
    Engine::Loop::Advance(3);
    EXPECT_EQ(Count("111"), 0);
}

TEST_F(TimeTaskScene, AStopBeforeTheStartLetsTheTimerEndAtItsFirstTick) {
    // The stop comes before the timer exists and still has to take effect: the timer started by A
    // ends at its first tick without a line.
    Testing::PressKey("B");
    Testing::PressKey("A");
    Engine::Loop::Advance(3);
    EXPECT_EQ(Count("111"), 0);
}

TEST_F(TimeTaskScene, ThreeTimersTakenInTurnAreThreeObjects) {
    Take();
    Testing::PressKey("C");
    std::vector<std::string> lines;
    for (const std::string& line : Take()) {
        // Keeps the three comparisons and leaves out whatever else was logged.
        if (line.find("t1=") != std::string::npos || line.find("t2=") != std::string::npos) lines.push_back(line);
    }
    EXPECT_THAT(lines, ElementsAre(testing::EndsWith("t1=t2 False"), testing::EndsWith("t2=t3 False"),
                                   testing::EndsWith("t1=t3 False")));
}

/// The lines of each of the three tasks, in the next three seconds.
std::array<int, 3> TaskLines(Testing::ExpectedErrors& errors) {
    Engine::Loop::Advance(3);
    std::array<int, 3> counts{};
    for (const std::string& line : errors.Take()) {
        // The three endings do not overlap: "run1..." does not end in "run...", so a line is
        // counted for one task at most.
        counts[0] += line.ends_with("run...") ? 1 : 0;
        counts[1] += line.ends_with("run1...") ? 1 : 0;
        counts[2] += line.ends_with("run2...") ? 1 : 0;
    }
    return counts;
}

TEST(CoroutineScene, APausedTaskSkipsItsLinesAndAnEndedOneStaysSilent) {
    // The tasks write error lines.
    Testing::ExpectedErrors errors;
    Testing::MountContent();
    Engine::Scene::Load("CoroutineScene");
    Engine::Loop::Advance(0.5F);
    errors.Take();
    // One line a second from each task gives three apiece.
    EXPECT_THAT(TaskLines(errors), ElementsAre(3, 3, 3));

    Testing::PressKey("A");
    // The upper bound of 1 leaves room for a single line around the moment of the pause.
    EXPECT_THAT(TaskLines(errors), ElementsAre(3, 3, testing::Le(1)));
    Testing::PressKey("B");
    Testing::PressKey("C");
    // B and C together end the first task and resume the third. The third may come back in the
    // middle of its interval, so two lines are enough.
    EXPECT_THAT(TaskLines(errors), ElementsAre(0, 3, testing::Ge(2)));
}

TEST(CoroutineScene, TheUnattachedRoutineWaitsForTheFlagAndTheEndCallbackNamesThreeArguments) {
    Testing::LogLines log;
    Testing::MountContent();
    Engine::Scene::Load("CoroutineScene");
    Engine::Loop::Advance(0.5F);
    CoroutineTest& test = *Engine::Scene::FindComponent<CoroutineTest>();
    // The scene's own three tasks are ended first, so the lines taken below can come from the
    // routine alone.
    test.cm->Dispose();
    test.cm1->Dispose();
    test.cm2->Dispose();
    test.StartRoutine(test.TTT());
    log.Take();
    Engine::Loop::Advance(2);
    EXPECT_THAT(log.Take(), testing::IsEmpty());

    // The flag is up for half a second and then lowered again. Exactly two lines must follow, so
    // the routine goes on after seeing the flag and does not repeat itself.
    test.flag = true;
    Engine::Loop::Advance(0.5F);
    test.flag = false;
    Engine::Loop::Advance(2);
    EXPECT_THAT(log.Take(), ElementsAre(testing::EndsWith("1"), testing::EndsWith("2")));

    // The callback is called directly with a whole number, a string and a fraction; they are
    // joined by commas, and 2.5 keeps its decimal point.
    test.OnCompelteCallBack(*test.cm, {Engine::Value(1), Engine::Value("b"), Engine::Value(2.5)});
    EXPECT_THAT(log.Take(), ElementsAre(testing::EndsWith("测试协程运行结束回调:  1,b,2.5")));
}

TEST(AsyncScene, TheRoutineLogsTheTimeAtZeroOneOneAndTwoSeconds) {
    Testing::ExpectedErrors errors;
    Testing::MountContent();
    Engine::Scene::Load("AsyncScene");
    Engine::Loop::Advance(0.5F);
    Testing::PressKey("B");
    Engine::Loop::Advance(3);
    std::vector<double> times;
    for (const std::string& line : errors.Take()) {
        // The time is the last word of the line. Without a space the whole line is parsed, and
        // text that is not a number makes std::stod throw.
        const auto space = line.find_last_of(' ');
        times.push_back(std::stod(line.substr(space == std::string::npos ? 0 : space + 1)));
    }
    ASSERT_EQ(times.size(), 4U);
    // The times are compared with the first one, since the absolute start is unknown. Readings of
    // 10, 11, 11 and 12 would pass.
    EXPECT_NEAR(times[1] - times[0], 1, 0.1);
    EXPECT_NEAR(times[2] - times[0], 1, 0.1);
    EXPECT_NEAR(times[3] - times[0], 2, 0.1);
}

TEST(EventKitScene, TheWorkersSetTheLabelsOnTheMainThreadOnlyWhileTheSceneLasts) {
    using Kit = EventKitTest::EventKitTest;
    using EventKitTest::EventID;
    using EventKitTest::EventType;
    Testing::MountContent();
    Engine::Scene::Load("EventKitScene");
    Engine::Loop::Step();
    const Ref<Kit> kit = Engine::Scene::FindComponent<Kit>();
    ASSERT_TRUE(kit);

    AsyncEventCenter::SendEvent(EventType::T1, EventID::ID1, 90);
    // One frame has to be enough for the value to reach all three labels.
    Engine::Loop::Step();
    for (const Ref<Text>& label : {kit->text1, kit->text2, kit->text3}) {
        EXPECT_EQ(label->GetText(), "90");
    }

    Testing::ExpectedErrors errors;
    AsyncEventCenter::SendEvent(EventType::T1, EventID::ID1, 7);
    // The labels are destroyed right after the event is sent, before another frame runs. Any
    // update still under way then has 0.2 seconds to arrive, and it must not touch them or log an
    // error.
    kit->Owner().DestroyNow();
    Engine::Loop::Advance(0.2F);
    EXPECT_THAT(errors.Take(), testing::IsEmpty()) << "the labels went with the scene";
}

TEST(TimeLineScene, StartsTheSchedulerAndThenCopiesTheConfigurationFiles) {
    Testing::MountContent();
    const std::filesystem::path localTexts = Engine::Paths::DataDir() / "Res" / "Localization.json";
    // Removing the file first means that finding it later proves this run copied it. An absent
    // file is no error for std::filesystem::remove, which just returns false.
    std::filesystem::remove(localTexts);
    Engine::Scene::Load("TimeLineScene");
    Engine::Loop::Advance(1);
    EXPECT_TRUE(std::filesystem::exists(localTexts));
}

}  // namespace
}  // namespace Game::Devtools
