/*
 * Turns store requests into calls on the device's library and hands its answers to the stored
 * listeners. A request returns nothing itself; its result comes in separately through the matching
 * On... method. Product details are also cached by sku for GetGoodsDetails.
 */
#include "device/iap_bridge.h"

#include <utility>

#include "engine/core/reflection.h"
#include "engine/io/json.h"

namespace SDK {

TORVEX_STRUCT(IapResult, isPurchase, purchaseOrderId, purchaseState, responseCode, responseDescribe, productId,
              purchaseType, purchaseTime, purchaseToken, isAutoRenewing, realAmount, channel, region, os, manufacturer,
              platform);

std::optional<std::string> IAPSDKBase::GetGoodsDetails(const std::string& sku) const {
    const auto found = GoodsDetails_.find(sku);
    if (found == GoodsDetails_.end()) return std::nullopt;
    return found->second;
}

void IAPSDKBase::OnGoodsDetailsCallBack(const std::string& details) {
    const std::optional<Json> product = Json::TryParse(details);
    const Json* sku = product ? product->Find("sku") : nullptr;
    // Text that is not JSON or has no sku is dropped: the cache stays as it was and the listener
    // is not called.
    if (!sku) return;

    // Cached before the listener runs, so that the listener can already look the product up.
    GoodsDetails_[sku->ToText()] = details;
    GoodsDetailsCallBack_(details);
}

void IAPSDKBase::OnPurchaseCallBack(const std::string& result) {
    // Taken out first, so that a listener which starts the next purchase keeps the one it sets.
    std::exchange(PurchaseCallBack_, nullptr)(result);
}

void IAPSDKAndriod::InitializeIAPSDK() {
    jo.Call("InitIAP");
}

void IAPSDKAndriod::QueryGoodsDetailsAsync() {
    jo.Call("QueryGoodsDetailsAsync");
}

void IAPSDKAndriod::Purchase(const std::string& sku, E_SkuType skuType) {
    jo.Call("Purchase", {sku, skuType});
}

void IAPSDKAndriod::QueryInappPurchasesAsync() {
    jo.Call("QueryInAppPurchasesAsync");
}

void IAPSDKAndriod::QuerySubsPurchasesAsync() {
    jo.Call("QuerySubsPurchasesAsync");
}

void IAPSDKAndriod::ConsumeOrder(const std::string& sku, const std::string& token) {
    jo.Call("ConsumeOrder", {sku, token});
}

}  // namespace SDK
