/*
 * Places scene objects under parents, resets their local placement, and walks their children to
 * set layers, switch activity or destroy them. The parenting functions all end in
 * SetParentPosAngle and the clearing functions in DestroyChildren, which takes the kind of
 * destruction as a member pointer. No state is kept here, so every effect lands on the objects
 * passed in.
 */
#include "framework/core/scene/transform_ex.h"

#include <algorithm>
#include <stdexcept>

#include "engine/canvas/ui_rect.h"
#include "engine/scene/layers.h"

namespace Torvex::TransformEx {
namespace {

void DestroyChildren(const Ref<SceneObject>& parent, void (SceneObject::*destroy)()) {
    if (!parent) return;

    // The list is a copy, so the walk stays valid even if a destroy call changes the parent's own
    // list.
    const std::vector<Ref<SceneObject>> children = parent->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (*child) (**child.*destroy)();
    }
}

}  // namespace

void SetParentZero(const Ref<SceneObject>& gameObject, const Ref<SceneObject>& parent) {
    SetParentOffset(gameObject, parent, Vector3(0));
}

void SetParentOffset(const Ref<SceneObject>& gameObject, const Ref<SceneObject>& parent, Vector3 offset) {
    SetParentPosAngle(gameObject, parent, offset, Vector3(0));
}

void SetParentPosAngle(const Ref<SceneObject>& gameObject, const Ref<SceneObject>& parent, Vector3 pos, Vector3 angle) {
    // The parent is set first because the local values below are relative to it.
    gameObject->SetParent(parent, Keep::Local);
    gameObject->SetLocalPosition(pos);
    gameObject->SetLocalScale(Vector3(1));
    gameObject->SetLocalEulerAngles(angle);
}

void SetPosZero(const Ref<SceneObject>& tra) {
    tra->SetLocalEulerAngles(Vector3(0));
    tra->SetLocalPosition(Vector3(0));
}

void SetPosAllZero(const Ref<SceneObject>& tra) {
    SetPosZero(tra);
    tra->SetLocalScale(Vector3(1));
}

void SetLayer(const Ref<SceneObject>& tra, int index, bool includeChild) {
    for (const Ref<SceneObject>& object : includeChild ? tra->Subtree() : std::vector{tra}) {
        object->SetLayer(index);
    }
}

void SetLayer(const Ref<SceneObject>& tra, std::string_view name, bool includeChild) {
    SetLayer(tra, Layers::IndexOf(name), includeChild);
}

void SetActive(const Ref<SceneObject>& self, bool active, bool withChildren) {
    for (const Ref<SceneObject>& child : self->Children()) {
        if (child) child->SetActive(active);
        // The recursive call skips the object it is given, so the line above must have switched
        // `child` itself. `child` is tested again in case that switch has ended it.
        if (child && withChildren) SetActive(child, active, true);
    }
}

Ref<UIRect> ToRectTransform(const Ref<SceneObject>& self) {
    return self ? self->GetComponent<UIRect>() : nullptr;
}

std::string GetPathInScene(const Ref<SceneObject>& tra) {
    return tra->Path();
}

Ref<SceneObject> AddEmptyChild(const Ref<SceneObject>& tra, std::string_view name) {
    const Ref<SceneObject> child = SceneObject::Create(std::string(name));
    // Keeping the world placement changes the local one: under an unrotated, unscaled parent at
    // (5, 0, 0) the child gets the local position (-5, 0, 0).
    child->SetParent(tra, Keep::World);
    return child;
}

Ref<SceneObject> FindOrNew(const Ref<SceneObject>& tra, std::string_view name) {
    const Ref<SceneObject> found = tra->Find(name);
    // A child that is found is returned as it stands, without moving it.
    return found ? found : AddEmptyChild(tra, name);
}

void ClearChild(const Ref<SceneObject>& tra) {
    DestroyChildren(tra, &SceneObject::Destroy);
}

void ClearChildImmediate(const Ref<SceneObject>& tra) {
    DestroyChildren(tra, &SceneObject::DestroyNow);
}

Ref<SceneObject> FindNearestTransform(const Ref<SceneObject>& self, const std::vector<Ref<SceneObject>>& transforms) {
    // `std::ranges::min` needs at least one element, so this test must come before it. The entries
    // are dereferenced unchecked and must not be empty.
    if (transforms.empty()) throw std::out_of_range("there is no nearest of no objects");

    const Vector3 origin = self->Position();
    return std::ranges::min(
        transforms, {}, [origin](const Ref<SceneObject>& other) { return glm::distance(origin, other->Position()); });
}

}  // namespace Torvex::TransformEx
