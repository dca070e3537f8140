#pragma once

#include "engine/scene/component.h"
#include "game/battle/battle_states.h"
#include "game/data/enums/equipment_enums.h"
#include "game/namespace.h"

namespace Game {

/// The player's role in battle.
class BattleRole : public Component {
public:
    void PickBullet(BulletType bulletType, int count) {}  // PENDING(BattleRole)
    void AddRoleState(RoleState state) {}                 // PENDING(BattleRole)
};

}  // namespace Game
