#pragma once

#include "engine/core/enumeration.h"
#include "framework/namespace.h"

namespace Torvex {

/// None is new and shows a red dot; Clicked has been seen.
TORVEX_ENUM(RedDotState, None = 0, Clicked = 1);

/// A record that can ask for the player's attention.
struct IRedDotData {
    RedDotState redDotState = RedDotState::None;
};

}  // namespace Torvex
