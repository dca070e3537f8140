#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// Repairs a save once, after an install over an older version.
class GameVersionForceChangeSystem final : public Singleton<GameVersionForceChangeSystem> {
public:
    // PENDING(GameVersionForceChangeSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
};

}  // namespace Game
