#pragma once

#include "engine/canvas/controls/control.h"
#include "engine/core/signal.h"

namespace Engine {

class Button : public Control {
public:
    Signal<> onClick;
    /// While this has listeners, a long press is not also a click.
    Signal<> onLongPress;

    void OnPointerClick(PointerEvent& event) override;
    void OnLongPress(PointerEvent& event) override;
};

}  // namespace Engine
