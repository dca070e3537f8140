/*
 * Exercises tasks from being taken to being claimed and saved. TaskSystem turns configuration rows
 * into Task objects in doingTaskList, with PlayerTaskData rows that carry their progress;
 * UpdateTask() passes an event to the held tasks of that kind, and GetReward() pays a done one.
 * Configuration rows must be added before the start, because some tasks are taken during set-up,
 * and a restart rebuilds the list from the saved rows. The second fixture adds the recruit
 * calendar, which books a finished task as a digit in its day's result.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/time_util.h"
#include "game/data/config/common_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/monster_enums.h"
#include "game/data/enums/role_enums.h"
#include "game/data/player/player_task_data.h"
#include "game/engagement/pvp_road_system.h"
#include "game/engagement/recruit_task_system.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/services/statistics_system.h"
#include "game/startup/common_system.h"
#include "game/support/game_data.h"
#include "game/support/player_world.h"
#include "game/support/saved_at_each_payment.h"
#include "game/support/scripted_device.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using ::testing::ElementsAre;

constexpr int kGoldReward = 501;  // 100 gold

class TaskTest : public Testing::PlayerWorld {
protected:
    TaskTest() {
        GameLog::SetEnable(true);
        // Offline: the activity list is not asked for.
        Host::Facts().reachability = NetworkReachability::NotReachable;
        // The doubled quotes are CSV quoting: the cell reads {"gold":100}. Tasks name this reward
        // as 501 or as 501_10, and the latter is booked as reward id 501 as well.
        data.AddRows<RewardData>(R"(ID,reward
        501,"{""gold"":100}")");
    }

    // The order matters. The highest chapter and the task counts have to be set before the task
    // system is initialised, because that step already draws the weekly tasks from the candidates
    // of the chapter.
    void StartTasks() {
        Start();
        player.SetMaxChapter(1);
        CommonData& common = *CommonSystem::Instance().commonData;
        common.everyDayTaskCount = 4;
        common.weeklyTaskCount = 3;
        Testing::GameData::Init(StatisticsSystem::Instance());
        Testing::GameData::Init(tasks);
        Testing::GameData::Init(recruit);
    }

    // Starts again on the same save, so what is held afterwards has come from the stored rows and
    // the configuration.
    void RestartTasks() {
        data.Stop();
        StartTasks();
    }

    // Keeps the order of doingTaskList, which the daily test relies on: a reset puts the fixed
    // rows before the drawn ones.
    std::vector<int> HeldIds(TaskType type) const {
        std::vector<int> ids;
        for (const Ptr<Task>& task : tasks.doingTaskList) {
            if (task->data()->type == type) ids.push_back(task->data()->ID);
        }
        return ids;
    }

    Ptr<Task> Held(int id) const {
        const auto found =
            std::ranges::find_if(tasks.doingTaskList, [id](const Ptr<Task>& task) { return task->data()->ID == id; });
        return found == tasks.doingTaskList.end() ? nullptr : *found;
    }

    // Gives the stored side of a task, or null, where Held() gives the live side. The two could
    // disagree, for example if a reset replaced a task but left its old row behind, so many tests
    // check both.
    Ptr<PlayerTaskData> RowOf(int id) const {
        return DataSystem::GetPlayerTable<PlayerTaskData>()->Where(
            [id](const PlayerTaskData& row) { return row.taskId == id; });
    }

    /// Two fixed daily rows (1, 2), ten candidates (11-20) and one of chapter 2 (30).
    void AddDailyRows() {
        std::string csv = "ID,type,subType,chapterId,isAlwaysExist,args,reward,points\n";
        for (int id : {1, 2})
            csv += std::to_string(id) + ",EveryDay,Clearance,1,true,3,501_10,10\n";
        for (int id = 11; id <= 20; ++id)
            csv += std::to_string(id) + ",EveryDay,Clearance,1,false,3,501_10,10\n";
        csv += "30,EveryDay,Clearance,2,false,3,501_10,10\n";
        data.AddRows<TaskData>(csv);
    }

    TaskSystem& tasks = TaskSystem::Instance();
    RecruitTaskSystem& recruit = RecruitTaskSystem::Instance();
};

TEST_F(TaskTest, TheDailyResetTakesTheFixedRowsAndDrawsDistinctCandidatesOfTheChapter) {
    AddDailyRows();
    StartTasks();
    tasks.ResetEveryDayOrWeekTask(TaskType::EveryDay);
    const std::vector<int> first = HeldIds(TaskType::EveryDay);
    // Two fixed rows plus an everyDayTaskCount of 4 make 6. The set drops repeats, so 4 entries
    // mean that no id was drawn twice, and 30 is left out because it belongs to chapter 2.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[1], 2);
    const std::set<int> drawn(first.begin() + 2, first.end());
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_TRUE(std::ranges::all_of(drawn, [](int id) { return id >= 11 && id <= 20; }));

    const Ptr<Task> old = Held(first[2]);
    // Gives one drawn task some progress, so that a row carried over by a later reset would show
    // something other than 0.
    old->Update({1});
    for (int reset = 0; reset < 5; ++reset)
        tasks.ResetEveryDayOrWeekTask(TaskType::EveryDay);
    EXPECT_EQ(HeldIds(TaskType::EveryDay).size(), 6u);
    // Compares objects rather than ids, since the same id may be drawn again as a new task.
    EXPECT_EQ(std::ranges::count(tasks.doingTaskList, old), 0);
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerTaskData>()->Count(), 6) << "the old rows are gone";
    if (const Ptr<PlayerTaskData> row = RowOf(first[2])) EXPECT_EQ(row->args, "0") << "drawn again from zero";
    EXPECT_EQ(RowOf(1)->rewardID, kGoldReward);
}

TEST_F(TaskTest, TheDailyResetDropsTheOldDaysRowsWhenOtherTasksAreHeldAfterThem) {
    AddDailyRows();
    data.AddRows<TaskData>(
        "ID,type,subType,chapterId,args,reward\n"
        "41,Weekly,CompleteConquer,1,5,501_10\n42,Weekly,CompleteConquer,1,5,501_10");
    StartTasks();
    tasks.ResetEveryDayOrWeekTask(TaskType::EveryDay);
    tasks.ResetEveryDayOrWeekTask(TaskType::Weekly);  // the week's tasks are now held after the day's
    // One clearance event of 3 finishes the daily tasks and the next event brings the weekly ones
    // to 2 of 5, so rows left over from before the reset can be told from new ones.
    tasks.UpdateTask(TaskSubType::Clearance, {3});
    tasks.UpdateTask(TaskSubType::CompleteConquer, {2});
    ASSERT_TRUE(Held(1)->isDone());
    ASSERT_TRUE(RowOf(1)->isDone);

    tasks.ResetEveryDayOrWeekTask(TaskType::EveryDay);
    const std::vector<int> today = HeldIds(TaskType::EveryDay);
    ASSERT_EQ(today.size(), 6u);
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerTaskData>()->Count(), 8) << "one row per held task";
    for (int id : today) {
        EXPECT_FALSE(Held(id)->isDone()) << id;
        ASSERT_TRUE(RowOf(id)) << id;
        EXPECT_FALSE(RowOf(id)->isDone) << "yesterday's row is not taken over: " << id;
        EXPECT_EQ(RowOf(id)->args, "0") << id;
    }
    ASSERT_TRUE(RowOf(41));
    EXPECT_EQ(RowOf(41)->args, "2") << "the week's progress is kept";

    // The list is now built from the rows, where a leftover from yesterday would come back as a
    // finished task.
    RestartTasks();
    for (int id : today) {
        ASSERT_TRUE(Held(id)) << id;
        EXPECT_FALSE(Held(id)->isDone()) << "a restart does not bring back yesterday's progress: " << id;
    }
    EXPECT_EQ(Held(41)->taskAsk(), "2/5");
}

TEST_F(TaskTest, ADrawWithFewerCandidatesThanTheCountTakesThemAll) {
    data.AddRows<TaskData>(
        "ID,type,subType,chapterId,args,reward\n"
        "11,Weekly,Clearance,1,3,501_10\n12,Weekly,Clearance,1,3,501_10\n"
        "13,Weekly,Clearance,2,3,501_10");
    StartTasks();
    // No reset is called: the start itself draws the week's tasks. The order of the draw is open,
    // so the ids are sorted before they are compared.
    std::vector<int> held = HeldIds(TaskType::Weekly);
    std::ranges::sort(held);
    EXPECT_THAT(held, ElementsAre(11, 12)) << "three are drawn at the start, of chapter 1 only";
}

// The goal 3_2@7_5 asks for 2 kills of number 3 and 5 of number 7. taskAsk() shows progress over
// need for each entry, while args() and the row hold the progress alone, so "2/2@0/5" is kept as
// "2@0".
TEST_F(TaskTest, AListGoalCountsEachEntryUpToItsNeedAndSurvivesARestart) {
    data.AddRows<TaskData>("ID,type,subType,chapterId,args,reward\n5,Main,KillMonsters,1,3_2@7_5,501");
    StartTasks();
    const Ptr<Task> kill = Held(5);
    ASSERT_TRUE(kill);
    EXPECT_EQ(kill->taskAsk(), "0/2@0/5");
    tasks.UpdateTask(TaskSubType::KillMonsters, {9, 1});
    EXPECT_EQ(RowOf(5)->args, "0@0");
    tasks.UpdateTask(TaskSubType::KillMonsters, {3, 1});
    tasks.UpdateTask(TaskSubType::KillMonsters, {MonsterModel::YoungDeal, 1});  // an enumeration counts as its number
    tasks.UpdateTask(TaskSubType::KillMonsters, {3, 1});
    EXPECT_EQ(kill->taskAsk(), "2/2@0/5");
    EXPECT_EQ(kill->args(), "2@0");
    EXPECT_FALSE(kill->isDone());

    RestartTasks();
    EXPECT_EQ(Held(5)->taskAsk(), "2/2@0/5");
    tasks.UpdateTask(TaskSubType::KillMonsters, {7, 5});
    EXPECT_TRUE(Held(5)->isDone());
    EXPECT_TRUE(RowOf(5)->isDone);
}

// 999 plus the largest int does not fit an int, so a plain sum would overflow before it could be
// compared with the goal. Both forms of goal are tried, the list entry of task 5 and the single
// number of task 6.
TEST_F(TaskTest, AnAmountPastTheRangeOfIntStopsAtTheGoal) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    data.AddRows<TaskData>(R"(ID,type,subType,chapterId,args,reward
        5,Main,KillMonsters,1,3_1000,501
        6,Main,GetMedal,1,1000,501)");
    StartTasks();
    tasks.UpdateTask(TaskSubType::KillMonsters, {3, 999});
    tasks.UpdateTask(TaskSubType::KillMonsters, {3, kLargest});
    tasks.UpdateTask(TaskSubType::GetMedal, {999});
    tasks.UpdateTask(TaskSubType::GetMedal, {kLargest});
    for (const int id : {5, 6}) {
        ASSERT_TRUE(Held(id)) << id;
        EXPECT_EQ(Held(id)->taskAsk(), "1000/1000") << id;
        EXPECT_TRUE(Held(id)->isDone()) << id;
    }
}

TEST_F(TaskTest, ProgressNeverFallsBelowZeroWhetherSetReachedOrOpened) {
    constexpr int kLowest = std::numeric_limits<int>::min();
    data.AddRows<TaskData>(R"(ID,type,subType,chapterId,args,reward
        5,Main,TownComplete,1,10,501
        6,Main,PetStrengthenLevel,1,10,501
        7,Main,ReachLevel,1,10,501
        8,Main,ReachRank,1,10,501
        9,Main,KillMonsters,1,3_2@7_5,501
        10,Main,GetMedal,1,10,501
        11,Main,EnhanceEquipment,1,10_10,501)");
    StartTasks();
    // Events of this kind replace the progress instead of adding to it, so 8 followed by 5 leaves
    // 5. That is why a negative event could otherwise put the row below 0 directly.
    tasks.UpdateTask(TaskSubType::TownComplete, {8});
    tasks.UpdateTask(TaskSubType::TownComplete, {5});
    EXPECT_EQ(Held(5)->taskAsk(), "5/10") << "a setting kind's progress may fall";
    for (const TaskSubType kind : {TaskSubType::TownComplete, TaskSubType::PetStrengthenLevel, TaskSubType::ReachLevel,
                                   TaskSubType::ReachRank}) {
        tasks.UpdateTask(kind, {kLowest});
    }
    for (const int id : {5, 6, 7, 8}) {
        EXPECT_EQ(RowOf(id)->args, "0") << id;
        EXPECT_EQ(Held(id)->taskAsk(), "0/10") << id;
    }
    // The same below 0 as a text and as a 64-bit number.
    tasks.UpdateTask(TaskSubType::TownComplete, {3});
    tasks.UpdateTask(TaskSubType::ReachLevel, {3});
    tasks.UpdateTask(TaskSubType::TownComplete, {std::string("-7")});
    tasks.UpdateTask(TaskSubType::ReachLevel, {std::numeric_limits<std::int64_t>::min()});
    EXPECT_EQ(RowOf(5)->args, "0");
    EXPECT_EQ(RowOf(7)->args, "0");

    // A save that holds progress below 0, from an earlier build or an edit, opens at 0.
    for (const int id : {5, 6, 7, 8, 10, 11}) {
        const Ptr<PlayerTaskData> row = RowOf(id);
        // Writes the bad values straight into the rows, past the limit that UpdateTask() applies,
        // so it is the opening of the rows after the restart that has to bring them to 0.
        row->args = std::to_string(kLowest);
        tasks.UpdataPlayerTaskData(row);
    }
    const Ptr<PlayerTaskData> list = RowOf(9);
    list->args = "-1@" + std::to_string(kLowest);
    tasks.UpdataPlayerTaskData(list);
    RestartTasks();
    for (const int id : {5, 6, 7, 8, 10, 11}) {
        ASSERT_TRUE(Held(id)) << id;
        EXPECT_EQ(Held(id)->taskAsk(), "0/10") << id;
    }
    EXPECT_EQ(Held(9)->taskAsk(), "0/2@0/5");
    // Counting goes on from 0: had the stored lowest int been kept, adding 3 would have left the
    // row far below 0.
    tasks.UpdateTask(TaskSubType::GetMedal, {3});
    tasks.UpdateTask(TaskSubType::KillMonsters, {7, 1});
    EXPECT_EQ(RowOf(10)->args, "3");
    EXPECT_EQ(RowOf(9)->args, "0@1");
}

// Task 5 is claimed for good, 6 starts again after its claim, 7 is done by the same event as 5 but
// left unclaimed, and 8 waits for 5.
TEST_F(TaskTest, AClaimPaysOnceAndIsKeptAcrossARestart) {
    data.AddRows<TaskData>(
        "ID,type,subType,chapterId,args,reward,canReset\n"
        "5,Main,Clearance,1,1,501,false\n6,Main,CompleteConquer,1,2,501,true\n"
        "7,Main,Clearance,1,1,501,false");
    data.AddRows<TaskData>("ID,type,subType,chapterId,args,reward,preTaskId\n8,Main,Clearance,1,1,501,5");
    StartTasks();
    tasks.UpdateTask(TaskSubType::Clearance, {1});
    tasks.UpdateTask(TaskSubType::CompleteConquer, {2});
    ASSERT_TRUE(Held(5)->isDone());
    Held(5)->GetReward();
    Held(6)->GetReward();
    EXPECT_EQ(Gold(), 200);
    EXPECT_FALSE(Held(8)) << "the follow-up comes once the claim is stored";
    // Part of the claim is finished in later loop steps, so the follow-up task and the fresh start
    // of task 6 are checked after them.
    Loop::Step();
    Loop::Step();
    EXPECT_TRUE(Held(8));
    EXPECT_FALSE(Held(6)->isDone()) << "a resettable task starts again";
    EXPECT_EQ(Held(6)->taskAsk(), "0/2");

    RestartTasks();
    EXPECT_TRUE(Held(5)->isReward());
    EXPECT_EQ(Held(5)->completeCount(), 1);
    EXPECT_EQ(Held(6)->completeCount(), 1);
    EXPECT_FALSE(Held(6)->isReward());
    EXPECT_TRUE(Held(7)->isDone()) << "its progress was kept, unclaimed";
    EXPECT_FALSE(Held(7)->isReward());
    EXPECT_TRUE(Held(8));
}

// A daily completion feeds the daily-point tasks and the season score; its claim is counted, reported, fed to the
// tasks that count daily claims and tagged, while a main claim posts no tag.
TEST_F(TaskTest, ADailyTaskReportsOnwardWhenDoneAndWhenClaimed) {
    data.AddRows<TaskData>(
        "ID,type,subType,chapterId,isAlwaysExist,args,reward,points\n"
        "1,EveryDay,Clearance,1,true,1,501_10,10\n2,EveryDay,EveryDayTaskPoint,1,true,10,501_10,0\n"
        "5,Main,Clearance,1,false,1,501,0\n41,Weekly,CompleteEveryDayTask,1,true,1,501_10,0");
    const Ptr<Testing::ScriptedDevice> device = Testing::ScriptedDevice::Start();
    StartTasks();
    tasks.ResetEveryDayOrWeekTask(TaskType::EveryDay);
    const int score = player.rankListScore();

    // This one event finishes task 1, whose 10 points fill the goal of 10 in task 2 and raise the
    // season score by 10. It also finishes task 5, which is claimed at the end.
    tasks.UpdateTask(TaskSubType::Clearance, {1});
    ASSERT_TRUE(Held(1)->isDone());
    EXPECT_TRUE(Held(2)->isDone()) << "the daily task's 10 points";
    EXPECT_EQ(player.rankListScore(), score + 10);
    EXPECT_TRUE(tasks.showMsgList.empty()) << "nothing is announced before level 110105 is passed";

    std::string log;
    // The sink writes to a local string, so the previous sink has to be put back before the test
    // returns. The checks in between are EXPECTs, which do not leave the function when they fail.
    const auto previous = Engine::Log::SetSink([&](Engine::Log::Level, std::string_view line) { log += line; });
    const auto tags = [&log] {
        std::size_t count = 0;
        // Each search starts one character after the last match, so the loop counts every
        // occurrence in the collected log and ends at npos.
        for (std::size_t at = log.find("taskCompleteJson"); at != std::string::npos;
             at = log.find("taskCompleteJson", at + 1)) {
            ++count;
        }
        return count;
    };
    // Empties the calls recorded so far, so that those taken after the claim belong to the claim.
    device->TakeCalls();
    Held(1)->GetReward();
    EXPECT_EQ(StatisticsSystem::Instance().playerStatisticsData()->everyDayTaskCount, 1);
    EXPECT_TRUE(Held(41)->isDone()) << "one daily claim";
    EXPECT_THAT(device->TakeCalls("OnEvent("),
                testing::IsSupersetOf({testing::HasSubstr("daily_quest_claim"), testing::HasSubstr("DailyTask")}));
    EXPECT_EQ(tags(), 1u);
    Held(5)->GetReward();
    Engine::Log::SetSink(previous);
    EXPECT_EQ(tags(), 1u) << "a main claim posts no tag";
}

TEST_F(TaskTest, APVPRankTaskIsDoneAsSoonAsItIsTakenWhenTheRankIsReached) {
    data.AddRows<TaskData>(
        "ID,type,subType,chapterId,args,reward\n80,Main,ReachPVPRank,1,3,501\n81,Main,ReachPVPRank,1,5,501");
    // The rank is set before the tasks are taken and no event follows: rank 3 meets the goal of 3
    // at once and falls short of 5.
    PVPSystem::Instance().pvpPlayerData = New<PlayerP2PData>();
    PVPSystem::Instance().pvpPlayerData->rank = static_cast<PVPRank>(3);
    StartTasks();
    ASSERT_TRUE(Held(80) && Held(81));
    EXPECT_TRUE(Held(80)->isDone());
    EXPECT_TRUE(RowOf(80)->isDone);
    EXPECT_FALSE(Held(81)->isDone());
}

TEST_F(TaskTest, AConquerTaskAdvancesOnlyInConquerBattlesOfItsOwnDifficulty) {
    data.AddRows<TaskData>("ID,type,subType,chapterId,taskHard,args,reward\n90,Extension,Clearance,1,Hard,2,501");
    StartTasks();
    ASSERT_TRUE(Held(90));
    BattleModeSystem& modes = BattleModeSystem::Instance();
    Testing::GameData::Init(modes);
    modes.UnlockMode(1, BattleMode::BattleMode_Conquer);
    modes.SaveMode(BattleMode::BattleMode_Conquer, HardMode::Hard);
    // Each call sends one clearance and then reads the task. The first three calls must leave it
    // at 0, and the last two alone bring it to 2.
    const auto progress = [this] {
        tasks.UpdateTask(TaskSubType::Clearance, {1});
        return Held(90)->taskAsk();
    };

    EXPECT_EQ(progress(), "0/2") << "outside a battle";
    modes.SetBattleMode(BattleMode::BattleMode_Main, HardMode::Hard);
    EXPECT_EQ(progress(), "0/2") << "in a main battle";
    modes.SetBattleMode(BattleMode::BattleMode_Conquer, HardMode::Normal);
    EXPECT_EQ(progress(), "0/2") << "in a conquer battle at another difficulty";
    modes.SetBattleMode(BattleMode::BattleMode_Conquer, HardMode::Hard);
    EXPECT_EQ(progress(), "1/2");
    EXPECT_EQ(progress(), "2/2");
    EXPECT_TRUE(Held(90)->isDone());
    // The mode system outlives the test, so the battle is cleared here; otherwise a later test
    // could find itself inside a conquer battle.
    modes.curBattleMode = nullptr;
}

TEST_F(TaskTest, ABranchTaskIsTakenOnceByTheEventItNames) {
    data.AddRows<TaskData>(
        "ID,type,subType,chapterId,branchType,branchArgs,args,reward\n"
        "61,Branch,Clearance,1,CompleteGuide,601,1,501\n62,Branch,Clearance,1,RankUp,3,1,501\n"
        "63,Branch,Clearance,1,KillMonster,5001,1,501");
    StartTasks();
    EXPECT_THAT(HeldIds(TaskType::Branch), testing::IsEmpty());
    // The repeated event must not take 61 a second time, 5002 differs from the 5001 that task 63
    // names, and the rank enumerator matches the text 3 by its number.
    tasks.TryGetBranchTask(BranchType::CompleteGuide, {601});
    tasks.TryGetBranchTask(BranchType::CompleteGuide, {601});
    tasks.TryGetBranchTask(BranchType::KillMonster, {5002});
    tasks.TryGetBranchTask(BranchType::RankUp, {RoleRank::Immortals});
    EXPECT_THAT(HeldIds(TaskType::Branch), ElementsAre(61, 62));
}

// A claimed activity task goes at its claim; once the window closes, a task in progress goes too, while a done one
// waits for its claim.
TEST_F(TaskTest, ActivityTasksAreHeldWhileTheWindowIsOpenAndADoneOneWaitsForItsClaim) {
    data.AddRows<TaskData>(
        "ID,type,subType,chapterId,args,reward\n"
        "70,Activity,Clearance,1,2,501\n71,Activity,PetSeek,1,1,501\n72,Activity,PetRename,1,1,501");
    StartTasks();
    tasks.TryGetActivityTask();
    EXPECT_THAT(HeldIds(TaskType::Activity), testing::IsEmpty()) << "no window yet";

    // The window is held as seconds since 1970 on the network clock; it is set to span a minute on
    // either side of now.
    const auto now = static_cast<std::int64_t>((TimeUtil::NetNow() - DateTime(1970, 1, 1)).TotalSeconds());
    tasks.activityTaskInfo.status = 1;
    tasks.activityTaskInfo.startTime = now - 60;
    tasks.activityTaskInfo.endTime = now + 60;
    tasks.TryGetActivityTask();
    EXPECT_THAT(HeldIds(TaskType::Activity), ElementsAre(70, 71, 72));
    tasks.UpdateTask(TaskSubType::Clearance, {1});
    tasks.UpdateTask(TaskSubType::PetSeek, {1});
    tasks.UpdateTask(TaskSubType::PetRename, {1});
    Held(72)->GetReward();
    EXPECT_FALSE(Held(72));
    EXPECT_FALSE(RowOf(72));
    tasks.TryRemoveActivityTask();
    EXPECT_THAT(HeldIds(TaskType::Activity), ElementsAre(70, 71)) << "the window is open";

    tasks.activityTaskInfo.endTime = now - 1;
    tasks.TryRemoveActivityTask();
    EXPECT_THAT(HeldIds(TaskType::Activity), ElementsAre(71));
    EXPECT_FALSE(RowOf(70));
    EXPECT_TRUE(RowOf(71));
}

TEST_F(TaskTest, BadRowsAndTextsAreLoggedAndPassedOver) {
    data.AddRows<TaskData>(
        "ID,type,subType,chapterId,args,reward\n"
        "4,Main,TalkWithNPC,1,1,501\n5,Main,Clearance,1,1,999\n6,Main,KillMonsters,1,3_2@7_5,501");
    // Declared before the start because the bad rows are reported there. Take() is called again
    // before the restart, so that the last list holds what the restart logged.
    Testing::ExpectedErrors errors;
    StartTasks();
    EXPECT_FALSE(errors.Take().empty());
    EXPECT_FALSE(Held(4)) << "a row without a kind makes no task";
    ASSERT_TRUE(Held(6));

    tasks.UpdateTask(TaskSubType::Clearance, {1});
    Held(5)->GetReward();
    errors.Take();
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(RowOf(5)->isGetReward) << "a reward id without a row still books the claim";

    const Ptr<PlayerTaskData> row = RowOf(6);
    // One number where the goal has two entries: the first keeps its 1, the second opens at 0, and
    // the log names the task.
    row->args = "1";
    tasks.UpdataPlayerTaskData(row);
    RestartTasks();
    const std::vector<std::string> logged = errors.Take();
    EXPECT_TRUE(
        std::ranges::any_of(logged, [](const std::string& line) { return line.find("taskId=6") != line.npos; }));
    ASSERT_TRUE(Held(6));
    EXPECT_EQ(Held(6)->taskAsk(), "1/2@0/5") << "what could be read is kept";
    EXPECT_TRUE(Held(5)->isReward());
}

TEST_F(TaskTest, ARefreshSwapsInAFreeRowInPlaceOrKeepsTheTaskWhenThereIsNone) {
    data.AddRows<TaskData>(
        "ID,type,subType,chapterId,args,reward\n"
        "11,Weekly,Clearance,1,3,501_10\n12,Weekly,Clearance,1,3,501_10\n"
        "13,Weekly,Clearance,1,3,501_10\n14,Weekly,Clearance,1,3,501_10");
    StartTasks();
    ASSERT_EQ(HeldIds(TaskType::Weekly).size(), 3u);
    const std::vector<int> before = HeldIds(TaskType::Weekly);
    const Ptr<Task> old = tasks.doingTaskList[1];
    EXPECT_TRUE(tasks.CanRefreshTask(TaskType::Weekly));
    Ptr<Task> answer;
    // Three of the four candidates are held, so one is free. The new task takes the old one's
    // place at index 1, and the old row is removed.
    tasks.RefreshOneDayOrWeakTask(TaskType::Weekly, old, Unowned([&](Ptr<Task> task) { answer = task; }));
    ASSERT_TRUE(answer);
    EXPECT_NE(answer, old);
    EXPECT_EQ(tasks.doingTaskList[1], answer);
    EXPECT_FALSE(RowOf(old->data()->ID));
    EXPECT_EQ(RowOf(answer->data()->ID)->rewardID, kGoldReward);

    // With a count of 4 the reset holds all the candidates and nothing is free; the callback still
    // runs and hands back the same task, whose row stays.
    CommonSystem::Instance().commonData->weeklyTaskCount = 4;
    tasks.ResetEveryDayOrWeekTask(TaskType::Weekly);
    EXPECT_FALSE(tasks.CanRefreshTask(TaskType::Weekly));
    const Ptr<Task> kept = tasks.doingTaskList[0];
    answer = nullptr;
    tasks.RefreshOneDayOrWeakTask(TaskType::Weekly, kept, Unowned([&](Ptr<Task> task) { answer = task; }));
    EXPECT_EQ(answer, kept);
    EXPECT_EQ(tasks.doingTaskList[0], kept);
    EXPECT_TRUE(RowOf(kept->data()->ID));
}

TEST_F(TaskTest, PVPRoadTasksStayUntilASeasonSetUpShowsTheSeasonClosed) {
    data.AddRows<TaskData>("ID,type,subType,chapterId,args,reward\n70,PVPRoad,CompletePVP,1,3,501");
    StartTasks();
    // A half-finished road task is put into the save by hand, and the restart takes it up at 2 of
    // 3.
    const auto row = New<PlayerTaskData>();
    row->taskId = 70;
    row->args = "2";
    DataSystem::GetPlayerTable<PlayerTaskData>()->Insert(row);
    RestartTasks();
    ASSERT_TRUE(Held(70));

    tasks.TryRemovePVPRoadTask();
    EXPECT_TRUE(Held(70)) << "no season was read this run";
    EXPECT_EQ(Held(70)->taskAsk(), "2/3");

    // The flag says that season data was read in this run. Until then a closed season cannot be
    // told from one that is not loaded yet, so the removal leaves the task and its row alone.
    PVPRoadSystem::Instance().isRefreshSeasonInfo = true;
    tasks.TryRemovePVPRoadTask();
    EXPECT_FALSE(Held(70));
    EXPECT_FALSE(RowOf(70));
}

class RecruitTaskTest : public TaskTest {
protected:
    // Day 1 gets the ids passed in, joined by underscores, and day 2 has task 201 alone. Row 6 has
    // a reward but lists no tasks.
    void AddCalendar(const std::string& day1) {
        data.AddRows<TaskData>(
            "ID,type,subType,args,reward\n"
            "101,Recruit,Clearance,1,501\n102,Recruit,PetRename,1,501\n103,Recruit,GetMedal,1,501\n"
            "1101,Recruit,CompletePVP,1,501\n201,Recruit,PetSeek,1,501");
        data.AddRows<RecruitTaskData>("ID,taskIds,reward\n1," + day1 + ",501\n2,201,501\n6,,501");
    }

    // A day's tasks make progress once the days played reach that day, so raising this from 1 to 2
    // opens task 201.
    void SetPlayDays(int days) { StatisticsSystem::Instance().playerStatisticsData()->gameTime = days; }

    Ptr<PlayerRecruitTaskData> Day(int id) const { return recruit.GetPlayerRecruitTaskData(id); }
};

TEST_F(RecruitTaskTest, TasksAreBookedInTheirOwnDayByWholeIds) {
    AddCalendar("1101_102_103");
    StartTasks();
    // As plain text "1101" contains "101", so a search in the joined string would book 101 in day
    // 1. The answer 0 means that no day lists the task.
    EXPECT_EQ(tasks.GetTaskDaysIndex(101), 0) << "101 is not 1101";
    EXPECT_EQ(tasks.GetTaskDaysIndex(102), 1);
    EXPECT_EQ(tasks.GetTaskDaysIndex(1101), 1);
    EXPECT_EQ(tasks.GetTaskDaysIndex(201), 2);
}

TEST_F(RecruitTaskTest, CompletingEveryDayOpensTheFinalRewardOnce) {
    AddCalendar("101_102_103");
    StartTasks();
    SetPlayDays(1);
    // One digit per task, in the order of the day's ids 101, 102 and 103, so finishing 102 gives
    // "010".
    EXPECT_EQ(Day(1)->taskResult, "000");
    tasks.UpdateTask(TaskSubType::PetRename, {1});
    EXPECT_EQ(Day(1)->taskResult, "010");
    tasks.UpdateTask(TaskSubType::PetSeek, {1});
    EXPECT_FALSE(Held(201)->isDone()) << "day 2 is not open yet";

    tasks.UpdateTask(TaskSubType::Clearance, {1});
    tasks.UpdateTask(TaskSubType::GetMedal, {std::int64_t{5}});
    EXPECT_TRUE(Day(1)->isDone);
    int paid = 0;
    // Day 1 is complete but day 2 is not, so the final reward is refused and the callback does not
    // run.
    recruit.GetTheLastReward(Unowned([&](const ItemShows&) { ++paid; }));
    EXPECT_EQ(paid, 0);

    SetPlayDays(2);
    tasks.UpdateTask(TaskSubType::PetSeek, {1});
    Loop::Step();
    Loop::Step();
    EXPECT_TRUE(recruit.CanReceiveLastReward());
    recruit.recruitTaskList[0]->GetReward(Unowned([&](const ItemShows&) { ++paid; }));
    // The repeated claim must neither call back nor pay, which leaves one call and 100 gold.
    recruit.recruitTaskList[0]->GetReward(Unowned([&](const ItemShows&) { ++paid; }));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Gold(), 100);
    EXPECT_FALSE(recruit.IsRecruitTaskOver());

    RestartTasks();
    EXPECT_TRUE(recruit.recruitTaskList[0]->isReward());
    EXPECT_TRUE(recruit.CanReceiveLastReward());
}

TEST_F(RecruitTaskTest, ADaysRewardAndItsClaimReachTheFileTogether) {
    AddCalendar("101");
    StartTasks();
    SetPlayDays(1);
    tasks.UpdateTask(TaskSubType::Clearance, {1});
    const std::vector<long> before = {0, 0};
    ASSERT_EQ(Gold(), 0);
    const Testing::SavedAtEachPayment file(
        {"SELECT demonGold FROM PlayerData", "SELECT count(*) FROM PlayerRecruitTaskData WHERE isReward"});
    // At the moment of payment the file shows neither the gold nor the claim, so a stop there
    // cannot keep one without the other. Once the call returns, the claim is in the file.
    recruit.recruitTaskList[0]->GetReward(nullptr);
    // Makes sure that a payment was observed at all, since Each() on the next line would also pass
    // for an empty list.
    EXPECT_THAT(file.moments, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(file.moments, testing::Each(before)) << "what a kill in the claim leaves";
    EXPECT_EQ(Testing::SavedNumber("SELECT count(*) FROM PlayerRecruitTaskData WHERE isReward"), 1);
}

TEST_F(RecruitTaskTest, ADayWithMoreIdsThanItsStoredResultIsPaddedAndCompletes) {
    AddCalendar("101_102_103");
    StartTasks();
    SetPlayDays(1);
    // Rows made when the day listed two tasks; they are never reshaped.
    Day(1)->taskResult = "00";
    DataSystem::GetPlayerTable<PlayerRecruitTaskData>()->Update(Day(1));
    RestartTasks();
    SetPlayDays(1);
    // Task 103 is third, beyond the stored "00", so the result is widened to three digits and
    // becomes "001".
    tasks.UpdateTask(TaskSubType::GetMedal, {std::int64_t{5}});
    EXPECT_EQ(Day(1)->taskResult, "001");
    EXPECT_FALSE(Day(1)->isDone);
    tasks.UpdateTask(TaskSubType::Clearance, {1});
    tasks.UpdateTask(TaskSubType::PetRename, {1});
    EXPECT_EQ(Day(1)->taskResult, "111");
    EXPECT_TRUE(Day(1)->isDone);
}

}  // namespace
}  // namespace Game
