#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// A saving pot that is filling.
class SavingPotInfo : public Object {
public:
    /// Soul fragments that a won battle adds.
    int addSoul = 0;  // PENDING(SavingPotInfo)
    /// Offered in the top bar.
    bool isShow = false;                      // PENDING(SavingPotInfo)
    bool IsSoulMax() const { return false; }  // PENDING(SavingPotInfo)
};

/// The saving pot.
class SavingPotSystem final : public Singleton<SavingPotSystem> {
public:
    // PENDING(SavingPotSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
    void TryAddSoul() {}  // PENDING(SavingPotSystem)
    /// None while no pot is filling.
    Ptr<SavingPotInfo> curSavingPot;  // PENDING(SavingPotSystem)
};

}  // namespace Game
