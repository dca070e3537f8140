/*
 * Supplies the scalar, vector, rotation and box arithmetic of the left-handed, degree-based world
 * on top of glm. Inputs without a direction are caught by the Normalized functions, which return
 * zero or the identity, and the rotation builders test for that result instead of dividing by
 * zero. FromEuler and ToEuler share one rotation order and have to change together.
 */
#include "engine/base/math.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

/// As `glm::angleAxis`. A clip that turns a joint about one or two axes leaves the others at no angle, whose turn needs
/// no sine or cosine: they are the half angle itself, which keeps its sign, and 1.
Quaternion TurnAbout(float radians, Vector3 axis) {
    const float half = radians * 0.5f;
    if (half == 0) return Quaternion(1, axis * half);
    return Quaternion(std::cos(half), axis * std::sin(half));
}

constexpr float kShortestLength = 1e-5f;

/// Some unit vector at right angles to `direction`.
Vector3 Perpendicular(Vector3 direction) {
    // The cross product vanishes for parallel vectors, so a direction close to the x axis is
    // crossed with up instead of right.
    return Normalized(glm::cross(std::abs(direction.x) < 0.9f ? kRight : kUp, direction));
}

float TidyDegrees(float radians) {
    // Rounding noise below zero must read as 0, not as 359.99997.
    constexpr float kNoise = 1e-4f;
    const float degrees = radians * kRadToDeg;
    return std::abs(degrees) < kNoise ? 0 : Repeat(degrees, 360);
}

}  // namespace

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float Repeat(float value, float length) {
    // For a tiny negative value the sum can round up to `length` itself, which lies outside the
    // range; that case gives 0, as does NaN.
    const float wrapped = value - std::floor(value / length) * length;
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    // From 350 to 10 the wrapped difference is 20; from 0 to 270 it is 270, which becomes -90.
    return delta > 180 ? delta - 360 : delta;
}

float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * Clamp01(t);
}

Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * Clamp01(t);
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    // glm::slerp expects unit quaternions and takes the shorter way round.
    return Normalized(glm::slerp(Normalized(from), Normalized(to), Clamp01(t)));
}

float MoveTowards(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const float distance = glm::distance(from, to);
    // The zero test matters when maxStep is negative: equal points would otherwise divide by zero.
    if (distance <= maxStep || distance == 0) return to;
    return from + (to - from) * (maxStep / distance);
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The step becomes a share of the whole turn: 30 of 90 degrees is a Slerp by one third.
    return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

Vector2 Normalized(Vector2 vector) {
    const float length = glm::length(vector);
    return length > kShortestLength ? vector / length : Vector2();
}

Vector3 Normalized(Vector3 vector) {
    const float length = glm::length(vector);
    return length > kShortestLength ? vector / length : Vector3();
}

Quaternion Normalized(Quaternion rotation) {
    const float length = glm::length(rotation);
    return length > kShortestLength ? rotation / length : Quaternion();
}

float Angle(Vector3 from, Vector3 to) {
    if (from == Vector3() || to == Vector3()) return 0;
    // Both arguments scale with the two lengths, so nothing needs normalizing, and atan2 stays
    // accurate near 0 and 180 where an arc cosine does not.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRadToDeg;
}

float Angle(Quaternion from, Quaternion to) {
    const Quaternion turn = glm::conjugate(Normalized(from)) * Normalized(to);
    // A quaternion and its negative are the same rotation; the absolute w picks the shorter turn,
    // at most 180 degrees.
    return 2 * std::atan2(glm::length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    // Positive when the turn follows the axis: from forward to right about up is +90.
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 radians = degrees * kDegToRad;
    // The rightmost factor acts first.
    return TurnAbout(radians.y, kUp) * TurnAbout(radians.x, kRight) * TurnAbout(radians.z, kForward);
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::mat3 axes = glm::mat3_cast(Normalized(rotation));
    const Vector3& right = axes[0];
    const Vector3& up = axes[1];
    const Vector3& forward = axes[2];
    // The horizontal length of the forward axis, never negative, so the pitch lies within 90
    // degrees of level. Looking down is positive; looking up by 30 degrees comes out as 330.
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = std::atan2(-forward.y, level);

    // Looking straight up or down, yaw and roll are the same turn: call it yaw.
    if (level < 1e-4f) return {TidyDegrees(pitch), TidyDegrees(std::atan2(-right.z, right.x)), 0};
    return {TidyDegrees(pitch), TidyDegrees(std::atan2(forward.x, forward.z)), TidyDegrees(std::atan2(right.y, up.y))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    axis = Normalized(axis);
    return axis == Vector3() ? Quaternion() : glm::angleAxis(degrees * kDegToRad, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    if (forward == Vector3()) return {};

    const Vector3 right = Normalized(glm::cross(up, forward));
    // `up` is zero or parallel to `forward` here and cannot settle the roll, so the shortest turn
    // from +z is used.
    if (right == Vector3()) return FromToRotation(kForward, forward);
    // The up axis is computed afresh, so the `up` passed in need not be at right angles to
    // `forward`.
    return Normalized(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 axis = Normalized(glm::cross(Normalized(from), Normalized(to)));
    // The cross product gives no axis for parallel or opposite vectors. Opposite ones need a half
    // turn about some perpendicular; for parallel ones the angle is 0 and the axis does not
    // matter.
    return AngleAxis(Angle(from, to), axis == Vector3() ? Perpendicular(Normalized(from)) : axis);
}

bool Rect::Contains(Vector2 point) const {
    // The far edges are excluded, so a point on the border of two adjoining rectangles belongs to
    // one of them.
    return point.x >= position.x && point.y >= position.y && point.x < Max().x && point.y < Max().y;
}

bool Rect::Overlaps(const Rect& other) const {
    const Vector2 shared = Intersection(other).size;
    return shared.x > 0 && shared.y > 0;
}

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = glm::max(Min(), other.Min());
    // Rectangles that lie apart would give a negative size, which is raised to zero; Overlaps
    // relies on this.
    return {min, glm::max(glm::min(Max(), other.Max()) - min, Vector2())};
}

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

bool Bounds::Contains(Vector3 point) const {
    // Unlike Rect, a box includes its faces on both sides.
    return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
}

Bounds Bounds::Union(const Bounds& other) const {
    return FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    // Each box axis adds its absolute share to each world axis, which covers all eight corners
    // without visiting them. Unit extents turned 45 degrees about z reach 0.71 + 0.71 = 1.41 along
    // x. Translation affects the centre alone.
    const Vector3 reach = glm::abs(Vector3(matrix[0])) * extents.x + glm::abs(Vector3(matrix[1])) * extents.y +
                          glm::abs(Vector3(matrix[2])) * extents.z;
    return {Vector3(matrix * Vector4(center, 1)), reach};
}

}  // namespace Engine
