/*
 * Mirrors colliders and rigid bodies into Bullet objects. `Refresh` reads a collider's volume and
 * placement when the world finds it stale. `Rebuild` joins a body's solid colliders into one
 * compound centred on their mean, and keeps the offset from the object's origin; after a simulated
 * step `PlaceObject` uses that offset to carry the body's movement back to the object.
 */
#include "engine/physics/character_mover.h"
#include "engine/physics/physics.h"
#include "engine/physics/proxies_internal.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr float kFriction = 0.75f;
constexpr float kAngularDamping = 0.3f;
constexpr float kSleepSpeed = 0.1f;
constexpr float kSleepSpin = 0.3f;

uint64_t lastSerial = 0;
uint64_t lastPlacement = 0;

}  // namespace

ColliderProxy::ColliderProxy(Collider& collider)
    : collider(collider), serial(++lastSerial), isMover(dynamic_cast<CharacterMover*>(&collider)) {
    // Bullet skips sleeping objects when it updates bounds at each step; the world updates these
    // itself after `Refresh`.
    setActivationState(ISLAND_SLEEPING);
    setFriction(kFriction);
}

ColliderProxy* ColliderProxy::From(const btCollisionObject* object) {
    if (object->getInternalType() != CO_COLLISION_OBJECT) return nullptr;
    return static_cast<ColliderProxy*>(const_cast<btCollisionObject*>(object));
}

ColliderProxy* ColliderProxy::From(const btBroadphaseProxy* handle) {
    return From(static_cast<const btCollisionObject*>(handle->m_clientObject));
}

bool ColliderProxy::Refresh() {
    placement = ++lastPlacement;
    layer_ = collider.Owner().Layer();
    const bool isReshaped = collider.RefreshWorldVolume(volume_) || !shape_;
    if (isReshaped) {
        // A collider that grows or shrinks as it goes, such as one that follows a distance, keeps its shape.
        if (!shape_ || !FitShape(*shape_, volume_)) shape_ = MakeShape(volume_);
        // Replacing `shape_` frees the old shape, to which this object still points until this
        // call.
        setCollisionShape(shape_.get());
    }
    setWorldTransform(ToBullet(collider.WorldCenter(), collider.Owner().Rotation()));
    return isReshaped;
}

bool ColliderProxy::IsCarried() const {
    return body && body->Proxy().isSimulated;
}

BodyProxy::BodyProxy(RigidBody& body) : btRigidBody(1, nullptr, nullptr), body(body) {
    // Otherwise adding the body to the world would overwrite the gravity that `ApplySettings` gave
    // it.
    setFlags(BT_DISABLE_WORLD_GRAVITY);
    setFriction(kFriction);
    setDamping(0, kAngularDamping);
    setSleepingThresholds(kSleepSpeed, kSleepSpin);
}

const BodyProxy* BodyProxy::From(const btCollisionObject* object) {
    return static_cast<const BodyProxy*>(upcast(object));
}

void BodyProxy::GatherParts() {
    parts_.clear();
    for (const Ref<Collider>& collider : body.Owner().GetComponentsInChildren<Collider>()) {
        // Colliders that answer to another body are left to it. The order here becomes the order
        // of the compound's children, which `ColliderOfPart` relies on.
        if (!collider->Proxy() || collider->IsTrigger() || collider->Body() != &body) continue;
        parts_.push_back({collider, MakeConvexShape(collider->WorldVolume())});
    }
}

void BodyProxy::Rebuild() {
    GatherParts();
    const SceneObject& object = body.Owner();
    // With the object at x = 10 and colliders centred at 10 and 14, this gives 10 + 0 / 2 + 4 / 2
    // = 12, so an unturned body keeps an offset of 2. Without parts it stays at the object's
    // position.
    Vector3 center = object.Position();
    for (const Part& part : parts_) {
        center += (part.collider->WorldCenter() - object.Position()) / static_cast<float>(parts_.size());
    }
    centerOfMass_ = glm::inverse(object.Rotation()) * (center - object.Position());
    const btTransform placement = ToBullet(center, object.Rotation());

    shape_ = std::make_unique<btCompoundShape>(false);
    for (const Part& part : parts_) {
        const btTransform partPlacement = ToBullet(part.collider->WorldCenter(), part.collider->Owner().Rotation());
        shape_->addChildShape(placement.inverseTimes(partPlacement), part.shape.get());
    }
    setCollisionShape(shape_.get());

    btVector3 inertia(0, 0, 0);
    if (!parts_.empty()) shape_->calculateLocalInertia(body.Mass(), inertia);
    setMassProps(body.Mass(), inertia);
    // Comes after the mass, as it also turns the new inertia into world axes.
    setCenterOfMassTransform(placement);
    ApplySettings();
}

void BodyProxy::ApplySettings() {
    setGravity(ToBullet(body.UsesGravity() ? Physics::Gravity() : Vector3()));
    setLinearFactor(ToBullet(1.f - body.FrozenPosition()));
    setAngularFactor(ToBullet(1.f - body.FrozenRotation()));
    // The factors limit only later changes, so speed already held along a newly frozen axis is
    // removed here.
    setLinearVelocity(getLinearVelocity() * getLinearFactor());
    setAngularVelocity(getAngularVelocity() * getAngularFactor());
    activate();
}

// The world ignores `MarkChanged` meanwhile; otherwise a simulated move would count as a teleport
// and rebuild the body.
void BodyProxy::PlaceObject() {
    const Quaternion rotation = FromBullet(getOrientation());
    body.Owner().SetPosition(FromBullet(getCenterOfMassPosition()) - rotation * centerOfMass_);
    body.Owner().SetRotation(rotation);

    // An object reports a move only once its placement has been read, and the next move will be a teleport.
    body.Owner().WorldMatrix();
}

Ref<Collider> BodyProxy::ColliderOfPart(int index) const {
    return index >= 0 && index < std::ssize(parts_) ? parts_[index].collider : nullptr;
}

}  // namespace Engine
