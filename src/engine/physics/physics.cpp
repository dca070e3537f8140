#include "engine/physics/physics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdint>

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

/// A capsule that searches the world.
class CapsuleProbe {
public:
    CapsuleProbe(Vector3 from, Vector3 to, float radius)
        : shape_(MakeShape(Volume::Capsule{radius, glm::distance(from, to)})) {
        object_.setCollisionShape(shape_.get());
        object_.setWorldTransform(
            ToBullet((from + to) / 2.f, from == to ? Quaternion() : FromToRotation(kUp, to - from)));
    }

    /// The colliders on `layers` whose bounds touch the capsule's, as `PhysicsWorld::Near` gives them.
    const std::vector<ColliderProxy*>& Near(LayerMask layers) const {
        const auto isOnLayers = [layers](const ColliderProxy& proxy) { return layers.Contains(proxy.Layer()); };
        return world_.Near(object_, isOnLayers);
    }

    bool Meets(ColliderProxy& proxy) { return world_.Penetrate(object_, proxy).has_value(); }

private:
    PhysicsWorld& world_ = PhysicsWorld::Get();
    std::unique_ptr<btCollisionShape> shape_;
    btCollisionObject object_;
};

/// The last answer of `CheckCapsule`. It holds while the capsule and every collider whose bounds it touches stay as
/// they were, as when a character that stands still looks for the ground at every frame.
struct CapsuleCheck {
    using Capsule = std::array<uint32_t, 7>;

    static Capsule Of(Vector3 from, Vector3 to, float radius) {
        const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
        return {bits(from.x), bits(from.y), bits(from.z), bits(to.x), bits(to.y), bits(to.z), bits(radius)};
    }

    bool Holds(const Capsule& asked, const std::vector<ColliderProxy*>& near) const {
        return isSet && asked == capsule &&
               std::ranges::equal(near, placements, [](const ColliderProxy* proxy, const Placement& placement) {
                   return proxy == placement.proxy && proxy->placement == placement.placement;
               });
    }

    void Remember(const Capsule& asked, const std::vector<ColliderProxy*>& near, bool found) {
        capsule = asked;
        placements.clear();
        for (const ColliderProxy* proxy : near)
            placements.push_back({proxy, proxy->placement});
        answer = found;
        isSet = true;
    }

    struct Placement {
        const ColliderProxy* proxy;  ///< Only compared: it may be gone.
        uint64_t placement;
    };

    Capsule capsule{};
    std::vector<Placement> placements;
    bool answer = false;
    bool isSet = false;
};

CapsuleCheck lastCheck;

}  // namespace

std::vector<Ref<Collider>> OverlapCapsule(Vector3 from, Vector3 to, float radius, LayerMask layers) {
    std::vector<Ref<Collider>> colliders;
    CapsuleProbe probe(from, to, radius);
    for (ColliderProxy* proxy : probe.Near(layers)) {
        if (probe.Meets(*proxy)) colliders.push_back(proxy->collider);
    }
    return colliders;
}

bool CheckCapsule(Vector3 from, Vector3 to, float radius, LayerMask layers) {
    CapsuleProbe probe(from, to, radius);
    const std::vector<ColliderProxy*>& near = probe.Near(layers);
    const CapsuleCheck::Capsule asked = CapsuleCheck::Of(from, to, radius);
    if (lastCheck.Holds(asked, near)) return lastCheck.answer;

    const bool found = std::ranges::any_of(near, [&probe](ColliderProxy* proxy) { return probe.Meets(*proxy); });
    lastCheck.Remember(asked, near, found);
    return found;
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

void Reset() {
    ignoredLayers = {};
    SetGravity(kDefaultGravity);
}

Vector3 Gravity() {
    return PhysicsWorld::Get().Gravity();
}

void SetGravity(Vector3 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

}  // namespace Engine::Physics
