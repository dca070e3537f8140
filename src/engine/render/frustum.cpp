#include "engine/render/frustum.h"

namespace Engine {

Frustum::Frustum(const Matrix4& viewProjection) {
    const Matrix4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        const size_t first = static_cast<size_t>(axis) * 2;
        planes_[first] = rows[3] + rows[axis];
        planes_[first + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Contains(Vector3 point) const {
    return Intersects(Bounds::FromMinMax(point, point));
}

bool Frustum::Intersects(const Bounds& bounds) const {
    for (const Vector4& plane : planes_) {
        const Vector3 normal(plane);
        if (glm::dot(normal, bounds.center) + glm::dot(glm::abs(normal), bounds.extents) + plane.w < 0) return false;
    }
    return true;
}

}  // namespace Engine
