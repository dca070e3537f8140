/*
 * Turns pointer positions along the track into a value, and draws the value as the width of a
 * fill. Pointer, drag and limit changes all end in SetValue, which holds, shows and announces the
 * value.
 */
#include "engine/canvas/controls/slider.h"

#include <cmath>

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {

TORVEX_TYPE(Slider, Control, fillRect_, minValue_, maxValue_, value_, wholeNumbers_);

void Slider::SetValue(float value) {
    if (std::isnan(value)) value = minValue_;
    // Rounding comes first, so the limits win: in a range from 0 to 2.5, 2.6 rounds to 3 and is
    // held at 2.5.
    value = std::max(minValue_, std::min(wholeNumbers_ ? std::round(value) : value, maxValue_));

    const bool hasChanged = std::exchange(value_, value) != value;
    // Also when the value stays, since SetMinValue and SetMaxValue can change its fraction.
    ShowValue();
    if (hasChanged) onValueChanged.Raise(value);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    SetValue(value_);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    SetValue(value_);
}

float Slider::Fraction() const {
    return maxValue_ > minValue_ ? InverseLerp(minValue_, maxValue_, value_) : 0;
}

void Slider::OnPointerDown(PointerEvent& event) {
    Control::OnPointerDown(event);
    MoveTo(event);
}

void Slider::MoveTo(const PointerEvent& event) {
    if (!IsInteractable()) return;

    UIRect& track = fillRect_ ? UIRect::Of(*fillRect_->Owner().Parent()) : Rectangle();
    const std::optional<Vector2> point = track.ScreenToLocal(event.position);
    if (!point) return;
    const Rect span = track.LocalRect();
    SetValue(Lerp(minValue_, maxValue_, InverseLerp(span.Min().x, span.Max().x, point->x)));
}

void Slider::ShowValue() {
    if (fillRect_) fillRect_->SetAnchors({0, 0}, {Fraction(), 1});
}

}  // namespace Engine
