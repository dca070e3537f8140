#pragma once

#include "framework/core/services/mono_singleton.h"
#include "game/data/config/pet_data.h"
#include "game/data/enums/screen_names.h"
#include "game/namespace.h"

namespace Game {

class Pet;

/// The 3D stage of the pet screens.
class UI3DShowPetSystem final : public MonoSingleton<UI3DShowPetSystem> {
public:
    void RotatePetMode(Vector2 dir, Vector2 point) {}  // PENDING(UI3DShowPetSystem)
    /// Loads the pet's default look for that screen.
    void LoadPetMode(UIName uIName, Ptr<Pet> pet, const Action& callBack) {}  // PENDING(UI3DShowPetSystem)
    /// Loads the pet's second look.
    void LoadPetSkin(Ptr<PetSkinData> skinData, Ptr<Pet> pet) {}  // PENDING(UI3DShowPetSystem)
    void ShowPet() {}                                             // PENDING(UI3DShowPetSystem)
};

}  // namespace Game
