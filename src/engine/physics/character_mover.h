#pragma once

#include "engine/physics/collider.h"

namespace Engine {

/// An upright capsule that walks: it slides along walls, climbs steps and gentle slopes, and stops at steep ones. It
/// moves only when told to and has no gravity of its own. Its object may be placed by hand or carried by a parent.
class CharacterMover : public CapsuleCollider {
public:
    float stepHeight = 0.35f;
    float slopeLimit = 45;

    /// Moves the object by as much of `motion` as the colliders in the way allow. Does nothing while disabled.
    void Move(Vector3 motion);

    /// Whether the last move was a downward one that ended on ground.
    bool IsGrounded() const { return isGrounded_; }
    /// What the last move covered, per second of the frame or physics step it was made in.
    Vector3 Velocity() const { return velocity_; }

protected:
    void OnDisabled() override;

private:
    bool isGrounded_ = false;
    Vector3 velocity_;
};

}  // namespace Engine
