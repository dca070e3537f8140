/*
 * Carries one task from waiting through running to complete, and never back. `Start` hands the
 * routine to a `RunningRoutine` whose end comes back through `OnRoutineDone`, while a second
 * routine, `Check`, serves the running callback and the stop predicate. A normal end, a failure
 * and `Break` all finish in `Dispose`, which also takes the task off the manager's lists.
 */
#include "framework/core/tasks/coroutine_model.h"

#include "framework/core/tasks/coroutine_manager.h"

namespace Torvex {

CoroutineModel::CoroutineModel(Routine coroutine, Predicate stopPredicate, Args inParams)
    : inParams(std::move(inParams)), coroutine_(std::move(coroutine)), stopPredicate_(std::move(stopPredicate)) {}

CoroutineModel& CoroutineModel::SetOnStartCallBack(Action callBack) {
    onStart_ = std::move(callBack);
    return *this;
}

CoroutineModel& CoroutineModel::SetOnCompleteCallBack(CompleteCallBack callBack) {
    onComplete_ = std::move(callBack);
    return *this;
}

CoroutineModel& CoroutineModel::SetOnRunningCallBack(Callback<void(const Args&)> callBack) {
    onRunning_ = std::move(callBack);
    WatchIfAsked();
    return *this;
}

CoroutineModel& CoroutineModel::SetOnBreakCallBack(Action callBack) {
    onBreak_ = std::move(callBack);
    return *this;
}

CoroutineModel& CoroutineModel::StopWhen(Predicate predicate) {
    stopPredicate_ = std::move(predicate);
    WatchIfAsked();
    return *this;
}

CoroutineModel& CoroutineModel::Start() {
    if (state_ != CoroutineState::Waiting) return *this;
    // Set before `Begin`, since the first step runs in there and may already ask for the state,
    // attach callbacks or end the task.
    state_ = CoroutineState::Running;
    isPaused_ = false;

    realRunCoroutine_ = New<RunningRoutine>(std::move(coroutine_));
    // Attached before `Begin`, or an end within the first step would go unnoticed.
    realRunCoroutine_->WhenDone(Bind(this, &CoroutineModel::OnRoutineDone));
    realRunCoroutine_->Begin();

    WatchIfAsked();
    // If the first step has ended the task, `Dispose` has cleared `onStart_` and the start
    // callback is skipped.
    RunGuarded(this, onStart_);
    return *this;
}

CoroutineModel& CoroutineModel::Pause() {
    return SetPaused(true);
}

CoroutineModel& CoroutineModel::UnPause() {
    return SetPaused(false);
}

CoroutineModel& CoroutineModel::SetPaused(bool isPaused) {
    isPaused_ = isPaused;
    if (realRunCoroutine_) realRunCoroutine_->SetPaused(isPaused);
    return *this;
}

CoroutineModel& CoroutineModel::Break() {
    // Taken out before the call, so that a `Break` inside the callback does not call it again.
    RunGuarded(this, std::exchange(onBreak_, nullptr));
    Dispose();
    return *this;
}

void CoroutineModel::Dispose() {
    onComplete_ = nullptr;
    onStart_ = nullptr;
    onRunning_ = nullptr;
    onBreak_ = nullptr;
    stopPredicate_ = nullptr;
    // Set before the routines are stopped, so that `OnRoutineDone`, should a stop lead there,
    // returns at once.
    state_ = CoroutineState::Complete;
    isPaused_ = false;
    coroutine_ = Routine();

    CoroutineManager::Instance().RemoveCoroutine(*this);
    if (realRunCoroutine_) realRunCoroutine_->Stop();
    if (checkCoroutine_) checkCoroutine_->Stop();
}

// On a waiting task the setters only store, and `Start` calls this again. `checkCoroutine_` is
// never cleared, so one watch serves later callbacks too: `Check` reads the members afresh each
// turn.
void CoroutineModel::WatchIfAsked() {
    // Most tasks ask for neither, and a watch that calls nothing would still take a turn every frame.
    if (!isRunning() || checkCoroutine_ || !(onRunning_ || stopPredicate_)) return;
    checkCoroutine_ = StartRoutine(Check());
}

Routine CoroutineModel::Check() {
    while (isRunning()) {
        co_await NextFrame();
        // Either member may be unset here, as one of them is enough to start the watch.
        onRunning_(inParams);
        if (stopPredicate_()) Break();
    }
}

void CoroutineModel::OnRoutineDone() {
    if (isStop()) return;

    state_ = CoroutineState::Complete;
    // The callback must come before `Dispose`, which clears it. It already sees `isStop()` as
    // true, while the task still counts as running in the manager.
    if (realRunCoroutine_->HasEnded()) RunGuarded(this, [this] { onComplete_(*this, inParams); });
    Dispose();
}

}  // namespace Torvex
