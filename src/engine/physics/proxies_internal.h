#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/bullet_internal.h"
#include "engine/physics/rigid_body.h"

namespace Engine {

/// A shown collider as Bullet knows it. Queries and triggers always use these, and so do bodies for what they run into,
/// unless it is another simulated body.
class ColliderProxy : public btCollisionObject {
public:
    explicit ColliderProxy(Collider& collider);

    /// Null when `object` is a body.
    static ColliderProxy* From(const btCollisionObject* object);
    static ColliderProxy* From(const btBroadphaseProxy* handle);

    /// Reads the collider's shape and place. True when the shape changed, if only in size.
    bool Refresh();

    /// Its object's, as it was when it was last read: a change of layer takes the collider out of the world until then.
    int Layer() const { return layer_; }
    bool IsMobile() const { return body || isMover; }
    /// Whether a simulated body stands in for this collider.
    bool IsCarried() const;

    Collider& collider;
    /// Rises with each showing of any collider.
    const uint64_t serial;
    Ref<RigidBody> body;
    const bool isMover;
    /// Rises with each reading of any collider's shape and place.
    uint64_t placement = 0;
    bool isStale = false;
    bool hasMoved = false;
    /// Its place among the triggers, while it is one in the world, and the layer of the tree that holds it.
    btDbvtNode* triggerLeaf = nullptr;
    int triggerLayer = 0;
    /// Where it is to be placed when its tree is next searched.
    btDbvtVolume pendingTriggerBounds;
    bool isTriggerPending = false;

private:
    int layer_ = 0;
    Volume::Any volume_;
    std::unique_ptr<btCollisionShape> shape_;
};

/// A rigid body as Bullet knows it; it is in the world while it is simulated.
class BodyProxy : public btRigidBody {
public:
    explicit BodyProxy(RigidBody& body);

    /// Null when `object` is a collider.
    static const BodyProxy* From(const btCollisionObject* object);

    /// Reads the body's colliders, mass and place. Only while it is out of the world.
    void Rebuild();
    /// Reads the body's gravity and frozen axes.
    void ApplySettings();
    /// Moves the object to where the simulation has taken the body.
    void PlaceObject();

    /// The collider behind a part of the shape.
    Ref<Collider> ColliderOfPart(int index) const;

    RigidBody& body;
    bool isSimulated = false;
    bool isStale = false;

private:
    struct Part {
        Ref<Collider> collider;
        std::unique_ptr<btCollisionShape> shape;
    };

    void GatherParts();

    std::vector<Part> parts_;
    std::unique_ptr<btCompoundShape> shape_;
    Vector3 centerOfMass_;  ///< From the object's origin, along its axes.
};

}  // namespace Engine
