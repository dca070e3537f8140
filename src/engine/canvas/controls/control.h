#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/input/pointer.h"

namespace Engine {

/// The base of the widgets that the player operates. It dims all that it holds while it is pressed and greys it while
/// it is not interactable, without touching any colour. An override of a pointer event calls the base to keep that.
class Control : public CanvasElement, public PressHandler {
public:
    bool interactable = true;
    /// Off for a control that should always look the same, such as a backdrop or a progress bar.
    bool showsState = true;

    /// Whether it responds: it is enabled, and neither it nor a group above it has been made not interactable.
    bool IsInteractable() const;
    /// A pointer that went down on it is still down and over it.
    bool IsPressed() const;

    void Influence(CanvasContext& context) const override;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

protected:
    void OnDisabled() override { press_ = nullptr; }

private:
    Ref<PointerEvent> press_;
};

}  // namespace Engine
