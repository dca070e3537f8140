#include "engine/physics/physics.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "engine/physics/world_internal.h"

namespace Engine::Physics {
namespace {

// Longer than any level is wide. A ray loses precision with its length.
constexpr float kLongestRay = 2000;

constinit std::array<std::bitset<Layers::kCount>, Layers::kCount> ignoredLayers;

// How far outside a collider's bounds the library may still place a hit on it: its casts stop within 0.01 of a
// surface, and the bounds already hold the shape's margin and the contact threshold.
constexpr float kHitTolerance = 0.1f;

/// Whether the part of the ray from `from` to `to` that lies before `fraction` of it passes through `bounds`, grown by
/// the tolerance.
bool Reaches(const btVector3& from, const btVector3& to, float fraction, const btBroadphaseProxy& bounds) {
    float enter = 0;
    float leave = fraction;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = bounds.m_aabbMin[axis] - kHitTolerance - from[axis];
        const float high = bounds.m_aabbMax[axis] + kHitTolerance - from[axis];
        const float span = to[axis] - from[axis];
        if (span == 0) {
            if (low > 0 || high < 0) return false;
            continue;
        }
        const float one = low / span;
        const float other = high / span;
        enter = std::max(enter, std::min(one, other));
        leave = std::min(leave, std::max(one, other));
        if (enter > leave) return false;
    }
    return true;
}

struct NearestOnLayers : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;

    /// The broadphase offers whatever its loose bounds meet, in no order; a collider that the ray does not reach before
    /// the nearest hit so far cannot be hit nearer, and is not tested.
    bool needsCollision(btBroadphaseProxy* handle) const override {
        const ColliderProxy* proxy = ColliderProxy::From(handle);
        return proxy && layers.Contains(proxy->Layer()) &&
               Reaches(m_rayFromWorld, m_rayToWorld, m_closestHitFraction, *handle);
    }

    LayerMask layers;
};

}  // namespace

std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layers) {
    const float length = std::min(maxDistance, kLongestRay);
    direction = Normalized(direction);
    if (!(length > 0) || direction == Vector3()) return std::nullopt;

    NearestOnLayers nearest(ToBullet(origin), ToBullet(origin + direction * length));
    nearest.layers = layers;
    PhysicsWorld::Get().Current().rayTest(nearest.m_rayFromWorld, nearest.m_rayToWorld, nearest);
    if (!nearest.hasHit()) return std::nullopt;
    return RaycastHit{.point = FromBullet(nearest.m_hitPointWorld),
                      .normal = FromBullet(nearest.m_hitNormalWorld),
                      .distance = nearest.m_closestHitFraction * length,
                      .collider = ColliderProxy::From(nearest.m_collisionObject)->collider};
}

std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, LayerMask layers) {
    return OverlapCapsule(center, center, radius, layers);
}

namespace {

/// Calls `found` for each collider on those layers that overlaps the capsule, in the order of `OverlapCapsule`, until
/// it returns false.
template <class Found>
void ForEachOverlap(Vector3 from, Vector3 to, float radius, LayerMask layers, Found&& found) {
    const auto shape = MakeShape(Volume::Capsule{radius, glm::distance(from, to)});
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(ToBullet((from + to) / 2.f, from == to ? Quaternion() : FromToRotation(kUp, to - from)));

    PhysicsWorld& world = PhysicsWorld::Get();
    const auto isOnLayers = [layers](const ColliderProxy& proxy) { return layers.Contains(proxy.Layer()); };
    for (ColliderProxy* proxy : world.Near(probe, isOnLayers)) {
        if (world.Penetrate(probe, *proxy) && !found(*proxy)) return;
    }
}

}  // namespace

std::vector<Ref<Collider>> OverlapCapsule(Vector3 from, Vector3 to, float radius, LayerMask layers) {
    std::vector<Ref<Collider>> colliders;
    ForEachOverlap(from, to, radius, layers, [&colliders](const ColliderProxy& proxy) {
        colliders.push_back(proxy.collider);
        return true;
    });
    return colliders;
}

bool CheckCapsule(Vector3 from, Vector3 to, float radius, LayerMask layers) {
    bool isAny = false;
    ForEachOverlap(from, to, radius, layers, [&isAny](const ColliderProxy&) {
        isAny = true;
        return false;
    });
    return isAny;
}

bool LayersCollide(int one, int other) {
    return !ignoredLayers.at(one)[other];
}

LayerMask CollidingLayers(int layer) {
    return {static_cast<uint32_t>(~ignoredLayers.at(layer).to_ulong())};
}

void SetLayersCollide(int one, int other, bool collide) {
    ignoredLayers.at(one).set(other, !collide);
    ignoredLayers.at(other).set(one, !collide);
}

Vector3 Gravity() {
    return PhysicsWorld::Get().Gravity();
}

void SetGravity(Vector3 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

}  // namespace Engine::Physics
