#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/core/value.h"
#include "game/data/config/task_data.h"
#include "game/namespace.h"

namespace Game {

class Reward;
class Task;

/// The reward of one task. Daily and weekly tasks draw theirs by weight once, when their row is made, and keep it in
/// the row; every other task has one fixed reward id.
class TaskReward final : public Object {
public:
    TaskReward(Ptr<TaskData> taskData, Ref<Task> task);

    /// The bundle of the stored or fixed id; null for an id the reward table lacks.
    Ptr<Reward> reward();
    /// A fresh weighted draw of the row's choices.
    Ptr<Reward> RandomReward();
    /// Grants the reward and stores the claim.
    Ptr<Reward> GetEarnings();

    /// The id a weighted draw of the choices picks: "id_weight" entries joined by "@".
    static int DrawRewardId(const std::string& choices);

private:
    Ref<Task> task_;
    Ptr<TaskData> taskData_;
    Ptr<Reward> reward_;
};

/// A goal with a reward. One kind per goal, named as its `TaskSubType`, made by name from the configuration row; the
/// kind reads its goal from the row and its saved progress text, counts the events reported to it, and writes its
/// progress back as text.
class Task : public Object {
public:
    /// Null, after an error line, when the row is missing or its goal has no kind. `args` is the saved progress, none
    /// for a new task.
    static Ptr<Task> CreateTask(int id, const std::optional<std::string>& args, bool isDone, bool isReward,
                                int completeCount, DateTime getTime);

    void Init(int id, const std::optional<std::string>& args, bool isDone, bool isReward, int completeCount,
              DateTime getTime);
    /// Applies one game event: the kind's counters move, and the task completes or stores its progress.
    void Update(const Args& args);
    /// Claims the reward. The caller checks that the task is done and not yet claimed.
    Ptr<Reward> GetReward();
    /// Starts again from zero and stores the row.
    virtual void Reset();

    /// The progress as display text: "now/needed", one per goal joined by "@".
    virtual std::string taskAsk() const { return {}; }

    const std::string& args() const { return args_; }
    bool isDone() const { return isDone_; }
    bool isReward() const { return isReward_; }
    const Ptr<TaskData>& data() const { return data_; }
    const Ptr<TaskReward>& reward() const { return reward_; }
    int completeCount() const { return completeCount_; }
    DateTime getTime() const { return getTime_; }

protected:
    /// Reads the goal from `data()->args` and the saved progress (none for a new task), and sets `args_`.
    virtual void OnInit(const std::optional<std::string>& saved) = 0;
    /// Applies the event to the counters and returns the new progress text.
    virtual std::string UpdateData(const Args& args) = 0;
    virtual bool TryComplete() const = 0;
    /// True when the event does not concern this task.
    virtual bool IsSkip(const Args& /*args*/) const { return false; }
    /// Clears the two flags; each kind then zeroes its counters and stores the row.
    void BaseReset();

    std::string args_;

private:
    void Complete();

    Ptr<TaskData> data_;
    Ptr<TaskReward> reward_;
    bool isDone_ = false;
    bool isReward_ = false;
    int completeCount_ = 0;
    DateTime getTime_;
};

}  // namespace Game
