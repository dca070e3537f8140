/*
 * Checks the task window of the PVP road: the order of its rows, the button and progress of each
 * row, the week's points and the countdown of the season. The fixture starts a game and lets a
 * test install a season of a chosen length and put tasks straight into the task system. The window
 * reads those singletons, so each test prepares them before the pop-up is created. Time moves
 * through the engine loop, which lets an hour pass within a test.
 */
#include "ui/pvp/pop_pvp_road_task.h"

#include <gmock/gmock.h>

#include <string>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/io/json.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/pvp_road_system.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/services/activity_manager.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"

namespace Game::UI {
namespace {

using Testing::TextsOf;
using Testing::WaitFor;

/// A returning player on the home screen, in a season of the road that the test ends when it likes.
class RoadTasks : public testing::Test {
protected:
    RoadTasks() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
    }

    static void SeasonEndsIn(double hours) {
        // The end time is stored in whole seconds, so the division drops the milliseconds and the
        // season may end up to a second early.
        const std::int64_t end = TimeUtil::NetNow().AddHours(hours).ToUnixMilliseconds() / 1000;
        const Json entry = Json::Object({{"activityId", 2}, {"status", 1}, {"endTime", end}, {"season", 1}});
        // Replaces the whole list, so this season is the one activity the game knows. The road is
        // initialised after it, with the season already in place.
        ActivityManager::Instance().activities = {ActivityBase::CreateActivity(2, 1, 1000, entry)};
        PVPRoadSystem::Instance().Init(New<AsyncProcess>());
    }

    // Puts a task into the running list in the given state and also returns it, so that a test can
    // compare the displayed order by pointer.
    static Ptr<Task> Hold(int id, bool isDone, bool isReward) {
        const Ptr<Task> task = Task::CreateTask(id, std::nullopt, isDone, isReward, 0, TimeUtil::NetNow());
        TaskSystem::Instance().doingTaskList.push_back(task);
        return task;
    }

    Testing::StartedGame game_;
};

constexpr int kPlayThree = 170001;
constexpr int kPlayTen = 170002;
constexpr int kCups = 170003;
constexpr int kRankThree = 170005;

TEST_F(RoadTasks, ClaimableFirstThenInProgressThenClaimedAndARankTaskCountsTheRank) {
    SeasonEndsIn(100);
    // Tasks the started game already holds would add rows, and the checks below count on exactly
    // four.
    TaskSystem::Instance().doingTaskList.clear();
    PVPSystem::Instance().AddCup(300);  // R2
    const Ptr<Task> claimed = Hold(kPlayThree, true, true);
    const Ptr<Task> running = Hold(kRankThree, false, false);
    const Ptr<Task> ready = Hold(kCups, true, false);
    const Ptr<Task> later = Hold(kPlayTen, false, false);
    // The two unfinished tasks keep the order in which they were held, not that of their ids:
    // 170005 stands before 170002.
    EXPECT_THAT(PopPVPRoadTask::OrderForDisplay(TaskSystem::Instance().doingTaskList),
                testing::ElementsAre(ready, running, later, claimed));

    const auto window = Testing::UiStage::Pop(PopPanel::Create(PopName::PopPVPRoadTask)).As<PopPVPRoadTask>();
    Engine::Loop::Advance(0.5f);
    Testing::UiStage::Screenshot("PopPVPRoadTask-rows");
    ASSERT_EQ(window->taskPrefabsList.size(), 4u);
    // Nothing sets a progress on this task. The 2 of "2/3" comes from the rank reached with the
    // 300 cups.
    EXPECT_EQ(window->taskPrefabsList[1]->sliderText->GetText(), "2/3");
    // Each state has its own button: yBtn on the claimable row, gBtn on the one in progress and
    // bBtn on the claimed one.
    EXPECT_TRUE(window->taskPrefabsList[0]->yBtn->Owner().IsActive());
    EXPECT_TRUE(window->taskPrefabsList[1]->gBtn->Owner().IsActive());
    EXPECT_TRUE(window->taskPrefabsList[3]->bBtn->Owner().IsActive());
}

TEST_F(RoadTasks, TheWindowShowsTheSeasonsTimeLeftAndTheWeeksPointsAgainstTheCap) {
    // 29 hours are one day and five hours, and the label names just the whole day.
    SeasonEndsIn(29);
    PlayerSystem::Instance().SetPvpRoadWeekCount(300);
    const auto window = Testing::UiStage::Pop(PopPanel::Create(PopName::PopPVPRoadTask)).As<PopPVPRoadTask>();
    Engine::Loop::Advance(0.5f);
    Testing::UiStage::Screenshot("PopPVPRoadTask");
    EXPECT_THAT(TextsOf("leftText"), testing::ElementsAre("1 days left"));
    EXPECT_EQ(window->sliderText->GetText(), "<color=#F5C451>300</color>/<color=#94A0B2>1500</color>");
}

// Under a day, the hours, written again an hour later.
TEST_F(RoadTasks, UnderADayTheHoursAreWrittenAgainAnHourLater) {
    SeasonEndsIn(23.5);
    Testing::UiStage::Pop(PopPanel::Create(PopName::PopPVPRoadTask));
    EXPECT_THAT(TextsOf("leftText"), testing::ElementsAre("23 hours left"));
    // Half an hour on, about 23 hours remain. Together with the next step 3630 seconds pass, which
    // leaves a little under 22.5 hours, written as 22.
    Engine::Loop::Advance(1800);
    EXPECT_THAT(TextsOf("leftText"), testing::ElementsAre("23 hours left"));
    // A frame's time taken from an hour in single precision runs some seconds past it.
    Engine::Loop::Advance(1830);

    EXPECT_THAT(TextsOf("leftText"), testing::ElementsAre("22 hours left"));
}

}  // namespace
}  // namespace Game::UI
