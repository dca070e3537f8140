/*
 * Passes a body's settings, velocity and forces on to its `BodyProxy`. A change of mass, layer or
 * place only marks the proxy, which the world rebuilds at its next step if it is simulated, while
 * gravity, frozen axes and velocity reach it at once. `Reconsider` moves the body in and out of
 * the simulation when it is shown, hidden or made kinematic.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/physics/world_internal.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr float kMinMass = 1e-4f;

}  // namespace

TORVEX_TYPE(RigidBody, Component, mass_, useGravity_, isKinematic_, freezePosition_, freezeRotation_);

RigidBody::RigidBody() : proxy_(std::make_unique<BodyProxy>(*this)) {}

RigidBody::~RigidBody() {
    // The world keeps plain pointers to simulated proxies, so it must drop this one before it is
    // freed.
    if (proxy_->isSimulated) PhysicsWorld::Get().Remove(*proxy_);
}

float RigidBody::Mass() const {
    // Bullet takes a mass of 0 as immovable, and `AddForce` divides by this value.
    return std::max(mass_, kMinMass);
}

void RigidBody::SetMass(float mass) {
    mass_ = mass;
    PhysicsWorld::Get().MarkChanged(*proxy_);
}

void RigidBody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    proxy_->ApplySettings();
}

void RigidBody::SetKinematic(bool isKinematic) {
    if (std::exchange(isKinematic_, isKinematic) != isKinematic) Reconsider();
}

void RigidBody::Freeze(Vector3 position, Vector3 rotation) {
    freezePosition_ = position;
    freezeRotation_ = rotation;
    proxy_->ApplySettings();
}

Vector3 RigidBody::Velocity() const {
    return FromBullet(proxy_->getLinearVelocity());
}

void RigidBody::SetVelocity(Vector3 velocity) {
    if (isKinematic_) return;
    proxy_->setLinearVelocity(ToBullet(velocity * (1.f - freezePosition_)));
    proxy_->activate();
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    if (!proxy_->isSimulated || force == Vector3()) return;
    // With a mass of 4, a velocity change of 3 becomes 12 here and 12 / 4 = 3 below; an
    // acceleration of 3 stays a force of 12.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) force *= Mass();

    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) {
        SetVelocity(Velocity() + force / Mass());
        return;
    }
    proxy_->applyCentralForce(ToBullet(force));

    // A steady force, such as a gravity of the body's own, must not keep it from ever falling asleep.
    if (IsSleeping()) proxy_->activate();
}

void RigidBody::AddExplosionForce(float strength, Vector3 origin, float radius, float upwardsShift, ForceMode mode) {
    const Vector3 position = Owner().Position();
    const float share = 1 - InverseLerp(0, radius, glm::distance(position, origin));
    // The shift tilts only the direction. At a distance of 4 with a radius of 10, the share is 1 -
    // 0.4 = 0.6.
    AddForce(Normalized(position - origin + kUp * upwardsShift) * strength * share, mode);
}

bool RigidBody::IsSleeping() const {
    return !proxy_->isSimulated || !proxy_->isActive();
}

void RigidBody::OnEnabled() {
    Reconsider();
}

void RigidBody::OnDisabled() {
    Reconsider();
}

void RigidBody::OnLayerChanged() {
    PhysicsWorld::Get().MarkChanged(*proxy_);
}

void RigidBody::OnMoved() {
    PhysicsWorld::Get().MarkChanged(*proxy_);
}

void RigidBody::Reconsider() {
    const bool isSimulated = IsActiveAndEnabled() && !isKinematic_;
    if (isSimulated && !proxy_->isSimulated) PhysicsWorld::Get().Add(*proxy_);
    if (!isSimulated && proxy_->isSimulated) PhysicsWorld::Get().Remove(*proxy_);
    // Comes last, since `IsCarried` depends on whether the body is simulated.
    for (const Ref<Collider>& collider : Owner().GetComponentsInChildren<Collider>())
        collider->Reconsider();
}

}  // namespace Engine
