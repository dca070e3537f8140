#pragma once

#include "framework/core/services/mono_singleton.h"
#include "game/namespace.h"

namespace Game {

/// Keeps the in-game log console of the scene that places it alive across scene loads.
class DebugSystem final : public MonoSingleton<DebugSystem> {
public:
    void OnSingletonInit() override;

    Ref<Component> logManager;
};

}  // namespace Game
