#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/data/enums/damage_enums.h"
#include "game/namespace.h"

namespace Game {

/// One of a battle pet's skills.
class PetSkill : public Object {
public:
    float damage = 0;                          // PENDING(PetSkill)
    DamageType damageType = DamageType::None;  // PENDING(PetSkill)
    std::string damageSubType;                 // PENDING(PetSkill)
    std::string effect;                        // PENDING(PetSkill)
    float damageFac = 0;                       // PENDING(PetSkill)
};

}  // namespace Game
