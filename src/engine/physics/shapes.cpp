#include "engine/physics/bullet_internal.h"
#include "engine/render/mesh.h"

namespace Engine {
namespace {

// An object scaled to nothing still needs a shape that the library can divide by.
constexpr float kMinExtent = 0.001f;
constexpr float kEdgeRounding = 0.01f;

using ShapePtr = std::unique_ptr<btCollisionShape>;

/// A triangle shape that owns its triangles.
class SurfaceShape : public btBvhTriangleMeshShape {
public:
    explicit SurfaceShape(std::unique_ptr<btTriangleMesh> triangles)
        : btBvhTriangleMeshShape(triangles.get(), true), triangles_(std::move(triangles)) {}

private:
    std::unique_ptr<btTriangleMesh> triangles_;
};

bool IsEmpty(const Volume::Surface& surface) {
    return !surface.mesh || surface.mesh->GetGeometry().triangles.empty();
}

ShapePtr ShapeOf(const Volume::Box& box) {
    auto shape = std::make_unique<btBoxShape>(ToBullet(glm::max(box.extents, kMinExtent)));
    shape->setMargin(std::min(shape->getMargin(), kEdgeRounding));
    return shape;
}

ShapePtr ShapeOf(const Volume::Capsule& capsule) {
    const float radius = std::max(capsule.radius, kMinExtent);
    if (capsule.straightLength <= 0) return std::make_unique<btSphereShape>(radius);
    if (capsule.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, capsule.straightLength);
    if (capsule.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, capsule.straightLength);
    return std::make_unique<btCapsuleShape>(radius, capsule.straightLength);
}

ShapePtr ShapeOf(const Volume::Surface& surface) {
    if (IsEmpty(surface)) return std::make_unique<btEmptyShape>();

    const Geometry& geometry = surface.mesh->GetGeometry();
    const auto corner = [&](size_t index) {
        return ToBullet(geometry.vertices[geometry.triangles[index]] * surface.scale);
    };
    auto triangles = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i < geometry.triangles.size(); i += 3) {
        triangles->addTriangle(corner(i), corner(i + 1), corner(i + 2));
    }
    return std::make_unique<SurfaceShape>(std::move(triangles));
}

}  // namespace

ShapePtr MakeShape(const Volume::Any& volume) {
    return std::visit([](const auto& kind) { return ShapeOf(kind); }, volume);
}

ShapePtr MakeConvexShape(const Volume::Any& volume) {
    const auto* surface = std::get_if<Volume::Surface>(&volume);
    if (!surface || IsEmpty(*surface)) return MakeShape(volume);

    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& vertex : surface->mesh->GetGeometry().vertices) {
        hull->addPoint(ToBullet(vertex * surface->scale), false);
    }
    hull->setMargin(kEdgeRounding);
    hull->recalcLocalAabb();
    return hull;
}

}  // namespace Engine
