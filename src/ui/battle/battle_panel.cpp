#include "ui/battle/battle_panel.h"

#include "engine/core/reflection.h"

namespace Game::UI {

TORVEX_SCREEN(Battle);

}  // namespace Game::UI
