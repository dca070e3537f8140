#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// VIP points and levels.
class VipSystem final : public Singleton<VipSystem> {
public:
    // PENDING(VipSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }

    void TryLevelUp(int count) {}                          // PENDING(VipSystem)
    int GetVipDemonGold(int /*gold*/) const { return 0; }  // PENDING(VipSystem)
    int GetVipExp(int /*exp*/) const { return 0; }         // PENDING(VipSystem)
};

}  // namespace Game
