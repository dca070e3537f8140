/*
 * Builds simple shapes as lists of triangles and joins them into larger ones. The round shapes
 * hand an outline to Lathe, the box and the wedge hand a top to Block, and the plane lays its own
 * tiles; all of them add their faces through AddFace, which relies on clockwise corners to make a
 * face look outwards. Append then copies a geometry into another, moved and tinted.
 */
#include "engine/render/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace Engine {
namespace {

constexpr float kTileShadeRange = 0.09f;

/// Corners run clockwise. Two that coincide make it a triangle. The texture is laid on from above.
void AddFace(Geometry& geometry, const std::array<Vector3, 4>& corners) {
    // Each face adds four vertices of its own, even when it ends up as a triangle, so neighbouring
    // faces share none.
    const int first = static_cast<int>(geometry.vertices.size());
    for (const Vector3& corner : corners) {
        geometry.vertices.push_back(corner);
        geometry.uv.emplace_back(corner.x + 0.5f, corner.z + 0.5f);
    }
    // The two triangles are corners 0, 1, 2 and 0, 2, 3. One without area is left out: at the tip
    // of a cone corners 2 and 3 coincide, and only the first remains.
    for (const int second : {1, 2}) {
        const Vector3 normal = glm::cross(corners[second] - corners[0], corners[second + 1] - corners[0]);
        if (glm::length(normal) < 1e-7f) continue;
        geometry.triangles.insert(geometry.triangles.end(), {first, first + second, first + second + 1});
    }
}

/// Turns an outline of (radius, height) points, listed from the bottom outwards and up, about the y axis.
Geometry Lathe(std::span<const Vector2> outline, int sides, float arc = 2 * kPi) {
    const auto turned = [&](Vector2 point, int step) {
        // The steps run from minus half the arc to plus half, and an angle of 0 points along +z,
        // so the arc is centred there.
        const float angle = arc * (static_cast<float>(step) / static_cast<float>(sides) - 0.5f);
        return Vector3(point.x * std::sin(angle), point.y, point.x * std::cos(angle));
    };
    Geometry geometry;
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const Vector2& from = outline[i];
        const Vector2& to = outline[i + 1];
        for (int step = 0; step < sides; ++step) {
            // This order faces outwards only for an outline that runs from the bottom outwards and
            // up; the reverse would turn the shape inside out.
            AddFace(geometry, {turned(from, step), turned(from, step + 1), turned(to, step + 1), turned(to, step)});
        }
    }
    return geometry;
}

/// Joins a top of four corners to the bottom of the unit cube. They run clockwise from (-x, -z), seen from above.
Geometry Block(const std::array<Vector3, 4>& top) {
    const std::array<Vector3, 4> bottom = {
        {{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}};
    Geometry geometry;
    AddFace(geometry, top);
    // The bottom is listed backwards, because it has to face down.
    AddFace(geometry, {bottom[3], bottom[2], bottom[1], bottom[0]});
    for (size_t i = 0; i < 4; ++i) {
        const size_t next = (i + 1) % 4;
        AddFace(geometry, {bottom[i], bottom[next], top[next], top[i]});
    }
    return geometry;
}

/// The same for a tile every time, with no pattern that the eye picks up.
float TileShade(int column, int row) {
    const float noise = std::sin(static_cast<float>(column) * 12.9898f + static_cast<float>(row) * 78.233f) * 43758.5f;
    // The fraction of the noise lies from 0 up to 1, so the shade lies between 0.91 and 1.
    return 1 - kTileShadeRange * (noise - std::floor(noise));
}

}  // namespace

void Geometry::Append(const Geometry& other, const Matrix4& placement, Color tint) {
    const int first = static_cast<int>(vertices.size());
    // Vertices already here may have no texture coordinates or colours. They are filled in first,
    // so that the new entries line up with the new vertices.
    uv.resize(vertices.size());
    colors.resize(vertices.size(), kWhite);
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.emplace_back(placement * Vector4(other.vertices[i], 1));
        uv.push_back(other.uv.empty() ? Vector2() : other.uv.at(i));
        colors.push_back(other.colors.empty() ? tint : other.colors.at(i) * tint);
    }

    // A mirroring placement reverses the way the corners run, so they are added back to front, 0,
    // 1, 2 as 2, 1, 0, to keep the triangle facing outwards.
    const bool isMirrored = glm::determinant(placement) < 0;
    for (size_t i = 0; i + 2 < other.triangles.size(); i += 3) {
        for (size_t corner = 0; corner < 3; ++corner) {
            triangles.push_back(first + other.triangles[i + (isMirrored ? 2 - corner : corner)]);
        }
    }
}

Geometry Primitives::Box(float taper) {
    const float half = taper / 2;
    return Block({{{-half, 0.5f, -half}, {-half, 0.5f, half}, {half, 0.5f, half}, {half, 0.5f, -half}}});
}

Geometry Primitives::Cylinder(int sides, float taper) {
    // The outline starts and ends on the axis, which closes both ends. With a taper of 0 the last
    // two points coincide and the top face drops out.
    const Vector2 outline[] = {{0, -0.5f}, {0.5f, -0.5f}, {taper / 2, 0.5f}, {0, 0.5f}};
    return Lathe(outline, sides);
}

Geometry Primitives::Sphere(int sides) {
    // Each cap takes half the height, so the two middle points of the outline coincide and no
    // straight wall is left.
    return Capsule(sides, 0.5f);
}

Geometry Primitives::Capsule(int sides, float capHeight) {
    // A quarter of the sides, rounded, and at least one: 8 sides give 2 bands, with outline points
    // at 0, 45 and 90 degrees.
    const int bands = std::max((sides + 2) / 4, 1);
    std::vector<Vector2> outline;
    for (int band = 0; band <= bands; ++band) {
        const float angle = kPi / 2 * static_cast<float>(band) / static_cast<float>(bands);
        outline.emplace_back(std::sin(angle) / 2, capHeight * (1 - std::cos(angle)) - 0.5f);
    }
    // The upper half is the lower one mirrored in height and walked backwards, so the outline
    // keeps running upwards.
    for (int band = bands; band >= 0; --band) {
        outline.push_back(outline[band] * Vector2(1, -1));
    }
    return Lathe(outline, sides);
}

Geometry Primitives::Wedge() {
    // The top's two corners at -z lie on the bottom's, so the wall there vanishes and the two
    // sides become triangles.
    return Block({{{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}});
}

Geometry Primitives::Plane(int columns, int rows) {
    const auto corner = [&](int x, int z) {
        return Vector3(x, 0, z) / Vector3(columns, 1, rows) - Vector3(0.5f, 0, 0.5f);
    };
    Geometry geometry;
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            AddFace(geometry, {corner(x, z), corner(x, z + 1), corner(x + 1, z + 1), corner(x + 1, z)});
            const float shade = TileShade(x, z);
            // Colours only the four vertices just added, which gives the whole tile one shade.
            geometry.colors.resize(geometry.vertices.size(), Color{shade, shade, shade, 1});
        }
    }
    return geometry;
}

Geometry Primitives::Ring(int sides, float hole, float arc) {
    const float inner = hole / 2;
    // The outline returns to its first point, and that last stretch makes the inner wall. With a
    // hole of 0 this wall has no area and drops out.
    const Vector2 outline[] = {{inner, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {inner, 0.5f}, {inner, -0.5f}};
    return Lathe(outline, sides, glm::radians(arc));
}

}  // namespace Engine
