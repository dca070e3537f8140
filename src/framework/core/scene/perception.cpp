/*
 * Answers what one object can see, hear, touch or stand on, and turns objects toward a target. The
 * sight tests combine a distance and angle check with a ray cast, cheapest first, so the ray is
 * spent only on targets within range. The turning functions share one computed facing and differ
 * in when they compute it: at every call, or once for a whole task. Most functions work on the
 * positions of the moment and keep no state, but WorldToScreenPoint also shows or hides its
 * object.
 */
#include "framework/core/scene/perception.h"

#include "engine/core/clock.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/core/tasks/coroutine_mgr.h"

namespace Torvex::TransformEx {
namespace {

constexpr float kSightRayLength = 1000;
constexpr float kGroundProbeHeight = 1.5f;
constexpr float kGroundProbeLength = 3;

Vector3 Way(const Ref<SceneObject>& from, const Ref<SceneObject>& to) {
    return to->Position() - from->Position();
}

Quaternion FacingToward(const Ref<SceneObject>& self, const Ref<SceneObject>& target, RotationDir dir) {
    Vector3 way = Way(self, target);
    // For a way of (3, 4, 0), Hor looks along (3, 0, 0) and Ver along (0, 4, 0).
    if (dir == RotationDir::Hor) way.y = 0;
    if (dir == RotationDir::Ver) way.x = way.z = 0;
    return LookRotation(way);
}

// The references are taken by value because the coroutine outlives the call that starts it.
Routine Turn(Ref<SceneObject> self, Ref<SceneObject> target, float speed, float offset, RotationDir dir,
             Action callBack) {
    if (!self || !target) co_return;

    const Quaternion facing = FacingToward(self, target, dir);
    // When the object already faces the target, the loop is skipped and the callback runs without
    // waiting a frame.
    while (Angle(self->Rotation(), facing) > offset) {
        co_await NextFrame();
        // The object may have been destroyed during the wait. The target is not checked again,
        // since the facing no longer depends on it.
        if (!self) co_return;
        self->SetRotation(RotateTowards(self->Rotation(), facing, speed));
    }
    callBack();
}

/// The signed angle by which `way` leaves the line of `forward` toward `side`.
float AngleToward(Vector3 way, Vector3 forward, Vector3 side) {
    // Only the parts of the way along the two axes count. With forward (0, 0, 1) and side (1, 0,
    // 0), a way of (1, 5, 1) gives 45 degrees, and (-1, 5, 1) gives -45. The angle is taken from
    // the line and not the direction, so a target behind at (1, 0, -1) gives 45 as well.
    const Vector3 ahead = forward * glm::dot(way, forward);
    const float aside = glm::dot(way, side);
    const float angle = Angle(ahead, ahead + side * aside);
    return aside < 0 ? -angle : angle;
}

float StepWithin(float angle, float share) {
    const float step = angle * share;
    // Keeps a large share from overshooting: for an angle of 30, a share of 0.5 gives 15, while
    // 1.5 would give 45 and is cut to 30. Negative angles are cut the same way.
    return (step > 0 && step > angle) || (step < 0 && step < angle) ? angle : step;
}

}  // namespace

bool IsInView(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float viewDistance, float viewAngle) {
    const Vector3 way = Way(self, target);
    const Vector3 level = Normalized(way) * Vector3(1, 0, 1);
    // Half the width lies on either side, so a view of 90 degrees reaches 45 to the left and 45 to
    // the right. A target exactly at the limit of distance or angle is out of view.
    return glm::length(way) < viewDistance && Angle(level, self->Forward()) < viewAngle * 0.5f;
}

bool IsInView(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float viewDistance, float viewAngle,
              const Ref<SceneObject>& selfEyePoint, const Ref<SceneObject>& targetPoint) {
    return IsInView(self, target, viewDistance, viewAngle) && !HasBarrier(selfEyePoint, targetPoint);
}

bool IsInView(const Ref<SceneObject>& self, const Ref<SceneObject>& target) {
    return false;
}

bool IsSeeTarget(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float viewDistance, float viewAngle,
                 const Ref<SceneObject>& selfEyePoint, const Ref<SceneObject>& targetPoint,
                 std::string_view targetPointTag, LayerMask ignoreLayer, bool mustHitTarget) {
    return IsInView(self, target, viewDistance, viewAngle) &&
           !HasBarrier(selfEyePoint, targetPoint, targetPointTag, ignoreLayer, mustHitTarget);
}

bool HasBarrier(const Ref<SceneObject>& from, const Ref<SceneObject>& to, std::string_view targetPointTag,
                LayerMask ignoreLayer, bool mustHitTarget) {
    const auto hit = Physics::Raycast(from->Position(), Way(from, to), kSightRayLength, ~ignoreLayer);
    // A ray that meets nothing counts as blocked, so the target needs a collider on a layer that
    // is not ignored in order to be seen.
    if (!hit) return true;

    const SceneObject& seen = hit->collider->Owner();
    return (mustHitTarget && seen.Name() != to->Name()) || seen.Tag() != targetPointTag;
}

bool HasBarrier(const Ref<SceneObject>& from, const Ref<SceneObject>& to) {
    return HasBarrier(from, to, to->Tag(), LayerMask(), false);
}

bool IsHeardSound(const Ref<SceneObject>& self, float selfHearRadius, const Ref<SceneObject>& sound,
                  float soundRadius) {
    // The two ranges have to overlap: with radii of 5 and 3, a sound 7.9 away is heard and one 8
    // away is not.
    return glm::length(Way(self, sound)) < selfHearRadius + soundRadius;
}

bool IsTouchSomeThing(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float selfTouchRadius) {
    return glm::length(Way(self, target)) < selfTouchRadius;
}

bool IsLeft(const Ref<SceneObject>& self, const Ref<SceneObject>& target) {
    const Vector3 forward = self->Forward();
    const Vector3 way = Way(self, target);
    // The sign of a cross product on the level plane; height is left out. Facing (0, 0, 1), a way
    // of (-1, 0, 0) gives -1, which is left, and a target straight ahead or behind gives 0, which
    // is not.
    return forward.z * way.x - forward.x * way.z < 0;
}

bool FireRay(const Ref<SceneObject>& from, Vector3 dir, float distance, LayerMask layerMask) {
    return Physics::Raycast(from->Position(), dir, distance, layerMask).has_value();
}

bool IsSlope(const Ref<SceneObject>& trans, LayerMask layerMask, float angleMax, Vector3& dir) {
    // Starts above the object's position so that the ray does not begin inside the ground. For an
    // upright object it reaches 1.5 below that position.
    const Vector3 origin = trans->Position() + trans->Up() * kGroundProbeHeight;
    const auto ground = Physics::Raycast(origin, -kUp, kGroundProbeLength, layerMask);
    if (!ground) {
        dir = Vector3(0);
        return false;
    }
    // Taking away the part of forward that points along the normal leaves the direction that runs
    // along the surface.
    dir = Normalized(trans->Forward() - ground->normal * glm::dot(trans->Forward(), ground->normal));
    // The ray went straight down, so the line from the hit back to its origin is straight up, and
    // level ground gives an angle of 0.
    return Angle(ground->normal, origin - ground->point) > angleMax;
}

bool IsPointOnNavMesh(const Ref<SceneObject>& trans, float offset) {
    return IsPointOnNavMesh(trans->Position(), offset);
}

bool IsPointOnNavMesh(Vector3 point, float offset) {
    return NavMesh::NearestPoint(point, offset).has_value();
}

bool Rotate2Target(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float speed, float offset,
                   RotationDir dir) {
    // Worked out afresh at each call, so repeated calls follow a moving target.
    const Quaternion facing = FacingToward(self, target, dir);
    if (Angle(self->Rotation(), facing) <= offset) return true;

    self->SetRotation(RotateTowards(self->Rotation(), facing, speed));
    return false;
}

Ptr<CoroutineModel> Rotate2Target(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float speed,
                                  float offset, RotationDir dir, Action callBack) {
    return CoroutineMgr::CreatCoroutine(Turn(self, target, speed, offset, dir, std::move(callBack)));
}

void RotateBodyPart2Target(const Ref<SceneObject>& self, const Ref<SceneObject>& part, const Ref<SceneObject>& target,
                           float speed, float partRotate) {
    const Vector3 way = Way(self, target);
    // The part of the remaining angle to turn now: a frame of 0.02 seconds, a partRotate of 0.08
    // and a speed of 5 give 0.5, or 15 of 30 degrees.
    const float share = (Clock::DeltaTime() + partRotate) * speed;
    const float yaw = StepWithin(AngleToward(way, self->Forward(), self->Right()), share);
    const float pitch = StepWithin(AngleToward(way, self->Forward(), self->Up()), share);

    // The part must have a parent, since the turning axes are expressed in the parent's space.
    const Ref<SceneObject> parent = part->Parent();
    part->SetLocalRotation(part->LocalRotation() * AngleAxis(yaw, parent->DirectionToLocal(self->Up())) *
                           AngleAxis(-pitch, parent->DirectionToLocal(self->Right())));
}

bool IsInCameraView(const Ref<SceneObject>& transform, const Camera& camera, float dis) {
    if (dis > 0 && glm::length(Way(camera.Owner(), transform)) > dis) return false;

    const Vector3 point = camera.WorldToViewportPoint(transform->Position());
    // The depth test is needed because a point behind the camera can also project into this range.
    return std::abs(point.x) <= 1 && std::abs(point.y) <= 1 && point.z > 0;
}

Vector3 WorldToScreenPoint(const Ref<SceneObject>& transform, const Camera& camera) {
    const bool isInView = IsInCameraView(transform, camera, 0);
    // Hiding does not stop later calls from reading the position, so the object reappears only if
    // the caller keeps calling while it is hidden.
    transform->SetActive(isInView);
    return isInView ? camera.WorldToScreenPoint(transform->Position()) : Vector3(0);
}

}  // namespace Torvex::TransformEx
