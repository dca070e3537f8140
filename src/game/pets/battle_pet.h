#pragma once

#include "game/pets/pet.h"

namespace Game {

/// The pet that fights beside its owner.
class BattlePet : public Object {
public:
    Ptr<Pet> curBattlePet;  // PENDING(BattlePet)
};

}  // namespace Game
