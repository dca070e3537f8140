#pragma once

#include "game/data/config/equipment_data.h"

namespace Game {

/// A weapon in battle.
class Weapon4Battle : public Object {
public:
    Ptr<WeaponData> basicData;  // PENDING(Weapon4Battle)
};

}  // namespace Game
