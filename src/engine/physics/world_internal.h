#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/physics/contacts_internal.h"
#include "engine/physics/physics.h"

namespace Engine {

using ProxyFilter = std::function<bool(const ColliderProxy&)>;

namespace Physics {

/// The layers whose colliders stop those on `layer` and set off its triggers, as `LayersCollide` tells them.
LayerMask CollidingLayers(int layer);

inline const Vector3 kDefaultGravity{0, -9.81f, 0};

}  // namespace Physics

/// How deep two shapes reach into each other.
struct Penetration {
    Vector3 normal;  ///< The way out for the first.
    float depth = 0;
};

/// The one Bullet world. Changes are noted as they happen and read when a query or a step needs them, so what has not
/// changed costs nothing.
class PhysicsWorld {
public:
    static PhysicsWorld& Get() { return instance_ ? *instance_ : Create(); }

    /// Also adds a collider that is not in the world.
    void MarkChanged(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);

    void Add(BodyProxy& proxy);
    void Remove(BodyProxy& proxy);
    void MarkChanged(BodyProxy& proxy);

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);

    void Step(float seconds);

    /// The library's world, brought up to date for a query.
    btCollisionWorld& Current();

    /// The accepted colliders whose bounds touch those of `probe`, by serial, in a list of the world's own that the
    /// next call reuses.
    const std::vector<ColliderProxy*>& Near(const btCollisionObject& probe, const ProxyFilter& accept);
    /// The same, into `found`.
    void Near(const btCollisionObject& probe, const ProxyFilter& accept, std::vector<ColliderProxy*>& found);
    /// None when the two do not touch.
    std::optional<Penetration> Penetrate(btCollisionObject& probe, ColliderProxy& proxy);
    /// Whether the two touch, as `Penetrate` tells it, without the cost of finding how deep.
    bool Touches(btCollisionObject& probe, ColliderProxy& proxy);

private:
    /// Which pairs the simulation considers.
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* one, btBroadphaseProxy* other) const override;
    };

    PhysicsWorld();
    static PhysicsWorld& Create();

    void Refresh(ColliderProxy& proxy);
    /// Whether a pair of the simulation may hold the collider: whether its moves need a search for new pairs.
    bool CanMeetBodies(const ColliderProxy& proxy) const;
    void PlaceAmongTriggers(ColliderProxy& proxy);
    void RemoveFromTriggers(ColliderProxy& proxy);
    void PlacePendingTriggers(int layer);
    void WakeBodiesAt(const ColliderProxy& proxy);
    void RebuildChangedBodies();
    void Simulate(float seconds);
    void FindTriggerContacts(std::vector<Contact>& contacts);
    /// Into `neighbours_`: the colliders that have not moved and that `proxy` may set off, or be set off by, where
    /// their bounds touch.
    void CollectPartners(const ColliderProxy& proxy);
    /// For a collider that is no trigger, which can meet only triggers.
    void CollectNearTriggers(const ColliderProxy& proxy);
    void FindCollisions(std::vector<Contact>& contacts);

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    PairFilter pairFilter_;
    /// The triggers in the world by their bounds there, a tree for each layer, so that a moved collider that is none
    /// looks only among the triggers of the layers that its own collides with.
    std::array<btDbvt, Layers::kCount> triggers_;
    LayerMask triggerLayers_;  ///< Those whose tree holds any trigger.
    /// For each layer's tree, the triggers in it that have moved since it was last searched.
    std::array<std::vector<ColliderProxy*>, Layers::kCount> pendingTriggers_;
    btNodeStack triggerSearch_;
    std::vector<ColliderProxy*> neighbours_;  ///< Of the moved collider whose contacts are being found.
    std::vector<ColliderProxy*> near_;        ///< What the last query of `Near` found.

    std::vector<Ref<Collider>> stale_;
    std::vector<Ref<Collider>> moved_;  ///< Since the last step.
    std::vector<BodyProxy*> bodies_;    ///< Parents before their children.
    ContactReporter triggerContacts_;
    ContactReporter collisions_;
    /// Never destroyed: colliders may outlive any static object.
    static inline PhysicsWorld* instance_ = nullptr;

    Vector3 gravity_ = Physics::kDefaultGravity;
    bool isPlacingBodies_ = false;
};

}  // namespace Engine
