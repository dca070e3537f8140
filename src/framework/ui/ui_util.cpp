/*
 * Gives access to the UI camera, copies parts of the screen, maps world points to the root canvas
 * and greys out graphics. The camera and the canvas are both fetched from UIMgr at each call, so
 * nothing is cached here.
 */
#include "framework/ui/ui_util.h"

#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "framework/ui/panels/ui_mgr.h"

namespace Torvex {
namespace UICameraUtil {

Ref<Camera> UICamera() {
    return UIMgr::Camera();
}

void SetPerspectiveMode() {
    UICamera()->orthographic = false;
}

void SetOrthographicMode() {
    UICamera()->orthographic = true;
}

Bitmap CaptureCamera(const Rect& rect) {
    const Bitmap screen = Graphics::Screenshot();
    // Clipping to the screen keeps the copy loop below inside the bitmap.
    const Rect area = rect.Intersection({{}, Vector2(screen.width, screen.height)});
    const int left = static_cast<int>(area.Min().x);
    // The rectangle counts y upwards and bitmap rows count downwards. On a screen 1080 high, an
    // area from y 200 to 300 starts at row 780 and takes 100 rows.
    const int top = screen.height - static_cast<int>(area.Max().y);

    Bitmap part(static_cast<int>(area.size.x), static_cast<int>(area.size.y));
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            part.At(x, y) = screen.At(left + x, top + y);
        }
    }
    return part;
}

Vector2 Convert3DToUI(Ref<Camera> camera, Vector3 pos) {
    if (!camera) return {};
    // A point that the canvas cannot map also gives (0, 0).
    return UIMgr::MCanvas()->Rectangle().ScreenToLocal(camera->WorldToScreenPoint(pos)).value_or(Vector2());
}

}  // namespace UICameraUtil

void UIUtil::SetUIDrey(Ref<SceneObject> uiObj, bool isGrey) {
    for (const Ref<Graphic>& graphic : uiObj->GetComponentsInChildren<Graphic>()) {
        graphic->grey = isGrey;
    }
}

}  // namespace Torvex
