/*
 * Takes a component through its life by comparing its flags with the state of its object and
 * raising a hook for each difference. SetEnabled and Finish change a flag and leave the rest to
 * Refresh. The default hook bodies clear the flag for their hook, so a class without an override
 * drops out after the first call. DestroyComponent only lists the component; the cleanup phase
 * removes it.
 */
#include "engine/scene/component.h"

#include <fmt/core.h>

#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/scene/component_hooks.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constinit std::vector<Ref<Component>> doomedComponents;

void DestroyDoomedComponents() {
    // The size is read on each turn, because a removal may run hooks that doom further components;
    // those go in the same pass.
    for (size_t i = 0; i < doomedComponents.size(); ++i) {
        if (Component* component = doomedComponents[i].Get()) component->Owner().RemoveComponent(*component);
    }
    doomedComponents.clear();
}

const FrameTask kCleanupTask(FramePhase::Cleanup, DestroyDoomedComponents);

}  // namespace

TORVEX_TYPE(Component, Object);

void Component::SetEnabled(bool isEnabled) {
    isEnabled_ = isEnabled;
    // Refresh reads the owner, which is still null in the constructor, so there the flag is only
    // stored.
    if (owner_) Refresh();
}

void Component::DestroyComponent() {
    doomedComponents.emplace_back(this);
}

Ptr<RunningRoutine> Component::StartRoutine(Routine routine) {
    const Ptr<RunningRoutine> run = New<RunningRoutine>(std::move(routine));

    // Listed before its first step, which may already hide the object.
    std::erase_if(routines_, [](const Ref<RunningRoutine>& other) { return !other || other->IsDone(); });
    routines_.emplace_back(run);
    // A routine started on a finished component, as from OnDestroyed, is stopped before it begins.
    if (isFinished_) run->Stop();
    run->Begin();
    return run;
}

void Component::StopAllRoutines() {
    // The list is swapped out first, so a routine that starts another while it stops cannot change
    // the list being walked.
    for (const Ref<RunningRoutine>& run : std::exchange(routines_, {})) {
        if (run) run->Stop();
    }
}

std::string Component::ToString() const {
    return owner_ ? fmt::format("{} on {}", Object::ToString(), owner_->Path()) : Object::ToString();
}

void Component::OnFrame() {
    ComponentHooks::Decline(*this, kFrame);
}

void Component::OnLateFrame() {
    ComponentHooks::Decline(*this, kLateFrame);
}

void Component::OnFixedStep() {
    ComponentHooks::Decline(*this, kFixedStep);
}

void Component::OnMoved() {
    hasMoveHook_ = false;
}

void Component::OnTriggerEnter(Collider&) {
    hasEnterHook_ = false;
}

void Component::OnTriggerStay(Collider&) {
    hasStayHook_ = false;
}

void Component::OnTriggerExit(Collider&) {
    hasExitHook_ = false;
}

/// Raises the hooks that bring the component in line with its object. Any of them may change the object again, so
/// each step looks afresh.
void Component::Refresh() {
    const auto isActive = [this] { return !isFinished_ && owner_->IsActiveInScene(); };

    // The flag is set before the hook runs, so a SetEnabled inside OnCreated does not raise it
    // again. While the object is inactive the flag stays untouched.
    if (isActive() && !std::exchange(isCreated_, true)) RunGuarded(this, [this] { OnCreated(); });

    if (isLive_ != (isActive() && isEnabled_)) {
        isLive_ = !isLive_;
        if (isLive_) {
            // Only ever adds to the object's flag, since other components on it may be listening
            // too.
            owner_->hasMoveListeners_ |= hasMoveHook_;
            ComponentHooks::SignOn(*this);
            RunGuarded(this, [this] { OnEnabled(); });
        } else {
            ComponentHooks::SignOff(*this);
            RunGuarded(this, [this] { OnDisabled(); });
        }
    }
}

void Component::Finish() {
    if (std::exchange(isFinished_, true)) return;

    // With isFinished_ set the component counts as inactive, so a live one gets OnDisabled here,
    // ahead of OnDestroyed.
    Refresh();
    if (isCreated_) RunGuarded(this, [this] { OnDestroyed(); });
    StopAllRoutines();
}

}  // namespace Engine
