#pragma once

#include <array>

#include "engine/base/math.h"

namespace Engine {

/// The space that a camera sees.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Matrix4& viewProjection);

    bool Contains(Vector3 point) const;
    /// May say yes for a large box just off a corner, but never says no for one that can be seen.
    bool Intersects(const Bounds& bounds) const;

private:
    std::array<Vector4, 6> planes_;
};

}  // namespace Engine
