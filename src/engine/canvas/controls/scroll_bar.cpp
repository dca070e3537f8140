/*
 * Turns a press along the bar into a value from 0 to 1 and shows that value by anchoring the
 * handle. Places and lengths are shares of the bar, so its size in pixels does not matter.
 */
#include "engine/canvas/controls/scroll_bar.h"

#include <cmath>

#include "engine/core/reflection.h"

namespace Engine {

TORVEX_TYPE(ScrollBar, Control, handleRect_, vertical_, value_);

namespace {

constexpr float kShortestHandle = 0.08f;

}  // namespace

void ScrollBar::SetValue(float value) {
    // NaN would differ from every stored value; an equal value raises no signal.
    if (std::isnan(value) || Clamp01(value) == value_) return;

    value_ = Clamp01(value);
    ShowValue();
    onValueChanged.Raise(value_);
}

void ScrollBar::SetVisibleShare(float share) {
    if (std::exchange(visibleShare_, share) != share) ShowValue();
}

void ScrollBar::Influence(CanvasContext& context) const {
    Control::Influence(context);
    context.isVisible &= visibleShare_ < 1;
}

void ScrollBar::OnPointerDown(PointerEvent& event) {
    Control::OnPointerDown(event);
    // Where on the handle the press landed. A press beside the handle centres it on the pointer
    // instead.
    grip_ = PlaceOf(event) - HandleStart();
    if (grip_ >= 0 && grip_ <= HandleLength()) return;

    grip_ = HandleLength() / 2;
    MoveTo(event);
}

float ScrollBar::HandleLength() const {
    return std::clamp(visibleShare_, kShortestHandle, 1.0f);
}

float ScrollBar::PlaceOf(const PointerEvent& event) const {
    const int axis = vertical_;
    const Rect span = Rectangle().LocalRect();
    const Vector2 point = Rectangle().ScreenToLocal(event.position).value_or(Vector2());
    return InverseLerp(span.Min()[axis], span.Max()[axis], point[axis]);
}

void ScrollBar::MoveTo(const PointerEvent& event) {
    // With length 0.2, grip 0.1 and place 0.5, the value is 0.4 / 0.8 = 0.5. A full-length handle
    // would divide by zero.
    if (IsInteractable() && HandleLength() < 1) SetValue((PlaceOf(event) - grip_) / (1 - HandleLength()));
}

void ScrollBar::ShowValue() {
    if (!handleRect_) return;

    const int axis = vertical_;
    Vector2 min(0);
    Vector2 max(1);
    min[axis] = HandleStart();
    max[axis] = HandleStart() + HandleLength();
    handleRect_->SetAnchors(min, max);
}

}  // namespace Engine
