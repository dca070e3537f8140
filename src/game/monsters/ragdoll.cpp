/*
 * Moves a dead body as a single piece. SetState records the resting pose at death and puts it back
 * on revival. In between, Slump fades the weights, lets Fly move the body, and tilts it as the pin
 * weight falls.
 */
#include "game/monsters/ragdoll.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics.h"

namespace Game {
namespace {

/// Muscles never go wholly slack, so the body keeps its shape.
constexpr float kSlackMuscle = 0.1f;
constexpr std::string_view kDieClip = "@Die@";

}  // namespace

TORVEX_TYPE(Ragdoll, Component, mode, pinWeight, muscleWeight, fallenAngles);

void Ragdoll::SetState(PuppetState state) {
    // A second Dead would record an already fallen pose as the resting one, and an Alive without a
    // death before it would apply a pose that was never recorded.
    if (state == state_) return;

    state_ = state;
    if (state == PuppetState::Dead) {
        restPosition_ = Owner().LocalPosition();
        restRotation_ = Owner().LocalRotation();
        // Pushes add up even while the body is alive and Fly does not run, so they are dropped
        // here before they can fling it.
        velocity_ = push_ = Vector3(0);
        const Ref<Animator> animator = Owner().GetComponentInChildren<Animator>(Search::IncludeInactive);
        isKeelingOver_ = !animator || animator->CurrentState().find(kDieClip) == std::string_view::npos;
        return;
    }
    Owner().SetLocalPosition(restPosition_);
    Owner().SetLocalRotation(restRotation_);
    velocity_ = push_ = Vector3(0);
}

void Ragdoll::Slump(float fade) {
    if (state_ != PuppetState::Dead) return;

    if (pinWeight > 0) pinWeight = std::max(0.0f, pinWeight - fade);
    if (muscleWeight > kSlackMuscle) muscleWeight = std::max(kSlackMuscle, muscleWeight - fade);
    if (mode == PuppetMode::Active) Fly();
    if (isKeelingOver_) {
        // The tilt follows the lost pin weight: at 0.25 the body has made three quarters of its
        // turn, about -64 of the default -85 degrees.
        Owner().SetLocalRotation(Slerp(restRotation_, restRotation_ * FromEuler(fallenAngles), 1 - pinWeight));
    }
}

/// Thrown bodies fly and fall back, but never below the place where they died.
void Ragdoll::Fly() {
    const float seconds = Clock::DeltaTime();
    const Ref<SceneObject> parent = Owner().Parent();
    const Vector3 world = push_ + Physics::Gravity();
    // The local position is what moves, so gravity and pushes are first turned into the parent's
    // space.
    velocity_ += (parent ? parent->DirectionToLocal(world) : world) * seconds;
    push_ = Vector3(0);
    Vector3 position = Owner().LocalPosition() + velocity_ * seconds;
    if (position.y < restPosition_.y) {
        position.y = restPosition_.y;
        // Landing stops sideways motion too, so the body does not slide. At rest this also cancels
        // the speed that gravity adds each frame.
        velocity_ = Vector3(0);
    }
    Owner().SetLocalPosition(position);
}

}  // namespace Game
