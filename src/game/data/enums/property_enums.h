/*
 * Sorts a property change by its direction, the way its amount is given, and its owner.
 */
#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(PropertyChangeType, Add = 0, Cut = 1);

TORVEX_ENUM(PropertyChangeValueType, Percent = 0, Value = 1, DifferentPropertyCompute = 2);

TORVEX_ENUM(PropertyOwner, Role = 0, RoleWeapon = 1, Monster = 2);

}  // namespace Game
