#pragma once

#include "game/data/config/equipment_data.h"
#include "game/role/damage/damagable.h"

namespace Game {

/// An allied soldier's gun.
class BattleNpcWeapon : public Object, public IDamageMaker {
public:
    Ptr<WeaponData> basicData;  // PENDING(BattleNpcWeapon)
};

}  // namespace Game
