#include "engine/physics/physics.h"

#include <array>
#include <bitset>

#include "engine/physics/world_internal.h"

namespace Engine::Physics {
namespace {

// Longer than any level is wide. A ray loses precision with its length.
constexpr float kLongestRay = 2000;

constinit std::array<std::bitset<Layers::kCount>, Layers::kCount> ignoredLayers;

struct NearestOnLayers : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;

    bool needsCollision(btBroadphaseProxy* handle) const override {
        const ColliderProxy* proxy = ColliderProxy::From(handle);
        return proxy && layers.Contains(proxy->Layer());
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
