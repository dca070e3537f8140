#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "framework/core/services/singleton.h"
#include "game/data/config/task_data.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Game {

class Reward;
class Task;
struct PlayerRecruitTaskData;

/// A day of the new player's task calendar: its tasks, whether all are complete, and its day reward.
class RecruitTask final : public Object {
public:
    /// Pays the day reward once the day is complete; a claim that is not allowed does nothing.
    void GetReward(const Callback<void(const ItemShows&)>& callBack);

    /// No task of the day is left open.
    bool isDone() const;
    bool isReward() const;

    Ptr<RecruitTaskData> data;
    /// Null for a reward id without a row.
    Ptr<Reward> reward;
    /// The day's tasks, in the order of the task list.
    std::vector<Ptr<Task>> taskList;
};

/// The new player's task calendar: per day, which of its tasks are complete and whether its reward was taken, and the
/// final reward once every day is complete.
class RecruitTaskSystem final : public Singleton<RecruitTaskSystem> {
public:
    /// The final reward's row.
    static constexpr int kFinalId = 6;

    /// After the task system's.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Books the completion of a recruit task in its day.
    void CheckRecruitTaskComplete(const Task& task);
    /// Books a claimed day or final reward.
    void OnGetReward(int recruitTaskId);
    /// Every day is complete.
    bool isCompleteAllTask() const;
    bool HaveLastReward() const;
    bool CanReceiveLastReward() const { return isCompleteAllTask() && !HaveLastReward(); }
    /// Pays the final reward once every day is complete.
    void GetTheLastReward(const Callback<void(const ItemShows&)>& callBack);
    /// Every day, the final reward and every recruit task's own reward have been claimed.
    bool IsRecruitTaskOver() const;
    Ptr<RecruitTaskData> GetRecruitTaskData(int id) const;
    Ptr<PlayerRecruitTaskData> GetPlayerRecruitTaskData(int id) const;

    /// One per day, in table order.
    std::vector<Ptr<RecruitTask>> recruitTaskList;

private:
    void CreatePlayerRows();
    void BuildDays();

    std::vector<Ptr<RecruitTaskData>> datas_;
};

}  // namespace Game
