#pragma once

#include "engine/base/math.h"
#include "engine/core/enumeration.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(PuppetMode, Active = 0, Kinematic = 1, Disabled = 2);
TORVEX_ENUM(PuppetState, Alive = 0, Dead = 1);

/// Lets a dead body go limp, all in one piece: it can be thrown, and it keels over unless a clip is laying it down.
/// Its object lies between the monster's root and the animator.
class Ragdoll final : public Component {
public:
    PuppetState State() const { return state_; }
    /// Alive, the body is back in its place.
    void SetState(PuppetState state);
    /// An acceleration that acts through this frame.
    void Push(Vector3 acceleration) { push_ += acceleration; }
    /// One frame of being dead, in which the weights fade by `fade`.
    void Slump(float fade);

    PuppetMode mode = PuppetMode::Disabled;
    /// How firmly it holds its place; at 0 it lies on the ground.
    float pinWeight = 1;
    float muscleWeight = 1;
    Vector3 fallenAngles{-85, 0, 0};

private:
    void Fly();

    PuppetState state_ = PuppetState::Alive;
    bool isKeelingOver_ = false;
    Vector3 restPosition_;
    Quaternion restRotation_;
    Vector3 velocity_;
    Vector3 push_;
};

}  // namespace Game
