#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/enumeration.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/io/json.h"
#include "game/namespace.h"
#include "game/shop/iap_records.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

struct IapData;

/// How a purchase ended.
TORVEX_ENUM(IapBuyResult, Success = 0, MaxCount = 1, VipLevelLow = 2, SdkReturnFailed = 3, JsonError = 4);

/// A product of the store, made from one configuration row. Each kind delivers its goods in `OnBuySuccess`.
class Iap : public Object {
public:
    using BuyCallback = Callback<void(IapBuyResult, Ptr<Iap>)>;

    /// Keeps the row and reads the kind's own values from it.
    void Create(const Ptr<IapData>& row);

    /// Checks the purchase limits, asks the store, delivers, and answers.
    virtual void Buy(BuyCallback callback);

    /// Within its purchase limits, and inside the offer's time when it has a limit.
    virtual bool IsBuyable() const;
    /// Within its purchase limits, whatever the offer's time.
    virtual bool IsBuyable(IapBuyResult& result) const;
    /// Offered now by its own rule; only gift packs have one.
    virtual bool IsActive() const { return false; }

    bool IsPurchased() const;
    bool IsPurchasedMaxLimite() const;
    bool IsShowInShop() const;
    /// Seconds left of a time-limited offer; 0 without one.
    int GetCountdown() const;
    void StartLimiteTime();
    Iap& AddOnLimiteTimeEndListener(const Action& callBack);
    std::string GetChanle() const { return "Google"; }
    /// The store's details of the sku, once they have come.
    std::optional<IapInfo> iapInfo();
    /// What the purchase analytics say of the product; the price and currency only with the store's details.
    Json PayAttributes();

    /// Delivers an order that the store has charged: the kind's goods and the bookkeeping.
    virtual void OnBuySuccess();
    /// Delivers an order that was charged in an earlier run and found again at the store.
    virtual void OnConsumeSuccess();
    virtual void OnBuyFail(IapBuyResult result);

    Ptr<IapData> iapData;
    bool isFirstBuy = false;
    bool isPurchased = false;
    std::vector<int> otherIapIds;

protected:
    /// Reads the kind's own values from `args`.
    virtual void ReadArgs() {}
    /// The success bookkeeping that ends in the buyer's callback.
    void BaseBuySuccess();
    void CallBack(IapBuyResult result);

private:
    BuyCallback callBack_;
    Ptr<TimeTask> timeTask_;
    Signal<> onLimiteTimeEnd_;
    std::optional<IapInfo> iapInfo_;
};

}  // namespace Game
