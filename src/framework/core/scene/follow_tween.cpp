/*
 * Runs the tweens that chase a target, all held in one shared list. Constructing a tween lists it,
 * Update steps each listed one, and Step waits out the delay, moves, and finally snaps onto the
 * goal and completes. Kill and Dispose only set flags, and the end of Update removes what they
 * marked, so callbacks may end tweens during a pass.
 */
#include "framework/core/scene/follow_tween.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace Torvex {
namespace {

/// In order of creation. A tween that leaves is only marked until the pass is over, so that none is skipped.
auto& tweenList = *new std::vector<Ptr<FollowTween>>();

}  // namespace

void FollowTween::Update() {
    // By index: a tween that a callback adds takes its step in this pass.
    for (size_t index = 0; index < tweenList.size(); ++index) {
        // Refers to the tween and not to its slot in the list, because a callback that adds a
        // tween can reallocate the list.
        FollowTween& tween = *tweenList[index];
        if (tween.isListed_ && !tween.isComplete) tween.Step();
    }
    std::erase_if(tweenList, [](const Ptr<FollowTween>& tween) { return tween->isComplete || !tween->isListed_; });
}

void FollowTween::Kill(const Ref<Object>& id) {
    for (const Ptr<FollowTween>& tween : tweenList) {
        if (tween->isListed_ && tween->ID == id) tween->Kill(false);
    }
}

void FollowTween::Pause(const Ref<Object>& id) {
    SetPaused(id, true);
}

void FollowTween::Resume(const Ref<Object>& id) {
    SetPaused(id, false);
}

void FollowTween::SetPaused(const Ref<Object>& id, bool isPaused) {
    for (const Ptr<FollowTween>& tween : tweenList) {
        if (tween->isListed_ && tween->ID == id) tween->isPause = isPaused;
    }
}

void FollowTween::KillAll() {
    for (const Ptr<FollowTween>& tween : tweenList) {
        if (tween->isListed_) tween->Kill(false);
    }
}

FollowTween::FollowTween(Ref<SceneObject> self, Ref<SceneObject> target, float speed, Vector3 offset)
    : self_(self), target_(target), speed_(speed), offset_(offset) {
    // The list's pointer keeps the tween alive when the caller drops its own.
    tweenList.push_back(this);
}

FollowTween& FollowTween::OnComplete(const Action& callback) {
    onComplete.Add(callback);
    return *this;
}

FollowTween& FollowTween::OnStart(const Action& callback) {
    onStart.Add(callback);
    return *this;
}

FollowTween& FollowTween::SetUpdate(bool update) {
    ignoreTimeScale_ = update;
    return *this;
}

FollowTween& FollowTween::SetEasa(Curve curve) {
    curve_ = std::move(curve);
    return *this;
}

FollowTween& FollowTween::SetSpeed(float value) {
    speed_ = value;
    return *this;
}

FollowTween& FollowTween::SetDelay(float delayFly) {
    delayTime_ = delayFly;
    return *this;
}

void FollowTween::Complete() {
    // Raised before Kill, which clears the callbacks.
    onComplete.Raise();
    Kill(false);
}

void FollowTween::Kill(bool complete) {
    if (complete && self_ && target_) self_->SetPosition(Goal());
    onStart.Clear();
    onComplete.Clear();
    isComplete = true;
}

void FollowTween::Dispose() {
    isListed_ = false;
}

void FollowTween::Step() {
    if (isPause) return;
    // Losing either object counts as an arrival: the completion callbacks still run, so they must
    // not assume that the target exists.
    if (!self_ || !target_) return Complete();
    if (isReadyComplete_) {
        self_->SetPosition(Goal());
        return Complete();
    }

    const float seconds = ignoreTimeScale_ ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
    // Counts during the delay too, so a speed curve is already under way when the first move
    // comes.
    currTime_ += seconds;
    if (curve_.KeyCount() >= 2) speed_ = curve_.Evaluate(currTime_);

    // A delay of 0.05 with steps of 0.02 leaves 0.03, then 0.01, then 0, and the third step moves
    // for its full 0.02.
    delayTime_ = std::max(delayTime_ - seconds, 0.0f);
    if (delayTime_ > 0) return;

    MoveFor(seconds);
    if (!std::exchange(hasStarted_, true)) onStart.Raise();
    onUpdate.Raise(currTime_);
}

void FollowTween::MoveFor(float seconds) {
    const Vector3 way = Goal() - self_->Position();
    self_->SetPosition(self_->Position() + Normalized(way) * (seconds * speed_));
    // Measured before the move, so at most about one step remains and the next Step snaps. At
    // speed 10 and 0.02 seconds a move covers 0.2: from 0.35 away it is ready, with 0.15 left.
    isReadyComplete_ = glm::length(way) <= 2 * speed_ * seconds;
}

}  // namespace Torvex
