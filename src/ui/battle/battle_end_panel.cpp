#include "ui/battle/battle_end_panel.h"

#include "engine/core/reflection.h"

namespace Game::UI {

TORVEX_SCREEN(BattleEnd);

}  // namespace Game::UI
