#pragma once

#include <recastnavigation/DetourNavMesh.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/navigation/nav_mesh.h"

namespace Engine {

// One mesh serves every agent, so it is cut for one size of walker.
inline constexpr float kNavAgentRadius = 0.5f;
inline constexpr float kNavAgentHeight = 2;

/// The world-space shapes that a navigation mesh is built from.
struct NavGeometry {
    struct Triangle {
        std::array<Vector3, 3> corners;
        std::optional<NavArea> area;  ///< None for a mere obstacle.
    };

    /// The inside of an upright box. Its faces alone would make it a closed room with a floor to stand on.
    struct Solid {
        std::array<Vector3, 4> footprint;
        float bottom = 0;
        float top = 0;
    };

    std::vector<Triangle> triangles;
    std::vector<Solid> solids;
};

/// The polygon flag by which a query asks for one area.
constexpr unsigned short NavFlag(NavArea area) {
    return 1 << static_cast<int>(area);
}

/// Null when there is nothing to walk on. Throws `std::runtime_error` when the geometry is too large.
std::unique_ptr<dtNavMesh> BuildNavMesh(const NavGeometry& geometry);

}  // namespace Engine
