/*
 * Defines the store's bridge: the game adds listeners and makes requests, and the answers come in
 * as texts through the On... methods, which pass them to the listener stored for that kind. The
 * base class holds the listeners and the cache of product details, while its requests do nothing,
 * so a subclass overrides those that it can carry out. A purchase runs from Purchase to
 * OnPurchaseCallBack and, once its goods are saved, to ConsumeOrder.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "device/device_link.h"

namespace SDK {

// Crosses to the device by name, not by number, so renaming a value changes what the device's
// library receives.
TORVEX_ENUM(E_SkuType, inApp = 0, subs = 1);

/// The store's answer to a purchase.
struct IapResult {
    bool isPurchase = false;
    std::string purchaseOrderId;
    int purchaseState = 0;
    int responseCode = 0;
    std::string responseDescribe;
    std::string productId;
    int purchaseType = 0;
    std::int64_t purchaseTime = 0;
    std::string purchaseToken;
    bool isAutoRenewing = false;
    double realAmount = 0;
    int channel = 0;
    std::string region;
    std::string os;
    std::string manufacturer;
    std::string platform;
};

/// The store. Each `Add...Listener` replaces the listener before it.
class IAPSDKBase : public Object {
public:
    /// Gets the store's answer to a purchase. An order that was paid for stays with the store until the game, having
    /// saved what it delivered, asks for it to be consumed.
    using PurchaseListener = Answer;

    // On a bridge that does not override a request, the request has no effect and no listener is
    // answered.
    virtual void InitializeIAPSDK() {}
    virtual void QueryGoodsDetailsAsync() {}
    virtual void Purchase(const std::string& sku, E_SkuType skuType) {}
    virtual void QueryInappPurchasesAsync() {}
    virtual void QuerySubsPurchasesAsync() {}
    virtual void ConsumeOrder(const std::string& sku, const std::string& token) {}
    virtual void RestorePurchase() {}

    IAPSDKBase& AddGoodsDetailsListener(const Answer& listener) { return Set(GoodsDetailsCallBack_, listener); }
    /// Holds for one answer.
    IAPSDKBase& AddPurchaseListener(const PurchaseListener& listener) { return Set(PurchaseCallBack_, listener); }
    IAPSDKBase& AddQueryPurchasesInAppListener(const Answer& listener) {
        return Set(QueryPurchasesInAppCallBack_, listener);
    }
    IAPSDKBase& AddQueryPurchasesSubsListener(const Answer& listener) {
        return Set(QueryPurchasesSubsCallBack_, listener);
    }
    IAPSDKBase& AddConsumeOrderListener(const Answer& listener) { return Set(ConsumeOrderCallBack_, listener); }
    IAPSDKBase& AddValidateResultListener(const Answer& listener) { return Set(ValidateResultCallBack_, listener); }

    /// The latest details that the store gave of the product, as JSON.
    std::optional<std::string> GetGoodsDetails(const std::string& sku) const;

    void OnGoodsDetailsCallBack(const std::string& details);
    void OnPurchaseCallBack(const std::string& result);
    // Unlike the purchase listener, this one and those below stay stored after an answer and hear
    // the next one too.
    void OnQueryPurchasesInappCallBack(const std::string& result) { QueryPurchasesInAppCallBack_(result); }
    void OnQueryPurchasesSubsCallBack(const std::string& result) { QueryPurchasesSubsCallBack_(result); }
    void OnConsumeOrderCallBack(const std::string& result) { ConsumeOrderCallBack_(result); }
    void OnValidateResultCallBack(const std::string& result) { ValidateResultCallBack_(result); }

private:
    // Returns the bridge, so that several Add calls can be chained.
    template <class Listener>
    IAPSDKBase& Set(Listener& stored, const Listener& listener) {
        stored = listener;
        return *this;
    }

    Answer GoodsDetailsCallBack_;
    PurchaseListener PurchaseCallBack_;
    Answer QueryPurchasesInAppCallBack_;
    Answer QueryPurchasesSubsCallBack_;
    Answer ConsumeOrderCallBack_;
    Answer ValidateResultCallBack_;
    // Keyed by the sku read out of the JSON, with the whole unparsed text as the value.
    std::map<std::string, std::string> GoodsDetails_;
};

// Overrides nothing, so it ignores each request; SdkSystem holds this one until its Init.
class IAPSDKIOS final : public IAPSDKBase {};

class IAPSDKAndriod final : public IAPSDKBase {
public:
    void InitializeIAPSDK() override;
    void QueryGoodsDetailsAsync() override;
    void Purchase(const std::string& sku, E_SkuType skuType) override;
    void QueryInappPurchasesAsync() override;
    void QuerySubsPurchasesAsync() override;
    void ConsumeOrder(const std::string& sku, const std::string& token) override;

private:
    // Shared by all instances, since it holds only a class name; the link is looked up anew at
    // each call.
    static constexpr DeviceObject jo{DeviceClass::IAPManager};
};

}  // namespace SDK
