/*
 * Takes an action through its life: it begins once, executes each frame until it sets its finished
 * flag, then raises its finish callbacks. `Reset` clears the flags so the same object can go
 * through this again.
 */
#include "framework/core/actions/node_action.h"

namespace Torvex {

bool NodeAction::Execute(float delta) {
    if (isFinished_) return true;

    if (!std::exchange(hasBegun_, true)) OnBegin();
    // An action that finishes in `OnBegin` skips this but still raises its callbacks.
    if (!isFinished_) OnExecute(delta);
    if (isFinished_) Finish();
    // The flag is read again because a finish callback may have reset the action, which then goes
    // on next frame.
    return isFinished_ || isDisposed_;
}

void NodeAction::Reset() {
    hasBegun_ = false;
    isFinished_ = false;
    isDisposed_ = false;
    OnReset();
}

void NodeAction::Finish() {
    OnFinishCallBack.Raise();
    OnFinish();
}

void NodeAction::Dispose() {
    if (!std::exchange(isDisposed_, true)) OnDispose();
}

void CustomAction::OnExecute(float dt) {
    action_();
    SetFinished();
}

Ptr<DelayAction> DelayAction::Allocate(float delayTime, Callback<void(float)> onRunning,
                                       const Action& onFinishCallBack) {
    const Ptr<DelayAction> action = New<DelayAction>();
    action->DelaySecends = delayTime;
    action->onRunning_ = std::move(onRunning);
    action->OnFinishCallBack.Add(onFinishCallBack);
    return action;
}

void DelayAction::OnExecute(float dt) {
    CurrentSecends += dt;
    // A delay of 2 after 0.5 seconds gives 0.25. Without a delay nothing is divided, and the
    // action ends on the first frame in which time passes.
    const float progress = DelaySecends > 0 ? CurrentSecends / DelaySecends : CurrentSecends > 0 ? 1.0f : 0.0f;
    // Set before the call, so `onRunning_` already sees `Finished` on the last frame.
    SetFinished(progress >= 1);
    onRunning_(progress);
}

Ptr<UntilAction> UntilAction::Allocate(Predicate condition, const Action& callBack) {
    const Ptr<UntilAction> action = New<UntilAction>();
    action->condition_ = std::move(condition);
    action->OnFinishCallBack.Add(callBack);
    return action;
}

void UntilAction::OnExecute(float dt) {
    // A condition whose owner has died can never hold; giving up frees the scheduler's slot.
    if (!condition_) return Dispose();
    SetFinished(condition_());
}

}  // namespace Torvex
