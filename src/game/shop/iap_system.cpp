/*
 * Builds the shop's products from the config table, passes purchases to the store and turns paid
 * orders into deliveries. Init creates the products and attaches store listeners; Purchase starts
 * an order, and the listeners take the store's replies as JSON text. A paid order goes through
 * DeliverOrder, which grants the goods, records a digest of the order's token and only then has it
 * consumed. Orders left unconsumed are held until the lobby systems have started and then take the
 * same path. The stored digests keep a repeated reply from granting the goods twice.
 */
#include "game/shop/iap_system.h"

#include <algorithm>
#include <cmath>

#include "device/sdk_log.h"
#include "device/sdk_system.h"
#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/json_binding.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/http_helper.h"
#include "framework/core/net/net_util.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/daily_system.h"
#include "framework/data/table.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_shop_data.h"
#include "game/services/html_helper.h"
#include "game/startup/common_system.h"
#include "game/startup/game_version_system.h"

namespace Game {

TORVEX_STRUCT(IapInfo, isQueryDetail, description, priceCurrency, originalPrice, currencyCode, sku, title, price,
              skuType);
TORVEX_STRUCT(IapCheckResult, isPurchase, responseCode, responseDescribe, purchaseOrderId, purchaseType);
TORVEX_STRUCT(IapLoseInfo, isLostOrder, orderId, productId, purchaseTime, purchaseToken);
TORVEX_STRUCT(IapConsumeOrderInfo, isConsume, consumeOrderId, consumeProductId, consumeToken, responseCode,
              responseDescribe);

namespace {

constexpr int kReportTimeOutSeconds = 10;

// Text that is not JSON and JSON that does not fit the record both end as nullopt, so callers need
// a single test and no exception reaches the store's callback.
template <class Record>
std::optional<Record> Read(const std::string& text) {
    const std::optional<Json> json = Json::TryParse(text);
    if (!json) return std::nullopt;
    try {
        return FromJson<Record>(*json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Ptr<Table<PlayerIapData>> Records() {
    return DataSystem::GetPlayerTable<PlayerIapData>();
}

// One row for each delivered order. IsDelivered searches these rows, so removing one would let its
// order be granted again.
Ptr<Table<PlayerIapOrderData>> DeliveredOrders() {
    return DataSystem::GetPlayerTable<PlayerIapOrderData>();
}

/// Tokens are kept and compared as digests, so that the save holds none.
std::string DigestOf(const std::string& token) {
    // Equal tokens give equal digests, so a plain text comparison is enough. SHA-256 yields 32
    // bytes, written as 64 hex characters.
    return HexEncode(Crypto::Sha256(token));
}

SDK::IAPSDKBase& Store() {
    return *SDK::SdkSystem::Instance().MyIAPSDK;
}

// The enum name doubles as the class name, so a row of type `Iap_PVPRoad` creates
// `Game.Iap_PVPRoad`. Gift packages take their class from the first `args` field instead: `New`
// leads to `Game.Iap_NewGiftPack`. Renaming an enum value or a class breaks the match.
Ptr<Iap> MakeProduct(const Ptr<IapData>& row) {
    std::string name = EnumName(row->type);
    if (row->type == IapType::Iap_GiftPackage) {
        const std::vector<std::string> args = Split(row->args, '_');
        name = Format("Iap_{0}GiftPack", EnumName(ToEnum<GiftPackageType>(args.empty() ? "" : args[0])));
    }
    const Type* type = Type::Find("Game." + name);
    // A name with no class, or a class that is not an Iap, yields null, and Init leaves that row
    // out of the shop.
    if (!type || !type->IsA(TypeOf<Iap>())) {
        GameLog::LogWarningFormat("IapSystem: product {0} of kind {1} is not sold", row->ID, name);
        return nullptr;
    }
    const Ptr<Iap> product = type->Create({}).As<Iap>();
    product->Create(row);
    return product;
}

}  // namespace

// Starts by dropping the state of an earlier run, so calling it again does not double the products
// or the held orders.
Ptr<AsyncProcess> IapSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    postIapInfoUrl = Format("{0}/api/v1/user/payment", ConstKey::server_address());
    iaps.clear();
    iapInfos_.clear();
    heldLostOrders_.clear();
    // Lost orders reported by the query below are held until OnLobbySystemsStarted sets this
    // again.
    isLobbyStarted_ = false;

    daily = DailySystem::Instance().AddDaily(DailyUpdateType::Always, dailyKey,
                                             CommonSystem::Instance().commonData->dailyRefreshTime, Bind(this, [this] {
                                                 for (const Ptr<PlayerIapData>& record : Records()->All()) {
                                                     const Ptr<Iap> product = GetIapById(record->iapId);
                                                     // Records whose product is no longer built, or whose
                                                     // row does not ask for the reset, keep their count.
                                                     if (!product || !product->iapData->isResetLimiteCount) continue;
                                                     // Only the count goes back to zero. The record
                                                     // stays, so IsPurchased still answers true for the
                                                     // product.
                                                     record->count = 0;
                                                     UpdatePlayerIapData(record);
                                                 }
                                             }));

    const auto kept = [](const IapData& row) { return !row.isDeleted; };
    for (const Ptr<IapData>& row : DataSystem::GetConfigTable<IapData>()->WhereList(kept)) {
        if (const Ptr<Iap> product = MakeProduct(row)) iaps.push_back(product);
    }
    // Lookups and lists below follow this order. Equal ranks keep their table order: A, B and C
    // with ranks 2, 1 and 2 become B, A, C.
    std::ranges::stable_sort(iaps, {}, [](const Ptr<Iap>& product) { return product->iapData->itemRank; });

    // Each listener is attached before its query is sent, so that the answer has somewhere to go.
    Store().AddGoodsDetailsListener(Bind(this, &IapSystem::OnGetIapInfo)).QueryGoodsDetailsAsync();
    Store().AddConsumeOrderListener(Bind(this, &IapSystem::OnConsumeOrder));
    Store().AddQueryPurchasesInAppListener(Bind(this, &IapSystem::OnGetInappLose)).QueryInappPurchasesAsync();
    process->SetCompelete(true);
    return process;
}

Ptr<Iap> IapSystem::GetIapById(int id) const {
    const auto found = std::ranges::find_if(iaps, [id](const Ptr<Iap>& product) { return product->iapData->ID == id; });
    return found != iaps.end() ? *found : nullptr;
}

Ptr<Iap> IapSystem::GetIapBySku(const std::string& sku) const {
    const auto found =
        std::ranges::find_if(iaps, [&](const Ptr<Iap>& product) { return product->iapData->sku == sku; });
    return found != iaps.end() ? *found : nullptr;
}

std::vector<Ptr<Iap>> IapSystem::GetIapByType(IapType type) const {
    std::vector<Ptr<Iap>> products;
    for (const Ptr<Iap>& product : iaps) {
        if (product->iapData->type == type && !product->iapData->isDeleted) products.push_back(product);
    }
    return products;
}

// When several products share a flag, the one with the lowest `itemRank` is returned, since `iaps`
// is sorted.
Ptr<Iap> IapSystem::GetIapByFlag(int flag) const {
    const auto found = std::ranges::find_if(iaps, [flag](const Ptr<Iap>& product) {
        return product->iapData->flag == flag && !product->iapData->isDeleted;
    });
    return found != iaps.end() ? *found : nullptr;
}

// Chosen by cast rather than by `type`, so every subclass of the gift package is included, in shop
// order.
std::vector<Ptr<Iap_GiftPackage>> IapSystem::GiftPackages() const {
    if (iaps.empty()) GameLog::LogError("内透系统：GetGiftPackages   iaps 为空");
    std::vector<Ptr<Iap_GiftPackage>> packs;
    for (const Ptr<Iap>& product : iaps) {
        if (const Ptr<Iap_GiftPackage> pack = product.As<Iap_GiftPackage>()) packs.push_back(pack);
    }
    return packs;
}

std::vector<Ptr<Iap_GiftPackage>> IapSystem::GetPushGiftPackages() const {
    std::vector<Ptr<Iap_GiftPackage>> packs;
    for (const Ptr<Iap_GiftPackage>& pack : GiftPackages()) {
        if (pack->pushTime != PushTime::None) packs.push_back(pack);
    }
    return packs;
}

// Asks the store only when the details are not yet kept. OnGetIapInfo files them under the sku
// named in the answer, hence the second lookup: an unreadable answer, or one for another sku,
// still gives nullopt.
std::optional<IapInfo> IapSystem::GetIapInfoBySku(const std::string& sku) {
    if (iapInfos_.find(sku) == iapInfos_.end()) {
        if (const std::optional<std::string> details = Store().GetGoodsDetails(sku)) OnGetIapInfo(*details);
    }
    const auto found = iapInfos_.find(sku);
    return found != iapInfos_.end() ? std::optional(found->second) : std::nullopt;
}

Ptr<PlayerIapData> IapSystem::GetPlayerIapDataBySku(const std::string& sku) const {
    return Records()->Where([&](const PlayerIapData& record) { return record.sku == sku; });
}

Ptr<PlayerIapData> IapSystem::GetPlayerIapDataByID(int iapId) const {
    return Records()->Where([iapId](const PlayerIapData& record) { return record.iapId == iapId; });
}

void IapSystem::UpdatePlayerIapData(const Ptr<PlayerIapData>& record) {
    Records()->Update(record);
}

void IapSystem::InsertPlayerIapData(const Ptr<PlayerIapData>& record) {
    Records()->Insert(record);
}

// Goes through the config table rather than `iaps`, so a row that made no product can still be
// answered for. An id that is not in the table counts as not purchased.
bool IapSystem::IsPurchased(int id) const {
    const Ptr<IapData> row =
        DataSystem::GetConfigTable<IapData>()->Where([id](const IapData& data) { return data.ID == id; });
    return row && IsPurchased(row->sku);
}

// The record's existence decides, not its count.
bool IapSystem::IsPurchased(const std::string& sku) const {
    return GetPlayerIapDataBySku(sku) != nullptr;
}

// Records whose sku is not in the config table add nothing. The sum is kept in double and narrowed
// once at the end, which limits rounding.
float IapSystem::GetTotalPay() const {
    double total = 0;
    for (const Ptr<PlayerIapData>& record : Records()->All()) {
        const Ptr<IapData> row =
            DataSystem::GetConfigTable<IapData>()->Where([&](const IapData& data) { return data.sku == record->sku; });
        if (row) total += row->usPrice;
    }
    return static_cast<float>(total);
}

// The comparison is strict: a single price of 5 is not greater than 5.
bool IapSystem::IsSinglePayGreaterThan(float value) const {
    return std::ranges::any_of(Records()->All(), [&](const Ptr<PlayerIapData>& record) {
        const Ptr<IapData> row =
            DataSystem::GetConfigTable<IapData>()->Where([&](const IapData& data) { return data.sku == record->sku; });
        return row && row->usPrice > value;
    });
}

// True until a record with a sku exists; records with an empty sku do not count.
bool IapSystem::IsShowADItem() const {
    return !Records()->Where([](const PlayerIapData& record) { return !record.sku.empty(); });
}

void IapSystem::StartLimiteIap() {
    for (const Ptr<Iap_GiftPackage>& pack : GiftPackages())
        pack->StartLimiteTime();
}

// Deletes the records of the season road outright, so IsPurchased turns false for it and the next
// season's road can be unlocked anew.
void IapSystem::DoSeasonEnd() {
    for (const Ptr<Iap>& product : GetIapByType(IapType::Iap_PVPRoad)) {
        const int id = product->iapData->ID;
        for (const Ptr<PlayerIapData>& record :
             Records()->WhereList([id](const PlayerIapData& data) { return data.iapId == id; })) {
            Records()->Delete(record);
        }
    }
}

// Keeps the record and clears only its count, unlike DoSeasonEnd.
void IapSystem::UpdateLimiteCountOnNewSeason() {
    for (const Ptr<Iap>& product : GetIapByType(IapType::Iap_PVPRoad)) {
        if (const Ptr<PlayerIapData> record = GetPlayerIapDataByID(product->iapData->ID)) {
            record->count = 0;
            UpdatePlayerIapData(record);
        }
    }
}

// The product is remembered twice because two separate replies use it: OnIapResult clears
// `buying_`, while OnIapCheckResult still needs `checking_` whichever reply comes first. A later
// purchase replaces both.
void IapSystem::Purchase(const Ptr<Iap>& product) {
    buying_ = product;
    checking_ = product;
    Store().AddValidateResultListener(Bind(this, &IapSystem::OnIapCheckResult));
    Store()
        .AddPurchaseListener(Bind(this, &IapSystem::OnIapResult))
        .Purchase(product->iapData->sku, SDK::E_SkuType::inApp);
}

void IapSystem::OnIapResult(const std::string& text) {
    GameLog::LogFormat("OnIapResult : result = {0}", SDK::Redact(text));
    // Taken and cleared before any product callback runs, so a purchase started from such a
    // callback is not wiped here.
    const Ptr<Iap> buyer = std::exchange(buying_, nullptr);
    const std::optional<SDK::IapResult> result = Read<SDK::IapResult>(text);
    if (!result) {
        if (buyer) {
            buyer->OnBuyFail(IapBuyResult::JsonError);
            GameLog::LogFormat("内购--->>>购买失败：{0},原因：json数据有误！检查回调json数据类型是否和客户端一致",
                               buyer->iapData->sku);
        }
        return;
    }
    // The reply names the product that was paid for, which need not be the latest one asked for.
    const Ptr<Iap> product = GetIapBySku(result->productId);
    if (!result->isPurchase) {
        // A failed reply may name no known product; the failure then goes to the one last asked
        // for.
        if (const Ptr<Iap> failed = product ? product : buyer) {
            failed->OnBuyFail(IapBuyResult::SdkReturnFailed);
            GameLog::LogFormat("内购--->>>购买失败：{0}", failed->iapData->sku);
        }
        return;
    }
    // Such an order is not consumed either, so it stays open at the store.
    if (!product) {
        GameLog::LogWarningFormat("IapSystem: a paid order names no product, sku = {0}; nothing is delivered",
                                  result->productId);
        return;
    }
    if (IsDelivered(result->purchaseToken)) {
        GameLog::LogWarningFormat("IapSystem: order {0} of {1} was delivered before; nothing is delivered",
                                  result->purchaseOrderId, result->productId);
        // The goods are already granted, but the store is still reporting the order, so only the
        // consuming is repeated.
        return Consume({result->productId, result->purchaseToken});
    }
    DeliverOrder(product, {result->productId, result->purchaseToken});
    GameLog::LogFormat("内购--->>>购买成功：{0}", product->iapData->sku);
    // Reached only by a new delivery; failed and repeated orders have returned above and are not
    // reported.
    UploadIapInfo(*result, product->iapInfo());
}

// Only reports the payment to analytics; the goods depend on OnIapResult alone.
void IapSystem::OnIapCheckResult(const std::string& text) {
    GameLog::LogFormat("OnIapCheckResult : result = {0}", SDK::Redact(text));
    const std::optional<IapCheckResult> check = Read<IapCheckResult>(text);
    if (!check || !checking_) return;

    if (!checking_->iapInfo()) GameLog::LogError("没有查询到支付货币信息 本地化价格 和本地化货币类型");
    Json attributes = checking_->PayAttributes();
    attributes["is_success"] = Json(check->isPurchase);
    // Judged by the records as they stand when the check arrives.
    attributes["is_first_time"] = Json(!GetPlayerIapDataBySku(checking_->iapData->sku));
    attributes["pay_status"] = Json(check->responseCode);
    attributes["status_code"] = Json(check->responseDescribe);
    attributes["order_id_v110"] = Json(check->purchaseOrderId);
    attributes["purchaseType"] = Json(std::to_string(check->purchaseType));
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent("pay_result", attributes.Dump(), SDK::E_AnalyticsType::Zembra);
}

// Common path for fresh and lost orders.
void IapSystem::DeliverOrder(const Ptr<Iap>& product, const Order& order, bool isLostOrder) {
    // Checked here as well because an order can be delivered while it waits in `heldLostOrders_`.
    // When the lobby starts, its digest is found and it is only consumed.
    if (IsDelivered(order.token)) return Consume(order);

    // Goods and digest reach the save together. Saved apart, an interruption between them could
    // grant the goods twice or mark an order delivered without its goods.
    TableWriteGroup group;
    if (isLostOrder) {
        product->OnConsumeSuccess();
    } else {
        product->OnBuySuccess();
    }
    const auto delivered = New<PlayerIapOrderData>();
    delivered->tokenDigest = DigestOf(order.token);
    delivered->sku = order.sku;
    // Consuming waits for the insert's callback, so the store keeps the order open until then. If
    // the game stops earlier, the order can be reported again as lost. The order is captured by
    // value because the callback may outlive the caller's reference.
    DeliveredOrders()->Insert(delivered, Bind(this, [this, order] { Consume(order); }));
}

bool IapSystem::IsDelivered(const std::string& token) const {
    const std::string digest = DigestOf(token);
    return DeliveredOrders()->Where([&](const PlayerIapOrderData& row) { return row.tokenDigest == digest; }) !=
           nullptr;
}

void IapSystem::Consume(const Order& order) const {
    Store().ConsumeOrder(order.sku, order.token);
}

void IapSystem::OnGetIapInfo(const std::string& text) {
    GameLog::LogFormat("IapSystem--->>>获取内购信息数据回调成功：{0}", text);
    const std::optional<IapInfo> info = Read<IapInfo>(text);
    if (!info) return GameLog::LogErrorFormat("IapSystem--->>>获取内购信息数据json 数据异常：{0}", text);
    if (iapInfos_.find(info->sku) == iapInfos_.end())
        GameLog::LogFormat("IapSystem--->>>获取内购信息数据成功：{0}", text);
    // A later answer replaces the earlier one, so a changed price is taken up.
    iapInfos_[info->sku] = *info;
}

void IapSystem::OnGetInappLose(const std::string& text) {
    const std::optional<Json> json = Json::TryParse(text);
    std::vector<IapLoseInfo> orders;
    if (json) {
        try {
            orders = FromJson<std::vector<IapLoseInfo>>(*json);
        } catch (const std::exception&) {
            orders.clear();
        }
    }
    // The store answers every start, and mostly with no orders at all: only an answer that cannot be read is wrong.
    if (!json) return GameLog::LogErrorFormat("IapSystem--->>>掉单数据json 数据异常：{0}", SDK::Redact(text));
    if (orders.empty()) return GameLog::LogFormat("IapSystem--->>>掉单数据json 数据异常：{0}", SDK::Redact(text));

    for (const IapLoseInfo& lost : orders) {
        if (!lost.isLostOrder) continue;
        GameLog::LogFormat("IapSystem--->>>查询到掉单信息 isLostOrder = {0},productId = {1},开始消耗订单", true,
                           lost.productId);
        const Order order{lost.productId, lost.purchaseToken};
        // Nothing is left to grant, so this order need not wait for the lobby.
        if (IsDelivered(order.token)) {
            Consume(order);
        } else {
            heldLostOrders_.push_back(order);
        }
    }
    // The store may answer after the lobby has started; the orders just held are then delivered at
    // once.
    if (isLobbyStarted_) OnLobbySystemsStarted();
}

void IapSystem::OnLobbySystemsStarted() {
    isLobbyStarted_ = true;
    // The list is emptied before the loop, so an order added during a delivery goes into a fresh
    // list and does not disturb the iteration.
    for (const Order& order : std::exchange(heldLostOrders_, {})) {
        const Ptr<Iap> product = GetIapBySku(order.sku);
        if (!product) {
            GameLog::LogFormat("IapSystem--->>>消耗订单失败 找不到商品sku = {0},", order.sku);
            // The order leaves the held list but is not consumed, so the store still has it.
            continue;
        }
        GameLog::LogFormat("IapSystem--->>>消耗掉单{0}成功", order.sku);
        DeliverOrder(product, order, true);
    }
}

void IapSystem::OnConsumeOrder(const std::string& text) {
    // Orders are delivered before they are consumed, so the answer only says whether the store has let go of one.
    const std::optional<IapConsumeOrderInfo> info = Read<IapConsumeOrderInfo>(text);
    if (!info) return GameLog::LogErrorFormat("IapSystem--->>>消耗掉单数据json 数据异常：{0}", SDK::Redact(text));
    // No retry is needed here: the digest is already stored, so when the store next reports the
    // order as lost, OnGetInappLose consumes it again without granting anything.
    if (!info->isConsume) {
        return GameLog::LogFormat("IapSystem--->>>消耗订单{0}失败 because IapConsumeOrderInfo isConsume = false",
                                  info->consumeProductId);
    }
    GameLog::LogFormat("IapSystem--->>>消耗订单 isConsume = {0},", info->isConsume);
}

Json IapSystem::PaymentReport(const SDK::IapResult& result, const std::optional<IapInfo>& info,
                              const std::string& version) {
    // Price in hundredths, rounded because binary fractions fall short: 19.99 * 100 comes out just
    // under 1999, and a plain cast would give 1998. Without store details the amount is 0.
    const auto money = info ? static_cast<std::int64_t>(std::nearbyint(info->price * 100)) : 0;
    // The store's time is in milliseconds since the Unix epoch; the report carries it as local
    // time.
    const DateTime payTime = DateTime::FromUnixMilliseconds(result.purchaseTime).ToLocalTime();
    return Json::Object({{"orderId", result.purchaseOrderId},
                         {"channel", result.channel},
                         {"version", version},
                         {"sku", result.productId},
                         {"amount", 1},
                         {"money", money},
                         {"from", "Shop"},
                         {"region", result.region},
                         {"os", result.os},
                         {"manufacturer", result.manufacturer},
                         {"platform", result.platform},
                         {"isSub", 0},
                         {"payTime", payTime.ToString("yyyy-MM-dd HH:mm:ss")}});
}

void IapSystem::UploadIapInfo(const SDK::IapResult& result, const std::optional<IapInfo>& info) const {
    // Without a connection the report is dropped, not queued; the delivery has already been made.
    if (!NetUtil::IsNet()) return;
    const Json body = PaymentReport(result, info, GameVersionSystem::Instance().localVersion.version);
    HttpHelper::PostNoResponseAsync(postIapInfoUrl, body.Dump(), "application/json", kReportTimeOutSeconds,
                                    HtmlHelper::GetServerHeader());
    GameLog::LogFormat("内购系统--->>>上传内购信息到后台：{0}", body.Dump());
}

}  // namespace Game
