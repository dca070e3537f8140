#pragma once

#include "engine/core/value.h"
#include "engine/scene/component.h"
#include "game/battle/battle_states.h"
#include "game/data/enums/equipment_enums.h"
#include "game/namespace.h"

namespace Game {

class BattleRoleDataCtrl;

/// The player's role in battle.
class BattleRole : public Component {
public:
    void PickBullet(BulletType bulletType, int count) {}  // PENDING(BattleRole)
    void AddRoleState(RoleState state) {}                 // PENDING(BattleRole)
    void AddBuff(int id, const Args& args) {}             // PENDING(BattleRole)

    Ptr<BattleRoleDataCtrl> DataCtrl;  // PENDING(BattleRole)
};

}  // namespace Game
