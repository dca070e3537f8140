#include "ui/battle/end/battle_end_pvp.h"

#include "engine/core/reflection.h"

namespace Game::UI {

TORVEX_TYPE(BattleEnd_PvP, Component);  // PENDING(BattleEnd_PvP)

}  // namespace Game::UI
