/*
 * Hands tasks to the player, feeds game events to them and stores their progress. Init loads the
 * config rows and the player's saved rows, rebuilds a task for each saved row that yields one,
 * then tops the list up by type, chapter and season. Events enter through UpdateTask, which walks
 * doingTaskList and passes the arguments to the tasks of the matching kind. Task state goes back
 * to storage through the row methods, and a claimed reward unlocks successor tasks. The running
 * list, the stored table and its copy in playerTaskDatas must stay in step, and Init has to run
 * before events or resets have an effect.
 */
#include "game/engagement/task_system.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_util.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_statistics_data.h"
#include "game/data/player/player_task_data.h"
#include "game/data/player_tag_system.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/pvp_road_system.h"
#include "game/engagement/task.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/role/skills/role_skill.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

using SDK::E_AnalyticsType;

/// The skill whose use is no divine skill.
constexpr int kPlainSkillId = 1;
/// Conquer tasks of one difficulty and chapter that may be in progress at once.
constexpr int kMaxConquerTasksInProgress = 3;
// One tick is 100 nanoseconds, so a second holds ten million of them.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

Ptr<Table<PlayerTaskData>> PlayerRows() {
    return DataSystem::GetPlayerTable<PlayerTaskData>();
}

// Dereferences commonData without a check, so CommonSystem must have its data before Init or a
// reset runs.
const CommonData& Common() {
    return *CommonSystem::Instance().commonData;
}

int MaxChapter() {
    return PlayerSystem::Instance().maxChapter();
}

// Builds a task with no saved progress, no flags and no completions, stamped with the current
// network time. It is neither listed nor stored until GetTask takes it, so an unused one can
// simply be dropped. Callers check the result for null.
Ptr<Task> NewTask(int id) {
    return Task::CreateTask(id, std::nullopt, false, false, 0, TimeUtil::NetNow());
}

/// Seconds since 1970 on the device's calendar, with no offset applied.
DateTime FromEpochSeconds(std::int64_t seconds) {
    // For example, 86400 gives 2 January 1970, 00:00:00.
    return DateTime(1970, 1, 1) + TimeSpan::FromTicks(seconds * kTicksPerSecond);
}

bool ListsElement(const std::string& joined, const std::string& element) {
    const std::vector<std::string> parts = Split(joined, '_');
    return std::ranges::find(parts, element) != parts.end();
}

void PostTaskTag(TaskType type) {
    PlayerTagSystem::Instance().PostPlayerTag(
        {PlayerTagDataObject::NewOne(PlayerTagField::taskCompleteJson, {static_cast<int>(type)})});
}

}  // namespace

// Start-up and resets

Ptr<AsyncProcess> TaskSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    taskDatas = DataSystem::GetConfigTable<TaskData>()->All();
    playerTaskDatas = PlayerRows()->All();
    doingTaskList.clear();
    showMsgList.clear();
    // Must be set before tasks are taken: UpdateTask and ResetEveryDayOrWeekTask return at once
    // while it is false, and GetTask itself may report a PVP rank through UpdateTask.
    hasDoingList_ = true;

    // Walks a copy, because GetTask can append to playerTaskDatas through MakeRow and so
    // invalidate the iterators of a direct walk.
    for (const Ptr<PlayerTaskData>& row : std::vector(playerTaskDatas)) {
        const Ptr<Task> task =
            Task::CreateTask(row->taskId, row->args, row->isDone, row->isGetReward, row->completeCount, row->getTime);
        if (task) GetTask(task);
    }
    for (const Ptr<TaskData>& row : taskDatas) {
        // These types have their own way in: recruit, branch and season tasks through their own
        // methods, daily and weekly ones through the reset that draws them.
        if (row->type == TaskType::Recruit || row->type == TaskType::Activity || row->type == TaskType::Branch ||
            row->type == TaskType::PVPRoad || row->type == TaskType::EveryDay || row->type == TaskType::Weekly) {
            continue;
        }
        // Only the head of a chain in the current chapter starts here; a row with a preTaskId
        // waits until its predecessor's reward is claimed. With maxChapter 3, a row of chapter 2
        // is passed over even if it was never taken.
        if (IsGetTask(row->ID) || row->preTaskId != 0 || row->chapterId != MaxChapter()) continue;
        const Ptr<Task> task = NewTask(row->ID);
        if (task && !IsDone(*task)) GetTask(task);
    }
    GetRecruitTasks();
    daily_ = DailySystem::Instance().AddDaily(DailyUpdateType::Always, dailyKey, Common().dailyRefreshTime,
                                              Bind(this, &TaskSystem::OnDailyRefresh));
    GetRankTask();
    InitSeason(Bind(this, &TaskSystem::OnSeason));
    TryGetPVPRoadTask();
    // A save with no weekly task gets a set even in the middle of a week.
    if (PlayerSystem::Instance().isNewWeek() || !HaveWeeklyTask()) ResetEveryDayOrWeekTask(TaskType::Weekly);
    if (PVPRoadSystem::Instance().isNewSeason) RefreshTaskDataOnNewSeason();
    // Removing first keeps a repeated Init from leaving the handler registered twice, which would
    // count one skill use double.
    EventCenter::RemoveListener(EventType::Battle, EventID::UseSkill, Bind(this, &TaskSystem::OnUseSkill));
    EventCenter::AddListener(EventType::Battle, EventID::UseSkill, Bind(this, &TaskSystem::OnUseSkill));
    process->SetCompelete(true);
    return process;
}

void TaskSystem::OnDailyRefresh() {
    ResetEveryDayOrWeekTask(TaskType::EveryDay);
    InitSeason(Bind(this, &TaskSystem::OnSeason));
    TryGetPVPRoadTask();
    TryRemovePVPRoadTask();
    TryRefareshRankTask();
}

void TaskSystem::OnSeason(bool hasActivity) {
    // Without an activity the stored time window is not renewed, so the activity tasks already
    // held are left alone.
    if (!hasActivity) return;
    TryGetActivityTask();
    TryRemoveActivityTask();
}

void TaskSystem::LetGoOfType(TaskType type) {
    for (std::size_t i = doingTaskList.size(); i-- > 0;) {
        // Walking from the back keeps the remaining indices right after an erase. The bound is
        // checked again because RemoveTask notifies listeners, and one of them may shorten the
        // list further.
        if (i < doingTaskList.size() && doingTaskList[i]->data()->type == type) RemoveTask(doingTaskList[i], true);
    }
}

// Replaces the whole set of one type, dropping finished but unclaimed tasks along with their rows.
// Rows marked isAlwaysExist are taken outright and the rest compete in a draw. The configured
// count covers the draw alone: with a count of 5 and 2 such rows, a draw of 5 leaves the player
// with 7 tasks.
void TaskSystem::ResetEveryDayOrWeekTask(TaskType type) {
    if (!hasDoingList_) return;
    LetGoOfType(type);
    std::vector<Ptr<Task>> candidates;
    for (const Ptr<TaskData>& row : taskDatas) {
        if (row->type != type || row->chapterId != MaxChapter()) continue;
        const Ptr<Task> task = NewTask(row->ID);
        if (!task) continue;
        if (row->isAlwaysExist) {
            GetTask(task);
        } else {
            candidates.push_back(task);
        }
    }
    const int count = type == TaskType::Weekly ? Common().weeklyTaskCount : Common().everyDayTaskCount;
    if (candidates.empty() || count <= 0) return;
    for (const Ptr<Task>& task : ListEx::Random(candidates, count, true)) {
        GetTask(task);
    }
}

// Rows of the current chapter that are not in doingTaskList. A finished or claimed task still in
// that list is not free, so a swap cannot bring it back.
std::vector<Ptr<TaskData>> TaskSystem::FreeRowsOf(TaskType type) const {
    std::vector<Ptr<TaskData>> free;
    for (const Ptr<TaskData>& row : taskDatas) {
        if (row->type == type && row->chapterId == MaxChapter() && !IsGetTask(row->ID)) free.push_back(row);
    }
    return free;
}

bool TaskSystem::CanRefreshTask(TaskType taskType) const {
    return !FreeRowsOf(taskType).empty();
}

void TaskSystem::RefreshOneDayOrWeakTask(TaskType taskType, const Ptr<Task>& task,
                                         const Callback<void(Ptr<Task>)>& callBack) {
    const std::vector<Ptr<TaskData>> free = FreeRowsOf(taskType);
    const Ptr<Task> fresh = free.empty() ? nullptr : NewTask(ListEx::Random(free)->ID);
    if (!fresh) {
        // Nothing to swap in: the task stays as it is.
        GameLog::LogWarning(Format("没有可替换的任务：type={0}", EnumName(taskType)));
        // The callback gets the unchanged task, so the caller has an answer whether or not a swap
        // took place.
        if (callBack) callBack(task);
        return;
    }
    const auto held = std::ranges::find(doingTaskList, task);
    if (held != doingTaskList.end()) {
        // The new task takes the old one's place, so only the old row is left to go.
        *held = fresh;
        // The slot already holds the new task, so no list entry is erased, and false keeps the
        // change event silent; the caller learns of the swap through callBack. The draw left out
        // held IDs, so deleting the old row by its ID cannot hit the new task.
        RemoveTask(task, false);
    }
    if (!GetPlayerTaskDataByTask(*fresh)) MakeRow(*fresh);
    if (callBack) callBack(fresh);
}

// The answer comes through the callback, so activityTaskInfo must not be relied on as soon as this
// returns. The request's own flag is ignored: what counts is whether a task activity can be found
// afterwards. If none is found, the previous activityTaskInfo stays.
void TaskSystem::InitSeason(const Callback<void(bool)>& callback) {
    ActivityManager::Instance().TryRequestActivity(Bind(this, [this, callback](bool) {
        const Ptr<GameActivity_Task> activity =
            ActivityManager::Instance().GetActivity<GameActivity_Task>(ActivityType::Task);
        if (!activity) {
            if (callback) callback(false);
            return;
        }
        activityTaskInfo = activity->activityTaskInfo;
        if (callback) callback(true);
    }));
}

bool TaskSystem::IsInActivityTaskTime() const {
    if (activityTaskInfo.status == 0) return false;
    const DateTime now = daily_ ? daily_->GetNetNow() : TimeUtil::NetNow();
    // Both ends are inclusive: with start 1000 and end 2000, second 2000 is still inside and
    // second 2001 is not.
    return FromEpochSeconds(activityTaskInfo.startTime) <= now && now <= FromEpochSeconds(activityTaskInfo.endTime);
}

void TaskSystem::TryGetActivityTask() {
    for (const Ptr<TaskData>& row : taskDatas) {
        if (row->type != TaskType::Activity || IsGetTask(row->ID) || !IsInActivityTaskTime()) continue;
        if (const Ptr<Task> task = NewTask(row->ID)) GetTask(task);
    }
}

void TaskSystem::TryRemoveActivityTask() {
    if (IsInActivityTaskTime()) return;
    for (std::size_t i = doingTaskList.size(); i-- > 0;) {
        if (i >= doingTaskList.size()) continue;
        const Ptr<Task> task = doingTaskList[i];
        // A finished task whose reward is unclaimed survives the end of the activity, so the
        // player can still collect it. It goes on a later pass, once claimed.
        if (task->data()->type == TaskType::Activity && (!task->isDone() || task->isReward())) RemoveTask(task, true);
    }
}

std::string TaskSystem::GetActivityTaskDurationTime() const {
    const DateTime start = FromEpochSeconds(activityTaskInfo.startTime);
    // Taking off one second makes an end at midnight show the last full day. Start 0 and end
    // 2678400, which is 1 February 1970 00:00:00, give "01/01/1970~31/01/1970".
    const DateTime end = FromEpochSeconds(activityTaskInfo.endTime) - TimeSpan(0, 0, 1);
    return Format("{0}~{1}", start.ToString("dd/MM/yyyy"), end.ToString("dd/MM/yyyy"));
}

TimeSpan TaskSystem::GetActivityTaskLeftTime() const {
    const DateTime end = FromEpochSeconds(activityTaskInfo.endTime);
    const DateTime now = daily_ ? daily_->GetNetNow() : TimeUtil::NetNow();
    // Capping now at the end makes the result zero, not negative, once the activity is over.
    return end - std::min(now, end);
}

void TaskSystem::TryGetBranchTask(BranchType type, const Args& args) {
    if (taskDatas.empty() || type == BranchType::None || args.empty()) return;
    // A rank is compared as its number, the others as the decimal text of the id.
    const int number = args[0].Is<EnumValue>() ? args[0].As<int>() : TypeCastEx::ToInt(args[0]);
    const std::string text = type == BranchType::RankUp ? std::string() : args[0].ToString();
    for (const Ptr<TaskData>& row : taskDatas) {
        if (row->type != TaskType::Branch || row->branchType != type) continue;
        // A rank matches by value, so "03" equals 3. The other types match by exact text, so id 3
        // matches "3" but not "03".
        const bool matches =
            type == BranchType::RankUp ? number == TypeCastEx::ToInt(Value(row->branchArgs)) : row->branchArgs == text;
        if (!matches || IsGetTask(row->ID)) continue;
        if (const Ptr<Task> task = NewTask(row->ID)) GetTask(task);
    }
}

// Catches up on levels passed earlier: a branch task is handed out if the player has a record for
// its level, with no event needed.
void TaskSystem::TryGetBranchTaskOnPassLevel() {
    for (const Ptr<TaskData>& row : taskDatas) {
        if (row->type != TaskType::Branch || row->branchType != BranchType::PassLevel) continue;
        const int levelId = TypeCastEx::ToInt(Value(row->branchArgs));
        if (!LevelSystem::Instance().GetPlayerLevelData(levelId) || IsGetTask(row->ID)) continue;
        if (const Ptr<Task> task = NewTask(row->ID)) GetTask(task);
    }
}

void TaskSystem::TryAddNewChapterTaskByTypeAndHard(TaskType type, TaskHard hard) {
    const int chapter = MaxChapter();
    for (const Ptr<TaskData>& row : taskDatas) {
        if (IsGetTask(row->ID) || row->chapterId != chapter || row->type != type || row->taskHard != hard) continue;
        // Later links of a chain come from OnTaskCompleteGetNewTask, not from here.
        if (row->preTaskId != 0) continue;
        if (const Ptr<Task> task = NewTask(row->ID)) GetTask(task);
    }
}

bool TaskSystem::CanResetTask(HardMode mode, int chapterId) const {
    const auto inProgress = std::ranges::count_if(doingTaskList, [mode, chapterId](const Ptr<Task>& task) {
        const TaskData& row = *task->data();
        // HardMode and TaskHard are compared by number, so the two enumerations must keep the same
        // values for the same difficulty. Finished tasks do not count, claimed or not.
        return row.type == TaskType::Extension && static_cast<int>(row.taskHard) == static_cast<int>(mode) &&
               !task->isDone() && row.chapterId == chapterId;
    });
    // With 2 unfinished tasks the answer is true, with 3 it is false.
    return inProgress < kMaxConquerTasksInProgress;
}

void TaskSystem::TryGetPVPRoadTask() {
    for (const Ptr<TaskData>& row : taskDatas) {
        if (row->type != TaskType::PVPRoad || IsGetTask(row->ID) || row->preTaskId != 0) continue;
        if (!PVPRoadSystem::Instance().IsInPVPRoadTime()) continue;
        if (const Ptr<Task> task = NewTask(row->ID)) GetTask(task);
    }
}

void TaskSystem::TryRemovePVPRoadTask() {
    // Until a season set-up has been read this run, a closed season may only mean that none was read (offline).
    const PVPRoadSystem& road = PVPRoadSystem::Instance();
    if (!road.isRefreshSeasonInfo || road.IsInPVPRoadTime()) return;
    // Unlike the end of an activity, this also drops road tasks that are finished but unclaimed.
    LetGoOfType(TaskType::PVPRoad);
}

void TaskSystem::RefreshTaskDataOnNewSeason() {
    // The old tasks must go first, since TryGetPVPRoadTask skips IDs still held and would leave
    // them with last season's progress.
    LetGoOfType(TaskType::PVPRoad);
    TryGetPVPRoadTask();
}

// Called when a reward is claimed, not when the goal is reached. Several rows may name the same
// predecessor and all of them are taken, whatever their type or chapter. The held check keeps a
// repeatable task from adding its successors again on the next claim.
void TaskSystem::OnTaskCompleteGetNewTask(const Task& completeTask) {
    const int id = completeTask.data()->ID;
    for (const Ptr<TaskData>& row : taskDatas) {
        if (row->preTaskId != id || IsGetTask(row->ID)) continue;
        if (const Ptr<Task> task = NewTask(row->ID)) GetTask(task);
    }
}

// Takes the recruit tasks of all days at once; UpdateTask holds back their progress until their
// day has come.
void TaskSystem::GetRecruitTasks() {
    for (const Ptr<TaskData>& row : taskDatas) {
        if (row->type != TaskType::Recruit || IsGetTask(row->ID)) continue;
        if (const Ptr<Task> task = NewTask(row->ID)) GetTask(task);
    }
}

void TaskSystem::GetRankTask() {
    const bool held = std::ranges::any_of(
        doingTaskList, [](const Ptr<Task>& task) { return task->data()->type == TaskType::RankTask; });
    // One held rank task is enough to stop here; TryRefareshRankTask restarts the set in place and
    // does not hand it out again.
    if (held) return;
    for (const Ptr<TaskData>& row : taskDatas) {
        if (row->type != TaskType::RankTask) continue;
        if (const Ptr<Task> task = NewTask(row->ID)) GetTask(task);
    }
}

// Goes by the stored rows, so a rank row with no running task is cleared as well. The row itself
// stays, and with it its rewardID and completeCount.
void TaskSystem::TryRefareshRankTask() {
    for (const Ptr<PlayerTaskData>& row : PlayerRows()->All()) {
        const Ptr<TaskData> data = GetTaskDataById(row->taskId);
        if (!data || data->type != TaskType::RankTask) continue;
        row->args = "0";
        row->isDone = false;
        row->isGetReward = false;
        const auto held = std::ranges::find_if(
            doingTaskList, [&row](const Ptr<Task>& task) { return task->data()->ID == row->taskId; });
        // The kind's reset clears its counters and writes the row as cleared here.
        if (held != doingTaskList.end()) {
            (*held)->Reset();
        } else {
            PlayerRows()->Update(row);
        }
    }
}

// Events

void TaskSystem::UpdateTask(TaskSubType taskSubType, const Args& args) {
    if (!hasDoingList_) return;
    // Completing or claiming a task can report another event, and so change the list while it is walked.
    for (std::size_t i = 0; i < doingTaskList.size(); ++i) {
        // Holding a pointer of its own keeps the task, and the row reference below, alive if the
        // update takes it off the list.
        const Ptr<Task> task = doingTaskList[i];
        const TaskData& row = *task->data();
        if (row.subType != taskSubType) continue;
        if (row.type == TaskType::Extension) {
            const BattleModeSystem& modes = BattleModeSystem::Instance();
            // Conquer tasks stop at completion and move only during a battle mode that advances
            // them. The check below also wants the difficulty last played in conquer to equal the
            // task's.
            if (task->isDone() || !modes.curBattleMode || !modes.curBattleMode->AdvancesConquerTasks()) continue;
            if (static_cast<int>(modes.GetLastMode(BattleMode::BattleMode_Conquer).second) !=
                static_cast<int>(row.taskHard)) {
                continue;
            }
        } else if (row.type == TaskType::Recruit) {
            const Ptr<PlayerStatisticsData> statistics = StatisticsSystem::Instance().playerStatisticsData();
            // A task listed under day 3 ignores events while gameTime is 2 and counts them from 3
            // on. Missing statistics count as 0, and so does a task listed under no day.
            if (GetTaskDaysIndex(row.ID) > (statistics ? statistics->gameTime : 0)) continue;
        }
        task->Update(args);
    }
}

void TaskSystem::OnUseSkill(Ref<RoleSkill> roleSkill) {
    if (!roleSkill || !roleSkill->skillData) return;
    const int id = roleSkill->skillData->ID;
    // The list kinds read an id and a count, the count kinds a single number to add. With a goal
    // of "5_10", each use of skill 5 adds 1 towards 10.
    UpdateTask(TaskSubType::UseSkill, {id, 1});
    if (id != kPlainSkillId) UpdateTask(TaskSubType::UseGodSkill, {1});
}

// Storage

void TaskSystem::GetTask(const Ptr<Task>& task) {
    doingTaskList.push_back(task);
    onDoingTaskChanged_.Raise();
    // A restored task already has its row, which is kept. The row must exist before the rank is
    // reported below, because UpdatePlayerTaskData silently drops the progress of a task without
    // one.
    if (!GetPlayerTaskDataByTask(*task)) MakeRow(*task);
    if (task->data()->subType == TaskSubType::ReachPVPRank) {
        const Ptr<PlayerP2PData>& pvp = PVPSystem::Instance().pvpPlayerData;
        // Reporting the current rank now lets a rank reached earlier count at once, without
        // waiting for the next rank change.
        UpdateTask(TaskSubType::ReachPVPRank, {pvp ? static_cast<int>(pvp->rank) : 0});
        onDoingTaskChanged_.Raise();
    }
}

void TaskSystem::MakeRow(Task& task) {
    const TaskData& data = *task.data();
    const Ptr<PlayerTaskData> row = New<PlayerTaskData>();
    // Daily and weekly rewards are drawn once and kept in the row, so loading the save again does
    // not draw another. For other types the reward text is itself the number.
    row->rewardID = data.type == TaskType::EveryDay || data.type == TaskType::Weekly
                        ? TaskReward::DrawRewardId(data.reward)
                        : TypeCastEx::ToInt(Value(data.reward));
    row->taskId = data.ID;
    row->isDone = task.isDone();
    row->isGetReward = task.isReward();
    row->completeCount = 0;
    row->args = task.args();
    row->getTime = TimeUtil::NetNow();
    row->points = data.points;
    PlayerRows()->Insert(row);
    // IsDone and GetTaskCompleted read this list and not the table, so an insert or delete has to
    // reach both.
    playerTaskDatas.push_back(row);
}

// Takes the pointer by value because LetGoOfType passes an element of doingTaskList, and a
// reference to it would not survive the erase. Listeners are told before the row is deleted, so
// they can still find it.
void TaskSystem::RemoveTask(Ptr<Task> task, bool isRefresh) {
    if (const auto held = std::ranges::find(doingTaskList, task); held != doingTaskList.end())
        doingTaskList.erase(held);
    if (isRefresh) onDoingTaskChanged_.Raise();
    const Ptr<PlayerTaskData> row = GetPlayerTaskDataByTask(*task);
    if (!row) return;
    PlayerRows()->Delete(row);
    if (const auto listed = std::ranges::find(playerTaskDatas, row); listed != playerTaskDatas.end()) {
        playerTaskDatas.erase(listed);
    }
}

// The task kinds call this at the end of Reset, when their counters and args are already cleared,
// so the row receives the cleared state. The completion count in the row is left as it was.
void TaskSystem::ResetTask(const Task& task) {
    onDoingTaskChanged_.Raise();
    const Ptr<PlayerTaskData> row = GetPlayerTaskDataByTask(task);
    if (!row) return;
    row->isDone = task.isDone();
    row->isGetReward = task.isReward();
    row->args = task.args();
    PlayerRows()->Update(row);
}

// The flags come from the caller, not from the task, while progress and completion count are read
// from the task.
void TaskSystem::UpdatePlayerTaskData(const Task& task, bool isDone, bool isGetReward) {
    const Ptr<PlayerTaskData> row = GetPlayerTaskDataByTask(task);
    if (!row) return;
    row->isDone = isDone;
    row->isGetReward = isGetReward;
    row->args = task.args();
    row->completeCount = task.completeCount();
    PlayerRows()->Update(row);
}

void TaskSystem::UpdataPlayerTaskData(const Ptr<PlayerTaskData>& row) {
    PlayerRows()->Update(row);
}

void TaskSystem::OnTaskGetReward(const Ptr<Task>& task) {
    if (const Ptr<PlayerTaskData> row = GetPlayerTaskDataByTask(*task)) {
        row->isGetReward = true;
        row->completeCount = task->completeCount();
        // Reset and successors wait until the claimed row is written; a reset made earlier would
        // have its cleared flag overwritten by the claim. The lambda holds the task, so it lives
        // until then. Without a row neither step happens, though the reporting below still does.
        PlayerRows()->Update(row, Bind(this, [this, task] {
                                 if (task->data()->canReset) task->Reset();
                                 OnTaskCompleteGetNewTask(*task);
                             }));
    }
    const TaskType type = task->data()->type;
    switch (type) {
        case TaskType::Extension:
            StatisticsSystem::Instance().UpdateData(StatisticsType::ConquerTaskCount, 1);
            break;
        case TaskType::EveryDay:
            StatisticsSystem::Instance().UpdateData(StatisticsType::EveryDayTaskCount, 1);
            Analytics::Report("daily_quest", {{"daily_quest_claim", "success"}});
            Analytics::Report("DailyTask", E_AnalyticsType::FireBase);
            // Claiming a daily task is itself an event, which may re-enter UpdateTask while an
            // outer walk is under way. The 1 is the amount to add, not a total.
            UpdateTask(TaskSubType::CompleteEveryDayTask, {1});
            break;
        case TaskType::Activity:
            Analytics::Report("activity_quest", {{"activity_quest_claim", "success"}});
            break;
        case TaskType::Weekly:
            Analytics::Report("weekly_quest", {{"weekly_quest_claim", "success"}});
            break;
        default:
            break;
    }
    if (type == TaskType::Extension || type == TaskType::EveryDay || type == TaskType::Activity ||
        type == TaskType::Recruit || type == TaskType::Weekly) {
        PostTaskTag(type);
    }
    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementFinishTask, {type, 1});
    onDoingTaskChanged_.Raise();
}

// Queries

Ptr<TaskData> TaskSystem::GetTaskDataById(int id) const {
    const auto found = std::ranges::find_if(taskDatas, [id](const Ptr<TaskData>& row) { return row->ID == id; });
    return found == taskDatas.end() ? nullptr : *found;
}

// Rows are found by config ID alone, so there should be one row per ID. The result is null when
// the task has none.
Ptr<PlayerTaskData> TaskSystem::GetPlayerTaskDataByTask(const Task& task) const {
    const int id = task.data()->ID;
    return PlayerRows()->Where([id](const PlayerTaskData& row) { return row.taskId == id; });
}

// Held means listed, in whatever state: OnTaskGetReward leaves a claimed task in the list and Init
// restores it from its row. This is what stops a one-time task from being handed out again.
bool TaskSystem::IsGetTask(int id) const {
    return std::ranges::any_of(doingTaskList, [id](const Ptr<Task>& task) { return task->data()->ID == id; });
}

// Reads the stored row, not the task's own flag: Init asks this about a newly built task, whose
// flag is still false.
bool TaskSystem::IsDone(const Task& task) const {
    const int id = task.data()->ID;
    const auto found =
        std::ranges::find_if(playerTaskDatas, [id](const Ptr<PlayerTaskData>& row) { return row->taskId == id; });
    return found != playerTaskDatas.end() && (*found)->isDone;
}

// Returns a shared buffer that the next call refills, so a caller that keeps the result must copy
// it. Claimed tasks are included as long as their row is marked done.
const std::vector<Ptr<PlayerTaskData>>& TaskSystem::GetTaskCompleted() {
    completed_.clear();
    for (const Ptr<PlayerTaskData>& row : playerTaskDatas) {
        if (row->isDone) completed_.push_back(row);
    }
    return completed_;
}

int TaskSystem::GetTaskDaysIndex(int taskId) const {
    const Table<RecruitTaskData>::RowList days = DataSystem::GetConfigTable<RecruitTaskData>()->Rows();
    const std::string id = std::to_string(taskId);
    // The last row is the final reward and lists no tasks. Ids are matched as whole elements: 101 is not in 1101.
    for (std::size_t i = 0; i + 1 < days.size(); ++i) {
        if (ListsElement(days[static_cast<int>(i)]->taskIds, id)) return days[static_cast<int>(i)]->ID;
    }
    // No day lists the task; UpdateTask then does not hold it back.
    return 0;
}

bool TaskSystem::HaveWeeklyTask() const {
    return std::ranges::any_of(doingTaskList,
                               [](const Ptr<Task>& task) { return task->data()->type == TaskType::Weekly; });
}

void TaskSystem::AddOnDoingTaskChangedListener(const Action& callBack) {
    onDoingTaskChanged_.Add(callBack);
}

}  // namespace Game
