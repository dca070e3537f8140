#include <type_traits>
#include <typeinfo>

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

/// Calls `use` with the library's kind of shape for `capsule`, as a `std::type_identity`, and the sizes to make it
/// with.
template <class Use>
auto WithCapsuleKind(const Volume::Capsule& capsule, Use use) {
    const float radius = std::max(capsule.radius, kMinExtent);
    const float length = capsule.straightLength;
    if (length <= 0) return use(std::type_identity<btSphereShape>(), radius);
    if (capsule.axis == 0) return use(std::type_identity<btCapsuleShapeX>(), radius, length);
    if (capsule.axis == 2) return use(std::type_identity<btCapsuleShapeZ>(), radius, length);
    return use(std::type_identity<btCapsuleShape>(), radius, length);
}

bool IsEmpty(const Volume::Surface& surface) {
    return !surface.mesh || surface.mesh->GetGeometry().triangles.empty();
}

ShapePtr ShapeOf(const Volume::Box& box) {
    auto shape = std::make_unique<btBoxShape>(ToBullet(glm::max(box.extents, kMinExtent)));
    shape->setMargin(std::min(shape->getMargin(), kEdgeRounding));
    return shape;
}

ShapePtr ShapeOf(const Volume::Capsule& capsule) {
    return WithCapsuleKind(capsule, []<class Kind>(std::type_identity<Kind>, auto... size) -> ShapePtr {
        return std::make_unique<Kind>(size...);
    });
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

bool FitShape(btCollisionShape& shape, const Volume::Any& volume) {
    const auto* capsule = std::get_if<Volume::Capsule>(&volume);
    // A shape of the same class becomes a copy of a new one of the new size: the same to the last field.
    return capsule && WithCapsuleKind(*capsule, [&shape]<class Kind>(std::type_identity<Kind>, auto... size) {
               if (typeid(shape) != typeid(Kind)) return false;
               static_cast<Kind&>(shape) = Kind(size...);
               return true;
           });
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
