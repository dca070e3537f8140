#pragma once

#include "engine/render/bitmap.h"
#include "engine/scene/scene_object.h"
#include "framework/namespace.h"

namespace Engine {
class Camera;
}

namespace Torvex {

namespace UICameraUtil {

Ref<Camera> UICamera();
void SetPerspectiveMode();
void SetOrthographicMode();
/// That part of the screen, as it is drawn now.
Bitmap CaptureCamera(const Rect& rect);
/// Where a point of the world lies on the root canvas; (0, 0) without a camera.
Vector2 Convert3DToUI(Ref<Camera> camera, Vector3 pos);

}  // namespace UICameraUtil

namespace UIUtil {

/// Takes the colour out of every graphic on and below the object, or gives it back.
void SetUIDrey(Ref<SceneObject> uiObj, bool isGrey);

}  // namespace UIUtil
}  // namespace Torvex
