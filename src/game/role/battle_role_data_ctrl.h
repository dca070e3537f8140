#pragma once

#include "engine/core/object.h"
#include "game/data/properties/role_property.h"

namespace Game {

/// The battle role's numbers.
class BattleRoleDataCtrl : public Object {
public:
    int curHp = 0;                       // PENDING(BattleRoleDataCtrl)
    RoleChangableProperty roleProperty;  // PENDING(BattleRoleDataCtrl)
};

}  // namespace Game
