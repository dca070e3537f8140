#pragma once

#include "framework/core/services/mono_singleton.h"
#include "game/namespace.h"

namespace Game {

/// The 3D stage of the pet screens.
class UI3DShowPetSystem final : public MonoSingleton<UI3DShowPetSystem> {
public:
    void RotatePetMode(Vector2 dir, Vector2 point) {}  // PENDING(UI3DShowPetSystem)
};

}  // namespace Game
