#include <recastnavigation/DetourCommon.h>

#include <new>
#include <optional>

#include "engine/navigation/nav_builder_internal.h"
#include "engine/navigation/nav_query_internal.h"

namespace Engine {
namespace {

constexpr int kMaxSearchNodes = 8192;
constexpr float kMaxTargetDistance = 100;

/// The mesh keeps clear of walls, so a target that stands against one is reached from a little way off.
bool Reaches(Vector3 end, Vector3 target) {
    const Vector3 gap = target - end;
    return glm::length(Vector2(gap.x, gap.z)) <= 2 * kNavAgentRadius && std::abs(gap.y) <= kNavAgentHeight;
}

}  // namespace

NavQuery::NavQuery(std::unique_ptr<dtNavMesh> mesh) : mesh_(std::move(mesh)) {
    if (dtStatusFailed(query_.init(mesh_.get(), kMaxSearchNodes))) throw std::bad_alloc();
    for (unsigned area = 0; area < kNavAreaFlags; ++area) {
        onlyArea_[area].setIncludeFlags(NavFlag(static_cast<NavArea>(area)));
    }
}

std::optional<NavLocation> NavQuery::Locate(Vector3 position, float maxDistance, std::optional<NavArea> area) const {
    const dtQueryFilter* filter = &anyArea_;
    std::optional<dtQueryFilter> other;
    if (area && static_cast<unsigned>(*area) < kNavAreaFlags) {
        filter = &onlyArea_[static_cast<unsigned>(*area)];
    } else if (area) {
        filter = &other.emplace();
        other->setIncludeFlags(NavFlag(*area));
    }
    const Vector3 extents(maxDistance);
    NavLocation nearest;
    query_.findNearestPoly(&position.x, &extents.x, filter, &nearest.polygon, &nearest.position.x);
    if (nearest.polygon == 0 || glm::distance(nearest.position, position) > maxDistance) return std::nullopt;
    return nearest;
}

NavArea NavQuery::AreaAt(const NavLocation& location) const {
    unsigned char area = 0;
    mesh_->getPolyArea(location.polygon, &area);
    return static_cast<NavArea>(area);
}

NavRoute NavQuery::FindRoute(const NavLocation& start, Vector3 target) const {
    // The wide search visits most of the mesh, and is seldom needed.
    std::optional<NavLocation> goal = Locate(target, kStandingReach);
    if (!goal) goal = Locate(target, kMaxTargetDistance);
    if (!goal) return {};

    int count = 0;
    query_.findPath(start.polygon, goal->polygon, &start.position.x, &goal->position.x, &anyArea_, route_.data(),
                    &count, route_.size());
    if (count == 0) return {};

    NavRoute route{.polygons = std::span(route_).first(static_cast<size_t>(count))};
    query_.closestPointOnPoly(route.polygons.back(), &goal->position.x, &route.end.x, nullptr);
    const bool isComplete = route.polygons.back() == goal->polygon && Reaches(route.end, target);
    route.status = isComplete ? NavPathStatus::Complete : NavPathStatus::Partial;
    return route;
}

std::vector<Vector3> NavQuery::Corners(Vector3 start, Vector3 end, std::span<const dtPolyRef> polygons) const {
    std::vector<Vector3> corners;
    Corners(start, end, polygons, corners);
    return corners;
}

float NavQuery::CornersLength(Vector3 start, Vector3 end, std::span<const dtPolyRef> polygons) const {
    Corners(start, end, polygons, corners_);
    float length = 0;
    for (size_t i = 1; i < corners_.size(); ++i)
        length += dtVdist2D(&corners_[i - 1].x, &corners_[i].x);
    return length;
}

void NavQuery::Corners(Vector3 start, Vector3 end, std::span<const dtPolyRef> polygons,
                       std::vector<Vector3>& corners) const {
    corners.resize(polygons.size() + 1);
    int count = 0;
    query_.findStraightPath(&start.x, &end.x, polygons.data(), static_cast<int>(polygons.size()), &corners[0].x,
                            nullptr, nullptr, &count, static_cast<int>(corners.size()));
    corners.resize(static_cast<size_t>(count));
}

}  // namespace Engine
