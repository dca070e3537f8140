#pragma once

#include "engine/animation/tween.h"
#include "framework/core/scene/follow_tween.h"

/// Sends objects flying: along a curve, or after a target.
namespace Torvex::TransformEx {

/// Along the Bezier curve of the anchors `path`, sampled every `step`, in `timer` seconds. Callbacks may be null.
Ptr<Tween> DOBezier(const Ref<SceneObject>& transform, std::vector<Vector3> path, float step, float timer,
                    Action callBack = nullptr);
/// `runningCallBack` is called after every move.
Ptr<Tween> DOBezier(const Ref<SceneObject>& transform, std::vector<Vector3> path, float step, float timer,
                    Action runningCallBack, Action callBack);
Ptr<Tween> DOBezier(const Ref<SceneObject>& transform, std::vector<Vector3> path, float step, float timer,
                    Callback<void(const Args&)> callBack, Args args);

// The anchors are where these objects are now.
Ptr<Tween> DOBezier(const Ref<SceneObject>& transform, const std::vector<Ref<SceneObject>>& path, float step,
                    float timer, Action callBack = nullptr);
Ptr<Tween> DOBezier(const Ref<SceneObject>& transform, const std::vector<Ref<SceneObject>>& path, float step,
                    float timer, Callback<void(const Args&)> callBack, Args args);

Ptr<FollowTween> DoFollow(const Ref<SceneObject>& tra, const Ref<SceneObject>& target, float speed,
                          Vector3 offset = {});

}  // namespace Torvex::TransformEx
