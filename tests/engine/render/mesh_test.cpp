#include "engine/render/mesh.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>

namespace Engine {
namespace {

/// Positive only when the triangles face outwards, and right only when they leave no hole.
float Volume(const Geometry& geometry) {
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

TEST(Mesh, TellsWhichOfItsFlatSidesCanFaceAnEye) {
    const Mesh box(Primitives::Box());
    const auto count = [](Mesh::Sides sides) { return std::popcount(static_cast<unsigned>(sides)); };
    const std::tuple<const char*, Vector4, int> cases[] = {
        {"in front of one side", {0, 0, -5, 1}, 1},
        {"by an edge", {4, 0, -5, 1}, 2},
        {"by a corner", {4, 3, -5, 1}, 3},
        {"inside", {0, 0.1f, 0, 1}, 0},
        {"looking along parallel lines", {1, 1, 1, 0}, 3},
        // A side seen edge on may be judged either way when drawn, so it is kept.
        {"in the plane of a side", {0.5f, 0, -5, 1}, 2},
        {"beyond reckoning", {NAN, NAN, NAN, NAN}, 6},
    };
    for (const auto& [name, eye, seen] : cases) {
        EXPECT_EQ(count(box.SidesSeenFrom(eye)), seen) << name;
    }
    EXPECT_NE(box.SidesSeenFrom({0, 0, -5, 1}), box.SidesSeenFrom({0, 0, 5, 1}));

    // A ground plane is one side; a mesh of many planes, or two parallel ones that face one way, is seen whole.
    EXPECT_EQ(Mesh(Primitives::Plane(4, 4)).SidesSeenFrom({0, -1, 0, 1}), 0);
    EXPECT_EQ(Mesh(Primitives::Sphere(16)).SidesSeenFrom({0, 0, -5, 1}), Mesh::kAllSides);
    Geometry steps;
    steps.Append(Primitives::Plane(), Matrix4(1), kWhite);
    steps.Append(Primitives::Plane(), PlacementMatrix({2, 1, 0}, {}, Vector3(1)), kWhite);
    EXPECT_EQ(Mesh(steps).SidesSeenFrom({0, -1, 0, 1}), Mesh::kAllSides);
}

TEST(Mesh, RefusesGeometryThatDoesNotAddUp) {
    const std::vector<Vector3> three(3);
    const Geometry cases[] = {{three, {0, 1, 3}}, {three, {0, 1, -1}}, {three, {0, 1}}, {three, {0, 1, 2}, {{0, 0}}}};
    for (const Geometry& geometry : cases) {
        EXPECT_THROW(Mesh{geometry}, std::invalid_argument);
    }
}

}  // namespace
}  // namespace Engine
