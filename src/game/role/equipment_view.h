#pragma once

#include "framework/resources/animation/animator_component.h"
#include "game/namespace.h"

namespace Game {

/// The base of what shows a piece of equipment in the scene.
class EquipmentView : public AnimatorComponent {};

}  // namespace Game
