#pragma once

#include "framework/ui/panels/transition.h"
#include "game/namespace.h"

namespace Game {

/// The game's name for a custom transition, under which the stages' templates take one.
class WzUITransition final : public CustomTransition {};

/// A marker that the stages' templates put on objects that take part in a screen's transition.
class UITransitionHelper final : public Component {};

}  // namespace Game
