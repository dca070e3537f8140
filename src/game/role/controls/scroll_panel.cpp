/*
 * Supplies what touch surfaces share: the two axes made from the template's settings, the split of
 * the screen, the canvas scale and the test for a double tap.
 */
#include "game/role/controls/scroll_panel.h"

#include "engine/canvas/canvas.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "framework/core/log/game_log.h"

namespace Game {

TORVEX_TYPE(ScrollPanel, Component, horizontal, vertical, tapThreshold);

void ScrollPanel::OnCreated() {
    // The axis copies the settings, so changes made to them afterwards do not reach it.
    axisX = New<Axis>(horizontal);
    axisY = New<Axis>(vertical);
}

TouchArea ScrollPanel::GetTouchArea(const PointerEvent& event) {
    const bool isRight = event.pressPosition.x >= static_cast<float>(Screen::Size().x) / 2;
    return isRight ? TouchArea::Right : TouchArea::Left;
}

float ScrollPanel::CanvasScale() const {
    return Owner().GetComponentInParent<CanvasScaler>()->ScaleFactor();
}

void ScrollPanel::CheckClick() {
    if (Input::HasTouchBegun() && isDoubleClick()) OnDoubleClick();
}

bool ScrollPanel::isDoubleClick() {
    // A double tap keeps the stored time: taps at 10.0, 10.2 and 10.3 count as single, double and
    // single.
    if (tapTimer_ && Clock::Time() < *tapTimer_ + tapThreshold) return true;
    tapTimer_ = Clock::Time();
    return false;
}

void ScrollPanel::OnDoubleClick() {
    GameLog::Log("双击了屏幕");
}

}  // namespace Game
