#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace Engine {

class BodyProxy;

enum class ForceMode {
    Force,           ///< Acts through the next physics step.
    Acceleration,    ///< As `Force`, whatever the mass.
    Impulse,         ///< Acts at once.
    VelocityChange,  ///< As `Impulse`, whatever the mass.
};

/// Lets physics move its object, with the solid colliders on and below it as its shape. Placing the object by hand
/// teleports the body. Hiding it brings it to rest.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float Mass() const;
    void SetMass(float mass);

    bool UsesGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    /// A kinematic body moves only with its object, and takes no velocity or force. It still sets off triggers.
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool isKinematic);

    /// A 1 locks the movement along, or the turning about, that axis of the world.
    Vector3 FrozenPosition() const { return freezePosition_; }
    Vector3 FrozenRotation() const { return freezeRotation_; }
    void Freeze(Vector3 position, Vector3 rotation);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Pushes away from a point `upwardsShift` below `origin`, the less the farther off, and not at all beyond
    /// `radius`.
    void AddExplosionForce(float strength, Vector3 origin, float radius, float upwardsShift = 0,
                           ForceMode mode = ForceMode::Force);

    /// A body that has lain still for a while sleeps, and costs nothing until something disturbs it.
    bool IsSleeping() const;

    /// For the physics world.
    BodyProxy& Proxy() const { return *proxy_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLayerChanged() override;

private:
    TORVEX_PRIVATE_FIELDS(RigidBody);

    void OnMoved() override;

    /// Enters or leaves the simulation, as its state asks.
    void Reconsider();

    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vector3 freezePosition_;
    Vector3 freezeRotation_;
    std::unique_ptr<BodyProxy> proxy_;
};

}  // namespace Engine
