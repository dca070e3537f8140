#pragma once

#include <vector>

#include "engine/base/math.h"
#include "framework/namespace.h"

namespace Torvex {

/// One Bezier curve of any degree, sampled into the points along which things fly.
class BezierPath {
public:
    BezierPath(std::vector<Vector3> anchorPoint, float step);

    /// Takes the world positions that the scene objects have now.
    template <class Pointer>
        requires requires(Pointer object) { object->Position(); }
    BezierPath(const std::vector<Pointer>& anchorTrans, float step) : step_(step) {
        for (const Pointer& object : anchorTrans) {
            anchor_.push_back(object->Position());
        }
    }

    /// Samples at t = 0, step, 2 step... up to 1. The steps add up in float, so the end point may be missed.
    std::vector<Vector3> GetBezierCurves();
    Vector3 GetPointByIndex(int index) const { return point_.at(index); }

private:
    Vector3 BezierInterpolation(float t) const;

    std::vector<Vector3> anchor_;
    std::vector<Vector3> point_;
    float step_;
};

}  // namespace Torvex
