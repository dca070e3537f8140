#pragma once

#include "engine/canvas/controls/control.h"
#include "engine/core/signal.h"

namespace Engine {

/// A value within a range, growing from left to right. One that is not interactable is a progress bar.
class Slider : public Control, public DragHandler {
public:
    /// Also for a change made by code.
    Signal<float> onValueChanged;

    float GetValue() const { return value_; }
    /// Held within the range, and rounded for a slider of whole numbers.
    void SetValue(float value);
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // These bring the value back within the range.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    /// Where the value lies in the range, from 0 to 1.
    float Fraction() const;

    void OnPointerDown(PointerEvent& event) override;
    bool AcceptsDrag(const PointerEvent& event) const override { return IsInteractable(); }
    void OnDrag(PointerEvent& event) override { MoveTo(event); }

protected:
    void OnEnabled() override { ShowValue(); }

private:
    TORVEX_PRIVATE_FIELDS(Slider);

    void MoveTo(const PointerEvent& event);
    void ShowValue();

    /// Covers its parent up to the value, so a handle is a child at its right edge. That parent is the track.
    Ref<UIRect> fillRect_;
    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace Engine
