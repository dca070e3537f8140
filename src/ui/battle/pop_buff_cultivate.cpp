#include "ui/battle/pop_buff_cultivate.h"

#include "engine/core/reflection.h"

namespace Game::UI {

TORVEX_TYPE(PopBuffCultivate, PopPanel);  // PENDING(PopBuffCultivate)

}  // namespace Game::UI
