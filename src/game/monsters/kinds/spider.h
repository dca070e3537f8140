#pragma once

#include "game/monsters/game_monster.h"

namespace Game {

/// The monster whose imprisonment is shown as a web.
class Spider final : public GameMonster {};

}  // namespace Game
