#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "framework/core/collections/random_choice.h"

namespace Torvex {

namespace GeometryUtil {

/// Where the line meets the plane; the line must not be parallel to it.
Vector3 GetIntersectWithLineAndPlane(Vector3 point, Vector3 direct, Vector3 planeNormal, Vector3 planePoint);

/// `count` + 1 points of the quadratic curve from `pos0` to `pos3` that bends towards `pos1`.
std::vector<Vector3> GetBezierPath(Vector3 pos0, Vector3 pos1, Vector3 pos3, int count);

}  // namespace GeometryUtil

namespace MathUtil {

template <class T>
T RandomValueFrom(const std::vector<T>& values) {
    return ListEx::Random(values);
}

bool PercentProbability(int percent);

/// Points on a horizontal arc, `interval` degrees apart. Angle 0 lies at -z of the centre and angle 90 at +x.
std::vector<Vector3> DrawArc(Vector3 center, float startAngle, float sweepAngle, float radius, float interval);
std::vector<Vector3> DrawCircle(Vector3 center, float radius, float interval);

Vector3 GetRandomPosBetween2Pos(Vector3 post1, Vector3 post2, float height);

/// The point at the fraction `process` of the way, raised by the whole `height`.
Vector3 GetPos4Parabolic(Vector3 post1, Vector3 post2, float height, float process);

/// The point at the fraction `process` of the way, shifted along the world's x axis: towards -x when `isRight`.
Vector3 GetPos4ParabolicHorizontal(Vector3 post1, Vector3 post2, float width, float process, bool isRight);

/// The 16 bytes of a random UUID.
std::string NewUuid();
/// A random UUID as 32 lower-case hexadecimal digits.
std::string GetGUID();

}  // namespace MathUtil
}  // namespace Torvex
