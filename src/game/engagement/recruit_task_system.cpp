#include "game/engagement/recruit_task_system.h"

#include "game/data/player/player_task_data.h"

namespace Game {

// PENDING(RecruitTaskSystem): every body below.
void RecruitTask::GetReward(const Callback<void(const ItemShows&)>&) {}
bool RecruitTask::isDone() const {
    return false;
}
bool RecruitTask::isReward() const {
    return false;
}
Ptr<AsyncProcess> RecruitTaskSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(true);
    return process;
}
void RecruitTaskSystem::CheckRecruitTaskComplete(const Task&) {}
void RecruitTaskSystem::OnGetReward(int) {}
bool RecruitTaskSystem::isCompleteAllTask() const {
    return false;
}
bool RecruitTaskSystem::HaveLastReward() const {
    return false;
}
void RecruitTaskSystem::GetTheLastReward(const Callback<void(const ItemShows&)>&) {}
bool RecruitTaskSystem::IsRecruitTaskOver() const {
    return false;
}
Ptr<RecruitTaskData> RecruitTaskSystem::GetRecruitTaskData(int) const {
    return nullptr;
}
Ptr<PlayerRecruitTaskData> RecruitTaskSystem::GetPlayerRecruitTaskData(int) const {
    return nullptr;
}

}  // namespace Game
