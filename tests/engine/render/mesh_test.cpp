/*
 * Measures the ready-made shapes by the volume their triangles enclose, and checks that a mesh
 * refuses lists that do not fit together.
 */
#include "engine/render/mesh.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

/// Positive only when the triangles face outwards, and right only when they leave no hole.
float Volume(const Geometry& geometry) {
    // The signed tetrahedra add up to the same volume from any apex only if the surface is closed,
    // so an apex away from the shapes' planes of symmetry lets a missing triangle show in the sum.
    const Vector3 apex(3, 5, 7);
    float volume = 0;
    for (size_t i = 0; i < geometry.triangles.size(); i += 3) {
        const auto corner = [&](size_t n) { return geometry.vertices[geometry.triangles[i + n]] - apex; };
        volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
    }
    return volume;
}

TEST(Primitives, AreClosedAndFaceOutwards) {
    Geometry mirrored;
    // Scaling by -2 along x doubles the wedge's 0.5 to 1 and mirrors it, so its volume is positive
    // only if Append also reverses the order of the corners.
    mirrored.Append(Primitives::Wedge(), PlacementMatrix({}, {}, {-2, 1, 1}), kWhite);

    const std::tuple<const char*, Geometry, float> cases[] = {
        {"box", Primitives::Box(), 1},
        {"pyramid", Primitives::Box(0), 1 / 3.0f},
        {"wedge", Primitives::Wedge(), 0.5f},
        {"mirrored wedge", mirrored, 1},
        {"cylinder", Primitives::Cylinder(64), kPi / 4},
        {"cone", Primitives::Cylinder(64, 0), kPi / 12},
        {"sphere", Primitives::Sphere(64), kPi / 6},
        {"capsule", Primitives::Capsule(64, 0.25f), kPi / 12 + kPi / 8},
        {"ring", Primitives::Ring(64, 0.5f), kPi / 4 * 0.75f},
    };
    for (const auto& [name, geometry, volume] : cases) {
        EXPECT_NEAR(Volume(geometry), volume, 0.005f) << name;
    }
}

TEST(Mesh, RefusesGeometryThatDoesNotAddUp) {
    const std::vector<Vector3> three(3);
    // In turn: an index past the last vertex, a negative index, an incomplete triangle, and a
    // third list whose length does not match the vertices.
    const Geometry cases[] = {{three, {0, 1, 3}}, {three, {0, 1, -1}}, {three, {0, 1}}, {three, {0, 1, 2}, {{0, 0}}}};
    for (const Geometry& geometry : cases) {
        EXPECT_THROW(Mesh{geometry}, std::invalid_argument);
    }
}

}  // namespace
}  // namespace Engine
