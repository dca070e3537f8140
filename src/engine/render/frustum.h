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
    /// Six planes and two that pass everything, by part, so that all are tested at once.
    static constexpr size_t kLanes = 8;
    using Lanes = std::array<float, kLanes>;

    Lanes normalX_{};
    Lanes normalY_{};
    Lanes normalZ_{};
    Lanes reachX_{};
    Lanes reachY_{};
    Lanes reachZ_{};
    Lanes distance_{};
};

}  // namespace Engine
