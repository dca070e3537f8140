#pragma once

#include <string>

#include "game/data/config/pet_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/data/properties/pet_property.h"

namespace Game {

/// A pet's rows.
struct PetInfo : Object {
    Ptr<PetData> basicData;            // PENDING(PetInfo)
    Ptr<PlayerPetData> playerPetData;  // PENDING(PetInfo)
};

/// A pet that the player owns.
class Pet : public Object {
public:
    Ptr<PetInfo> petInfo;              // PENDING(Pet)
    PetChangableProperty petProperty;  // PENDING(Pet)
    void TryLevelUp(int addExp) {}     // PENDING(Pet)
    /// Takes the pet into battle.
    void Battle() {}  // PENDING(Pet)
    /// Stores the name, counts the rename and advances the renaming tasks.
    void Rename(const std::string& name) {}  // PENDING(Pet)
};

}  // namespace Game
