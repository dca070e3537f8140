#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The saving pot.
class SavingPotSystem final : public Singleton<SavingPotSystem> {
public:
    // PENDING(SavingPotSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
    void TryAddSoul() {}  // PENDING(SavingPotSystem)
};

}  // namespace Game
