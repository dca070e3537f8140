#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The weapons' rows.
class WeaponSystem final : public Singleton<WeaponSystem> {
public:
    // PENDING(WeaponSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
};

}  // namespace Game
