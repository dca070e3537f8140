/*
 * Turns the colliders on and below a surface's object into world-space triangles and upright box
 * solids, the input of the navigation mesh build. Enabling or disabling a surface only registers
 * it with the `NavWorld` or takes it out; the colliders are read later, when a build calls
 * `GatherGeometry` for it. That function filters each collider, settles its area from the nearest
 * modifier and hands its volume to a `Tracer`, which appends to the geometry shared by all
 * surfaces of the build.
 */
#include "engine/navigation/nav_surface.h"

#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_world_internal.h"
#include "engine/physics/character_mover.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr int kRoundSides = 12;
// Compared with the y of a box's turned up axis: 0.999 allows a tilt of about 2.5 degrees.
constexpr float kUpright = 0.999f;

/// Adds one collider to the geometry.
class Tracer {
public:
    Tracer(NavGeometry& geometry, const Collider& collider, std::optional<NavArea> area)
        : geometry_(geometry), center_(collider.WorldCenter()), rotation_(collider.Owner().Rotation()), area_(area) {}

    void operator()(const Volume::Box& box) {
        Add(Primitives::Box(), rotation_, box.extents * 2.f);
        // A solid is a footprint with one bottom and one top height, which cannot describe a
        // tilted box. Such a box, or one turned upside down, gives its triangles alone.
        if ((rotation_ * kUp).y < kUpright) return;

        const auto corner = [&](float x, float z) { return center_ + rotation_ * (box.extents * Vector3(x, 0, z)); };
        geometry_.solids.push_back({.footprint = {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)},
                                    .bottom = center_.y - box.extents.y,
                                    .top = center_.y + box.extents.y});
    }

    void operator()(const Volume::Capsule& capsule) {
        Vector3 axis;
        axis[capsule.axis] = 1;
        const float width = 2 * capsule.radius;
        const float height = capsule.straightLength + width;
        // Keeps the ratio below from dividing by zero. With radius 0.5 and a straight part of 1,
        // width is 1, height 2 and the ratio 0.25; a sphere gives 0.5.
        if (height <= 0) return;
        Add(Primitives::Capsule(kRoundSides, capsule.radius / height), rotation_ * FromToRotation(kUp, axis),
            {width, height, width});
    }

    void operator()(const Volume::Surface& surface) {
        if (surface.mesh) Add(surface.mesh->GetGeometry(), rotation_, surface.scale);
    }

private:
    void Add(const Geometry& shape, Quaternion rotation, Vector3 scale) {
        // Scales along the shape's own axes before turning and moving it; another order would skew
        // a turned shape.
        const auto corner = [&](size_t i) { return center_ + rotation * (shape.vertices[shape.triangles[i]] * scale); };
        for (size_t i = 0; i < shape.triangles.size(); i += 3) {
            geometry_.triangles.push_back({{corner(i), corner(i + 1), corner(i + 2)}, area_});
        }
    }

    NavGeometry& geometry_;
    Vector3 center_;
    Quaternion rotation_;
    std::optional<NavArea> area_;
};

// `Body` and the two parent lookups search upwards too, so a collider on a child of something that
// moves is also left out.
bool IsScenery(const Collider& collider) {
    const SceneObject& object = collider.Owner();
    return collider.IsActiveAndEnabled() && !collider.IsTrigger() && !collider.Body() &&
           !object.GetComponentInParent<CharacterMover>() && !object.GetComponentInParent<NavAgent>();
}

}  // namespace

TORVEX_TYPE(NavSurface, Component, layers);
TORVEX_TYPE(NavModifier, Component, area, walkable, ignore);

void GatherGeometry(const NavSurface& surface, NavGeometry& geometry) {
    for (const Ref<Collider>& collider : surface.Owner().GetComponentsInChildren<Collider>()) {
        if (!surface.layers.Contains(collider->Owner().Layer()) || !IsScenery(*collider)) continue;

        std::optional<NavArea> area = NavArea::Walkable;
        if (const Ref<NavModifier> modifier = collider->Owner().GetComponentInParent<NavModifier>()) {
            if (modifier->ignore) continue;
            // No area marks the triangles as an obstacle, which is different from `ignore`, where
            // nothing is added at all.
            area = modifier->walkable ? std::optional(modifier->area) : std::nullopt;
        }
        std::visit(Tracer(geometry, *collider, area), collider->WorldVolume());
    }
}

void NavSurface::OnEnabled() {
    NavWorld::Get().Add(*this);
}

void NavSurface::OnStarted() {
    // Builds the mesh while the scene is still being set up, not when the first monster appears.
    NavWorld::Get().Query();
}

void NavSurface::OnDisabled() {
    NavWorld::Get().Remove(*this);
}

}  // namespace Engine
