#include "framework/core/geometry/vector_ex.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/number_text.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"

namespace Torvex {
namespace {

constexpr float kOffScreen = 5000;

/// Where the bounds cross, `from` is tested first.
template <class Vector>
Vector ClampEach(Vector v, Vector from, Vector to) {
    for (int i = 0; i < v.length(); ++i) {
        v[i] = v[i] < from[i] ? from[i] : std::min(v[i], to[i]);
    }
    return v;
}

template <class Vector>
std::string JoinComponents(Vector v, char separator) {
    std::string text = NumberText(v[0]);
    for (int i = 1; i < v.length(); ++i) {
        text += separator + NumberText(v[i]);
    }
    return text;
}

}  // namespace

TORVEX_STRUCT(Vector3Serializer, x, y, z);
TORVEX_STRUCT(QuaternionSerializer, x, y, z, w);

Vector2 Vector3Ex::ClampVector(Vector2 v, Vector2 from, Vector2 to) {
    return ClampEach(v, from, to);
}

Vector3 Vector3Ex::ClampVector(Vector3 v, Vector3 from, Vector3 to) {
    return ClampEach(v, from, to);
}

Vector3 Vector3Ex::Clamp(Vector3 v, Vector3 from, Vector3 to) {
    Vector3 angles = ClampEach(v + from, from, to);
    for (int i = 0; i < angles.length(); ++i) {
        if (angles[i] > 180) angles[i] -= 360;
    }
    return angles;
}

Vector2 Vector3Ex::ToVector2(Vector3 v) {
    return {v.x, v.y};
}

Vector2 Vector3Ex::IgnoreYAxis(Vector3 vector3) {
    return {vector3.x, vector3.z};
}

float Vector3Ex::Distance(Vector3 v1, Vector3 target) {
    return glm::distance(v1, target);
}

Vector3 Vector3Ex::GetCenterPos(Vector3 start, Vector3 end) {
    return start + (end - start) * 0.5f;
}

Vector3 Vector3Ex::FindNearestPoint(Vector3 self, std::span<const Vector3> list) {
    if (list.empty()) throw std::out_of_range("There is no nearest point in an empty list");
    return std::ranges::min(list, {}, [self](Vector3 point) { return Distance(self, point); });
}

bool Vector3Ex::PointOnLeftSideOfVector(Vector3 origin, Vector3 direction, Vector3 point) {
    return glm::dot(glm::cross(kUp, direction), point - origin) < 0;
}

bool Vector3Ex::IsInCameraView(Vector3 pos, const Camera& camera) {
    const Vector3 v = camera.WorldToViewportPoint(pos);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z > 0;
}

std::string Vector3Ex::ToDataString(Vector2 v, char spite) {
    return JoinComponents(v, spite);
}

std::string Vector3Ex::ToDataString(Vector3 v, char spite) {
    return JoinComponents(v, spite);
}

std::string Vector3Ex::ToDataString(Vector4 v, char spite) {
    return JoinComponents(v, spite);
}

Vector3 CoordinateEx::WorldToScreenPoint(Vector3 worldPoint, const Camera& camera, bool isReal) {
    if (isReal || Vector3Ex::IsInCameraView(worldPoint, camera)) return camera.WorldToScreenPoint(worldPoint);
    return Vector3(kOffScreen);
}

Vector3 CoordinateEx::WorldToViewportPoint(Vector3 worldPoint, const Camera& camera) {
    return camera.WorldToViewportPoint(worldPoint);
}

Vector3 CoordinateEx::ScreenToWorldPoint(Vector2 screenPoint, const Camera& camera) {
    return camera.ScreenToWorldPoint({screenPoint, 0});
}

Vector3 CoordinateEx::ViewportToWorldPoint(Vector2 viewportPoint, const Camera& camera) {
    return camera.ViewportToWorldPoint({viewportPoint, 0});
}

Vector3 CoordinateEx::ViewportToScreenPoint(Vector2 viewportPoint, const Camera& camera) {
    return {viewportPoint * camera.PixelSize(), 0};
}

Vector3 CoordinateEx::ScreenToViewportPoint(Vector2 screenPoint, const Camera& camera) {
    return {screenPoint / camera.PixelSize(), 0};
}

std::string ColorEx::ToString(const Color& color, char splite) {
    return JoinComponents(Vector4(color.r, color.g, color.b, color.a), splite);
}

Ptr<ValueTween<Color>> ColorEx::TweenTo(Color self, Color end, float duration, Ease ease) {
    const auto tween = ValueTween<Color>::Start(nullptr, [self] { return self; }, nullptr, end, duration);
    tween->SetEase(ease);
    return tween;
}

}  // namespace Torvex
