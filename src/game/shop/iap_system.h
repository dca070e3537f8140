#pragma once

#include <vector>

#include "framework/core/services/singleton.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"
#include "game/shop/iap.h"

namespace Game {

/// The store's products and purchases.
class IapSystem final : public Singleton<IapSystem> {
public:
    // PENDING(IapSystem)
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(true);
        return process;
    }
    /// Every product, in the order of the product table.
    std::vector<Ptr<Iap>> iaps;              // PENDING(IapSystem)
    float GetTotalPay() const { return 0; }  // PENDING(IapSystem)
    /// The product of that id, or none.
    Ptr<Object> GetIapById(int id) const { return nullptr; }  // PENDING(IapSystem)
    bool IsShowADItem() const { return false; }               // PENDING(IapSystem)
    /// The products of that kind, in the order of the product list.
    std::vector<Ptr<Iap>> GetIapByType(IapType) const { return {}; }  // PENDING(IapSystem)
};

}  // namespace Game
