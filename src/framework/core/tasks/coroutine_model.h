#pragma once

#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "framework/namespace.h"

namespace Torvex {

/// A routine under the scheduler: it can be paused, broken off and watched. Made by `CoroutineMgr::CreatCoroutine`.
/// A task whose routine throws, or whose routine's object dies, is disposed without a callback.
class CoroutineModel final : public Object {
public:
    using CompleteCallBack = Callback<void(CoroutineModel& task, const Args& inParams)>;

    explicit CoroutineModel(Routine coroutine, Predicate stopPredicate = nullptr, Args inParams = {});

    /// Lets a chain of calls be stored: `task_ = CreatCoroutine(Run())->StopWhen(isDead);`.
    operator Ptr<CoroutineModel>() { return this; }

    // Each replaces the earlier one.
    CoroutineModel& SetOnStartCallBack(Action callBack);
    /// Called only when the routine runs to its end.
    CoroutineModel& SetOnCompleteCallBack(CompleteCallBack callBack);
    /// Called once a frame, also while the task is paused. Set on a running task, it is first called the next frame.
    CoroutineModel& SetOnRunningCallBack(Callback<void(const Args& inParams)> callBack);
    CoroutineModel& SetOnBreakCallBack(Action callBack);
    /// Asked once a frame, also while the task is paused; true breaks the task off. Set on a running task, it is
    /// first asked the next frame.
    CoroutineModel& StopWhen(Predicate predicate);

    /// The scheduler's call. The routine's first step runs inside it, and an earlier pause is dropped.
    CoroutineModel& Start();
    /// A wait under way runs to its end; then the routine holds.
    CoroutineModel& Pause();
    CoroutineModel& UnPause();
    /// Ends the task after its break callback.
    CoroutineModel& Break();
    /// Ends the task without any callback, whether it runs or still waits.
    void Dispose();

    bool isPaused() const { return isPaused_; }
    bool isRunning() const { return state_ == CoroutineState::Running; }
    bool isStop() const { return state_ == CoroutineState::Complete; }

    Args inParams;
    /// For the task's results; the scheduler never touches it.
    Args outParams;

private:
    enum class CoroutineState { Waiting, Running, Complete };

    CoroutineModel& SetPaused(bool isPaused);
    /// Starts the routine that calls `onRunning_` and asks `stopPredicate_` once either is set on a running task.
    void WatchIfAsked();
    Routine Check();
    void OnRoutineDone();

    CoroutineState state_ = CoroutineState::Waiting;
    bool isPaused_ = false;
    Routine coroutine_;
    Ptr<RunningRoutine> realRunCoroutine_;
    Ptr<RunningRoutine> checkCoroutine_;
    CompleteCallBack onComplete_;
    Action onStart_;
    Callback<void(const Args&)> onRunning_;
    Action onBreak_;
    Predicate stopPredicate_;
};

/// Waits until the condition holds, or until the task is paused or over.
template <class Condition>
class MWaitUntil final : public Wait {
public:
    MWaitUntil(Condition condition, Ref<CoroutineModel> task)
        : Wait(FirstLook::AtOnce), condition_(std::move(condition)), task_(task) {}

    bool IsOver() override {
        const CoroutineModel* task = task_.Get();
        return !task || task->isPaused() || task->isStop() || condition_();
    }

private:
    Condition condition_;
    Ref<CoroutineModel> task_;
};

}  // namespace Torvex
