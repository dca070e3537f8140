#pragma once

#include <memory>
#include <variant>

#include "engine/base/math.h"
#include "engine/core/enumeration.h"
#include "engine/scene/component.h"

namespace Engine {

class ColliderProxy;
class Mesh;
class RigidBody;

/// What a collider fills, at its size in the world, round the collider's centre and along its object's axes.
namespace Volume {

struct Box {
    Vector3 extents;
    bool operator==(const Box&) const = default;
};

/// With no straight part, a sphere.
struct Capsule {
    float radius = 0;
    float straightLength = 0;
    int axis = 1;
    bool operator==(const Capsule&) const = default;
};

struct Surface {
    Ptr<Mesh> mesh;
    Vector3 scale;
    bool operator==(const Surface&) const = default;
};

using Any = std::variant<Box, Capsule, Surface>;

}  // namespace Volume

/// Gives its object a shape that rays hit and that follows every move, turn and scaling of the object.
///
/// A trigger stops nothing. It meets another collider when their layers collide and at least one of the two belongs to
/// a `RigidBody` or is a `CharacterMover`. At each physics step the components beside both colliders, and beside their
/// bodies, then hear of enter, stay and exit. Hiding or disabling either collider raises exit at the next step, and
/// showing it again a new enter; destroying one raises nothing.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);

    /// In the object's own space.
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);

    virtual Vector3 WorldCenter() const;
    virtual Volume::Any WorldVolume() const = 0;
    /// Makes `volume` the world volume, and tells whether that changed it: a collider that only moved keeps its size.
    virtual bool RefreshWorldVolume(Volume::Any& volume) const;

    /// The body on this object or the nearest one above it, if any.
    Ref<RigidBody> Body() const;

    /// For the physics world: null unless the collider is shown and enabled.
    ColliderProxy* Proxy() const { return proxy_.get(); }
    /// For a change in what the collider belongs to or runs into. Its contacts go on.
    void Reconsider();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnReparented() override { Reconsider(); }
    void OnLayerChanged() override { Reconsider(); }

    /// Has the world read this collider again before it is next used.
    void MarkChanged();

private:
    TORVEX_PRIVATE_FIELDS(Collider);

    void OnMoved() override { MarkChanged(); }

    bool isTrigger_ = false;
    Vector3 center_;
    std::unique_ptr<ColliderProxy> proxy_;
};

/// A solid contact, of which at least one side is a simulated body.
struct Collision {
    Collider& collider;  ///< The other side.
};

class BoxCollider : public Collider {
public:
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);

    Volume::Any WorldVolume() const override { return BoxVolume(); }
    bool RefreshWorldVolume(Volume::Any& volume) const override;

private:
    TORVEX_PRIVATE_FIELDS(BoxCollider);

    Volume::Box BoxVolume() const;

    Vector3 size_{1};
};

/// Stays round: it grows by the largest of its object's scales.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    Volume::Any WorldVolume() const override { return SphereVolume(); }
    bool RefreshWorldVolume(Volume::Any& volume) const override;

private:
    TORVEX_PRIVATE_FIELDS(SphereCollider);

    Volume::Capsule SphereVolume() const;

    float radius_ = 0.5f;
};

TORVEX_ENUM(CapsuleAxis, X = 0, Y = 1, Z = 2);

class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    /// From tip to tip.
    float Height() const { return height_; }
    void SetHeight(float height);

    Volume::Any WorldVolume() const override { return CapsuleVolume(); }
    bool RefreshWorldVolume(Volume::Any& volume) const override;

private:
    TORVEX_PRIVATE_FIELDS(CapsuleCollider);

    Volume::Capsule CapsuleVolume() const;

    float radius_ = 0.5f;
    float height_ = 2;
    CapsuleAxis axis_ = CapsuleAxis::Y;
};

/// The triangles of a mesh: by default the mesh or shape that its object draws, so scenery needs its size only once.
/// Except for a plain box it is hollow, and a simulated body uses its convex hull.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    void SetMesh(Ptr<Mesh> mesh);

    Vector3 WorldCenter() const override;
    Volume::Any WorldVolume() const override;

private:
    TORVEX_PRIVATE_FIELDS(MeshCollider);

    Ptr<Mesh> mesh_;
};

}  // namespace Engine
