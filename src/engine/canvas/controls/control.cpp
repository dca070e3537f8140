/*
 * Keeps the pointer event that pressed the control and dims the context while that pointer hovers
 * within it. `OnPointerDown` stores the event, and its own release or disabling the control drops
 * it.
 */
#include "engine/canvas/controls/control.h"

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {

TORVEX_TYPE(Control, CanvasElement, interactable, showsState);

namespace {

constexpr float kPressedAlpha = 0.7f;
constexpr float kDisabledAlpha = 0.6f;

}  // namespace

bool Control::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && FadeGroup::AllowsInteraction(Owner());
}

bool Control::IsPressed() const {
    return press_ && press_->Pressed() == &Owner() && press_->Hovered() && press_->Hovered()->IsWithin(Owner());
}

void Control::Influence(CanvasContext& context) const {
    if (!showsState || !IsEnabled()) return;

    // Tests the control's own field, not `IsInteractable`, so a group above that blocks
    // interaction does not grey it here.
    if (!interactable) {
        context.paint.grey = true;
        context.paint.alpha *= kDisabledAlpha;
    } else if (IsPressed()) {
        context.paint.alpha *= kPressedAlpha;
    }
}

void Control::OnPointerDown(PointerEvent& event) {
    if (IsInteractable()) press_ = event;
}

void Control::OnPointerUp(PointerEvent& event) {
    if (press_ == &event) press_ = nullptr;
}

}  // namespace Engine
