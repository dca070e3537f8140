#pragma once

#include "framework/ui/panels/panel_info.h"

namespace Torvex {

/// The image that stops pointers while a screen moves in or out.
class UIMask final : public Component {
public:
    /// Puts it on top of the pop-up layer, and the screen on top of its own.
    void SetMask2Panel(SceneObject& panel, UILucenyType uiLucenyType);
    void HideMask();
};

}  // namespace Torvex
