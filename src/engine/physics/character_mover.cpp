/*
 * Moves an upright capsule through the world by sweeping it along and bending its motion at
 * whatever it meets. `Move` builds a `Walk` from the mover's current size and limits, then pushes
 * the capsule out of overlaps, raises it, carries it sideways and lowers it, each stage starting
 * where the last one ended. Only the final position is written to the object. The stages rest on
 * `Sweep`, which keeps a small gap to surfaces, and on `Advance`, which spends motion up to the
 * next obstacle.
 */
#include "engine/physics/character_mover.h"

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/physics/world_internal.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

// The gap kept from every surface, so that no sweep begins in contact.
constexpr float kSkin = 0.02f;
constexpr float kMinMotion = 1e-5f;
constexpr int kMaxSlides = 4;
// Degrees added to the slope limit, so that a slope right at the limit is not lost to rounding: a
// limit of 45 compares with cos 45.5, about 0.701, instead of 0.707.
constexpr float kSlopeTolerance = 0.5f;
constexpr float kEdgeProbe = 0.05f;

struct Obstacle {
    float clearDistance = 0;
    Vector3 point;
    Vector3 normal;
    btCollisionObject* object = nullptr;
};

struct FirstObstacle : btCollisionWorld::ClosestConvexResultCallback {
    FirstObstacle(Vector3 from, Vector3 to, const ProxyFilter& blocks)
        : ClosestConvexResultCallback(ToBullet(from), ToBullet(to)), blocks(blocks) {}

    bool needsCollision(btBroadphaseProxy* handle) const override {
        const ColliderProxy* proxy = ColliderProxy::From(handle);
        return proxy && blocks(*proxy);
    }

    // Only a reference, so the filter must outlive the sweep.
    const ProxyFilter& blocks;
};

Vector3 Flat(Vector3 vector) {
    return {vector.x, 0, vector.z};
}

// Takes out the part of the motion that runs along the normal, which must have length 1.
Vector3 AlongPlane(Vector3 motion, Vector3 normal) {
    return motion - normal * glm::dot(motion, normal);
}

// Leaves out colliders on the mover's object and below it; otherwise the capsule would be stopped
// by itself or by what it carries.
bool Blocks(const CharacterMover& mover, const ColliderProxy& proxy) {
    return !proxy.collider.IsTrigger() && Physics::LayersCollide(mover.Owner().Layer(), proxy.Layer()) &&
           !proxy.collider.Owner().IsWithin(mover.Owner());
}

/// The sweeps that make up one move. Every position is that of the capsule's centre.
class Walk {
public:
    explicit Walk(const CharacterMover& mover)
        : capsule_(std::get<Volume::Capsule>(mover.WorldVolume())),
          shape_(capsule_.radius, capsule_.straightLength),
          blocks_([&mover](const ColliderProxy& proxy) { return Blocks(mover, proxy); }),
          stepHeight_(mover.stepHeight),
          minGroundNormalY_(std::cos((mover.slopeLimit + kSlopeTolerance) * kDegToRad)) {}

    /// Leaves whatever has moved into the capsule, or the capsule was put into, but never through something else.
    Vector3 PushOut(Vector3 position) const {
        // Padded by half the gap: a capsule resting at the full 0.02 is left alone, and one closer
        // than 0.01 is pushed away.
        btCapsuleShape padded(capsule_.radius + kSkin / 2, capsule_.straightLength);
        btCollisionObject probe;
        probe.setCollisionShape(&padded);
        probe.setWorldTransform(ToBullet(position, {}));
        for (ColliderProxy* proxy : world_.Near(probe, blocks_)) {
            const std::optional<Penetration> overlap = world_.Penetrate(probe, *proxy);
            if (!overlap) continue;
            position = Shove(position, overlap->normal * overlap->depth);
            // The next overlap has to be measured from the new place, or two colliders that push
            // the same way would both push in full.
            probe.setWorldTransform(ToBullet(position, {}));
        }
        return position;
    }

    Vector3 Rise(Vector3 position, float height) const {
        const auto ceiling = Sweep(position, kUp, height);
        return position + kUp * (ceiling ? ceiling->clearDistance : height);
    }

    Vector3 Stride(Vector3 position, Vector3 motion) const {
        const Vector3 slid = Slide(position, motion);
        const auto progress = [&](Vector3 end) { return glm::dot(end - position, Normalized(motion)); };
        // Stepping up costs more sweeps and is tried only when sliding fell short. It is then
        // taken only if it gets further along the wanted direction, so a wall too high to climb
        // leaves the slide as it was.
        if (progress(slid) >= glm::length(motion) - kMinMotion) return slid;

        const std::optional<Vector3> stepped = StepUp(position, motion);
        return stepped && progress(*stepped) > progress(slid) + kMinMotion ? *stepped : slid;
    }

    /// Slides off whatever is too steep to stand on. True when it ends on ground.
    bool Fall(Vector3& position, float height) const {
        Vector3 motion = -kUp * height;
        for (int i = 0; i < kMaxSlides; ++i) {
            const std::optional<Obstacle> obstacle = Advance(position, motion);
            if (!obstacle) return false;
            // Drops the rest of the motion on ground, so a mover standing on a gentle slope does
            // not creep down it.
            if (IsGround(*obstacle)) return true;
            motion = AlongPlane(motion, obstacle->normal);
        }

        // Wedged between steep faces.
        return true;
    }

private:
    std::optional<Obstacle> Sweep(Vector3 from, Vector3 direction, float distance) const {
        // The gap taken off below is at most two skins along the way, so looking that much further
        // finds every surface that could shorten this sweep.
        const float reach = distance + 2 * kSkin;
        const Vector3 to = from + direction * reach;
        FirstObstacle first(from, to, blocks_);
        world_.Current().convexSweepTest(&shape_, ToBullet(from, {}), ToBullet(to, {}), first);
        if (!first.hasHit()) return std::nullopt;

        const Vector3 normal = FromBullet(first.m_hitNormalWorld);
        // Measures the gap across the surface, not along the way. Head on it takes off 0.02; at a
        // dot product of 0.5 it takes off 0.04, which is still 0.02 from the surface. The floor of
        // 0.5 keeps grazing hits from taking off ever more.
        const float headOn = std::max(-glm::dot(direction, normal), 0.5f);
        const float clearDistance = first.m_closestHitFraction * reach - kSkin / headOn;
        if (clearDistance >= distance) return std::nullopt;
        // Below zero the capsule is already inside the gap. It then stays put instead of backing
        // away.
        return Obstacle{std::max(clearDistance, 0.f), FromBullet(first.m_hitPointWorld), normal,
                        const_cast<btCollisionObject*>(first.m_hitCollisionObject)};
    }

    /// Goes as far as the way is clear, and leaves the rest in `motion`.
    std::optional<Obstacle> Advance(Vector3& position, Vector3& motion) const {
        const float distance = glm::length(motion);
        // Ends the callers' loops when the motion is used up, and keeps the division below from a
        // length of zero.
        if (distance < kMinMotion) return std::nullopt;
        const Vector3 direction = motion / distance;
        const std::optional<Obstacle> obstacle = Sweep(position, direction, distance);
        const Vector3 covered = direction * (obstacle ? obstacle->clearDistance : distance);
        position += covered;
        motion -= covered;
        return obstacle;
    }

    Vector3 Shove(Vector3 position, Vector3 motion) const {
        for (int i = 0; i < kMaxSlides; ++i) {
            const std::optional<Obstacle> obstacle = Advance(position, motion);
            if (!obstacle) break;
            motion = AlongPlane(motion, obstacle->normal);
        }
        return position;
    }

    Vector3 Slide(Vector3 position, Vector3 motion) const {
        const Vector3 intended = motion;
        // Stops once the bent motion no longer leads forward, so a corner cannot send the mover
        // back or to and fro.
        for (int i = 0; i < kMaxSlides && glm::dot(motion, intended) > 0; ++i) {
            const std::optional<Obstacle> obstacle = Advance(position, motion);
            if (!obstacle) break;

            // A steep face counts as an upright wall, or sliding along it would climb it.
            const bool isGentle = obstacle->normal.y >= minGroundNormalY_;
            // With a normal of (-0.8, 0.6, 0) and a limit of 45 degrees, motion (1, 0, 1) becomes
            // (0, 0, 1). Along the real face it would be (0.36, 0.48, 1), which climbs.
            motion = isGentle ? AlongPlane(motion, obstacle->normal)
                              : AlongPlane(Flat(motion), Normalized(Flat(obstacle->normal)));
        }
        return position;
    }

    // Rises, slides at that height and comes down again by as much as it rose. A low ceiling
    // shortens the rise. Finding nothing below means the obstacle was crossed, and the old height
    // is kept.
    std::optional<Vector3> StepUp(Vector3 position, Vector3 motion) const {
        const Vector3 over = Slide(Rise(position, stepHeight_), motion);
        const std::optional<Obstacle> landing = Sweep(over, -kUp, over.y - position.y);
        if (!landing) return Vector3(over.x, position.y, over.z);

        const float feet = position.y - capsule_.straightLength / 2 - capsule_.radius;
        // The round end can touch an edge higher than its lowest point, so the contact itself is
        // measured. With feet at 0 and a step height of 0.35, a contact at 0.3 passes and one at
        // 0.4 does not.
        if (landing->point.y - feet > stepHeight_ || !IsGround(*landing)) return std::nullopt;
        return over - kUp * landing->clearDistance;
    }

    /// On an edge the contact leans with the capsule's round end, so the surface just behind the edge decides.
    bool IsGround(const Obstacle& obstacle) const {
        if (obstacle.normal.y >= minGroundNormalY_) return true;

        // Against the flat normal is into the obstacle. On the edge of a flat step the ray meets
        // the level top and finds ground; on a 60 degree slope the face is only about 0.087 higher
        // there, within the ray's 0.1, and is still found steep.
        const Vector3 behind = obstacle.point - Normalized(Flat(obstacle.normal)) * kEdgeProbe;
        const Vector3 from = behind + kUp * (2 * kEdgeProbe);
        const Vector3 to = behind - kUp * (2 * kEdgeProbe);
        btCollisionWorld::ClosestRayResultCallback surface(ToBullet(from), ToBullet(to));
        btCollisionWorld::rayTestSingle(ToBullet(from, {}), ToBullet(to, {}), obstacle.object,
                                        obstacle.object->getCollisionShape(), obstacle.object->getWorldTransform(),
                                        surface);
        return surface.hasHit() && surface.m_hitNormalWorld.y() >= minGroundNormalY_;
    }

    PhysicsWorld& world_ = PhysicsWorld::Get();
    Volume::Capsule capsule_;
    btCapsuleShape shape_;
    ProxyFilter blocks_;
    float stepHeight_;
    float minGroundNormalY_;
};

}  // namespace

TORVEX_TYPE(CharacterMover, CapsuleCollider, stepHeight, slopeLimit);

void CharacterMover::Move(Vector3 motion) {
    if (!Proxy()) return;

    const Walk walk(*this);
    const Vector3 start = WorldCenter();
    // Overlaps go first, so the sweeps start clear. Rising before the stride lets a jump pass over
    // a ledge, and falling last judges the ground where the mover ends up.
    Vector3 position = walk.PushOut(start);
    if (motion.y > 0) position = walk.Rise(position, motion.y);
    position = walk.Stride(position, Flat(motion));
    // Level or upward motion never counts as grounded, so a caller has to include some downward
    // motion in each move to learn of ground.
    isGrounded_ = motion.y < 0 && walk.Fall(position, -motion.y);

    velocity_ = Clock::DeltaTime() > 0 ? (position - start) / Clock::DeltaTime() : Vector3();
    // `position` is the capsule's centre, which need not be the object's origin, so the object is
    // moved by the difference.
    if (position != start) Owner().SetPosition(Owner().Position() + (position - start));
}

void CharacterMover::OnDisabled() {
    CapsuleCollider::OnDisabled();
    isGrounded_ = false;
    velocity_ = {};
}

}  // namespace Engine
