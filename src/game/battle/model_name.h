#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// Whose name `EventID::BattleModelNameShow` puts over a head.
TORVEX_ENUM(Battle3DModleName, Pet = 0, Npc = 1, NpcPet = 2, PVPAI = 3, PVPAIPet = 4);

}  // namespace Game
