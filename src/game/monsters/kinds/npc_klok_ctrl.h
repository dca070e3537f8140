#pragma once

#include "game/monsters/modules/game_monster_ctrl.h"

namespace Game {

/// The gold goblin's control: it cannot be hurt once it has turned to gold for its escape.
class NPC_KlokCtrl : public GameMonsterCtrl {
public:
    using GameMonsterCtrl::GameMonsterCtrl;

    bool isGold = false;  // PENDING(NPC_KlokCtrl)
};

}  // namespace Game
