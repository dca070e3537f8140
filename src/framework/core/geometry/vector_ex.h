#pragma once

#include <span>
#include <string>

#include "engine/animation/tween.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "framework/namespace.h"

namespace Engine {
class Camera;
}

namespace Torvex {

namespace Vector3Ex {

Vector2 ClampVector(Vector2 v, Vector2 from, Vector2 to);
Vector3 ClampVector(Vector3 v, Vector3 from, Vector3 to);
/// For Euler angles: adds `from`, clamps, and takes 360 off whatever then exceeds 180.
Vector3 Clamp(Vector3 v, Vector3 from, Vector3 to);

/// (x, y).
Vector2 ToVector2(Vector3 v);
/// (x, z).
Vector2 IgnoreYAxis(Vector3 vector3);

float Distance(Vector3 v1, Vector3 target = {});
Vector3 GetCenterPos(Vector3 start, Vector3 end);
/// The first of the nearest; throws std::out_of_range for an empty list.
Vector3 FindNearestPoint(Vector3 self, std::span<const Vector3> list);

/// Seen from above: whether `point` lies left of the line that leaves `origin` along `direction`.
bool PointOnLeftSideOfVector(Vector3 origin, Vector3 direction, Vector3 point);

bool IsInCameraView(Vector3 pos, const Camera& camera);

std::string ToDataString(Vector2 v, char spite);
std::string ToDataString(Vector3 v, char spite);
std::string ToDataString(Vector4 v, char spite);

}  // namespace Vector3Ex

namespace CoordinateEx {

/// Unless `isReal`, a point out of view gives (5000, 5000, 5000), which is off every screen.
Vector3 WorldToScreenPoint(Vector3 worldPoint, const Camera& camera, bool isReal = false);
Vector3 WorldToViewportPoint(Vector3 worldPoint, const Camera& camera);
/// These four convert a point at depth 0.
Vector3 ScreenToWorldPoint(Vector2 screenPoint, const Camera& camera);
Vector3 ViewportToWorldPoint(Vector2 viewportPoint, const Camera& camera);
Vector3 ViewportToScreenPoint(Vector2 viewportPoint, const Camera& camera);
Vector3 ScreenToViewportPoint(Vector2 screenPoint, const Camera& camera);

}  // namespace CoordinateEx

namespace ColorEx {

std::string ToString(const Color& color, char splite);
/// The tween holds the colour: read it with `Current`.
Ptr<ValueTween<Color>> TweenTo(Color self, Color end, float duration, Ease ease);

}  // namespace ColorEx

/// A vector as a record that is stored field by field.
struct Vector3Serializer {
    void Fill(Vector3 v3) { *this = {v3.x, v3.y, v3.z}; }
    Vector3 V3() const { return {x, y, z}; }

    float x = 0;
    float y = 0;
    float z = 0;
};

/// A rotation as a record that is stored field by field.
struct QuaternionSerializer {
    void Fill(Quaternion q) { *this = {q.x, q.y, q.z, q.w}; }
    Quaternion Q() const { return {w, x, y, z}; }

    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
};

}  // namespace Torvex
