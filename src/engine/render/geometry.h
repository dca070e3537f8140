#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace Engine {

/// Triangles in main memory. A triangle faces the side from which its corners run clockwise.
struct Geometry {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  ///< Three vertex indices each.
    std::vector<Vector2> uv;     ///< One a vertex, or none.
    std::vector<Color> colors;   ///< One a vertex, or none.

    /// Adds another geometry, placed and tinted.
    void Append(const Geometry& other, const Matrix4& placement, Color tint);
};

/// The low-poly shapes, each centred on the origin and filling the unit cube.
namespace Primitives {

/// `taper` is the size of the top against that of the bottom.
Geometry Box(float taper = 1);
/// A taper of zero makes a cone.
Geometry Cylinder(int sides, float taper = 1);
Geometry Sphere(int sides);
/// `capHeight` is the share of the height that each round end takes, up to a half.
Geometry Capsule(int sides, float capHeight);
/// A ramp that rises towards +z.
Geometry Wedge();
/// Faces up. Its tiles differ slightly in shade, so that the eye sees the ground move.
Geometry Plane(int columns = 1, int rows = 1);
/// Lies flat. `hole` is the inner radius against the outer; the arc, in degrees, is centred on +z.
Geometry Ring(int sides, float hole, float arc = 360);

}  // namespace Primitives
}  // namespace Engine
