#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/config/common_data.h"
#include "game/namespace.h"
#include "game/startup/common_system.h"

namespace Game {

class Reward;

/// VIP points and levels.
class VipSystem final : public Singleton<VipSystem> {
public:
    // PENDING(VipSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }

    void TryLevelUp(int count) {}                                                            // PENDING(VipSystem)
    int GetVipDemonGold(int /*gold*/) const { return 0; }                                    // PENDING(VipSystem)
    int GetVipExp(int /*exp*/) const { return 0; }                                           // PENDING(VipSystem)
    int GetVipMedal(int medal) const { return 0; }                                           // PENDING(VipSystem)
    int GetVipConquerCount(int count) const { return 0; }                                    // PENDING(VipSystem)
    int GetRebronCount() const { return CommonSystem::Instance().commonData->reviveCount; }  // PENDING(VipSystem)
    int curVipLevel = 0;                                                                     // PENDING(VipSystem)
    /// The new level and the rewards that it brings.
    Signal<int, const std::vector<Ptr<Reward>>&> onVipChanged;  // PENDING(VipSystem)
};

}  // namespace Game
