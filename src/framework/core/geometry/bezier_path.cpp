#include "framework/core/geometry/bezier_path.h"

#include <stdexcept>

namespace Torvex {

BezierPath::BezierPath(std::vector<Vector3> anchorPoint, float step) : anchor_(std::move(anchorPoint)), step_(step) {}

std::vector<Vector3> BezierPath::GetBezierCurves() {
    if (anchor_.size() > 1 && step_ <= 0) throw std::invalid_argument("A Bezier path needs a positive step");

    float t = 0;
    do {
        point_.push_back(BezierInterpolation(t));
        t += step_;
    } while (t <= 1 && anchor_.size() > 1);
    return point_;
}

Vector3 BezierPath::BezierInterpolation(float t) const {
    if (anchor_.empty()) throw std::out_of_range("A Bezier path needs an anchor");

    std::vector<Vector3> work = anchor_;
    for (std::size_t count = work.size() - 1; count > 0; --count) {
        for (std::size_t i = 0; i < count; ++i) {
            work[i] = (1 - t) * work[i] + t * work[i + 1];
        }
    }
    return work[0];
}

}  // namespace Torvex
