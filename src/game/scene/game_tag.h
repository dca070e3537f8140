#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// What a surface is made of. Its object's tag is the member's name, and picks footsteps and hit effects.
TORVEX_ENUM(GameTag, Concrete = 0, Wood = 1, Metal = 2, Dirt = 3, Body = 4, Grass = 5, Untagged = 6);

}  // namespace Game
