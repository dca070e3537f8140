/*
 * Takes the six planes of the view out of a view-projection matrix and tests boxes against them, a
 * point being a box of no size. The constructor stores the planes by part, along with the absolute
 * normals that Intersects multiplies by a box's extents.
 */
#include "engine/render/frustum.h"

#include <cmath>

namespace Engine {

Frustum::Frustum(const Matrix4& viewProjection) {
    const Matrix4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        const size_t first = static_cast<size_t>(axis) * 2;
        for (size_t side = 0; side < 2; ++side) {
            // A point is inside when -w <= x <= w, and likewise for y and z, which gives w + x >=
            // 0 and w - x >= 0.
            const Vector4 plane = side == 0 ? rows[3] + rows[axis] : rows[3] - rows[axis];
            normalX_[first + side] = plane.x;
            normalY_[first + side] = plane.y;
            normalZ_[first + side] = plane.z;
            reachX_[first + side] = std::abs(plane.x);
            reachY_[first + side] = std::abs(plane.y);
            reachZ_[first + side] = std::abs(plane.z);
            distance_[first + side] = plane.w;
        }
    }
}

bool Frustum::Contains(Vector3 point) const {
    return Intersects(Bounds::FromMinMax(point, point));
}

bool Frustum::Intersects(const Bounds& bounds) const {
    // Each plane's sum in the order of two dot products and its distance, as one plane at a time would add it.
    bool isOutside = false;
    // The last two lanes stay zero, and 0 < 0 is false, so they rule nothing out.
    for (size_t i = 0; i < kLanes; ++i) {
        const float toCenter =
            normalX_[i] * bounds.center.x + normalY_[i] * bounds.center.y + normalZ_[i] * bounds.center.z;
        const float reach =
            reachX_[i] * bounds.extents.x + reachY_[i] * bounds.extents.y + reachZ_[i] * bounds.extents.z;
        // The box is outside when even its furthest corner along the normal lies behind the plane.
        // Only the sign counts, so the planes need no normalising.
        isOutside |= toCenter + reach + distance_[i] < 0;
    }
    return !isOutside;
}

}  // namespace Engine
