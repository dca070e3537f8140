#include "game/engagement/task_system.h"

#include "game/data/player/player_task_data.h"
#include "game/engagement/task.h"

namespace Game {

// PENDING(TaskSystem): every body below.
Ptr<AsyncProcess> TaskSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(true);
    return process;
}
void TaskSystem::UpdateTask(TaskSubType, const Args&) {}
void TaskSystem::GetTask(const Ptr<Task>&) {}
void TaskSystem::RemoveTask(const Ptr<Task>&, bool) {}
void TaskSystem::ResetTask(const Task&) {}
void TaskSystem::UpdatePlayerTaskData(const Task&, bool, bool) {}
void TaskSystem::UpdataPlayerTaskData(const Ptr<PlayerTaskData>&) {}
void TaskSystem::OnTaskGetReward(const Ptr<Task>&) {}
Ptr<TaskData> TaskSystem::GetTaskDataById(int) const {
    return nullptr;
}
Ptr<PlayerTaskData> TaskSystem::GetPlayerTaskDataByTask(const Task&) const {
    return nullptr;
}
bool TaskSystem::IsGetTask(int) const {
    return false;
}
bool TaskSystem::IsDone(const Task&) const {
    return false;
}
const std::vector<Ptr<PlayerTaskData>>& TaskSystem::GetTaskCompleted() {
    return completed_;
}
int TaskSystem::GetTaskDaysIndex(int) const {
    return 0;
}
bool TaskSystem::HaveWeeklyTask() const {
    return false;
}
void TaskSystem::AddOnDoingTaskChangedListener(const Action&) {}
void TaskSystem::ResetEveryDayOrWeekTask(TaskType) {}
void TaskSystem::RefreshOneDayOrWeakTask(TaskType, const Ptr<Task>&, const Callback<void(Ptr<Task>)>&) {}
bool TaskSystem::CanRefreshTask(TaskType) const {
    return false;
}
void TaskSystem::TryGetBranchTask(BranchType, const Args&) {}
void TaskSystem::TryGetBranchTaskOnPassLevel() {}
void TaskSystem::TryAddNewChapterTaskByTypeAndHard(TaskType, TaskHard) {}
bool TaskSystem::CanResetTask(HardMode, int) const {
    return false;
}
void TaskSystem::TryGetActivityTask() {}
void TaskSystem::TryRemoveActivityTask() {}
void TaskSystem::TryGetPVPRoadTask() {}
void TaskSystem::TryRemovePVPRoadTask() {}
void TaskSystem::RefreshTaskDataOnNewSeason() {}
std::string TaskSystem::GetActivityTaskDurationTime() const {
    return {};
}
TimeSpan TaskSystem::GetActivityTaskLeftTime() const {
    return {};
}

}  // namespace Game
