#pragma once

#include "engine/canvas/controls/control.h"
#include "engine/core/signal.h"

namespace Engine {

/// Shows and sets how far something is scrolled: 0 at the left or the bottom, 1 at the right or the top. While there
/// is nothing to scroll, it is neither drawn nor hit.
class ScrollBar : public Control, public DragHandler {
public:
    /// Also for a change made by code.
    Signal<float> onValueChanged;

    bool IsVertical() const { return vertical_; }
    float GetValue() const { return value_; }
    /// Held within 0 and 1.
    void SetValue(float value);
    /// The part of the whole that is in view, which the handle's length shows.
    void SetVisibleShare(float share);

    void Influence(CanvasContext& context) const override;
    void OnPointerDown(PointerEvent& event) override;
    bool AcceptsDrag(const PointerEvent& event) const override { return IsInteractable(); }
    void OnDrag(PointerEvent& event) override { MoveTo(event); }

protected:
    void OnEnabled() override { ShowValue(); }

private:
    TORVEX_PRIVATE_FIELDS(ScrollBar);

    float HandleLength() const;
    float HandleStart() const { return value_ * (1 - HandleLength()); }
    /// As a fraction of the bar's length.
    float PlaceOf(const PointerEvent& event) const;
    void MoveTo(const PointerEvent& event);
    void ShowValue();

    Ref<UIRect> handleRect_;
    bool vertical_ = false;
    float value_ = 0;
    float visibleShare_ = 0.2f;
    /// From the handle's start to the pointer that holds it.
    float grip_ = 0;
};

}  // namespace Engine
