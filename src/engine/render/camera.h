#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/core/enumeration.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace Engine {

class RenderTexture;
struct Viewpoint;

/// What a camera shows where it sees nothing: the sky, its background colour, or what earlier cameras drew.
TORVEX_ENUM(CameraClear, Sky, Color, Depth);
/// An overlay camera draws only from the stack of a base camera, over that camera's picture.
TORVEX_ENUM(CameraRenderType, Base = 0, Overlay = 1);

/// Looks along its object's forward axis, and draws on the screen or into a render texture.
class Camera : public Component {
public:
    /// From the bottom of the picture to its top.
    float fieldOfView = 60;
    bool orthographic = false;
    /// Half the height that an orthographic camera sees.
    float orthographicSize = 5;
    float nearClip = 0.1f;
    float farClip = 500;
    /// Cameras of one target draw from the lowest depth to the highest.
    float depth = 0;
    LayerMask cullingMask = LayerMask::All();
    CameraClear clear = CameraClear::Sky;
    Color backgroundColor = kClear;
    CameraRenderType renderType = CameraRenderType::Base;
    std::vector<Ref<Camera>> stack;
    Ptr<RenderTexture> targetTexture;

    /// The first enabled camera whose object is tagged "MainCamera", if any.
    static Ref<Camera> Main();
    /// Every enabled camera.
    static const std::vector<Ref<Camera>>& All();

    /// That of the target texture or of the screen.
    Vector2 PixelSize() const;
    float Aspect() const;

    // Viewport points run from (0, 0) at the bottom left to (1, 1), and screen points to `PixelSize`. In both, z is the
    // distance in front of the camera, and negative behind it.
    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    /// The ray starts on the near plane.
    Ray ViewportPointToRay(Vector2 point) const;
    Ray ScreenPointToRay(Vector2 point) const;

    /// Whether any of the box lies in the camera's frustum.
    bool Sees(const Bounds& bounds) const;

    Matrix4 Projection() const;
    Viewpoint View() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// Half the width and height of what is seen at a distance.
    Vector2 HalfExtentAt(float distance) const;
};

}  // namespace Engine
