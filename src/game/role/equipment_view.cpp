/*
 * Registers the equipment view with reflection, under its animator base.
 */
#include "game/role/equipment_view.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(EquipmentView, AnimatorComponent);

}  // namespace Game
