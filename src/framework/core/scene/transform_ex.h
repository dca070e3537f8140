#pragma once

#include "engine/scene/scene_object.h"
#include "framework/namespace.h"

namespace Engine {
class UIRect;
}

/// Placement and hierarchy. Flights are in "flight.h", and sight, hearing and turning in "perception.h".
namespace Torvex::TransformEx {

// These give the object a new parent, which may be none, and overwrite its whole local placement.
void SetParentZero(const Ref<SceneObject>& gameObject, const Ref<SceneObject>& parent);
void SetParentOffset(const Ref<SceneObject>& gameObject, const Ref<SceneObject>& parent, Vector3 offset);
void SetParentPosAngle(const Ref<SceneObject>& gameObject, const Ref<SceneObject>& parent, Vector3 pos, Vector3 angle);

/// Resets the local position and rotation.
void SetPosZero(const Ref<SceneObject>& tra);
/// The scale too.
void SetPosAllZero(const Ref<SceneObject>& tra);

/// `includeChild` reaches inactive descendants as well.
void SetLayer(const Ref<SceneObject>& tra, int index, bool includeChild);
void SetLayer(const Ref<SceneObject>& tra, std::string_view name, bool includeChild);

/// Shows or hides the children, or all descendants, but not `self`.
void SetActive(const Ref<SceneObject>& self, bool active, bool withChildren);

/// Empty for an object that is no widget, and for no object.
Ref<UIRect> ToRectTransform(const Ref<SceneObject>& self);

std::string GetPathInScene(const Ref<SceneObject>& tra);

/// The child stays at the origin of the world.
Ref<SceneObject> AddEmptyChild(const Ref<SceneObject>& tra, std::string_view name);
Ref<SceneObject> FindOrNew(const Ref<SceneObject>& tra, std::string_view name);

/// On the object itself or the nearest ancestor.
template <class T>
Ref<T> FindParent(const Ref<SceneObject>& tra) {
    return tra->GetComponentInParent<T>();
}

/// Destroys the children at the end of the frame. `tra` may be empty.
void ClearChild(const Ref<SceneObject>& tra);
void ClearChildImmediate(const Ref<SceneObject>& tra);

/// The earlier of two that are equally near. Throws when there is none.
Ref<SceneObject> FindNearestTransform(const Ref<SceneObject>& self, const std::vector<Ref<SceneObject>>& transforms);

}  // namespace Torvex::TransformEx
