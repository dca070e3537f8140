/*
 * Prices and sells one merchant good, built from its shop row and the matching item row. A
 * purchase in the base class makes the item first and checks that it can be delivered, then asks
 * the player system for the currency, and from the answer delivers, reports and adds to the shop
 * system's purchase record. The medal kinds wrap that path and then reset a refresh timer held by
 * the shop system. The free kind goes its own way: no charge and no purchase record, just the
 * delivery and the reset of a timer shared by its key.
 */
#include "game/shop/deal_shop_item.h"

#include <cmath>

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/daily_system.h"
#include "framework/data/table.h"
#include "game/data/config/item_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/player_tag_system.h"
#include "game/engagement/mail_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/items/plain_items.h"
#include "game/progression/player_system.h"
#include "game/screens/toast.h"
#include "game/services/analytics.h"
#include "game/shop/deal_shop_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"

namespace Game {
namespace {

/// The month cards' discount is the seventh field of their product arguments.
constexpr std::size_t kMonthCardOffField = 6;

// The reason handed to the currency charge. Tabs 1 and 2 have their own, and any other tab number
// falls through to the general one.
std::string ReasonOf(const DealShopData& row) {
    if (row.tab == 1) return "store_teasurekey";
    if (row.tab == 2) return "store_currency";
    return "store_items";
}

// The currency's name in the purchase report and log line. A currency outside these four yields an
// empty name instead of failing.
std::string BuyTypeOf(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::SoulFragment:
            return "soul";
        case CurrencyType::DemonGold:
            return "gold";
        case CurrencyType::MithrilOre:
            return "mithril";
        case CurrencyType::Medal:
            return "medals";
    }
    return "";
}

}  // namespace

DealShopItem::DealShopItem(Ptr<DealShopData> row, Ptr<ItemData> item)
    : data(std::move(row)), itemData(std::move(item)) {}

// The key is built on the first call and kept, so a later change of `itemRank` does not show in a
// good that was already sorted. The returned reference points into this object and lives no longer
// than it.
const std::vector<int>& DealShopItem::sortBy() {
    if (sortBy_.empty()) sortBy_ = {data->itemRank};
    return sortBy_;
}

// Rows not flagged `isVipPriceItem` keep their table price whatever cards are active. The discount
// is worked out anew at each call, so the result can change when a card starts or ends.
int DealShopItem::price() const {
    return data->isVipPriceItem ? Discounted(data->price, GetMonthCoardAdd()) : data->price;
}

int DealShopItem::soulPrice() const {
    return data->isVipPriceItem ? Discounted(data->soulPrice, GetMonthCoardAdd()) : data->soulPrice;
}

// `off` is a fraction of the price, not a percentage. A price of 99 at 0.25 gives a cut of 24.75,
// leaves 74.25 and returns 74; at 0 the price comes back as it was.
int DealShopItem::Discounted(int unitPrice, float off) {
    const float whole = static_cast<float>(unitPrice);
    const float cut = off * whole;
    return static_cast<int>(std::floor(whole - cut));
}

// Discounts of several active cards add up rather than multiply: cards of 0.1 and 0.2 give about
// 0.3. Without an active card the sum stays 0.
float DealShopItem::GetMonthCoardAdd() const {
    float off = 0;
    const MonthCardSystem& cards = MonthCardSystem::Instance();
    for (const Ptr<Iap>& product : IapSystem::Instance().GetIapByType(IapType::Iap_MonthCard)) {
        const Ptr<Iap_MonthCard> card = product.As<Iap_MonthCard>();
        if (!card || !cards.IsActiveMonthCard(card->cardType)) continue;
        const std::vector<std::string> args = Split(product->iapData->args, '_');
        // The field at index 6 exists only when the split gives at least seven parts; a card with
        // shorter arguments adds nothing.
        if (args.size() <= kMonthCardOffField) continue;
        off += TypeCastEx::ToFloat(args[kMonthCardOffField]);
    }
    return off;
}

bool DealShopItem::CanBuy() const {
    return DealShopSystem::Instance().CanBuy(data->sdkItem);
}

// Callers treat null as a refusal and stop before anything is charged or given, so each check that
// can refuse belongs here. The bag is asked first, which means a full mailbox does not matter
// while the bag still has room for `count`.
Ptr<IItemInfo> DealShopItem::MakeDeliverable(int count) const {
    Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(data->itemId);
    // A chest is opened as it is bought, so one whose row cannot be opened is not sold.
    if (const auto chest = item.As<DealChestInfo>(); chest && !chest->Contents()) return nullptr;
    if (BackPackSystem::Instance().CanAddItem(item, count)) return item;

    // What the bag cannot take goes to the mailbox, unless that is full too.
    const MailSystem& mail = MailSystem::Instance();
    // Two separate limits with their own toasts: the first concerns the mails, the second the
    // items in them.
    if (mail.IsMaxMail()) {
        Toast::ShowMsgById("uimail05", 1);
        return nullptr;
    }
    if (mail.IsMaxMailItem()) {
        Toast::ShowMsgById("uimail04", 1);
        return nullptr;
    }
    return item;
}

// The result repeats one shared pointer `count` times, so changing one entry changes them all; a
// count of 3 gives three references to the same item. The item itself is told once, with the whole
// count.
std::vector<Ptr<IItemInfo>> DealShopItem::Deliver(const Ptr<IItemInfo>& item, int count) {
    // A negative count is raised to 0 before the cast, as -1 would otherwise become an enormous
    // unsigned size.
    std::vector<Ptr<IItemInfo>> delivered(static_cast<std::size_t>(std::max(count, 0)), item);
    item->OnBuySuccess(count);
    return delivered;
}

void DealShopItem::PostTag() const {
    PlayerTagSystem::Instance().PostPlayerTag(
        {PlayerTagDataObject::NewOne(PlayerTagField::dealShopJson, {data->ID, data->itemId})});
}

void DealShopItem::Buy(CurrencyType priceType, BuyCallback callBack, int count) {
    int unitPrice = 0;
    switch (priceType) {
        case CurrencyType::SoulFragment:
            unitPrice = soulPrice();
            break;
        case CurrencyType::DemonGold:
            unitPrice = price();
            break;
        case CurrencyType::MithrilOre:
            unitPrice = data->mithrilOrePrice;
            break;
        case CurrencyType::Medal:
            unitPrice = data->medalPrice;
            break;
    }

    // Made before the charge, so that a refusal costs the player nothing. On this path `callBack`
    // is not called at all.
    const Ptr<IItemInfo> item = MakeDeliverable(count);
    if (!item) return;

    // Runs with the outcome of the charge. The item, callback and count are captured by value, so
    // they do not depend on the locals of `Buy`. A failed charge answers with an empty optional,
    // which a receiver can tell from a delivered list.
    const auto charged = [this, item, callBack, count, priceType](CurrencyType currency, bool isPaid) {
        if (!isPaid) {
            callBack(data, currency, std::nullopt);
            return;
        }
        std::vector<Ptr<IItemInfo>> delivered = Deliver(item, count);
        if (!data->sdkItem.empty()) {
            const std::string buyType = BuyTypeOf(priceType);
            Analytics::Report("devil_business", {{"item", data->sdkItem}, {"buy_type", buyType}});
            GameLog::LogFormat("打点--->>>恶魔商人处购买道具名字{0}，购买方式{1}", data->sdkItem, buyType);
        }
        Analytics::Report("DevilBuy", SDK::E_AnalyticsType::FireBase);
        PostTag();
        // Recorded before the callback runs, so a receiver that asks about the limit there already
        // sees this purchase counted.
        DealShopSystem::Instance().UpdatePlayerDealShop(data->sdkItem, count, priceType, data->itemEnum);
        callBack(data, currency, delivered);
        GameLog::Log("firebase DevilBuy success");
    };
    // The price, what it buys and the count of purchases reach the save together, so that a kill at any moment
    // neither keeps the price without the goods nor gives them again.
    const TableWriteGroup paidWithTheGoods;
    // The unit price is widened before the multiplication: 50,000 times 100,000 is 5,000,000,000,
    // which does not fit in a 32-bit int.
    PlayerSystem::Instance().TryCostCurrency(priceType, static_cast<std::int64_t>(unitPrice) * count,
                                             Bind(this, charged), ReasonOf(*data));
}

// `updateHour` is read through `data`, which the base constructor has already filled; `row` has
// been moved from by then and must not be used.
DealShopItem_DayMedal::DealShopItem_DayMedal(Ptr<DealShopData> row, Ptr<ItemData> item)
    : DealShopItem(std::move(row), std::move(item)), updateHour(data->updateHour) {}

void DealShopItem_DayMedal::Buy(CurrencyType priceType, BuyCallback callBack, int count) {
    // The purchase and the day's record that it sets reach the save together.
    const TableWriteGroup storedTogether;
    DealShopItem::Buy(priceType, std::move(callBack), count);
    // The timer is looked up at purchase time because the goods are built before the shop system
    // registers it. It stays null when registration found no row of this kind.
    if (const Ptr<Daily>& refresh = DealShopSystem::Instance().daily_DayMedal) refresh->Reset(updateHour);
    GameLog::Log("DealShopItem_Free buy success");
}

DealShopItem_WeakMedal::DealShopItem_WeakMedal(Ptr<DealShopData> row, Ptr<ItemData> item)
    : DealShopItem(std::move(row), std::move(item)), updateHour(data->updateHour) {}

void DealShopItem_WeakMedal::Buy(CurrencyType priceType, BuyCallback callBack, int count) {
    // Opened before the base purchase, whose own group then sits inside this one, so the timer
    // reset below belongs to the same write.
    const TableWriteGroup storedTogether;
    DealShopItem::Buy(priceType, std::move(callBack), count);
    if (const Ptr<Daily>& refresh = DealShopSystem::Instance().daily_weakMedal) refresh->Reset(updateHour);
    GameLog::Log("DealShopItem_Free buy success");
}

DealShopItem_Free::DealShopItem_Free(Ptr<DealShopData> row, Ptr<ItemData> item)
    : DealShopItem(std::move(row), std::move(item)), updateHour(data->updateHour) {
    // The key is a constant of the class, so each free good registers under the same one and a
    // claim of one counts for the others.
    daily = DailySystem::Instance().AddIntervalDaily(DailyUpdateType::WaitSure, dailyKey, updateHour, nullptr);
}

// The currency argument is ignored, and the callback is given `SoulFragment` merely to fill its
// parameter. As in the base class, an item that cannot be delivered ends the claim without an
// answer.
void DealShopItem_Free::Buy(CurrencyType /*priceType*/, BuyCallback callBack, int count) {
    const Ptr<IItemInfo> item = MakeDeliverable(count);
    if (!item) return;

    // Declared outside the block so that the list outlives the write group; the group closes
    // before the callback and the reports run.
    std::vector<Ptr<IItemInfo>> delivered;
    {
        // What it gives and the daily that marks it claimed reach the save together.
        const TableWriteGroup claimedOnce;
        delivered = Deliver(item, count);
        daily->Reset(updateHour);
    }
    callBack(data, CurrencyType::SoulFragment, delivered);
    Analytics::Report("free_coin", {{"coin_claim", "success"}});
    Analytics::Report("DevilBuy", SDK::E_AnalyticsType::FireBase);
    PostTag();
    GameLog::Log("DealShopItem_Free buy success");
}

}  // namespace Game
