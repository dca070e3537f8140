#pragma once

#include "engine/core/callback.h"
#include "engine/core/enumeration.h"
#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

struct IapData;

/// How a purchase ended.
TORVEX_ENUM(IapBuyResult, Success = 0, MaxCount = 1, VipLevelLow = 2, SdkReturnFailed = 3, JsonError = 4);

/// A product of the store, made from one configuration row.
class Iap : public Object {
public:
    using BuyCallback = Callback<void(IapBuyResult, Ptr<Iap>)>;

    /// Checks the purchase limits, asks the store, delivers, and answers once.
    void Buy(BuyCallback callback) { callback(IapBuyResult::SdkReturnFailed, this); }  // PENDING(Iap)

    /// Within its purchase limits.
    bool IsBuyable() const { return false; }  // PENDING(Iap)
    /// A gift pack inside its time window.
    bool IsActive() const { return false; }  // PENDING(Iap)
    Ptr<IapData> iapData;                    // PENDING(Iap)
};

}  // namespace Game
