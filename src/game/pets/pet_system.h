#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// Holds the player's pets.
class PetSystem final : public Singleton<PetSystem> {
public:
    void UnlockPetSkin(int /*petNewSkin*/) {}  // PENDING(PetSystem)
};

}  // namespace Game
