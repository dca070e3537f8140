/*
 * Checks first the date arithmetic of the task screens, through static functions that need no
 * window, and then the task panel and the recruit window on a started player. The fixture's
 * constructor fills the tables and starts the systems, so a test begins with its tasks held and
 * unfinished. Tests finish tasks through the task system, claim them by tapping, and read the
 * result from the widgets, the gold or the windows' own fields. The clock matters throughout, as
 * the countdowns and the daily reset follow from it.
 */
#include "ui/lobby/tasks/task_panel.h"

#include <gmock/gmock.h>

#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/recruit_task_system.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/ad_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"
#include "support/player.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/lobby/tasks/task_info_show.h"
#include "ui/popups/pop_recruit_task.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

// The weekly text puts the whole days up to Monday's reset in front of the time left today. From
// Wednesday 10:00 the next reset is 19 hours away and Monday's is four days later, hence
// 04:19:00:00. On Monday at 10:00 that week's reset has just passed, so six days are added. The
// daily text has no field for days.
TEST(TaskPanelCountdown, TheWeekEndsOnMondaysResetAndTheDayOnTheNext) {
    const TimeSpan left(19, 0, 0);
    const struct {
        TaskType type;
        DateTime now;
        const char* shown;
    } cases[] = {
        {TaskType::Weekly, {2025, 3, 12, 10}, "04:19:00:00"},  // Wednesday
        {TaskType::Weekly, {2025, 3, 16, 10}, "00:19:00:00"},  // Sunday: the reset tonight is the week's
        {TaskType::Weekly, {2025, 3, 17, 10}, "06:19:00:00"},  // Monday
        {TaskType::EveryDay, {2025, 3, 16, 10}, "19:00:00"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(TaskPanelView::CountdownText(test.type, left, test.now), test.shown) << test.now.ToString();
    }
    // Both sides of the 05:00 reset: at 10:00 it is past, so 19 hours remain until tomorrow's,
    // while at 03:00 today's is still two hours off.
    EXPECT_EQ(TaskPanelView::TimeToNextReset(5, {2025, 3, 12, 10}), left) << "after today's reset, tomorrow's";
    EXPECT_EQ(TaskPanelView::TimeToNextReset(5, {2025, 3, 12, 3}), TimeSpan(2, 0, 0));
}

// The event day counts from zero and is the days played less one, held between 0 and 4: 3 played
// gives 2, while 0 and 1 both give 0, and 6 and 40 both give 4.
TEST(RecruitDays, TheDaysPlayedGiveTheEventDay) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {3, 2}, {5, 4}, {6, 4}, {40, 4}};
    for (const auto& [played, day] : cases)
        EXPECT_EQ(PopRecruitTask::CurDayOf(played), day) << played;
}

/// Three weekly tasks and two branch tasks of chapter 1, each winning one battle for 100 gold; a recruit calendar
/// of two days, the second paying 1 gold. The daily reset is at 05:00, and it is Wednesday 10:00.
class TaskScreens : public PlayerWorld {
protected:
    // Members with initialisers are set before this body runs, so tasks and the device can be used
    // in it.
    TaskScreens() {
        Host::Facts().reachability = NetworkReachability::NotReachable;
        // Registered with the framework so that the daily system is updated without a call from
        // the tests.
        FrameworkMgr::AddUpdate([] { DailySystem::Instance().Update(); });
        data.AddRows<RewardData>(R"(ID,reward
            501,"{""gold"":100}"
            502,"{""gold"":1}")");
        // A single battle won is enough for each Clearance task, so one UpdateTask call finishes
        // the three weekly tasks and recruit task 101 together. Tasks 102 and 201 have other kinds
        // and stay open.
        data.AddRows<TaskData>(R"(ID,type,subType,chapterId,args,reward,name,describe,require
            11,Weekly,Clearance,1,1,501_10,task_tab_weekly,task_tab_weekly,task_tab_weekly
            12,Weekly,Clearance,1,1,501_10,task_tab_weekly,task_tab_weekly,task_tab_weekly
            13,Weekly,Clearance,1,1,501_10,task_tab_weekly,task_tab_weekly,task_tab_weekly
            101,Recruit,Clearance,0,1,501,task_tab_daily,task_tab_daily,task_tab_daily
            102,Recruit,SignByMonth,0,1,501,task_tab_daily,task_tab_daily,task_tab_daily
            201,Recruit,PetSeek,0,1,501,task_tab_daily,task_tab_daily,task_tab_daily)");
        data.AddRows<CurrencyData>(
            "ID,type,icon,name\n1,SoulFragment,diamond,currency_soul\n2,DemonGold,coin,currency_gold");
        // The first day holds tasks 101 and 102, the second task 201. The last row has a reward
        // but no tasks.
        data.AddRows<RecruitTaskData>("ID,taskIds,reward\n1,101_102,501\n2,201,502\n6,,501");
        TimeUtil::SetNetTime({2025, 3, 12, 10});
        Start();
        player.SetMaxChapter(1);
        CommonData& common = *CommonSystem::Instance().commonData;
        // Equal to the number of weekly rows above, so that all three are held. It is set, like
        // the chapter and the reset hour, before the task system is initialised.
        common.weeklyTaskCount = 3;
        common.dailyRefreshTime = 5;
        GameData::Init(StatisticsSystem::Instance());
        GameData::Init(ADSystem::Instance());
        GameData::Init(tasks);
        GameData::Init(RecruitTaskSystem::Instance());
        // The screen opens the top bar, which chooses the story mode as it is made.
        GameData::Init(BattleModeSystem::Instance());
        // One day played gives event day 0. It is set after the statistics system is initialised,
        // and a test that wants a later day overwrites it before opening the window.
        StatisticsSystem::Instance().playerStatisticsData()->gameTime = 1;
    }

    /// Claims the shown task and closes the reward pop-up.
    void ClaimShown() {
        // Works on whichever task the panel shows. After a claim the panel moves on to the next
        // finished one, so calling this again claims the rest.
        Tap("taskInfoShow/getBtn");
        WaitFor("PopGetItems", 2);
        Tap("PopGetItems/yesBtn");
        WaitGone("PopGetItems", 2);
    }

    Ptr<ScriptedDevice> device = ScriptedDevice::Start();
    GameUi ui;
    TaskSystem& tasks = TaskSystem::Instance();
};

// No page is passed here, unlike in the weekly test, so this checks the panel's own default.
TEST_F(TaskScreens, TheHomeScreenOpensTheConquerPageWithNoTaskTabLit) {
    ui.Open(UIName::Task);
    Loop::Advance(0.1f);
    EXPECT_TRUE(IsVisible("Task/conquer"));
    EXPECT_FALSE(IsVisible("Task/task"));
    EXPECT_TRUE(IsVisible("counquerSelect"));
    EXPECT_FALSE(IsVisible("selctImageList"));
}

TEST_F(TaskScreens, ClaimedWeeklyTasksStayListedAndTheFinishedMarkCountsDownToTheWeek) {
    ui.Open(UIName::Task, {UISubPage::Weekly});
    Loop::Advance(0.1f);
    ASSERT_TRUE(IsVisible("taskInfoShow"));
    EXPECT_TRUE(IsVisible("taskInfoShow/refreshBtn"));
    EXPECT_FALSE(IsVisible("taskInfoShow/getBtn"));

    // Tasks are won in battle, and the panel is opened again.
    tasks.UpdateTask(TaskSubType::Clearance, {1});
    // The panel is closed and given a second to go before it opens again, so that what follows
    // tests a panel opened with finished tasks.
    UIMgr::CloseUI(UIName::Task);
    Loop::Advance(1);
    ui.Open(UIName::Task, {UISubPage::Weekly});
    Loop::Advance(0.1f);
    EXPECT_TRUE(IsVisible("taskInfoShow/getBtn"));
    ui.Screenshot("Task_weekly");
    for (int i = 0; i < 3; ++i)
        ClaimShown();
    // Three claims at 100 gold each.
    EXPECT_EQ(Gold(), 300);

    EXPECT_FALSE(IsVisible("taskInfoShow"));
    EXPECT_TRUE(IsVisible("taskFinishImage"));
    // Wednesday 10:00, with tomorrow's reset at 05:00 and the week's on Monday.
    TimeUtil::SetNetTime({2025, 3, 12, 10});
    // The clock was put back to exactly 10:00:00 and the text changes once a second. The extra
    // 0.05 s places the reading just after a tick: 4 days 19 hours less one second is 04:18:59:59.
    Loop::Advance(1.05f);
    EXPECT_THAT(TextsOf("showFinishText"), ElementsAre("New tasks in 04:18:59:59"));
    Loop::Advance(1);
    EXPECT_THAT(TextsOf("showFinishText"), ElementsAre("New tasks in 04:18:59:58")) << "it counts down";

    // On the conquer page a change of the held tasks leaves the right side, and its clock, stopped.
    auto& view = *UIMgr::GetUI(UIName::Task)->View().As<TaskPanelView>();
    // finishTask is the running countdown and is empty while the conquer page shows. The weekly
    // reset below changes the held tasks behind that page, and it must neither start the countdown
    // again nor refill the hidden task view.
    Tap("conquerBtn");
    EXPECT_FALSE(view.finishTask);
    tasks.ResetEveryDayOrWeekTask(TaskType::Weekly);
    EXPECT_FALSE(view.finishTask);
    EXPECT_EQ(view.Widgets().taskInfoShow->taskItem->data()->type, TaskType::Weekly)
        << "the recruit tasks held are not put on the hidden right side";
    ui.Screenshot("Task_weekly_done");

    // A claim from a month ago on the same day of the month is not today's.
    TimeUtil::SetNetTime({2025, 4, 12, 10});
    tasks.UpdateTask(TaskSubType::Clearance, {1});
    Loop::Advance(0.1f);
    for (const Ptr<Task>& task : tasks.doingTaskList) {
        // Tasks that are not yet claimed are passed over, as the question concerns claimed ones.
        if (task->isReward()) EXPECT_FALSE(TaskPanelView::IsClaimedToday(*task, TimeUtil::NetNow()));
    }
}

// The win is counted before the window is made, so the window finds task 101 finished and
// unclaimed on day 0. Its claim pays 100 gold. Task 102 is still open, so the reward for the whole
// day is not offered yet.
TEST_F(TaskScreens, TheRecruitWindowOpensOnTheDayWithAnUnclaimedTaskAndPaysItsClaims) {
    tasks.UpdateTask(TaskSubType::Clearance, {1});
    const Ref<PopPanel> window = ui.Pop(PopPanel::Create(PopName::PopRecruitTask));
    Loop::Advance(0.1f);
    const auto& pop = *window.As<PopRecruitTask>();
    EXPECT_EQ(pop.befoDay, 0);
    EXPECT_TRUE(IsVisible("PopRecruitTask/recruitTaskItems/getBtn"));
    EXPECT_TRUE(IsVisible("PopRecruitTask/lastRewardBtn/lastRewardIcon")) << "the final reward's picture";
    ui.Screenshot("PopRecruitTask");

    Tap("PopRecruitTask/recruitTaskItems/getBtn");
    WaitFor("PopGetItems", 2);
    Tap("PopGetItems/yesBtn");
    WaitGone("PopGetItems", 2);
    EXPECT_EQ(Gold(), 100);
    EXPECT_FALSE(IsVisible("PopRecruitTask/todayRewardBtn")) << "the sign-in task of the day is open";
}

// Two days played give event day 1, whose reward is a single gold. The icon must still write "1"
// and not leave the count blank.
TEST_F(TaskScreens, TheRecruitDayRewardWritesItsCountEvenForASingleOne) {
    StatisticsSystem::Instance().playerStatisticsData()->gameTime = 2;
    const Ref<PopPanel> window = ui.Pop(PopPanel::Create(PopName::PopRecruitTask));
    Loop::Advance(0.1f);
    const auto& pop = *window.As<PopRecruitTask>();
    ASSERT_EQ(pop.befoDay, 1) << "the second day is the current one";
    ASSERT_EQ(pop.itemPrefabs->Icons().size(), 1U);
    EXPECT_EQ(pop.itemPrefabs->Icons().at(0)->itemCount->GetText(), "1");
}

}  // namespace
