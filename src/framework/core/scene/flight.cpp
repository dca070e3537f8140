/*
 * Builds the tweens that move an object along a Bezier curve or after a target. The curve
 * overloads all end in FlyAlong, which works out the points and hands them to the tween library;
 * those that take arguments first fold them into a plain callback. DoFollow makes a FollowTween
 * instead, which lists itself when constructed and is moved by FollowTween::Update.
 */
#include "framework/core/scene/flight.h"

#include "engine/animation/tweens.h"
#include "framework/core/geometry/bezier_path.h"

namespace Torvex::TransformEx {
namespace {

Ptr<Tween> FlyAlong(const Ref<SceneObject>& transform, BezierPath curve, float seconds, Action onComplete) {
    // The points are computed once, here, so anchors that move later do not bend a flight under
    // way.
    return Tweens::Path(transform, curve.GetBezierCurves(), seconds)->OnComplete(std::move(onComplete));
}

// The lambda owns the callback and its arguments, so both last as long as the tween keeps it.
Action WithArguments(Callback<void(const Args&)> callback, Args args) {
    return Unowned([callback = std::move(callback), args = std::move(args)] { callback(args); });
}

}  // namespace

Ptr<Tween> DOBezier(const Ref<SceneObject>& transform, std::vector<Vector3> path, float step, float timer,
                    Action callBack) {
    return FlyAlong(transform, BezierPath(std::move(path), step), timer, std::move(callBack));
}

// The fifth argument is the per-move callback here, but the completion callback in the overload
// without it.
Ptr<Tween> DOBezier(const Ref<SceneObject>& transform, std::vector<Vector3> path, float step, float timer,
                    Action runningCallBack, Action callBack) {
    return DOBezier(transform, std::move(path), step, timer, std::move(callBack))->OnUpdate(std::move(runningCallBack));
}

Ptr<Tween> DOBezier(const Ref<SceneObject>& transform, std::vector<Vector3> path, float step, float timer,
                    Callback<void(const Args&)> callBack, Args args) {
    return DOBezier(transform, std::move(path), step, timer, WithArguments(std::move(callBack), std::move(args)));
}

Ptr<Tween> DOBezier(const Ref<SceneObject>& transform, const std::vector<Ref<SceneObject>>& path, float step,
                    float timer, Action callBack) {
    return FlyAlong(transform, BezierPath(path, step), timer, std::move(callBack));
}

Ptr<Tween> DOBezier(const Ref<SceneObject>& transform, const std::vector<Ref<SceneObject>>& path, float step,
                    float timer, Callback<void(const Args&)> callBack, Args args) {
    return DOBezier(transform, path, step, timer, WithArguments(std::move(callBack), std::move(args)));
}

Ptr<FollowTween> DoFollow(const Ref<SceneObject>& tra, const Ref<SceneObject>& target, float speed, Vector3 offset) {
    return New<FollowTween>(tra, target, speed, offset);
}

}  // namespace Torvex::TransformEx
