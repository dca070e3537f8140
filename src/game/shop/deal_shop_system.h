#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The merchant's shop.
class DealShopSystem final : public Singleton<DealShopSystem> {
public:
    // PENDING(DealShopSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
};

}  // namespace Game
