#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <ranges>

#include "engine/navigation/nav_builder_internal.h"
#include "engine/navigation/nav_query_internal.h"

namespace Engine {
namespace {

constexpr int kMaxSearchNodes = 8192;
constexpr float kMaxTargetDistance = 100;
/// Far more than the rounding of a line's length over a full corridor, and than the 1/16384 within which its end
/// merges into the corner before it.
constexpr float kLengthMargin = 1e-3f;
/// Far more than the rounding of a point that lies on a polygon, away from its corners.
constexpr float kBoundsMargin = 1e-2f;

/// The mesh keeps clear of walls, so a target that stands against one is reached from a little way off.
bool Reaches(Vector3 end, Vector3 target) {
    const Vector3 gap = target - end;
    return glm::length(Vector2(gap.x, gap.z)) <= 2 * kNavAgentRadius && std::abs(gap.y) <= kNavAgentHeight;
}

/// Equal to the bit, so that a remembered search is only used where searching again gives the same answer.
bool SameBits(Vector3 a, Vector3 b) {
    const auto bits = [](float part) { return std::bit_cast<std::uint32_t>(part); };
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

/// The nearest polygon of each of several kinds of ground, chosen as a search of that kind alone chooses it: of those
/// equally near, the first that the mesh lists holds.
struct NearestOfAreas : dtPolyQuery {
    static constexpr size_t kMostAreas = 8;

    struct Best {
        dtPolyRef polygon = 0;
        Vector3 position;
        float distance = std::numeric_limits<float>::max();
        /// Where the mesh listed it.
        int order = std::numeric_limits<int>::max();
    };

    NearestOfAreas(const dtNavMeshQuery& query, Vector3 center, std::span<const NavArea> areas)
        : query(query), center(center), areas(areas) {}

    /// Those whose bounds hold the point come first: one of them is most often the nearest, and what lies farther
    /// than an area's best so far is passed over.
    void process(const dtMeshTile* tile, dtPoly** polygons, dtPolyRef* refs, int count) override {
        for (const bool isAround : {true, false}) {
            for (int i = 0; i < count; ++i) {
                const float least = LeastDistance(*tile, *polygons[i]);
                if ((least == 0) == isAround) Consider(*tile, *polygons[i], refs[i], listed + i, least);
            }
        }
        listed += count;
    }

    /// The square of the distance across the ground to the polygon's bounds. Its closest point lies within them, so the
    /// distance measured is never less.
    float LeastDistance(const dtMeshTile& tile, const dtPoly& polygon) const {
        Vector2 low(std::numeric_limits<float>::max());
        Vector2 high(std::numeric_limits<float>::lowest());
        for (size_t i = 0; i < polygon.vertCount; ++i) {
            const float* corner = &tile.verts[static_cast<size_t>(polygon.verts[i]) * 3];
            low = glm::min(low, Vector2(corner[0], corner[2]));
            high = glm::max(high, Vector2(corner[0], corner[2]));
        }
        const Vector2 point(center.x, center.z);
        const Vector2 below = glm::max(low - kBoundsMargin - point, 0.0f);
        const Vector2 above = glm::max(point - (high + kBoundsMargin), 0.0f);
        const Vector2 across = glm::max(below, above);
        return across.x * across.x + across.y * across.y;
    }

    void Consider(const dtMeshTile& tile, const dtPoly& polygon, dtPolyRef ref, int order, float least) {
        const auto beats = [order](float distance, const Best& other) {
            return distance < other.distance || (distance == other.distance && order < other.order);
        };
        const auto mayBeat = [&](size_t area) {
            return (polygon.flags & NavFlag(areas[area])) != 0 && beats(least, best[area]);
        };
        if (std::ranges::none_of(std::views::iota(size_t{0}, areas.size()), mayBeat)) return;

        Vector3 closest;
        bool isOver = false;
        query.closestPointOnPoly(ref, &center.x, &closest.x, &isOver);
        const Vector3 gap = center - closest;
        // Standing over a polygon within climbing height counts as standing on it.
        const float over = std::abs(gap.y) - tile.header->walkableClimb;
        const float distance = isOver ? (over > 0 ? over * over : 0) : glm::dot(gap, gap);
        for (size_t area = 0; area < areas.size(); ++area) {
            if ((polygon.flags & NavFlag(areas[area])) != 0 && beats(distance, best[area])) {
                best[area] = {ref, closest, distance, order};
            }
        }
    }

    const dtNavMeshQuery& query;
    Vector3 center;
    std::span<const NavArea> areas;
    std::array<Best, kMostAreas> best{};
    int listed = 0;
};

}  // namespace

NavQuery::NavQuery(std::unique_ptr<dtNavMesh> mesh) : mesh_(std::move(mesh)) {
    if (dtStatusFailed(query_.init(mesh_.get(), kMaxSearchNodes))) throw std::bad_alloc();
    for (unsigned area = 0; area < kNavAreaFlags; ++area) {
        onlyArea_[area].setIncludeFlags(NavFlag(static_cast<NavArea>(area)));
    }
    for (RememberedRoute& remembered : remembered_)
        remembered.polygons.reserve(kMaxRoutePolygons);
}

std::optional<NavLocation> NavQuery::Locate(Vector3 position, float maxDistance, std::optional<NavArea> area) const {
    for (const RememberedLocation& remembered : rememberedLocations_) {
        if (SameBits(remembered.position, position) &&
            std::bit_cast<std::uint32_t>(remembered.maxDistance) == std::bit_cast<std::uint32_t>(maxDistance) &&
            remembered.area == area) {
            return remembered.found;
        }
    }
    RememberedLocation& remembered = rememberedLocations_[nextLocation_];
    nextLocation_ = (nextLocation_ + 1) % kRememberedLocations;
    remembered = {position, maxDistance, area, FindNearest(position, maxDistance, area)};
    return remembered.found;
}

std::optional<NavLocation> NavQuery::FindNearest(Vector3 position, float maxDistance,
                                                 std::optional<NavArea> area) const {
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

std::optional<NavArea> NavQuery::LastAreaNear(Vector3 position, float maxDistance,
                                              std::span<const NavArea> areas) const {
    if (areas.size() > NearestOfAreas::kMostAreas) {
        for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
            if (Locate(position, maxDistance, *area)) return *area;
        }
        return std::nullopt;
    }

    NearestOfAreas nearest(query_, position, areas);
    unsigned short flags = 0;
    for (const NavArea area : areas) {
        flags |= NavFlag(area);
    }
    areasFilter_.setIncludeFlags(flags);
    const Vector3 extents(maxDistance);
    if (dtStatusFailed(query_.queryPolygons(&position.x, &extents.x, &areasFilter_, &nearest))) return std::nullopt;
    for (size_t area = areas.size(); area-- > 0;) {
        const auto& [polygon, point, distance, order] = nearest.best[area];
        if (polygon != 0 && glm::distance(point, position) <= maxDistance) return areas[area];
    }
    return std::nullopt;
}

NavArea NavQuery::AreaAt(const NavLocation& location) const {
    unsigned char area = 0;
    mesh_->getPolyArea(location.polygon, &area);
    return static_cast<NavArea>(area);
}

NavRoute NavQuery::FindRoute(const NavLocation& start, Vector3 target) const {
    if (const RememberedRoute* remembered = Recall(start, target)) {
        const size_t count = remembered->polygons.size();
        std::copy_n(remembered->polygons.begin(), count, route_.begin());
        return {.status = remembered->status, .polygons = std::span(route_).first(count), .end = remembered->end};
    }
    const NavRoute route = SearchRoute(start, target);
    Remember(start, target, route);
    return route;
}

const NavQuery::RememberedRoute* NavQuery::Recall(const NavLocation& start, Vector3 target) const {
    for (const RememberedRoute& remembered : remembered_) {
        if (remembered.startPolygon == start.polygon && start.polygon != 0 &&
            SameBits(remembered.startPosition, start.position) && SameBits(remembered.target, target)) {
            return &remembered;
        }
    }
    return nullptr;
}

void NavQuery::Remember(const NavLocation& start, Vector3 target, const NavRoute& route) const {
    RememberedRoute& remembered = remembered_[nextRemembered_];
    nextRemembered_ = (nextRemembered_ + 1) % kRememberedRoutes;
    remembered.startPolygon = start.polygon;
    remembered.startPosition = start.position;
    remembered.target = target;
    remembered.status = route.status;
    remembered.end = route.end;
    remembered.polygons.assign(route.polygons.begin(), route.polygons.end());
}

NavRoute NavQuery::SearchRoute(const NavLocation& start, Vector3 target) const {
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

bool NavQuery::CornersLongerThan(Vector3 start, Vector3 end, std::span<const dtPolyRef> polygons, float length) const {
    // Points inside their polygons are where the line starts and ends: when they are too near, so most likely are its
    // ends, and only its corners can tell.
    const bool mayBeFarApart = dtVdist2D(&start.x, &end.x) * (1 - kLengthMargin) - kLengthMargin > length;
    return (mayBeFarApart && EndsFartherApartThan(start, end, polygons, length)) ||
           CornersLength(start, end, polygons) > length;
}

/// The line runs from the point of the first polygon nearest to `start` to that of the last nearest to `end`, and so
/// is never shorter than the straight line between them, as long as the polygons lead from one to the next: where
/// they do not, it stops short.
bool NavQuery::EndsFartherApartThan(Vector3 start, Vector3 end, std::span<const dtPolyRef> polygons,
                                    float length) const {
    if (polygons.empty() || !dtVisfinite(&start.x) || !dtVisfinite(&end.x) || !IsChain(polygons)) return false;

    const std::optional<Vector3> first = NearestOnBoundary(polygons.front(), start);
    const std::optional<Vector3> last = NearestOnBoundary(polygons.back(), end);
    return first && last && dtVdist2D(&first->x, &last->x) * (1 - kLengthMargin) - kLengthMargin > length;
}

/// What the corners' search starts or ends at: the point itself where it lies inside `polygon`, or else the nearest
/// point of its edges. The test of whether it lies inside is much the cheaper.
std::optional<Vector3> NavQuery::NearestOnBoundary(dtPolyRef polygon, Vector3 point) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* shape = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(polygon, &tile, &shape))) return std::nullopt;
    std::array<Vector3, DT_VERTS_PER_POLYGON> corners{};
    for (size_t i = 0; i < shape->vertCount; ++i)
        dtVcopy(&corners.at(i).x, &tile->verts[static_cast<size_t>(shape->verts[i]) * 3]);
    if (dtPointInPolygon(&point.x, &corners[0].x, shape->vertCount)) return point;

    Vector3 nearest;
    if (dtStatusFailed(query_.closestPointOnPolyBoundary(polygon, &point.x, &nearest.x))) return std::nullopt;
    return nearest;
}

/// Whether each polygon is a polygon of the ground that borders the next, as the corners' search needs to go on.
bool NavQuery::IsChain(std::span<const dtPolyRef> polygons) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* polygon = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(polygons.front(), &tile, &polygon))) return false;
    for (const dtPolyRef next : polygons.subspan(1)) {
        if (polygon->getType() != DT_POLYTYPE_GROUND) return false;
        unsigned link = polygon->firstLink;
        while (link != DT_NULL_LINK && tile->links[link].ref != next)
            link = tile->links[link].next;
        if (link == DT_NULL_LINK) return false;
        mesh_->getTileAndPolyByRefUnsafe(next, &tile, &polygon);
    }
    return polygon->getType() == DT_POLYTYPE_GROUND;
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
