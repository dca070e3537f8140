#include "game/modes/battle_mode_tower.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(BattleMode_Tower, BattleMode_CountDown);

}  // namespace Game
