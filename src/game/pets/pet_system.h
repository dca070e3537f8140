#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/config/pet_data.h"
#include "game/pets/pet.h"

namespace Game {

/// Holds the player's pets.
class PetSystem final : public Singleton<PetSystem> {
public:
    void RefreshPetSeekDatas() {}              // PENDING(PetSystem)
    void UnlockPetSkin(int /*petNewSkin*/) {}  // PENDING(PetSystem)

    Ptr<Pet> curBattlePet;                        // PENDING(PetSystem)
    std::vector<Ptr<Pet>> ownedPets;              // PENDING(PetSystem)
    Signal<Ptr<Pet>> onPetInBattleChanged;        // PENDING(PetSystem)
    Signal<Ptr<Pet>> onPetIntensifyLevelChanged;  // PENDING(PetSystem)
    void AddPet(int /*eggId*/, const Callback<void(bool)>& callBack, bool /*isIncubating*/) {
        callBack(false);
    }  // PENDING(PetSystem)
    bool IsUnLockSkin(int /*id*/) const { return false; }                                   // PENDING(PetSystem)
    Ptr<PetSkinData> GetPetSkinDataById(int /*id*/) const { return nullptr; }               // PENDING(PetSystem)
    Ptr<PetData> GetPetDataById(int /*id*/) const { return nullptr; }                       // PENDING(PetSystem)
    Ptr<PlayerPetData> GetPetDataByGuid(const std::string& guid) const { return nullptr; }  // PENDING(PetSystem)
    /// What the battle pet's last level-up changed, as the level-up pop-up takes it.
    Args GetChangedProperty() const { return {}; }  // PENDING(PetSystem)
};

}  // namespace Game
