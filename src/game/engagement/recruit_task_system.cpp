/*
 * Keeps the recruit calendar by pairing the configuration rows with the player's own rows. The
 * last configuration row stands for the final reward, so the loops over the days stop one short of
 * it. Init makes the player's rows for an empty table and then builds the days from the running
 * tasks, which is why the task system has to be ready first. A completed task turns one digit of
 * its day's result from '0' to '1', and a day is done when no '0' remains. Both kinds of claim go
 * through PayOut, which grants the bundle and ends in OnGetReward.
 */
#include "game/engagement/recruit_task_system.h"

#include <algorithm>
#include <string>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "framework/core/log/game_log.h"
#include "framework/data/table.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/data_system.h"
#include "game/data/player/player_task_data.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/items/rewards/reward.h"
#include "game/services/analytics.h"

namespace Game {
namespace {

Ptr<Table<PlayerRecruitTaskData>> PlayerRows() {
    return DataSystem::GetPlayerTable<PlayerRecruitTaskData>();
}

void RefreshBadges() {
    RedDotTree::UpdateRedDot("RedDotRecruitTask");
    RedDotTree::UpdateRedDot("RedDotRecruitTask1");
}

/// Grants the bundle, books the claim and hands the rows shown to the caller.
void PayOut(const Ptr<Reward>& reward, int recruitTaskId, const Callback<void(const ItemShows&)>& callBack) {
    ItemShows rows;
    // The bundle and the claim reach the save together.
    const TableWriteGroup paidWithTheClaim;
    // A missing bundle does not stop the claim: it is still booked, and the callback gets an empty
    // list.
    if (reward) {
        reward->GetReward();
        rows = reward->GetAllItemShow();
    }
    // Booked before the callback runs, so a screen that asks again from inside it already sees the
    // claim.
    RecruitTaskSystem::Instance().OnGetReward(recruitTaskId);
    if (callBack) callBack(rows);
}

}  // namespace

// A day

bool RecruitTask::isDone() const {
    // Reads the digits rather than the row's isDone flag: "101" is still open, "111" is done. A
    // day without a row counts as open.
    const Ptr<PlayerRecruitTaskData> row = RecruitTaskSystem::Instance().GetPlayerRecruitTaskData(data->ID);
    return row && row->taskResult.find('0') == std::string::npos;
}

bool RecruitTask::isReward() const {
    const Ptr<PlayerRecruitTaskData> row = RecruitTaskSystem::Instance().GetPlayerRecruitTaskData(data->ID);
    return row && row->isReward;
}

void RecruitTask::GetReward(const Callback<void(const ItemShows&)>& callBack) {
    // PayOut checks nothing itself, so this line is what keeps a day from being paid early or
    // twice.
    if (!isDone() || isReward()) return;
    PayOut(reward, data->ID, callBack);
}

// The calendar

Ptr<AsyncProcess> RecruitTaskSystem::Init(Ptr<AsyncProcess> process) {
    datas_ = DataSystem::GetConfigTable<RecruitTaskData>()->All();
    // Only an empty table is filled; a save that has rows keeps them as they are.
    if (PlayerRows()->Count() == 0) CreatePlayerRows();
    BuildDays();
    process->SetCompelete(true);
    return process;
}

void RecruitTaskSystem::CreatePlayerRows() {
    std::vector<Ptr<PlayerRecruitTaskData>> rows;
    for (std::size_t i = 0; i < datas_.size(); ++i) {
        const Ptr<PlayerRecruitTaskData> row = New<PlayerRecruitTaskData>();
        row->recruitTaskId = datas_[i]->ID;
        // One '0' per listed task: "11_12_13" gives "000". The last row is the final reward and
        // keeps its result empty.
        if (i + 1 < datas_.size()) row->taskResult.assign(Split(datas_[i]->taskIds, '_').size(), '0');
        rows.push_back(row);
    }
    if (!rows.empty()) PlayerRows()->InsertAll(rows);
}

void RecruitTaskSystem::BuildDays() {
    recruitTaskList.clear();
    const TaskSystem& tasks = TaskSystem::Instance();
    // Written as i + 1 because size() - 1 would wrap around on an empty table.
    for (std::size_t i = 0; i + 1 < datas_.size(); ++i) {
        const Ptr<RecruitTask> day = New<RecruitTask>();
        day->data = datas_[i];
        day->reward = Reward::CreateReward(datas_[i]->reward, RewardFrom::Recruit);
        for (const Ptr<Task>& task : tasks.doingTaskList) {
            if (task->data()->type == TaskType::Recruit && tasks.GetTaskDaysIndex(task->data()->ID) == day->data->ID) {
                day->taskList.push_back(task);
            }
        }
        recruitTaskList.push_back(day);
    }
}

void RecruitTaskSystem::CheckRecruitTaskComplete(const Task& task) {
    const int taskId = task.data()->ID;
    const int dayId = TaskSystem::Instance().GetTaskDaysIndex(taskId);
    // Day 0 means that the task belongs to no day of the calendar.
    if (dayId == 0) return;
    const Ptr<RecruitTaskData> day = GetRecruitTaskData(dayId);
    const Ptr<PlayerRecruitTaskData> row = GetPlayerRecruitTaskData(dayId);
    if (!day || !row) {
        GameLog::LogError(Format("新兵任务找不到第{0}天的存档，任务{1}未记录", dayId, taskId));
        return;
    }
    const std::vector<std::string> ids = Split(day->taskIds, '_');
    std::size_t position = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The place of the id in the list is also the place of its digit: task 12 in "11_12_13"
        // turns "000" into "010".
        if (ids[i] == std::to_string(taskId)) position = i;
    }
    // The rows were made from an older configuration that listed fewer tasks for the day.
    if (position >= row->taskResult.size()) {
        GameLog::LogWarning(Format("新兵任务第{0}天的记录短于任务列表：{1}", dayId, row->taskResult));
        // The gap is filled with open tasks: "11" with position 3 grows to "1100" before its last
        // digit is set.
        row->taskResult.resize(position + 1, '0');
    }
    row->taskResult[position] = '1';
    row->isDone = row->taskResult.find('0') == std::string::npos;
    // The final row is looked at in the follow-up of this update, since its completion depends on
    // the flag just set. It is written once, when the last open day closes.
    PlayerRows()->Update(row, Bind(this, [this] {
                             const Ptr<PlayerRecruitTaskData> last = GetPlayerRecruitTaskData(kFinalId);
                             if (!isCompleteAllTask() || !last || last->isDone) return;
                             last->isDone = true;
                             PlayerRows()->Update(last);
                         }));
}

void RecruitTaskSystem::OnGetReward(int recruitTaskId) {
    const Ptr<PlayerRecruitTaskData> row = GetPlayerRecruitTaskData(recruitTaskId);
    if (row) {
        row->isReward = true;
        PlayerRows()->Update(row);
    }
    RefreshBadges();
    // The final reward has no day number, so only the ids below kFinalId are reported.
    if (recruitTaskId < kFinalId) Analytics::Report("xinbing_task", {{"task_day", Format("day{0}", recruitTaskId)}});
}

bool RecruitTaskSystem::isCompleteAllTask() const {
    return std::ranges::all_of(PlayerRows()->Rows(), [](const Ptr<PlayerRecruitTaskData>& row) {
        // The final row is passed over because its own flag is set only after this answer is true;
        // counting it would block it for good.
        return row->recruitTaskId == kFinalId || row->isDone;
    });
}

bool RecruitTaskSystem::HaveLastReward() const {
    const Ptr<PlayerRecruitTaskData> last = GetPlayerRecruitTaskData(kFinalId);
    return last && last->isReward;
}

void RecruitTaskSystem::GetTheLastReward(const Callback<void(const ItemShows&)>& callBack) {
    if (!isCompleteAllTask()) return;
    const Ptr<RecruitTaskData> last = GetRecruitTaskData(kFinalId);
    PayOut(last ? Reward::CreateReward(last->reward, RewardFrom::Recruit) : nullptr, kFinalId, callBack);
}

bool RecruitTaskSystem::IsRecruitTaskOver() const {
    // Without any rows there is nothing left to claim, so the calendar counts as over.
    if (PlayerRows()->Count() == 0) return true;
    for (const Ptr<PlayerRecruitTaskData>& row : PlayerRows()->Rows()) {
        if (!row->isReward) return false;
    }
    // A task's own reward is recorded with the task and not in the calendar's rows, so it has to
    // be asked separately.
    for (const Ptr<RecruitTask>& day : recruitTaskList) {
        for (const Ptr<Task>& task : day->taskList) {
            if (!task->isReward()) return false;
        }
    }
    return true;
}

Ptr<RecruitTaskData> RecruitTaskSystem::GetRecruitTaskData(int id) const {
    const auto found = std::ranges::find_if(datas_, [id](const Ptr<RecruitTaskData>& row) { return row->ID == id; });
    return found == datas_.end() ? nullptr : *found;
}

Ptr<PlayerRecruitTaskData> RecruitTaskSystem::GetPlayerRecruitTaskData(int id) const {
    return PlayerRows()->Where([id](const PlayerRecruitTaskData& row) { return row.recruitTaskId == id; });
}

}  // namespace Game
