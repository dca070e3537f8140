#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(DamageType, None = 0, Weapon = 1, Physical = 2, Explosion = 3, Elemental = 4, Scene = 5);

}  // namespace Game
