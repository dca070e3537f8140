#pragma once

#include <concepts>

#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "framework/namespace.h"

namespace Engine {
struct RaycastHit;
}

namespace Torvex {

/// Everyday operations on scene objects. Given a component, they act on the object that carries it.
namespace GameObjectEx {

void Show(const Ref<SceneObject>& gameObject);
void Show(const Ref<Component>& component);
void Hide(const Ref<SceneObject>& gameObject);
void Hide(const Ref<Component>& component);
void ShowIfOrHide(const Ref<SceneObject>& gameObject, bool condition);
void ShowIfOrHide(const Ref<Component>& component, bool condition);
/// Does nothing when the condition is false.
void ShowIf(const Ref<Component>& component, bool condition);

void ShowIf(const Ref<Component>& component, std::predicate auto condition) {
    if (condition()) Show(component);
}

void HideIf(const Ref<Component>& component, std::predicate auto condition) {
    if (condition()) Hide(component);
}

void ShowIfOrHide(const Ref<Component>& component, std::predicate auto condition) {
    ShowIfOrHide(component, static_cast<bool>(condition()));
}

/// Puts the object at its new parent's origin, unturned and unscaled.
void SetParentZero(const Ref<SceneObject>& gameObject, const Ref<SceneObject>& parent);

template <class T>
Ref<T> AddOrGetComponent(const Ref<SceneObject>& obj) {
    const Ref<T> component = obj->GetComponent<T>();
    return component ? component : obj->AddComponent<T>();
}
Ref<Component> AddOrGetComponent(const Ref<SceneObject>& obj, const Type& type);

// At the end of the frame. What is gone already is left alone.
void Destroy(const Ref<SceneObject>& gameObject);
/// Only the component.
void Destroy(const Ref<Component>& component);

/// Gives the object's rigid bodies a gravity of their own.
void SetGravity(const Ref<SceneObject>& obj, Vector3 val);
/// Throws unless it has been given one.
void ResetGravity(const Ref<SceneObject>& obj);
Vector3 GetGravity(const Ref<SceneObject>& obj);

bool IsInLayerMask(const Ref<SceneObject>& obj, LayerMask layerMask);

}  // namespace GameObjectEx

namespace ComponentEx {

/// Inactive descendants keep their tags.
void SetTag(const Ref<Component>& com, const std::string& tag, bool includChild);

}  // namespace ComponentEx

namespace ColliderEx {

bool CompareTag(const Ref<Collider>& collider, std::string_view tag);

}  // namespace ColliderEx

namespace RaycastHitEx {

bool IsInLayerMask(const RaycastHit& hit, LayerMask layerMask);
bool IsInLayerMask(const Ref<Collider>& collider, LayerMask layerMask);

}  // namespace RaycastHitEx
}  // namespace Torvex
