#pragma once

#include "framework/core/services/singleton.h"
#include "game/data/player/player_cache_data.h"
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
    int GetWeight(int /*chestId*/, int /*id*/) const { return -1; }  // PENDING(DealShopSystem)
    void UpdateDealChestWeight(int /*chestId*/, int /*id*/) {}       // PENDING(DealShopSystem)
    Ptr<PlayerCacheData> cacheData() { return nullptr; }             // PENDING(DealShopSystem)
    void UpdateUseCount(bool /*isGetIndex0*/) {}                     // PENDING(DealShopSystem)
    /// The skin-chest keys that the player holds.
    int GetSkinSecretKeyCount() const { return 0; }  // PENDING(DealShopSystem)
};

}  // namespace Game
