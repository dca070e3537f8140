#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/physics/world_internal.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

const FrameTask kStepWorld(FramePhase::Physics, [] { PhysicsWorld::Get().Step(Clock::DeltaTime()); });

// A volume that the role stands in is met at every step, and one that a role crosses is entered and left again as
// often as its mover is switched; few of the components on either side have a hook for it.
constexpr ContactHooks kTriggerHooks{
    .enter = {[](Component& component, Collider& other) { component.OnTriggerEnter(other); },
              [](const Component& component) { return component.HasTriggerEnter(); }},
    .stay = {[](Component& component, Collider& other) { component.OnTriggerStay(other); },
             [](const Component& component) { return component.HasTriggerStay(); }},
    .exit = {[](Component& component, Collider& other) { component.OnTriggerExit(other); },
             [](const Component& component) { return component.HasTriggerExit(); }},
};

constexpr ContactHooks kCollisionHooks{
    .enter = {[](Component& component, Collider& other) { component.OnCollisionEnter({other}); }},
    .exit = {[](Component& component, Collider& other) { component.OnCollisionExit({other}); }},
};

bool Triggers(const ColliderProxy& one, const ColliderProxy& other) {
    if (!one.collider.IsTrigger() && !other.collider.IsTrigger()) return false;
    if (!one.IsMobile() && !other.IsMobile()) return false;
    if (&one == &other || (one.body && one.body == other.body)) return false;
    return Physics::LayersCollide(one.Layer(), other.Layer());
}

/// A trigger on a layer that meets none sets nothing off, however it moves.
bool MeetsAnyLayer(int layer) {
    return Physics::CollidingLayers(layer) != LayerMask();
}

int Depth(const BodyProxy* proxy) {
    int depth = 0;
    for (Ref<SceneObject> object = proxy->body.Owner().Parent(); object; object = object->Parent())
        ++depth;
    return depth;
}

/// The distance from `point` to the nearest point of the box, squared: 0 within it.
btScalar SquaredDistanceToBox(const btVector3& point, const btCollisionObject& box) {
    const btVector3 half = static_cast<const btBoxShape&>(*box.getCollisionShape()).getHalfExtentsWithMargin();
    const btVector3 local = box.getWorldTransform().invXform(point);
    btScalar squared = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar outside = std::max(std::abs(local[axis]) - half[axis], btScalar(0));
        squared += outside * outside;
    }
    return squared;
}

/// Whether a sphere or a capsule surely touches a box: when an end of its core lies within its radius of the box, as
/// where a walker's feet stand in a floor's volume. False tells nothing.
bool SurelyTouchesBox(const btCollisionObject& round, const btCollisionObject& box) {
    if (box.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btCollisionShape& shape = *round.getCollisionShape();
    btScalar radius = 0;
    btVector3 toEnd(0, 0, 0);
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape&>(shape).getRadius();
    } else if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        radius = capsule.getRadius();
        toEnd = round.getWorldTransform().getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    } else {
        return false;
    }
    const btVector3& centre = round.getWorldTransform().getOrigin();
    return SquaredDistanceToBox(centre - toEnd, box) <= radius * radius ||
           SquaredDistanceToBox(centre + toEnd, box) <= radius * radius;
}

Ref<Collider> ColliderAt(const btCollisionObject* object, int part) {
    if (const BodyProxy* body = BodyProxy::From(object)) return body->ColliderOfPart(part);
    return ColliderProxy::From(object)->collider;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Create() {
    instance_ = new PhysicsWorld;
    return *instance_;
}

PhysicsWorld::PhysicsWorld() : triggerContacts_(kTriggerHooks), collisions_(kCollisionHooks) {
    world_.setForceUpdateAllAabbs(false);
    world_.getPairCache()->setOverlapFilterCallback(&pairFilter_);
}

bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* one, btBroadphaseProxy* other) const {
    if (ColliderProxy::From(one)) std::swap(one, other);
    const BodyProxy* body = BodyProxy::From(static_cast<btCollisionObject*>(one->m_clientObject));
    if (!body) return false;

    const int layer = body->body.Owner().Layer();
    if (const ColliderProxy* obstacle = ColliderProxy::From(other)) {
        return !obstacle->collider.IsTrigger() && !obstacle->IsCarried() &&
               Physics::LayersCollide(layer, obstacle->Layer());
    }
    const BodyProxy* second = BodyProxy::From(static_cast<btCollisionObject*>(other->m_clientObject));
    return Physics::LayersCollide(layer, second->body.Owner().Layer());
}

void PhysicsWorld::Remove(ColliderProxy& proxy) {
    if (proxy.body) MarkChanged(proxy.body->Proxy());
    RemoveFromTriggers(proxy);
    if (!proxy.getBroadphaseHandle()) return;
    WakeBodiesAt(proxy);
    world_.removeCollisionObject(&proxy);
}

void PhysicsWorld::MarkChanged(ColliderProxy& proxy) {
    if (!std::exchange(proxy.isStale, true)) stale_.push_back(proxy.collider);
}

void PhysicsWorld::Add(BodyProxy& proxy) {
    proxy.isSimulated = true;
    proxy.isStale = true;
    bodies_.insert(std::ranges::upper_bound(bodies_, Depth(&proxy), {}, Depth), &proxy);
}

void PhysicsWorld::Remove(BodyProxy& proxy) {
    proxy.isSimulated = false;
    std::erase(bodies_, &proxy);
    if (proxy.isInWorld()) world_.removeRigidBody(&proxy);
    proxy.setLinearVelocity({0, 0, 0});
    proxy.setAngularVelocity({0, 0, 0});
    proxy.clearForces();
}

void PhysicsWorld::MarkChanged(BodyProxy& proxy) {
    if (!isPlacingBodies_) proxy.isStale = true;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    for (BodyProxy* body : bodies_)
        body->ApplySettings();
}

btCollisionWorld& PhysicsWorld::Current() {
    for (const Ref<Collider>& collider : stale_) {
        const Collider* const live = collider.Get();
        if (ColliderProxy* proxy = live ? live->Proxy() : nullptr; proxy && proxy->isStale) Refresh(*proxy);
    }
    stale_.clear();
    return world_;
}

void PhysicsWorld::Refresh(ColliderProxy& proxy) {
    btBroadphaseProxy* const handle = proxy.getBroadphaseHandle();
    const bool isReshaped = proxy.Refresh();
    // Most colliders are no triggers and most battles have no bodies: what concerns only those is left out here.
    const bool mayWakeBodies = !bodies_.empty();
    if (handle) {
        if (mayWakeBodies) WakeBodiesAt(proxy);
        // The broadphase looks for the pairs that a move begins at once, unless told to leave that to the step. A
        // collider that no body can meet begins none, so the search is left out for it.
        broadphase_.m_deferedcollide = !CanMeetBodies(proxy);
        world_.updateSingleAabb(&proxy);
        broadphase_.m_deferedcollide = false;

        // What the library keeps for a pair suits only the shapes that it was made for, and at their size.
        if (isReshaped) world_.getPairCache()->cleanProxyFromPairs(handle, &dispatcher_);
    } else {
        world_.addCollisionObject(&proxy);
    }
    if (proxy.collider.IsTrigger() || proxy.triggerLeaf) PlaceAmongTriggers(proxy);
    if (mayWakeBodies) WakeBodiesAt(proxy);

    proxy.isStale = false;
    if (proxy.body) MarkChanged(proxy.body->Proxy());
    if (!std::exchange(proxy.hasMoved, true)) moved_.push_back(proxy.collider);
}

bool PhysicsWorld::CanMeetBodies(const ColliderProxy& proxy) const {
    // As the pair filter: a body meets only colliders that are no triggers and that no simulated body carries.
    return !bodies_.empty() && !proxy.collider.IsTrigger() && !proxy.IsCarried();
}

void PhysicsWorld::PlaceAmongTriggers(ColliderProxy& proxy) {
    if (!proxy.collider.IsTrigger() || proxy.triggerLayer != proxy.Layer()) RemoveFromTriggers(proxy);
    if (!proxy.collider.IsTrigger()) return;

    // The bounds that the broadphase keeps, margin included, so that no pair that it would find is missed.
    const btBroadphaseProxy& place = *proxy.getBroadphaseHandle();
    const btDbvtVolume bounds = btDbvtVolume::FromMM(place.m_aabbMin, place.m_aabbMax);
    if (!proxy.triggerLeaf) {
        proxy.triggerLayer = proxy.Layer();
        proxy.triggerLeaf = triggers_.at(proxy.triggerLayer).insert(bounds, &proxy);
        triggerLayers_ = triggerLayers_ | LayerMask::Only(proxy.triggerLayer);
        return;
    }
    // A moved trigger takes its new place when its tree is next searched, so that the many on a layer that meets none
    // of the layers of moving colliders, such as those that only rays look for, cost nothing as they move.
    proxy.pendingTriggerBounds = bounds;
    if (!std::exchange(proxy.isTriggerPending, true)) pendingTriggers_[proxy.triggerLayer].push_back(&proxy);
}

void PhysicsWorld::RemoveFromTriggers(ColliderProxy& proxy) {
    if (!proxy.triggerLeaf) return;
    if (std::exchange(proxy.isTriggerPending, false)) std::erase(pendingTriggers_[proxy.triggerLayer], &proxy);
    btDbvt& tree = triggers_[proxy.triggerLayer];
    tree.remove(std::exchange(proxy.triggerLeaf, nullptr));
    if (tree.empty()) triggerLayers_ = triggerLayers_ & ~LayerMask::Only(proxy.triggerLayer);
}

void PhysicsWorld::PlacePendingTriggers(int layer) {
    btDbvt& tree = triggers_[layer];
    for (ColliderProxy* proxy : pendingTriggers_[layer]) {
        proxy->isTriggerPending = false;
        // A search tells which triggers it meets and not in what order, so a trigger that came back to where it was
        // keeps its place in the tree.
        if (NotEqual(proxy->triggerLeaf->volume, proxy->pendingTriggerBounds))
            tree.update(proxy->triggerLeaf, proxy->pendingTriggerBounds);
    }
    pendingTriggers_[layer].clear();
}

void PhysicsWorld::WakeBodiesAt(const ColliderProxy& proxy) {
    if (bodies_.empty() || proxy.collider.IsTrigger() || proxy.IsCarried()) return;
    const btBroadphaseProxy& place = *proxy.getBroadphaseHandle();
    for (BodyProxy* body : bodies_) {
        const btBroadphaseProxy* bounds = body->getBroadphaseHandle();
        if (!bounds || body->isActive()) continue;
        if (TestAabbAgainstAabb2(place.m_aabbMin, place.m_aabbMax, bounds->m_aabbMin, bounds->m_aabbMax))
            body->activate();
    }
}

const std::vector<ColliderProxy*>& PhysicsWorld::Near(const btCollisionObject& probe, const ProxyFilter& accept) {
    Near(probe, accept, near_);
    return near_;
}

void PhysicsWorld::Near(const btCollisionObject& probe, const ProxyFilter& accept, std::vector<ColliderProxy*>& found) {
    struct Collector : btBroadphaseAabbCallback {
        Collector(const ProxyFilter& accept, std::vector<ColliderProxy*>& found) : accept(accept), found(found) {}

        bool process(const btBroadphaseProxy* handle) override {
            ColliderProxy* proxy = ColliderProxy::From(handle);
            if (proxy && accept(*proxy)) found.push_back(proxy);
            return true;
        }

        const ProxyFilter& accept;
        std::vector<ColliderProxy*>& found;
    } collector(accept, found);

    found.clear();
    btVector3 low;
    btVector3 high;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), low, high);
    Current().getBroadphase()->aabbTest(low, high, collector);
    std::ranges::sort(found, {}, &ColliderProxy::serial);
}

std::optional<Penetration> PhysicsWorld::Penetrate(btCollisionObject& probe, ColliderProxy& proxy) {
    struct Deepest : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            const float depth = -point.getDistance();
            if (depth < 0 || (found && depth <= found->depth)) return 0;
            const float side = first->getCollisionObject() == probe ? 1 : -1;
            found = {FromBullet(point.m_normalWorldOnB) * side, depth};
            return 0;
        }

        const btCollisionObject* probe = nullptr;
        std::optional<Penetration> found;
    } deepest;

    deepest.probe = &probe;
    world_.contactPairTest(&probe, &proxy, deepest);
    return deepest.found;
}

bool PhysicsWorld::Touches(btCollisionObject& probe, ColliderProxy& proxy) {
    const btCollisionShape& one = *probe.getCollisionShape();
    const btCollisionShape& other = *proxy.getCollisionShape();
    if (SurelyTouchesBox(probe, proxy) || SurelyTouchesBox(proxy, probe)) return true;
    if (!one.isConvex() || !other.isConvex()) return Penetrate(probe, proxy).has_value();

    // Two convex shapes touch where their cores, the shapes less their rounding, lie no farther apart than the two
    // roundings. That asks nothing of how deep they overlap, which costs far more to find than the rest.
    const auto& first = static_cast<const btConvexShape&>(one);
    const auto& second = static_cast<const btConvexShape&>(other);
    const btTransform& firstPlace = probe.getWorldTransform();
    const btTransform& secondPlace = proxy.getWorldTransform();
    btGjkEpaSolver2::sResults cores;
    if (btGjkEpaSolver2::Distance(&first, firstPlace, &second, secondPlace,
                                  secondPlace.getOrigin() - firstPlace.getOrigin(), cores)) {
        return cores.distance <= first.getMargin() + second.getMargin();
    }
    if (cores.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return Penetrate(probe, proxy).has_value();
}

void PhysicsWorld::Step(float seconds) {
    Current();
    RebuildChangedBodies();
    if (std::ranges::any_of(bodies_, &BodyProxy::isActive)) Simulate(seconds);

    // Both are found before either is told, since a hook may change the world.
    FindCollisions(collisions_.Next());
    FindTriggerContacts(triggerContacts_.Next());
    triggerContacts_.Report();
    collisions_.Report();
}

void PhysicsWorld::RebuildChangedBodies() {
    for (BodyProxy* body : bodies_) {
        if (!std::exchange(body->isStale, false)) continue;
        if (body->isInWorld()) world_.removeRigidBody(body);
        body->Rebuild();
        world_.addRigidBody(body);
    }
}

void PhysicsWorld::Simulate(float seconds) {
    world_.stepSimulation(seconds, 0);

    isPlacingBodies_ = true;
    for (BodyProxy* body : bodies_) {
        if (body->isActive()) body->PlaceObject();
    }
    Current();
    isPlacingBodies_ = false;
}

void PhysicsWorld::FindTriggerContacts(std::vector<Contact>& contacts) {
    for (const Contact& contact : triggerContacts_.Current()) {
        if (!contact.IsIntact() || contact.first->Proxy()->hasMoved || contact.second->Proxy()->hasMoved) continue;
        contacts.push_back(contact);
    }

    for (const Ref<Collider>& collider : moved_) {
        ColliderProxy* proxy = collider ? collider->Proxy() : nullptr;
        if (!proxy || !std::exchange(proxy->hasMoved, false)) continue;

        // A neighbour that has moved too finds this pair in its own turn.
        CollectPartners(*proxy);
        for (ColliderProxy* other : neighbours_) {
            if (Touches(*proxy, *other)) contacts.emplace_back(*proxy, *other);
        }
    }
    moved_.clear();
}

void PhysicsWorld::CollectPartners(const ColliderProxy& proxy) {
    neighbours_.clear();
    if (!proxy.collider.IsTrigger()) {
        CollectNearTriggers(proxy);
    } else if (MeetsAnyLayer(proxy.Layer())) {
        Near(
            proxy, [&proxy](const ColliderProxy& other) { return !other.hasMoved && Triggers(proxy, other); },
            neighbours_);
    }
}

void PhysicsWorld::CollectNearTriggers(const ColliderProxy& proxy) {
    struct Collector : btDbvt::ICollide {
        Collector(const ColliderProxy& proxy, std::vector<ColliderProxy*>& found) : proxy(proxy), found(found) {}

        void Process(const btDbvtNode* leaf) override {
            auto* other = static_cast<ColliderProxy*>(leaf->data);
            if (!other->hasMoved && Triggers(proxy, *other)) found.push_back(other);
        }

        const ColliderProxy& proxy;
        std::vector<ColliderProxy*>& found;
    } collector(proxy, neighbours_);

    // Only a trigger on a layer that the collider's own collides with can be set off by it.
    uint32_t layers = (Physics::CollidingLayers(proxy.Layer()) & triggerLayers_).bits;
    if (layers == 0) return;

    btVector3 low;
    btVector3 high;
    proxy.getCollisionShape()->getAabb(proxy.getWorldTransform(), low, high);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
    for (; layers != 0; layers &= layers - 1) {
        const int layer = std::countr_zero(layers);
        PlacePendingTriggers(layer);
        triggers_[layer].collideTVNoStackAlloc(triggers_[layer].m_root, bounds, triggerSearch_, collector);
    }
}

void PhysicsWorld::FindCollisions(std::vector<Contact>& contacts) {
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        const btManifoldPoint& point = manifold.getContactPoint(0);
        const Ref<Collider> one = ColliderAt(manifold.getBody0(), point.m_index0);
        const Ref<Collider> other = ColliderAt(manifold.getBody1(), point.m_index1);
        if (one && other && one->Proxy() && other->Proxy()) contacts.emplace_back(*one->Proxy(), *other->Proxy());
    }
}

}  // namespace Engine
