/*
 * Each frame the canvas rectangle is tested against the screen, and on a change drawing and hit
 * testing are switched together before the subclass hook runs.
 */
#include "framework/ui/effects/disable_out_screen_ui.h"

#include "engine/canvas/canvas.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"

namespace Torvex {

TORVEX_TYPE(DisableOutScreenUI, Component);

void DisableOutScreenUI::Hide() {
    if (!canvas_) return;

    canvas_->sortingOrder = 0;
    canvas_->overrideSorting = false;
    SetShown(false);
}

void DisableOutScreenUI::OnCreated() {
    if (!Owner().GetComponent<UIRect>()) return GameLog::LogErrorFormat("组件RectTransform=Null：{0}", Owner().Name());
    canvas_ = GameObjectEx::AddOrGetComponent<Canvas>(Owner());
}

void DisableOutScreenUI::OnFrame() {
    if (!canvas_) return;

    const bool isOnScreen = canvas_->Rectangle().ScreenRect().Overlaps({{0, 0}, Screen::Size()});
    // The canvas's enabled flag serves as the remembered state, so the hooks run only on a
    // crossing. After Hide a widget still on screen differs from it, and the next frame shows it
    // again.
    if (isOnScreen == canvas_->IsEnabled()) return;

    SetShown(isOnScreen);
    isOnScreen ? OnShow() : OnHide();
}

void DisableOutScreenUI::SetShown(bool isShown) {
    canvas_->SetEnabled(isShown);
    canvas_->hitTesting = isShown;
}

}  // namespace Torvex
