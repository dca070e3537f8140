/*
 * Turns triangles and solid boxes into a single-tile Detour mesh by way of Recast's voxel
 * pipeline. BuildNavMesh drives the stages in a fixed order: triangles become voxels, voxels
 * become eroded floor regions, regions become polygons, and these get sampled heights before
 * Assemble packs both into Detour's format. A failed stage throws through Check, and the Owned
 * pointers free the intermediate results as the stack unwinds. Input without triangles, or without
 * any floor left to outline, gives null instead of an exception.
 */
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/navigation/nav_builder_internal.h"

namespace Engine {
namespace {

constexpr float kCellSize = 0.25f;
constexpr float kCellHeight = 0.05f;
constexpr float kMaxClimb = 0.4f;
constexpr float kMaxSlopeDegrees = 46;
constexpr float kMaxWidth = 1000;
// A span stores its height as a limited number of cells, so this bound follows the cell height:
// halving kCellHeight halves the tallest scene that can be built.
constexpr float kMaxHeight = RC_SPAN_MAX_HEIGHT * kCellHeight;

// Rounded at compile time, where std::lround cannot run; every length is positive.
// NOLINTBEGIN(bugprone-incorrect-roundings)
constexpr int kHeightCells = static_cast<int>(kNavAgentHeight / kCellHeight + 0.5f);
// 0.4 / 0.05 gives 8 cells. The half guards against a quotient just below 8, which the cast would
// cut to 7.
constexpr int kClimbCells = static_cast<int>(kMaxClimb / kCellHeight + 0.5f);
constexpr int kRadiusCells = static_cast<int>(kNavAgentRadius / kCellSize + 0.5f);
// NOLINTEND(bugprone-incorrect-roundings)
constexpr int kMaxEdgeCells = 48;
// Counted in cells of area, not length: 16 cells of 0.25 by 0.25 cover 1 square unit, and the 400
// below cover 25.
constexpr int kMinIslandCells = 16;
constexpr int kMergeRegionCells = 400;
constexpr float kMaxEdgeErrorCells = 1.3f;
constexpr float kHeightSampleDistance = 4 * kCellSize;

// Where two surfaces lie within a step of each other the higher area wins, so a low obstacle needs one until then.
constexpr unsigned char kObstacleArea = RC_WALKABLE_AREA;

// Recast objects must go back through their own free functions. The pointer type picks the
// overload, so a new Recast type needs one here before Owned can hold it.
struct Release {
    void operator()(rcHeightfield* voxels) const { rcFreeHeightField(voxels); }
    void operator()(rcCompactHeightfield* floors) const { rcFreeCompactHeightfield(floors); }
    void operator()(rcContourSet* outlines) const { rcFreeContourSet(outlines); }
    void operator()(rcPolyMesh* polygons) const { rcFreePolyMesh(polygons); }
    void operator()(rcPolyMeshDetail* heights) const { rcFreePolyMeshDetail(heights); }
};

template <class T>
using Owned = std::unique_ptr<T, Release>;

void Check(bool succeeded, std::string_view action) {
    if (!succeeded) throw std::runtime_error(fmt::format("navigation mesh: cannot {}", action));
}

// Taking the absolute value makes winding irrelevant. The vertical part of the normal must exceed
// cos 46°, about 0.69, of its length; a degenerate triangle has a zero normal, fails the strict
// comparison and becomes unwalkable.
unsigned char AreaOf(const NavGeometry::Triangle& triangle) {
    const auto& [a, b, c] = triangle.corners;
    const Vector3 normal = glm::cross(b - a, c - a);
    const bool isLevel = std::abs(normal.y) > glm::length(normal) * std::cos(glm::radians(kMaxSlopeDegrees));
    if (!isLevel) return RC_NULL_AREA;
    return triangle.area ? static_cast<unsigned char>(*triangle.area) : kObstacleArea;
}

// Needs at least one triangle, or the bounds stay inverted; BuildNavMesh returns early for that
// case.
Owned<rcHeightfield> AllocateVoxels(rcContext& context, const NavGeometry& geometry) {
    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high = -low;
    for (const NavGeometry::Triangle& triangle : geometry.triangles) {
        for (const Vector3& corner : triangle.corners) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
    }
    // This padding counts towards the height limit, so the geometry itself may be 0.8 less than
    // kMaxHeight.
    low.y -= kMaxClimb;
    high.y += kMaxClimb;
    const Vector3 size = high - low;
    Check(size.x <= kMaxWidth && size.z <= kMaxWidth && size.y <= kMaxHeight, "cover so large a scene");

    int width = 0;
    int depth = 0;
    rcCalcGridSize(&low.x, &high.x, kCellSize, &width, &depth);
    Owned<rcHeightfield> voxels(rcAllocHeightfield());
    Check(rcCreateHeightfield(&context, *voxels, width, depth, &low.x, &high.x, kCellSize, kCellHeight), "allocate");
    return voxels;
}

Owned<rcHeightfield> Voxelise(rcContext& context, const NavGeometry& geometry) {
    Owned<rcHeightfield> voxels = AllocateVoxels(context, geometry);
    for (const NavGeometry::Triangle& triangle : geometry.triangles) {
        const auto& [a, b, c] = triangle.corners;
        Check(rcRasterizeTriangle(&context, &a.x, &b.x, &c.x, AreaOf(triangle), *voxels, kClimbCells), "rasterise");
    }
    // The order matters: this filter makes low obstacles walkable again and would undo the ledge
    // filter if it ran after it.
    rcFilterLowHangingWalkableObstacles(&context, kClimbCells, *voxels);
    rcFilterLedgeSpans(&context, kHeightCells, kClimbCells, *voxels);
    rcFilterWalkableLowHeightSpans(&context, kHeightCells, *voxels);
    return voxels;
}

Owned<rcCompactHeightfield> FindFloors(rcContext& context, const NavGeometry& geometry) {
    Owned<rcCompactHeightfield> floors(rcAllocCompactHeightfield());
    // The voxels are a temporary that is freed once this statement ends; only the compact floors
    // live on.
    Check(rcBuildCompactHeightfield(&context, kHeightCells, kClimbCells, *Voxelise(context, geometry), *floors),
          "find the floors");
    // Obstacles had to count as walkable through rasterising and filtering. They become holes
    // here, before the erosion, so that the agent's radius is kept clear around them too.
    std::replace(floors->areas, floors->areas + floors->spanCount, kObstacleArea, RC_NULL_AREA);
    for (const NavGeometry::Solid& solid : geometry.solids) {
        // Stopping one climb below the top spares the floor on the box itself: a box from 0 to 2
        // clears floors from 0 to 1.6. One only 0.3 high gives an inverted range and clears
        // nothing.
        rcMarkConvexPolyArea(&context, &solid.footprint[0].x, solid.footprint.size(), solid.bottom,
                             solid.top - kMaxClimb, RC_NULL_AREA, *floors);
    }
    Check(rcErodeWalkableArea(&context, kRadiusCells, *floors), "keep clear of the walls");
    Check(rcBuildDistanceField(&context, *floors), "measure the floors");
    // The regions grow from the distance field, so it must be built first. The zero is the border
    // size, as there are no neighbouring tiles to overlap.
    Check(rcBuildRegions(&context, *floors, 0, kMinIslandCells, kMergeRegionCells), "divide the floors");
    return floors;
}

Owned<rcPolyMesh> TracePolygons(rcContext& context, rcCompactHeightfield& floors) {
    const Owned<rcContourSet> outlines(rcAllocContourSet());
    Check(rcBuildContours(&context, floors, kMaxEdgeErrorCells, kMaxEdgeCells, *outlines), "trace the floors");
    if (outlines->nconts == 0) return nullptr;

    Owned<rcPolyMesh> polygons(rcAllocPolyMesh());
    Check(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons), "make polygons");
    // Detour's filters match flags, not areas, and a polygon without flags is never found. Area 3
    // becomes flag 1 << 3 = 8.
    for (int i = 0; i < polygons->npolys; ++i)
        polygons->flags[i] = NavFlag(static_cast<NavArea>(polygons->areas[i]));
    return polygons;
}

Owned<rcPolyMeshDetail> SampleHeights(rcContext& context, const rcPolyMesh& polygons,
                                      const rcCompactHeightfield& floors) {
    Owned<rcPolyMeshDetail> heights(rcAllocPolyMeshDetail());
    Check(rcBuildPolyMeshDetail(&context, polygons, floors, kHeightSampleDistance, kCellHeight, *heights),
          "sample the heights");

    // Recast lifts the samples by one cell, which would leave agents hovering.
    for (int i = 0; i < heights->nverts; ++i)
        heights->verts[3 * i + 1] -= kCellHeight;
    return heights;
}

// Detour copies the arrays into a block of its own, so both inputs may be freed afterwards.
std::unique_ptr<dtNavMesh> Assemble(const rcPolyMesh& polygons, const rcPolyMeshDetail& heights) {
    dtNavMeshCreateParams tile{
        .verts = polygons.verts,
        .vertCount = polygons.nverts,
        .polys = polygons.polys,
        .polyFlags = polygons.flags,
        .polyAreas = polygons.areas,
        .polyCount = polygons.npolys,
        .nvp = polygons.nvp,
        .detailMeshes = heights.meshes,
        .detailVerts = heights.verts,
        .detailVertsCount = heights.nverts,
        .detailTris = heights.tris,
        .detailTriCount = heights.ntris,
        .walkableHeight = kNavAgentHeight,
        .walkableRadius = kNavAgentRadius,
        .walkableClimb = kMaxClimb,
        .cs = kCellSize,
        .ch = kCellHeight,
        .buildBvTree = true,
    };
    // Polygon vertices are stored as cell counts from these bounds, so they must be the polygon
    // mesh's own.
    rcVcopy(tile.bmin, polygons.bmin);
    rcVcopy(tile.bmax, polygons.bmax);

    unsigned char* data = nullptr;
    int size = 0;
    Check(dtCreateNavMeshData(&tile, &data, &size), "store so many polygons");
    auto mesh = std::make_unique<dtNavMesh>();
    // DT_TILE_FREE_DATA hands the block to the mesh, which frees it along with the tile; it must
    // not be freed here as well.
    Check(dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA)), "load the polygons");
    return mesh;
}

}  // namespace

std::unique_ptr<dtNavMesh> BuildNavMesh(const NavGeometry& geometry) {
    if (geometry.triangles.empty()) return nullptr;

    // False turns off Recast's logging and timers.
    rcContext context(false);
    // The floors have to outlive the tracing, because the height sampling reads them again.
    const Owned<rcCompactHeightfield> floors = FindFloors(context, geometry);
    const Owned<rcPolyMesh> polygons = TracePolygons(context, *floors);
    if (!polygons) return nullptr;
    return Assemble(*polygons, *SampleHeights(context, *polygons, *floors));
}

}  // namespace Engine
