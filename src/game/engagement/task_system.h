#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/core/signal.h"
#include "engine/core/value.h"
#include "framework/core/services/singleton.h"
#include "framework/core/time/daily.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/level_enums.h"
#include "game/data/enums/task_enums.h"
#include "game/services/activity_manager.h"

namespace Game {

class RoleSkill;
class Task;
struct PlayerTaskData;

/// Holds the player's tasks (the doing list), routes the game's events to them, keeps their progress in the player
/// database and books their claims. Which tasks are held when: the start-up, the daily reset, the weekly draw, the
/// activity window, branch, chapter, rank, recruit and PVP-road tasks, and follow-ups of a claim.
class TaskSystem final : public Singleton<TaskSystem>, public IDailyer {
public:
    static constexpr char dailyKey[] = "TaskSystem";

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    Ptr<Daily> daily() const override { return daily_; }

    // Events and storage

    /// Counts a game event towards the held tasks of that kind. Ignored before `Init`.
    void UpdateTask(TaskSubType taskSubType, const Args& args = {});
    /// Takes a task into the doing list and makes its row. Callers test `IsGetTask` first.
    void GetTask(const Ptr<Task>& task);
    /// Lets a task go and deletes its row; `isRefresh` tells the listeners. The task is taken by value, as a caller
    /// may pass an element of `doingTaskList`, which the removal moves.
    void RemoveTask(Ptr<Task> task, bool isRefresh);
    /// Stores a kind's reset and tells the listeners.
    void ResetTask(const Task& task);
    void UpdatePlayerTaskData(const Task& task, bool isDone, bool isGetReward);
    void UpdataPlayerTaskData(const Ptr<PlayerTaskData>& row);
    /// Books a claim: the row, then statistics, analytics, tags and achievements; the reset and the follow-ups come
    /// once the row is stored.
    void OnTaskGetReward(const Ptr<Task>& task);

    // Queries

    /// Null when there is none.
    Ptr<TaskData> GetTaskDataById(int id) const;
    Ptr<PlayerTaskData> GetPlayerTaskDataByTask(const Task& task) const;
    bool IsGetTask(int id) const;
    bool IsDone(const Task& task) const;
    /// The rows that are done. The same list is refilled at every call.
    const std::vector<Ptr<PlayerTaskData>>& GetTaskCompleted();
    /// The recruit day that lists the task; 0 when none does.
    int GetTaskDaysIndex(int taskId) const;
    bool HaveWeeklyTask() const;
    /// There is no removal.
    void AddOnDoingTaskChangedListener(const Action& callBack);

    // Holding and resets

    /// Replaces the held tasks of the type (EveryDay or Weekly) by the fixed rows and a new draw.
    void ResetEveryDayOrWeekTask(TaskType type);
    /// Swaps one held task for a free row of its type and chapter. With no free row the task stays and `callBack`
    /// gets it back.
    void RefreshOneDayOrWeakTask(TaskType taskType, const Ptr<Task>& task, const Callback<void(Ptr<Task>)>& callBack);
    /// Whether a free row could replace the task; checked before anything is paid for the refresh.
    bool CanRefreshTask(TaskType taskType) const;
    void TryGetBranchTask(BranchType type, const Args& args);
    void TryGetBranchTaskOnPassLevel();
    void TryAddNewChapterTaskByTypeAndHard(TaskType type, TaskHard hard);
    /// Whether a conquer task of that difficulty and chapter may start again: fewer than three are in progress.
    bool CanResetTask(HardMode mode, int chapterId) const;
    void TryGetActivityTask();
    void TryRemoveActivityTask();
    void TryGetPVPRoadTask();
    void TryRemovePVPRoadTask();
    void RefreshTaskDataOnNewSeason();
    const ActivityTaskInfo& GetActivityTaskInfo() const { return activityTaskInfo; }
    /// "dd/MM/yyyy~dd/MM/yyyy", the end being the window's last second.
    std::string GetActivityTaskDurationTime() const;
    TimeSpan GetActivityTaskLeftTime() const;

    /// Every configuration row, in table order.
    std::vector<Ptr<TaskData>> taskDatas;
    /// The player rows, kept in step with this system's inserts and deletes.
    std::vector<Ptr<PlayerTaskData>> playerTaskDatas;
    /// The held tasks, in the order they were taken.
    std::vector<Ptr<Task>> doingTaskList;
    /// The completion messages that wait to be shown, first first.
    std::vector<std::string> showMsgList;
    /// The activity tasks' window; all zero until the server names one.
    ActivityTaskInfo activityTaskInfo;

private:
    void OnDailyRefresh();
    void InitSeason(const Callback<void(bool)>& callback);
    void OnSeason(bool hasActivity);
    bool IsInActivityTaskTime() const;
    void GetRecruitTasks();
    void GetRankTask();
    void TryRefareshRankTask();
    void OnTaskCompleteGetNewTask(const Task& completeTask);
    void OnUseSkill(Ref<RoleSkill> roleSkill);
    /// Makes the row of a newly taken task.
    void MakeRow(Task& task);
    void LetGoOfType(TaskType type);
    std::vector<Ptr<TaskData>> FreeRowsOf(TaskType type) const;

    Ptr<Daily> daily_;
    Signal<> onDoingTaskChanged_;
    std::vector<Ptr<PlayerTaskData>> completed_;
    bool hasDoingList_ = false;
};

}  // namespace Game
