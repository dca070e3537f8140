#include "engine/render/shapes.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <typeindex>

#include "engine/core/reflection.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr int kMostSides = 128;
constexpr float kMostTiles = 128;
/// Capsules of nearly the same proportions share a mesh.
constexpr float kCapHeightSteps = 16;
/// Merged scenery is cut into squares of this width, so that what lies behind the camera is still left out.
constexpr float kChunkWidth = 32;

}  // namespace

TORVEX_TYPE(ShapeRenderer, MeshRenderer, size, center);
TORVEX_TYPE(Box, ShapeRenderer, taper);
TORVEX_TYPE(RoundShape, ShapeRenderer, sides);
TORVEX_TYPE(Sphere, RoundShape);
TORVEX_TYPE(Capsule, RoundShape);
TORVEX_TYPE(Cylinder, RoundShape, taper);
TORVEX_TYPE(Cone, RoundShape);
TORVEX_TYPE(Ring, RoundShape, hole, arc);
TORVEX_TYPE(Wedge, ShapeRenderer);
TORVEX_TYPE(Plane, ShapeRenderer, tile);
TORVEX_TYPE(BlobShadow, Plane);
TORVEX_TYPE(StaticScenery, Renderer);

Bounds ShapeRenderer::WorldBounds() const {
    return Bounds{.extents = Vector3(0.5f)}.Transformed(Placement());
}

void ShapeRenderer::OnDisabled() {
    MeshRenderer::OnDisabled();
    if (mergedInto_) mergedInto_->Unmerge();
}

Mesh& ShapeRenderer::SharedMesh() {
    const Proportions proportions = GetProportions();
    if (mesh && proportions == meshProportions_) return *mesh;

    // The shapes own the meshes between them, so a mesh goes with its last shape.
    static std::map<std::pair<std::type_index, Proportions>, Ref<Mesh>> meshes;
    Ref<Mesh>& shared = meshes[{typeid(*this), proportions}];
    mesh = shared ? Ptr<Mesh>(shared) : New<Mesh>(Build());
    shared = mesh;
    meshProportions_ = proportions;
    return *mesh;
}

Matrix4 ShapeRenderer::Placement() const {
    return glm::scale(glm::translate(Owner().WorldMatrix(), center), size);
}

Geometry Box::Build() const {
    return Primitives::Box(taper);
}

int RoundShape::Sides() const {
    return std::clamp(sides, 3, kMostSides);
}

Geometry Sphere::Build() const {
    return Primitives::Sphere(Sides());
}

Geometry Capsule::Build() const {
    return Primitives::Capsule(Sides(), CapHeight());
}

float Capsule::CapHeight() const {
    const float roundness = size.y > size.x ? size.x / size.y : 1;
    return std::max(std::round(roundness * kCapHeightSteps), 1.0f) / kCapHeightSteps / 2;
}

Geometry Cylinder::Build() const {
    return Primitives::Cylinder(Sides(), taper);
}

Geometry Cone::Build() const {
    return Primitives::Cylinder(Sides(), 0);
}

Geometry Ring::Build() const {
    return Primitives::Ring(Sides(), hole, arc);
}

Geometry Wedge::Build() const {
    return Primitives::Wedge();
}

ShapeRenderer::Proportions Plane::GetProportions() const {
    const auto tilesAlong = [&](float length) {
        return tile > 0 ? std::clamp(std::round(length / tile), 1.0f, kMostTiles) : 1;
    };
    return {tilesAlong(size.x), tilesAlong(size.z)};
}

Geometry Plane::Build() const {
    const Proportions tiles = GetProportions();
    return Primitives::Plane(static_cast<int>(tiles[0]), static_cast<int>(tiles[1]));
}

BlobShadow::BlobShadow() {
    shading = Shading::Shadow;
    color = kBlack.WithAlpha(0.45f);
    center.y = 0.02f;
}

void StaticScenery::OnDisabled() {
    Renderer::OnDisabled();
    Unmerge();
}

void StaticScenery::PrepareToDraw() {
    if (!isMerged_) Merge();
}

void StaticScenery::Submit(DrawList& list) {
    for (const Ptr<Mesh>& chunk : chunks_) {
        list.AddMesh(*chunk, Matrix4(), Look());
    }
}

bool StaticScenery::CanMerge(const ShapeRenderer& shape) const {
    return shape.IsActiveAndEnabled() && shape.Owner().Layer() == Owner().Layer() && !shape.mergedInto_ &&
           shape.shading == Shading::Lit && shape.emission == 0 && shape.color.a >= 1 && !shape.material &&
           !shape.EnclosingModel();
}

void StaticScenery::Merge() {
    std::map<std::pair<float, float>, Geometry> squares;
    for (const Ref<ShapeRenderer>& shape : Owner().GetComponentsInChildren<ShapeRenderer>()) {
        if (!CanMerge(*shape)) continue;
        const Matrix4 placement = shape->Placement();
        const Vector4 square = glm::round(placement[3] / kChunkWidth);
        squares[{square.x, square.z}].Append(shape->SharedMesh().GetGeometry(), placement, shape->color);
        shape->mergedInto_ = this;
        shapes_.push_back(shape);
    }
    for (auto& [square, geometry] : squares) {
        chunks_.push_back(New<Mesh>(std::move(geometry)));
    }
    isMerged_ = true;
    ListsChanged();
}

void StaticScenery::Unmerge() {
    for (const Ref<ShapeRenderer>& shape : std::exchange(shapes_, {})) {
        if (shape) shape->mergedInto_ = nullptr;
    }
    chunks_.clear();
    isMerged_ = false;
    ListsChanged();
}

}  // namespace Engine
