/*
 * Follows a target by handing its position to the agent again and again. `StartSeek` releases the
 * agent and hooks `Step` to its path searches, and the frame method calls the same `Step`. Arrival
 * and `StopSeek` both unhook it, stop the agent and clear the target, but only arrival calls the
 * completion callback.
 */
#include "devtools/destination_setter.h"

#include "engine/base/log.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/scene_object.h"

namespace Game::Devtools {

TORVEX_TYPE(DestinationSetter, Component, ai, target, isMoving, stopDistance);

bool DestinationSetter::HasAgent() const {
    if (ai) return true;
    Log::Warning("DestinationSetter on " + Owner().Name() + " has no path-finding agent: it stays idle");
    return false;
}

void DestinationSetter::OnEnabled() {
    // An agent that was already assigned is kept; only an empty reference is looked up.
    if (!ai) ai = Owner().GetComponent<NavAgent>();
    if (HasAgent()) ai->SetStopped(true);
}

void DestinationSetter::StartSeek(Ref<SceneObject> seekTarget, Action seeking, Action complete) {
    if (!HasAgent()) return;
    ai->SetStopped(false);
    target = seekTarget;
    seekingCallBack = seeking;
    seekComplete = complete;
    ai->onPathSearch.Add(Bind(this, &DestinationSetter::Step));
}

void DestinationSetter::StartSeek(Ref<SceneObject> seekTarget, float speed, Action seeking, Action complete) {
    if (!HasAgent()) return;
    SetSpeed(speed);
    StartSeek(seekTarget, seeking, complete);
}

void DestinationSetter::SetSpeed(float speed) {
    if (HasAgent()) ai->speed = speed;
}

void DestinationSetter::PauseSeek() {
    if (ai) ai->SetStopped(true);
}

void DestinationSetter::UnPauseSeek() {
    if (ai) ai->SetStopped(false);
}

void DestinationSetter::StopSeek() {
    if (ai) {
        ai->onPathSearch.Remove(Bind(this, &DestinationSetter::Step));
        ai->SetStopped(true);
    }
    target = nullptr;
    isMoving = false;
}

bool DestinationSetter::ReachedDestination() const {
    // Without `isMoving`, a distance left from before the first step could pass for an arrival.
    // With a stop distance of 2, a remaining 1.5 counts as reached.
    return isMoving && ai && ai->RemainingDistance() <= stopDistance;
}

void DestinationSetter::OnFrame() {
    Step();
}

void DestinationSetter::Step() {
    // A paused seek ends here with its target kept, so `UnPauseSeek` simply lets it go on.
    if (!ai || ai->IsStopped() || !target) return;
    ai->SetDestination(target->Position());
    isMoving = true;
    seekingCallBack();
    // Tested after the callback: if that calls `StopSeek`, `isMoving` is false and no completion
    // follows.
    if (ReachedDestination()) SeekComplete();
}

void DestinationSetter::SeekComplete() {
    ai->onPathSearch.Remove(Bind(this, &DestinationSetter::Step));
    ai->SetStopped(true);
    target = nullptr;
    isMoving = false;
    // Called last, so a new seek started from the callback is not wiped by the clearing above.
    seekComplete();
}

}  // namespace Game::Devtools
