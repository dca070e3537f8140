// The placement of scene objects. World placements are computed when read; a stale object has only stale descendants.

#include <array>

#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

/// Where the divisor is 0, as the z scale of flat things routinely is, the part comes from `fallback`.
Vector3 DivideOr(Vector3 value, Vector3 divisor, Vector3 fallback) {
    for (int axis = 0; axis < 3; ++axis) {
        if (divisor[axis] != 0) fallback[axis] = value[axis] / divisor[axis];
    }
    return fallback;
}

/// `product = left * right`, term for term and in the order of the library's own product, without the copy of its
/// result. The factors are read before the product is written, which may be either of them.
void MultiplyInto(const Matrix4& left, const Matrix4& right, Matrix4& product) {
    const std::array<Vector4, 4> axes{left[0], left[1], left[2], left[3]};
    for (int column = 0; column < 4; ++column) {
        const Vector4& factors = right[column];
        product[column] = axes[0] * factors[0] + axes[1] * factors[1] + axes[2] * factors[2] + axes[3] * factors[3];
    }
}

}  // namespace

void SceneObject::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    isLocalMatrixStale_ = true;
    if (!isWorldStale_) MarkMoved();
}

void SceneObject::MarkMoved() {
    isWorldStale_ = true;
    for (const Ptr<SceneObject>& child : children_) {
        if (!child->isWorldStale_) child->MarkMoved();
    }
    if (!std::exchange(hasMoveListeners_, false)) return;

    for (const Ptr<Component>& component : components_) {
        if (!component->isLive_ || !component->hasMoveHook_) continue;
        RunGuarded(component.Get(), [&component] { component->OnMoved(); });
        hasMoveListeners_ |= component->hasMoveHook_;
    }
}

void SceneObject::RefreshWorld() const {
    if (isLocalMatrixStale_) {
        localMatrix_ = PlacementMatrix(localPosition_, localRotation_, localScale_);
        isLocalMatrixStale_ = false;
    }
    const Matrix4& local = localMatrix_;
    // The parent is brought up to date once, and read straight from its fields.
    if (parent_ && parent_->isWorldStale_) parent_->RefreshWorld();
    worldScale_ = parent_ ? parent_->worldScale_ * localScale_ : localScale_;
    if (parent_ && (parent_->parent_ || parent_ != &World())) {
        MultiplyInto(parent_->worldMatrix_, local, worldMatrix_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        worldMatrix_ = local;
        worldRotation_ = localRotation_;
    }
    isWorldStale_ = false;
}

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->PointToLocal(position) : position);
}

void SceneObject::SetRotation(Quaternion rotation) {
    rotation = Normalized(rotation);
    SetLocalRotation(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

void SceneObject::SetWorldScale(Vector3 scale) {
    SetLocalScale(DivideOr(scale, parent_->WorldScale(), localScale_));
}

void SceneObject::LookAt(Vector3 target, Vector3 up) {
    const Vector3 direction = Normalized(target - Position());
    if (direction != Vector3()) SetRotation(LookRotation(direction, up));
}

Vector3 SceneObject::PointToWorld(Vector3 localPoint) const {
    return WorldMatrix() * Vector4(localPoint, 1);
}

Vector3 SceneObject::PointToLocal(Vector3 worldPoint) const {
    if (this == &World()) return worldPoint;

    const Vector3 inParent = parent_ ? parent_->PointToLocal(worldPoint) : worldPoint;
    return DivideOr(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_, Vector3());
}

}  // namespace Engine
