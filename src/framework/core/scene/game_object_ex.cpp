/*
 * Thin helpers over scene objects, components, colliders and ray hits. The component forms reach
 * through to the owning object, and the layer tests all end in the one that takes a scene object.
 * The gravity helpers keep their state in a GravityItem on the object itself, so nothing is stored
 * here.
 */
#include "framework/core/scene/game_object_ex.h"

#include "engine/physics/physics.h"
#include "framework/core/scene/gravity_item.h"
#include "framework/core/scene/transform_ex.h"

namespace Torvex {
namespace GameObjectEx {

void Show(const Ref<SceneObject>& gameObject) {
    gameObject->SetActive(true);
}

void Show(const Ref<Component>& component) {
    component->Owner().SetActive(true);
}

void Hide(const Ref<SceneObject>& gameObject) {
    gameObject->SetActive(false);
}

void Hide(const Ref<Component>& component) {
    component->Owner().SetActive(false);
}

void ShowIfOrHide(const Ref<SceneObject>& gameObject, bool condition) {
    gameObject->SetActive(condition);
}

void ShowIfOrHide(const Ref<Component>& component, bool condition) {
    // A false condition hides the object here, whereas ShowIf leaves it as it was.
    component->Owner().SetActive(condition);
}

void ShowIf(const Ref<Component>& component, bool condition) {
    if (condition) Show(component);
}

void SetParentZero(const Ref<SceneObject>& gameObject, const Ref<SceneObject>& parent) {
    TransformEx::SetParentZero(gameObject, parent);
}

Ref<Component> AddOrGetComponent(const Ref<SceneObject>& obj, const Type& type) {
    // Looks before adding, so repeated calls give back the same component instead of piling up
    // copies.
    const Ref<Component> component = obj->GetComponent(type);
    return component ? component : obj->AddComponent(type);
}

void Destroy(const Ref<SceneObject>& gameObject) {
    if (gameObject) gameObject->Destroy();
}

void Destroy(const Ref<Component>& component) {
    if (component) component->DestroyComponent();
}

void SetGravity(const Ref<SceneObject>& obj, Vector3 val) {
    // The first call adds the GravityItem; later calls change the value that it already holds.
    AddOrGetComponent<GravityItem>(obj)->Set(val);
}

void ResetGravity(const Ref<SceneObject>& obj) {
    obj->GetComponent<GravityItem>()->Reset();
}

Vector3 GetGravity(const Ref<SceneObject>& obj) {
    const Ref<GravityItem> item = obj->GetComponent<GravityItem>();
    // An object without a GravityItem falls under the world's gravity, so asking adds no
    // component, and the answer follows later changes to the world's value.
    return item ? item->GetGravity() : Physics::Gravity();
}

bool IsInLayerMask(const Ref<SceneObject>& obj, LayerMask layerMask) {
    return layerMask.Contains(obj->Layer());
}

}  // namespace GameObjectEx

void ComponentEx::SetTag(const Ref<Component>& com, const std::string& tag, bool includChild) {
    // The carrier is tagged before the search, so it gets the tag whatever the search leaves out.
    com->Owner().SetTag(tag);
    if (!includChild) return;

    for (const Ref<SceneObject>& object : com->Owner().Subtree(Search::ActiveOnly)) {
        object->SetTag(tag);
    }
}

bool ColliderEx::CompareTag(const Ref<Collider>& collider, std::string_view tag) {
    return collider->Owner().Tag() == tag;
}

bool RaycastHitEx::IsInLayerMask(const RaycastHit& hit, LayerMask layerMask) {
    return IsInLayerMask(hit.collider, layerMask);
}

bool RaycastHitEx::IsInLayerMask(const Ref<Collider>& collider, LayerMask layerMask) {
    // The layer is that of the object carrying the collider, which may differ from its parent's.
    return GameObjectEx::IsInLayerMask(collider->Owner(), layerMask);
}

}  // namespace Torvex
