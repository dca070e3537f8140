#pragma once

#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/navigation/nav_mesh.h"

namespace Engine {

/// A point of the mesh with the polygon it lies on.
struct NavLocation {
    dtPolyRef polygon = 0;
    Vector3 position;
};

/// The polygons that lead from a start to `end`. They are the query's own, and good until its next search.
struct NavRoute {
    NavPathStatus status = NavPathStatus::Invalid;
    std::span<const dtPolyRef> polygons;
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
    /// The last of `areas` for which `Locate` would find a point, from one search of the mesh.
    std::optional<NavArea> LastAreaNear(Vector3 position, float maxDistance, std::span<const NavArea> areas) const;
    NavRoute FindRoute(const NavLocation& start, Vector3 target) const;

    /// The shortest line from `start` to `end` that stays on `polygons`.
    std::vector<Vector3> Corners(Vector3 start, Vector3 end, std::span<const dtPolyRef> polygons) const;
    /// The same into `corners`, which keeps its room for the next call.
    void Corners(Vector3 start, Vector3 end, std::span<const dtPolyRef> polygons, std::vector<Vector3>& corners) const;
    /// The length of that line across the ground.
    float CornersLength(Vector3 start, Vector3 end, std::span<const dtPolyRef> polygons) const;
    /// Whether `CornersLength` exceeds `length`, without finding the corners where the ends alone are far enough apart.
    bool CornersLongerThan(Vector3 start, Vector3 end, std::span<const dtPolyRef> polygons, float length) const;

private:
    /// A polygon's flags hold a bit for each kind of ground.
    static constexpr unsigned kNavAreaFlags = 16;
    static constexpr int kMaxRoutePolygons = 255;  // what a crowd agent's corridor holds
    /// Enough for every walker of a fight to ask once while choosing a goal and once more when it sets off.
    static constexpr size_t kRememberedRoutes = 32;

    /// A search as it was asked, bit for bit, and what it found.
    struct RememberedRoute {
        dtPolyRef startPolygon = 0;
        Vector3 startPosition;
        Vector3 target;
        NavPathStatus status = NavPathStatus::Invalid;
        Vector3 end;
        std::vector<dtPolyRef> polygons;
    };

    bool EndsFartherApartThan(Vector3 start, Vector3 end, std::span<const dtPolyRef> polygons, float length) const;
    bool IsChain(std::span<const dtPolyRef> polygons) const;
    std::optional<Vector3> NearestOnBoundary(dtPolyRef polygon, Vector3 point) const;
    /// A look-up as it was asked, bit for bit, and what it found.
    struct RememberedLocation {
        Vector3 position;
        float maxDistance = -1;
        std::optional<NavArea> area;
        std::optional<NavLocation> found;
    };
    static constexpr size_t kRememberedLocations = 16;

    std::optional<NavLocation> FindNearest(Vector3 position, float maxDistance, std::optional<NavArea> area) const;
    NavRoute SearchRoute(const NavLocation& start, Vector3 target) const;
    const RememberedRoute* Recall(const NavLocation& start, Vector3 target) const;
    void Remember(const NavLocation& start, Vector3 target, const NavRoute& route) const;

    std::unique_ptr<dtNavMesh> mesh_;
    dtNavMeshQuery query_;
    dtQueryFilter anyArea_;
    /// For each kind of ground, the filter that takes only it: setting one up costs more than a short search.
    std::array<dtQueryFilter, kNavAreaFlags> onlyArea_;
    /// Takes the kinds that the latest look-up of areas asked for.
    mutable dtQueryFilter areasFilter_;
    // Kept between searches, which a walking crowd makes every frame.
    mutable std::array<dtPolyRef, kMaxRoutePolygons> route_{};
    mutable std::vector<Vector3> corners_;
    /// The latest searches: the mesh never changes under a query, so the same question has the same answer. A
    /// walker that checks a goal and then sets off for it asks the same question twice, and a pack that chases one
    /// target from where it stands asks it once for each of them.
    mutable std::array<RememberedRoute, kRememberedRoutes> remembered_;
    mutable size_t nextRemembered_ = 0;
    /// The latest look-ups: a pack that chases one target looks it up for each of them.
    mutable std::array<RememberedLocation, kRememberedLocations> rememberedLocations_;
    mutable size_t nextLocation_ = 0;
};

}  // namespace Engine
