#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/enumeration.h"

namespace Engine {

/// The kind of ground. Agents cross every kind alike; the game decides what each one means.
TORVEX_ENUM(NavArea, Walkable = 1, Jump = 2, Water = 3);

struct NavPoint {
    Vector3 position;
    NavArea area = NavArea::Walkable;
};

enum class NavPathStatus {
    Complete,
    Partial,  ///< Ends as near to the target as an agent can get.
    Invalid,  ///< The start is off the mesh, or the target is nowhere near it. There are no corners.
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vector3> corners;  ///< From the start to the end, both included.
};

/// Which paths a search lists the corners of.
enum class NavCorners {
    Always,
    /// Only a path that ends short of its target: for one who goes straight to a target it can reach.
    UnlessComplete,
};

/// Questions about the ground that agents walk on: the mesh of every shown `NavSurface`.
namespace NavMesh {

bool Exists();
/// Rises whenever the mesh is dropped to be built again: until it does, the same question finds the same answer.
int Edition();

/// The nearest point of the mesh within `maxDistance`, on any area or only on `area`.
std::optional<NavPoint> NearestPoint(Vector3 position, float maxDistance, std::optional<NavArea> area = {});
/// The last of `areas` that has a point within `maxDistance`: what asking `NearestPoint` for each in turn finds, at the
/// cost of one search.
std::optional<NavArea> LastAreaNear(Vector3 position, float maxDistance, std::span<const NavArea> areas);

NavPath FindPath(Vector3 from, Vector3 to);
/// The same into `path`, whose corners keep their room for the next search.
void FindPath(Vector3 from, Vector3 to, NavPath& path, NavCorners corners = NavCorners::Always);

}  // namespace NavMesh
}  // namespace Engine
