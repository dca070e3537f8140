#pragma once

#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

/// One of a battle pet's skills.
class PetSkill : public Object {
public:
    float damageFac = 0;  // PENDING(PetSkill)
};

}  // namespace Game
