/*
 * Keeps the list of enabled cameras and converts between world, viewport and screen points. The
 * point conversions and `Projection` take the size of the picture from `HalfExtentAt`, so they
 * agree for perspective and orthographic cameras alike. `View` joins the projection to the
 * object's position and rotation, and `Sees` tests against its frustum.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";
// At 0 degrees the picture would have no height, and towards 180 the tangent grows without limit.
constexpr float kLeastFieldOfView = 0.01f;
constexpr float kGreatestFieldOfView = 179;

// In the order they were enabled, which decides `Main` when several have its tag.
std::vector<Ref<Camera>> enabledCameras;

}  // namespace

TORVEX_TYPE(Camera, Component, fieldOfView, orthographic, orthographicSize, nearClip, farClip, depth, cullingMask,
            clear, backgroundColor, renderType, stack);

Ref<Camera> Camera::Main() {
    const auto isMain = [](const Ref<Camera>& camera) { return camera->Owner().Tag() == kMainCameraTag; };
    const auto camera = std::ranges::find_if(enabledCameras, isMain);
    return camera == enabledCameras.end() ? nullptr : *camera;
}

const std::vector<Ref<Camera>>& Camera::All() {
    // This is the live list, so a loop over it must not enable or disable cameras.
    return enabledCameras;
}

Vector2 Camera::PixelSize() const {
    return targetTexture ? targetTexture->Size() : Screen::Size();
}

float Camera::Aspect() const {
    return PixelSize().x / PixelSize().y;
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 local = glm::conjugate(Owner().Rotation()) * (point - Owner().Position());
    const Vector2 halfExtent = HalfExtentAt(local.z);
    // A point in the camera's own plane has no place in the picture.
    if (halfExtent.y == 0) return {};
    // Behind a perspective camera the extent is negative, so the point comes out mirrored through
    // the picture's centre.
    return {Vector2(local) / halfExtent * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    return WorldToViewportPoint(point) * Vector3(PixelSize(), 1);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const Vector3 local((Vector2(point) * 2.0f - 1.0f) * HalfExtentAt(point.z), point.z);
    return Owner().Position() + Owner().Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    return ViewportToWorldPoint(point / Vector3(PixelSize(), 1));
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
    const Vector3 origin = ViewportToWorldPoint({point, nearClip});
    // A second point on the far plane serves both kinds: perspective rays spread out, orthographic
    // ones run parallel.
    return {origin, Normalized(ViewportToWorldPoint({point, farClip}) - origin)};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    return ViewportPointToRay(point / PixelSize());
}

bool Camera::Sees(const Bounds& bounds) const {
    return View().frustum.Intersects(bounds);
}

Matrix4 Camera::Projection() const {
    const Vector2 half = HalfExtentAt(nearClip);
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Viewpoint Camera::View() const {
    const Vector3 position = Owner().Position();
    const Quaternion rotation = Owner().Rotation();
    // Read from the right: a point is moved by `-position`, turned by the inverse rotation, then
    // projected.
    const Matrix4 viewProjection = Projection() * glm::translate(glm::mat4_cast(glm::conjugate(rotation)), -position);
    return {viewProjection, Frustum(viewProjection), position, rotation * kRight, rotation * kUp, rotation * kForward};
}

void Camera::OnEnabled() {
    enabledCameras.emplace_back(this);
}

void Camera::OnDisabled() {
    std::erase(enabledCameras, Ref(this));
}

Vector2 Camera::HalfExtentAt(float distance) const {
    const float halfAngle = std::clamp(fieldOfView, kLeastFieldOfView, kGreatestFieldOfView) * kDegToRad / 2;
    // At 60 degrees and distance 10, half the height is 10 * tan(30 degrees) = 5.77. An
    // orthographic view keeps its size at every distance.
    return Vector2(Aspect(), 1) * (orthographic ? orthographicSize : distance * std::tan(halfAngle));
}

}  // namespace Engine
