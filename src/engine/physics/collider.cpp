/*
 * Turns collider settings and the object's scale into world-sized volumes, and tells the physics
 * world when to read them again. A collider has a proxy only while enabled; setters and moves mark
 * that proxy as changed and do nothing more without one. `RefreshWorldVolume` then compares the
 * new volume with the one held before, so that a mere move can be told from a change of size.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/physics/world_internal.h"
#include "engine/render/mesh.h"
#include "engine/render/shapes.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

template <class Kind>
bool Replace(Volume::Any& volume, const Kind& now) {
    // A different kind counts as a change even if the sizes agree.
    if (const Kind* was = std::get_if<Kind>(&volume); was && *was == now) return false;
    volume = now;
    return true;
}

}  // namespace

TORVEX_TYPE(Collider, Component, isTrigger_, center_);
TORVEX_TYPE(BoxCollider, Collider, size_);
TORVEX_TYPE(SphereCollider, Collider, radius_);
TORVEX_TYPE(CapsuleCollider, Collider, radius_, height_, axis_);
TORVEX_TYPE(MeshCollider, Collider, mesh_);

Collider::Collider() = default;

Collider::~Collider() {
    // The world must let go of the proxy before the member frees it.
    if (proxy_) PhysicsWorld::Get().Remove(*proxy_);
}

void Collider::SetTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    Reconsider();
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    MarkChanged();
}

bool Collider::RefreshWorldVolume(Volume::Any& volume) const {
    Volume::Any now = WorldVolume();
    if (now == volume) return false;
    volume = std::move(now);
    return true;
}

Vector3 Collider::WorldCenter() const {
    return Owner().PointToWorld(center_);
}

Ref<RigidBody> Collider::Body() const {
    for (Ref<SceneObject> object = Owner(); object; object = object->Parent()) {
        const Ref<RigidBody> body = object->GetComponent<RigidBody>();
        // A disabled body is passed over and the search goes on upwards, so an enabled one further
        // up still counts.
        if (body && body->IsActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::Reconsider() {
    if (!proxy_) return;
    // Taken out while the proxy still names its old body, then marked to be read again with the
    // new one. `OnEnabled` also comes here with a proxy just made, so `Remove` has to accept one
    // that was never added.
    PhysicsWorld::Get().Remove(*proxy_);
    proxy_->body = Body();
    MarkChanged();
}

void Collider::OnEnabled() {
    proxy_ = std::make_unique<ColliderProxy>(*this);
    Reconsider();
}

void Collider::OnDisabled() {
    PhysicsWorld::Get().Remove(*proxy_);
    proxy_.reset();
}

void Collider::MarkChanged() {
    if (proxy_) PhysicsWorld::Get().MarkChanged(*proxy_);
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    MarkChanged();
}

Volume::Box BoxCollider::BoxVolume() const {
    // Mirrored scales must not give negative extents: size 2 at scale -3 gives 3.
    return {glm::abs(size_ * Owner().WorldScale()) / 2.f};
}

bool BoxCollider::RefreshWorldVolume(Volume::Any& volume) const {
    return Replace(volume, BoxVolume());
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkChanged();
}

Volume::Capsule SphereCollider::SphereVolume() const {
    const Vector3 scale = glm::abs(Owner().WorldScale());
    // A radius of 0.5 at scale (1, 2, 3) becomes 1.5. The straight length stays 0, which makes the
    // capsule a sphere.
    return {.radius = radius_ * std::max({scale.x, scale.y, scale.z})};
}

bool SphereCollider::RefreshWorldVolume(Volume::Any& volume) const {
    return Replace(volume, SphereVolume());
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    MarkChanged();
}

Volume::Capsule CapsuleCollider::CapsuleVolume() const {
    const Vector3 scale = glm::abs(Owner().WorldScale());
    const int axis = static_cast<int>(axis_) % 3;
    // The wider of the two scales across the axis sets the radius. With radius 0.5, height 2, axis
    // Y and scale (1, 2, 3), the radius is 1.5 and the straight part 4 - 3 = 1. At scale (1, 1, 3)
    // it would be -1, so it is held at 0 and the sphere ends up taller than the height asked for.
    const float radius = radius_ * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    return {radius, std::max(height_ * scale[axis] - 2 * radius, 0.f), axis};
}

bool CapsuleCollider::RefreshWorldVolume(Volume::Any& volume) const {
    return Replace(volume, CapsuleVolume());
}

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(Ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    MarkChanged();
}

Vector3 MeshCollider::WorldCenter() const {
    // A mesh set on the collider wins over what the object draws. Only without one does the drawn
    // shape's own centre count, which keeps the volume where the shape is seen.
    const Ref<ShapeRenderer> shape = mesh_ ? nullptr : Owner().GetComponent<ShapeRenderer>();
    return Owner().PointToWorld(shape ? Center() + shape->center : Center());
}

Volume::Any MeshCollider::WorldVolume() const {
    const Vector3 scale = Owner().WorldScale();
    const Ref<MeshRenderer> drawn = mesh_ ? nullptr : Owner().GetComponent<MeshRenderer>();
    // A tapered box is no true box, so it goes on to the tests below.
    if (const Ref<Box> box = drawn.As<Box>(); box && box->taper == 1) {
        return Volume::Box{glm::abs(box->size * scale) / 2.f};
    }
    if (const Ref<ShapeRenderer> shape = drawn.As<ShapeRenderer>()) {
        return Volume::Surface{&shape->SharedMesh(), shape->size * scale};
    }
    // The mesh may be null here when nothing is set or drawn, so whoever reads the volume has to
    // check it, as `Tracer` does.
    return Volume::Surface{drawn ? drawn->mesh : mesh_, scale};
}

}  // namespace Engine
