#pragma once

#include <cstdint>
#include <string>

#include "game/namespace.h"

namespace Game {

/// One product's details, as the store gives them.
struct IapInfo {
    bool isQueryDetail = false;
    std::string description;
    std::string priceCurrency;  // the localised price text
    std::string originalPrice;
    std::string currencyCode;
    std::string sku;
    std::string title;
    double price = 0;
    std::string skuType;
};

/// The store's check of a purchase.
struct IapCheckResult {
    bool isPurchase = false;
    int responseCode = 0;
    std::string responseDescribe;
    std::string purchaseOrderId;
    int purchaseType = 0;
};

/// An order that the store charged and that was never consumed.
struct IapLoseInfo {
    bool isLostOrder = false;
    std::string orderId;
    std::string productId;
    std::int64_t purchaseTime = 0;
    std::string purchaseToken;
};

/// The store's answer to consuming an order.
struct IapConsumeOrderInfo {
    bool isConsume = false;
    std::string consumeOrderId;
    std::string consumeProductId;
    std::string consumeToken;
    int responseCode = 0;
    std::string responseDescribe;
};

}  // namespace Game
