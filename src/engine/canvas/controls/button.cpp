/*
 * Raises the click and long-press signals while interactable; a long press with listeners cancels
 * the click before they run.
 */
#include "engine/canvas/controls/button.h"

#include "engine/core/reflection.h"

namespace Engine {

TORVEX_TYPE(Button, Control);

void Button::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnLongPress(PointerEvent& event) {
    if (!IsInteractable() || onLongPress.IsEmpty()) return;
    event.CancelClick();
    onLongPress.Raise();
}

}  // namespace Engine
