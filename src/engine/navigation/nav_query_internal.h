#pragma once

#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <span>

#include "engine/navigation/nav_mesh.h"

namespace Engine {

/// A point of the mesh with the polygon it lies on.
struct NavLocation {
    dtPolyRef polygon = 0;
    Vector3 position;
};

/// The polygons that lead from a start to `end`.
struct NavRoute {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<dtPolyRef> polygons;
    Vector3 end;
};

/// A built navigation mesh and the searches over it.
class NavQuery {
public:
    /// How far from the mesh a walker may be and still count as standing on it.
    static constexpr float kStandingReach = 2;

    explicit NavQuery(std::unique_ptr<dtNavMesh> mesh);

    std::optional<NavLocation> Locate(Vector3 position, float maxDistance, std::optional<NavArea> area = {}) const;
    NavArea AreaAt(const NavLocation& location) const;
    NavRoute FindRoute(const NavLocation& start, Vector3 target) const;

    /// The shortest line from `start` to `end` that stays on `polygons`.
    std::vector<Vector3> Corners(Vector3 start, Vector3 end, std::span<const dtPolyRef> polygons) const;

private:
    std::unique_ptr<dtNavMesh> mesh_;
    dtNavMeshQuery query_;
    dtQueryFilter anyArea_;
};

}  // namespace Engine
