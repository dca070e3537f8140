/*
 * Takes one store product from its configuration row through purchase, delivery and bookkeeping.
 * Create must come first, since the other methods read the row. Buy answers at once for a refusal
 * or a free product and otherwise hands the product to IapSystem. Delivery goes through the
 * virtual OnBuySuccess to BaseBuySuccess, which records the purchase and calls the buyer's
 * callback. The purchase records held by IapSystem decide whether a limit has been reached.
 */
#include "game/shop/iap.h"

#include <cmath>

#include "device/iap_bridge.h"
#include "device/sdk_log.h"
#include "device/sdk_system.h"
#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "engine/io/json.h"
#include "engine/io/json_binding.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "game/data/config/shop_data.h"
#include "game/data/event_id.h"
#include "game/data/player/player_shop_data.h"
#include "game/data/player_tag_system.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"
#include "game/services/statistics_system.h"
#include "game/shop/iap_records.h"
#include "game/shop/iap_system.h"
#include "game/shop/vip_system.h"

namespace Game {

TORVEX_TYPE(Iap, Object);

// The row is set first because StartLimiteTime and ReadArgs work from it. ReadArgs is called here
// and not in a constructor, where the override of a derived kind would not be reached. Call this
// once per object, as the ids are appended to otherIapIds.
void Iap::Create(const Ptr<IapData>& row) {
    iapData = row;
    StartLimiteTime();
    if (!iapData->otherIapIds.empty()) {
        for (const std::string& id : Split(iapData->otherIapIds, '_')) {
            otherIapIds.push_back(ToInt(Value(id)));
        }
    }
    isPurchased = IapSystem::Instance().GetPlayerIapDataByID(iapData->ID) != nullptr;
    ReadArgs();
}

void Iap::Buy(BuyCallback callback) {
    callBack_ = std::move(callback);
    // Reported before the limits are checked, so refused attempts count as clicks too.
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent("pay_click", PayAttributes().Dump(),
                                                       SDK::E_AnalyticsType::Zembra);

    IapBuyResult result = IapBuyResult::Success;
    if (!IsBuyable(result)) return OnBuyFail(result);
    if (iapData->isFree) return OnBuySuccess();
    IapSystem::Instance().Purchase(this);
}

Json Iap::PayAttributes() {
    Json attributes = Json::Object({{"prod_id", iapData->sku},
                                    {"prod_name", iapData->skuName},
                                    {"pay_channel", GetChanle()},
                                    {"price_default", iapData->usPrice}});
    if (const std::optional<IapInfo> info = iapInfo()) {
        attributes["price"] = Json(info->price);
        attributes["currency"] = Json(info->currencyCode);
    }
    return attributes;
}

bool Iap::IsBuyable() const {
    // A limit of 0 or less means unlimited. With a limit of 3, a record with count 2 can still buy
    // and one with count 3 cannot.
    if (iapData->limiteCount <= 0) return true;
    if (const Ptr<PlayerIapData> record = IapSystem::Instance().GetPlayerIapDataBySku(iapData->sku)) {
        return record->count < iapData->limiteCount;
    }
    return !timeTask_ || GetCountdown() > 0;
}

bool Iap::IsBuyable(IapBuyResult& result) const {
    result = IapBuyResult::Success;
    if (iapData->limiteCount <= 0) return true;
    const Ptr<PlayerIapData> record = IapSystem::Instance().GetPlayerIapDataBySku(iapData->sku);
    if (!record || record->count < iapData->limiteCount) return true;
    result = IapBuyResult::MaxCount;
    return false;
}

bool Iap::IsPurchased() const {
    return IapSystem::Instance().IsPurchased(iapData->sku);
}

bool Iap::IsPurchasedMaxLimite() const {
    const Ptr<PlayerIapData> record = IapSystem::Instance().GetPlayerIapDataBySku(iapData->sku);
    return record && iapData->limiteCount > 0 && record->count >= iapData->limiteCount;
}

// Owning a single product of otherIapIds is enough to hide this one, whatever the row says.
bool Iap::IsShowInShop() const {
    for (const int id : otherIapIds) {
        if (IapSystem::Instance().GetPlayerIapDataByID(id)) return false;
    }
    return iapData->isShowInShop;
}

int Iap::GetCountdown() const {
    return timeTask_ ? timeTask_->LeftCount() : 0;
}

// Limited products all count from one start time of the player. With a limit of 24 hours, a start
// at 10:00 and the time now 15:00, 19 hours remain, so the task runs 68400 ticks of one second,
// and its ticks left serve as seconds in GetCountdown. An unset start or a lapsed offer creates no
// task.
void Iap::StartLimiteTime() {
    if (iapData->limiteTime < 1) return;
    const DateTime start = PlayerSystem::Instance().playerData()->iapLimiteStartTime;
    if (start == DateTime()) return;
    const double remaining = (start.AddHours(iapData->limiteTime) - TimeUtil::Now()).TotalSeconds();
    if (remaining <= 0) return;

    timeTask_ = TimeTask::Allocate(1.0f, static_cast<int>(std::nearbyint(remaining)), false);
    timeTask_->SetIgnoreTimeScale(true)
        .AddAllCountEndListener(Bind(this, [this] { onLimiteTimeEnd_.Raise(); }))
        .Start();
}

Iap& Iap::AddOnLimiteTimeEndListener(const Action& callBack) {
    onLimiteTimeEnd_.Add(callBack);
    return *this;
}

std::optional<IapInfo> Iap::iapInfo() {
    // An empty answer is not kept, so the sku is looked up again on each call until the store's
    // details have arrived.
    if (!iapInfo_) iapInfo_ = IapSystem::Instance().GetIapInfoBySku(iapData->sku);
    return iapInfo_;
}

void Iap::OnBuySuccess() {
    BaseBuySuccess();
}

void Iap::OnConsumeSuccess() {
    OnBuySuccess();
    GameLog::LogFormat("掉单消耗成功:{0}", iapData->sku);
}

void Iap::OnBuyFail(IapBuyResult result) {
    CallBack(result);
}

void Iap::BaseBuySuccess() {
    IapSystem& system = IapSystem::Instance();
    // Free products skip this block, so they leave no purchase record, payment statistics or paid
    // tag; the VIP points and the OnBuyIap event below apply to them as well.
    if (!iapData->isFree) {
        if (const Ptr<PlayerIapData> record = system.GetPlayerIapDataBySku(iapData->sku)) {
            isFirstBuy = false;
            record->count += 1;
            system.UpdatePlayerIapData(record);
        } else {
            isFirstBuy = true;
            const auto created = New<PlayerIapData>();
            created->iapId = iapData->ID;
            created->sku = iapData->sku;
            created->count = 1;
            system.InsertPlayerIapData(created);
        }

        StatisticsSystem& statistics = StatisticsSystem::Instance();
        statistics.UpdateData(StatisticsType::cum_pay_times_v120, 1.0, true);
        // The configured US price is added, not the store's local price, which keeps the sum in
        // one currency.
        statistics.UpdateData(StatisticsType::cum_pay_revenue_v120, iapData->usPrice, true);
        statistics.UpdateAnalytics(AnalyticsType::first_pay_time, true);
        statistics.UpdateLastPayTime();
        Analytics::Report("Purchase", SDK::E_AnalyticsType::FireBase);
        PlayerTagSystem::Instance().PostPlayerTag({PlayerTagDataObject::NewOne(PlayerTagField::isPaid, {true})});
        PlayerTagSystem::Instance().PostPlayerTag(
            {PlayerTagDataObject::NewOne(PlayerTagField::iapJson, {iapData->sku})});
        EventCenter::SendEvent(EventType::UI, EventID::OnBuyIapSuccess);
    }
    if (iapData->vipCount > 0) VipSystem::Instance().TryLevelUp(iapData->vipCount);
    isPurchased = true;
    EventCenter::SendEvent(EventType::UI, EventID::OnBuyIap);
    // Comes last, so the buyer's callback finds the record and isPurchased already up to date.
    CallBack(IapBuyResult::Success);
}

void Iap::CallBack(IapBuyResult result) {
    // An order from an earlier run is delivered without a call to Buy, so there may be no callback
    // to answer.
    if (callBack_) callBack_(result, this);
}

}  // namespace Game
