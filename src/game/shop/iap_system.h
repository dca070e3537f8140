#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device/iap_bridge.h"
#include "engine/base/ordered_map.h"
#include "engine/io/json.h"
#include "framework/core/services/singleton.h"
#include "framework/core/time/daily.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"
#include "game/shop/iap.h"
#include "game/shop/iap_gift_package.h"
#include "game/shop/iap_records.h"

namespace Game {

struct PlayerIapData;

/// The store's products and purchases. Each charged order is delivered once: its goods and a record of its token are
/// saved together, and only then is the order consumed at the store.
class IapSystem final : public Singleton<IapSystem> {
public:
    static constexpr const char* dailyKey = "IapSystem";

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Every product, in the order of `itemRank`.
    std::vector<Ptr<Iap>> iaps;
    Ptr<Daily> daily;
    std::string postIapInfoUrl;

    Ptr<Iap> GetIapById(int id) const;
    Ptr<Iap> GetIapBySku(const std::string& sku) const;
    /// The products of that kind, in the order of the product list.
    std::vector<Ptr<Iap>> GetIapByType(IapType type) const;
    Ptr<Iap> GetIapByFlag(int flag) const;
    /// Every gift pack of that kind, in catalogue order, as `T`.
    template <class T>
    std::vector<Ptr<T>> GetGiftPackages(GiftPackageType type) const {
        std::vector<Ptr<T>> packs;
        for (const Ptr<Iap_GiftPackage>& pack : GiftPackages()) {
            if (pack->giftPackageType != type) continue;
            if (const Ptr<T> kind = pack.template As<T>()) packs.push_back(kind);
        }
        return packs;
    }
    /// Every gift pack that is pushed, in catalogue order.
    std::vector<Ptr<Iap_GiftPackage>> GetPushGiftPackages() const;
    std::optional<IapInfo> GetIapInfoBySku(const std::string& sku);

    Ptr<PlayerIapData> GetPlayerIapDataBySku(const std::string& sku) const;
    Ptr<PlayerIapData> GetPlayerIapDataByID(int iapId) const;
    void UpdatePlayerIapData(const Ptr<PlayerIapData>& record);
    void InsertPlayerIapData(const Ptr<PlayerIapData>& record);
    bool IsPurchased(int id) const;
    bool IsPurchased(const std::string& sku) const;

    float GetTotalPay() const;
    float GetTotalPayUS() const { return GetTotalPay(); }
    bool IsTotalPayGreaterThan(float value) const { return value < GetTotalPay(); }
    bool IsSinglePayGreaterThan(float value) const;
    /// The player has never paid.
    bool IsShowADItem() const;

    /// Restarts the offer time of every gift pack.
    void StartLimiteIap();
    void DoSeasonEnd();
    void UpdateLimiteCountOnNewSeason();

    /// Hands a product's purchase to the store; its replies come back to the system.
    void Purchase(const Ptr<Iap>& product);
    /// The lost orders found so far are delivered once the lobby's systems have started, and later ones at once.
    void OnLobbySystemsStarted();

    void OnGetIapInfo(const std::string& text);
    void OnGetInappLose(const std::string& text);
    void OnConsumeOrder(const std::string& text);
    void OnIapResult(const std::string& text);
    void OnIapCheckResult(const std::string& text);
    /// The body of the payment report; "money" is the store's price in cents, rounded half to even.
    static Json PaymentReport(const SDK::IapResult& result, const std::optional<IapInfo>& info,
                              const std::string& version);
    void UploadIapInfo(const SDK::IapResult& result, const std::optional<IapInfo>& info) const;

private:
    std::vector<Ptr<Iap_GiftPackage>> GiftPackages() const;

    struct Order {
        std::string sku;
        std::string token;
    };

    /// Delivers the order unless its token was delivered before, and consumes it once that is saved. A lost order is
    /// delivered through `OnConsumeSuccess`.
    void DeliverOrder(const Ptr<Iap>& product, const Order& order, bool isLostOrder = false);
    bool IsDelivered(const std::string& token) const;
    void Consume(const Order& order) const;

    OrderedMap<std::string, IapInfo> iapInfos_;
    Ptr<Iap> buying_;
    /// The product of the latest purchase, whose check the store sends on its own.
    Ptr<Iap> checking_;
    std::vector<Order> heldLostOrders_;
    bool isLobbyStarted_ = false;
};

}  // namespace Game
