#pragma once

#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "framework/namespace.h"

namespace Engine {
class Camera;
}

namespace Torvex {

class CoroutineModel;

/// Which parts of the way to a target a turn looks along: the level part, the upright part, or both.
TORVEX_ENUM(RotationDir, Hor = 0, Ver = 1, All = 2);

/// What an object sees, hears and touches, and turning it toward a target.
namespace TransformEx {

/// `viewAngle` is the whole width of the view; the target's height makes no difference to the angle.
bool IsInView(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float viewDistance, float viewAngle);
/// And with nothing between the two points.
bool IsInView(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float viewDistance, float viewAngle,
              const Ref<SceneObject>& selfEyePoint, const Ref<SceneObject>& targetPoint);
/// Without a range of sight nothing is in view.
bool IsInView(const Ref<SceneObject>& self, const Ref<SceneObject>& target);
bool IsSeeTarget(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float viewDistance, float viewAngle,
                 const Ref<SceneObject>& selfEyePoint, const Ref<SceneObject>& targetPoint,
                 std::string_view targetPointTag, LayerMask ignoreLayer, bool mustHitTarget);

/// False only when the first thing that a ray toward `to` hits has that tag and, with `mustHitTarget`, the name of
/// `to`.
bool HasBarrier(const Ref<SceneObject>& from, const Ref<SceneObject>& to, std::string_view targetPointTag,
                LayerMask ignoreLayer, bool mustHitTarget);
/// By the tag of `to`.
bool HasBarrier(const Ref<SceneObject>& from, const Ref<SceneObject>& to);

bool IsHeardSound(const Ref<SceneObject>& self, float selfHearRadius, const Ref<SceneObject>& sound, float soundRadius);
bool IsTouchSomeThing(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float selfTouchRadius);
bool IsLeft(const Ref<SceneObject>& self, const Ref<SceneObject>& target);

/// Whether the ray hits anything.
bool FireRay(const Ref<SceneObject>& from, Vector3 dir, float distance, LayerMask layerMask);
/// Whether the ground below is steeper than `angleMax`. `dir` becomes the way forward along it, or zero with no ground.
bool IsSlope(const Ref<SceneObject>& trans, LayerMask layerMask, float angleMax, Vector3& dir);
bool IsPointOnNavMesh(const Ref<SceneObject>& trans, float offset);
bool IsPointOnNavMesh(Vector3 point, float offset);

/// Turns by at most `speed` degrees. True, without turning, when it faces the target to within `offset` degrees.
bool Rotate2Target(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float speed, float offset,
                   RotationDir dir);
/// As a task that turns once a frame, toward where the target is when the task starts. It ends without calling back
/// when an object that it needs is destroyed.
Ptr<CoroutineModel> Rotate2Target(const Ref<SceneObject>& self, const Ref<SceneObject>& target, float speed,
                                  float offset, RotationDir dir, Action callBack);
/// Turns `part` by a share of the angles at which `self` sees the target.
void RotateBodyPart2Target(const Ref<SceneObject>& self, const Ref<SceneObject>& part, const Ref<SceneObject>& target,
                           float speed, float partRotate);

/// Also true up to one view's width to the left and one view's height below. A `dis` of 0 sets no limit.
bool IsInCameraView(const Ref<SceneObject>& transform, const Camera& camera, float dis);
/// Shows the object while it is in view; otherwise hides it and gives zero.
Vector3 WorldToScreenPoint(const Ref<SceneObject>& transform, const Camera& camera);

}  // namespace TransformEx
}  // namespace Torvex
