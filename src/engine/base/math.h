#pragma once

// The world is left-handed: x right, y up, z forward. Angles are in degrees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// Vectors start as zero, quaternions and matrices as the identity.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};

float Clamp01(float value);
/// Wraps `value` into [0, length).
float Repeat(float value, float length);
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
/// Where `value` lies between `from` and `to`, held within [0, 1]; 0 when the two are equal.
float InverseLerp(float from, float to, float value);

// `t` is held within [0, 1].
float Lerp(float from, float to, float t);
Vector2 Lerp(Vector2 from, Vector2 to, float t);
Vector3 Lerp(Vector3 from, Vector3 to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);

float MoveTowards(float from, float to, float maxStep);
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

// A vector too short to have a direction gives zero, and a zero quaternion the identity.
Vector2 Normalized(Vector2 vector);
Vector3 Normalized(Vector3 vector);
Quaternion Normalized(Quaternion rotation);

/// The unsigned angle, in [0, 180]; 0 when either vector is zero.
float Angle(Vector3 from, Vector3 to);
float Angle(Quaternion from, Quaternion to);
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

/// Rotates about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
/// Each angle is in [0, 360).
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Turns +z to `forward`; the identity when `forward` is zero.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
Quaternion FromToRotation(Vector3 from, Vector3 to);

/// Scales, then rotates, then moves.
inline Matrix4 PlacementMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

/// An upright rectangle, given by its least corner.
struct Rect {
    Vector2 position;
    Vector2 size;

    Vector2 Min() const { return position; }
    Vector2 Max() const { return position + size; }
    Vector2 Center() const { return position + size * 0.5f; }
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    /// The shared area; of size zero when there is none.
    Rect Intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    static Bounds FromMinMax(Vector3 min, Vector3 max);

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    bool Contains(Vector3 point) const;
    Bounds Union(const Bounds& other) const;
    /// The least axis-aligned box round this one after the transformation.
    Bounds Transformed(const Matrix4& matrix) const;
};

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
