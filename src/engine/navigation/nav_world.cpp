/*
 * Keeps one navigation mesh with its crowd and answers place and path questions on it. Surfaces
 * that come or go only throw the mesh away and raise the edition; the next call to `Query` builds
 * it again from all registered surfaces. The `NavMesh` functions go through `Query`, so any of
 * them may trigger that build, and each has an answer for when there is no mesh.
 */
#include <new>

#include "engine/navigation/nav_world_internal.h"

namespace Engine {
namespace {

constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 2;

}  // namespace

NavWorld& NavWorld::Get() {
    // Never destroyed: agents may outlive any static object.
    static auto* world = new NavWorld;
    return *world;
}

void NavWorld::Add(NavSurface& surface) {
    surfaces_.emplace_back(surface);
    Discard();
}

void NavWorld::Remove(NavSurface& surface) {
    std::erase(surfaces_, &surface);
    Discard();
}

void NavWorld::Discard() {
    // The crowd was set up with a plain pointer to the mesh that the query owns, so it has to go
    // first.
    crowd_.reset();
    query_.reset();
    isStale_ = true;
    ++edition_;
}

const NavQuery* NavWorld::Query() {
    // The flag is cleared before the build, so one that yields no mesh is not repeated at every
    // call, but only after a surface has come or gone.
    if (std::exchange(isStale_, false)) RunGuarded(nullptr, [this] { Build(); });
    return query_.get();
}

void NavWorld::Build() {
    NavGeometry geometry;
    for (const Ref<NavSurface>& surface : surfaces_)
        GatherGeometry(*surface, geometry);
    std::unique_ptr<dtNavMesh> mesh = BuildNavMesh(geometry);
    if (!mesh) return;

    auto crowd = std::make_unique<dtCrowd>();
    if (!crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get())) throw std::bad_alloc();
    // The members are set only once the crowd is ready, so a throw above leaves both null. Moving
    // the pointer leaves the mesh where it is, and the crowd's pointer to it stays good.
    query_ = std::make_unique<NavQuery>(std::move(mesh));
    crowd_ = std::move(crowd);
}

bool NavMesh::Exists() {
    return NavWorld::Get().Query() != nullptr;
}

int NavMesh::Edition() {
    return NavWorld::Get().Edition();
}

std::optional<NavPoint> NavMesh::NearestPoint(Vector3 position, float maxDistance, std::optional<NavArea> area) {
    const NavQuery* query = NavWorld::Get().Query();
    const std::optional<NavLocation> nearest = query ? query->Locate(position, maxDistance, area) : std::nullopt;
    if (!nearest) return std::nullopt;
    return NavPoint{nearest->position, query->AreaAt(*nearest)};
}

std::optional<NavArea> NavMesh::LastAreaNear(Vector3 position, float maxDistance, std::span<const NavArea> areas) {
    const NavQuery* query = NavWorld::Get().Query();
    return query ? query->LastAreaNear(position, maxDistance, areas) : std::nullopt;
}

NavPath NavMesh::FindPath(Vector3 from, Vector3 to) {
    NavPath path;
    FindPath(from, to, path);
    return path;
}

void NavMesh::FindPath(Vector3 from, Vector3 to, NavPath& path, NavCorners corners) {
    // Resets a reused path first, so that each early return leaves it invalid and without corners.
    // The one exception is a complete route under `UnlessComplete`, which returns its status but
    // no corners.
    path.status = NavPathStatus::Invalid;
    path.corners.clear();
    const NavQuery* query = NavWorld::Get().Query();
    const std::optional<NavLocation> start = query ? query->Locate(from, NavQuery::kStandingReach) : std::nullopt;
    if (!start) return;
    const NavRoute route = query->FindRoute(*start, to);
    if (route.status == NavPathStatus::Invalid) return;
    path.status = route.status;
    if (corners == NavCorners::UnlessComplete && route.status == NavPathStatus::Complete) return;
    query->Corners(start->position, route.end, route.polygons, path.corners);
}

}  // namespace Engine
