/*
 * Sells gift packs in a pop-up window, from the choice of layout to the list of rewards. Opening
 * picks the limited offer, one small card, or up to two large cards turned as pages. The cards and
 * the limited offer share prices, countdown and purchase steps through a base class that works on
 * one stored pack, so the pack has to be stored before those steps run. A purchase raises a
 * loading panel, waits for the answer, then closes the window and lists the rewards. The widgets
 * point back to the window to close it and to mark it as bought from.
 */
#include "ui/shop/gift_package_popups.h"

#include <algorithm>

#include "device/sdk_system.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/io/json.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/string_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/shop/iap_gift_package.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/shop/month_code_item.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

TORVEX_TYPE(NewGiftPackagePrefab, Component, nameText, levelText, enhanceLevel, lvBg, icon, quality, quality2, btn,
            redObj);
TORVEX_TYPE(GiftPackOffer, Component, closeBtn, buyBtn, buyImage, buySpr, buyEndSpr, befoPrice, curPrice, desc,
            timeText);
TORVEX_TYPE(NewGiftPackageItem, GiftPackOffer, nameText1, nameText2, limiteCount, buyText, newGiftPackagePrefabs);
TORVEX_TYPE(PopLimitGift, GiftPackOffer, monthCodeItem, priceOff);
TORVEX_TYPE(PopNewGiftPackage, PopPanel, smallObj, bigObj, popLimitGift, newGiftPackageItems, images, leftBtn,
            rightBtn);

namespace {

constexpr float kResultToastSeconds = 1.5f;
// Index of the small card in newGiftPackageItems. ShowLarge also uses it as its loop bound, since
// indexes 0 and 1 are the large cards; moving the small card changes both.
constexpr int kSmallCard = 2;
constexpr const char* kOpenSound = "us_xinshou";
constexpr float kFrameAlpha = 0.2f;
constexpr float kTicketWaitSeconds = 0.05f;

// Hours are not wrapped into days: 3725 seconds give 01:02:05 and 90000 seconds give 25:00:00.
std::string CountdownText(int seconds) {
    const int hours = seconds / 3600;
    return ToLocalizationTextFormat("uii53", Format("{0:00}:{1:00}:{2:00}", hours, seconds / 60 % 60, seconds % 60));
}

// Price text for the local figures, used while the store has given no product info: 4.99 reads
// US$4.99.
std::string UsPrice(double price) {
    return Format("US${0}", price);
}

}  // namespace

// Content cells

void NewGiftPackagePrefab::OnCreated() {
    btn->onClick.Add(Bind(this, &NewGiftPackagePrefab::OnBtn));
}

void NewGiftPackagePrefab::Init(const Ptr<ItemShow>& row) {
    itemshow = row;
    icon->sprite = UICache::GetSprite(row->icon);
    nameText->SetText(ToLocalizationText(row->name));
    // The frame is a faint tint of the quality colour at alpha 0.2, while the border set at the
    // end of this method keeps the colour as it comes.
    Color frame = ItemSystem::GetColorByQuality(row->quality);
    frame.a = kFrameAlpha;
    quality->color = frame;

    const auto item = row.As<ItemShow_Item>();
    // Both tests are needed: the type says that a level makes sense, and the cast gives access to
    // it. A weapon row that is not an ItemShow_Item falls through to the plain count.
    const bool isEquipment = row->itemShowType == ItemShowType::Weapon || row->itemShowType == ItemShowType::ArmorCore;
    if (isEquipment && item) {
        const int enhance = item->itemInfo->enhanceLevel;
        // Enhancement 0 leaves the text empty instead of showing +0.
        enhanceLevel->SetText(enhance >= 1 ? Format("+{0}", enhance) : "");
        Show(enhanceLevel);
        levelText->SetText(ToLocalizationText("is30") + std::to_string(item->itemInfo->level()));
        Show(levelText);
        Show(lvBg);
    } else {
        Hide(levelText);
        // A single item shows no number, so a count of 1 hides the badge and a count of 5 shows it
        // with "5". The hides also clear what an earlier row left in the same cell.
        if (row->count > 1) {
            levelText->SetText(std::to_string(row->count));
            Show(levelText);
            Show(lvBg);
        } else {
            Hide(lvBg);
        }
        Hide(enhanceLevel);
    }
    ShowIfOrHide(redObj, row->quality == Quality::Red);
    ShowIfOrHide(quality2, row->quality != Quality::Gray);
    quality2->borderColor = ItemSystem::GetColorByQuality(row->quality);
}

void NewGiftPackagePrefab::OnBtn() {
    if (itemshow) UIMgr::Pop(PopPanel::Create(PopName::PopItemBaseInfo, {itemshow}), PopType::Now);
}

// Prices, countdown and purchase

void GiftPackOffer::SetPrices() {
    // The store's own price text wins, as it carries the buyer's currency. Without it both prices
    // come from the local table, so the card is never left without a price.
    const Ptr<IapData>& data = iap_GiftPackage->iapData;
    const std::optional<IapInfo> info = iap_GiftPackage->iapInfo();
    if (!info) {
        curPrice->SetText(UsPrice(data->usPrice));
        befoPrice->SetText(UsPrice(data->originalPrice));
        GameLog::LogFormat("UI--->>>NewGiftPackageItem--->>>未获取iapinfo数据，使用本地数据原价：{0}现价：{1}",
                           data->originalPrice, data->usPrice);
        return;
    }
    curPrice->SetText(info->priceCurrency);
    befoPrice->SetText(StringEx::GetOrignalPrice(info->priceCurrency, info->price, data->priceOff));
}

void GiftPackOffer::SetBuyLook(bool isBuyable) {
    buyBtn->interactable = isBuyable;
    buyImage->sprite = UICache::GetSprite(isBuyable ? buySpr : buyEndSpr);
}

// May be called at any time, also on a widget that never started a countdown; OnClose relies on
// that when it stops all the cards.
void GiftPackOffer::StopCountdown() {
    if (countdown_) countdown_->Stop();
    countdown_ = nullptr;
}

void GiftPackOffer::SetLimiteTime() {
    // Each filling replaces the countdown of the one before, so that refills do not stack timers.
    StopCountdown();
    const int left = iap_GiftPackage->GetCountdown();
    // A pack with less than a second left, or with no time limit counted, gets no timer and no
    // time text.
    if (left < 1) {
        Hide(timeText);
        return;
    }
    // Read once for this filling and captured below, so the ticks do not change between the two
    // texts. A pack that cannot be bought keeps the text "uii55" while its timer runs down.
    const bool isBuyable = iap_GiftPackage->IsBuyable();
    countdown_ = TimeTask::Allocate(1, -1, false);
    // Runs on real time, so the countdown goes on while the game's time scale is zero.
    countdown_->SetIgnoreTimeScale(true)
        .AddEndListener(Bind(this,
                             [this, isBuyable] {
                                 // A missing pack counts as zero seconds, which ends the repeating
                                 // task by the same path as a countdown that has run out.
                                 const int now = iap_GiftPackage ? iap_GiftPackage->GetCountdown() : 0;
                                 if (isBuyable) timeText->SetText(CountdownText(now));
                                 if (now < 1) StopCountdown();
                             }))
        .Start();
    // Written at once, because the first tick comes a second later and the text would show the
    // previous pack until then.
    timeText->SetText(isBuyable ? CountdownText(left) : ToLocalizationText("uii55"));
    Show(timeText);
}

void GiftPackOffer::OnBuyBtn() {
    if (!iap_GiftPackage) return;
    // The loading panel is stored before Buy is called, so that IsSuccess finds it and can close
    // it however soon the answer comes.
    popPanel = UIMgr::Pop(PopPanel::Create(PopName::PopLoading, {false, true}), PopType::Now);
    iap_GiftPackage->Buy(Bind(this, &GiftPackOffer::IsSuccess));
}

// Ends both outcomes of OnBuyBtn. The loading panel goes first; a failure then shows a toast and
// leaves the offer open for another try.
void GiftPackOffer::IsSuccess(IapBuyResult result, Ptr<Iap> product) {
    if (popPanel) popPanel->Close();
    popPanel = nullptr;
    if (result != IapBuyResult::Success) {
        WzMessage::ShowMsgById("extips11", kResultToastSeconds, NotifyType::Top, NotifySubType::Red);
        return;
    }
    WzMessage::ShowMsgById("extips10", kResultToastSeconds, NotifyType::Top, NotifySubType::Blue);
    OnBought();
    buyBtn->interactable = false;
    // The purchase cashes the gift tickets held only after this answer, so their rewards are listed a moment later.
    const Ptr<Iap_GiftPackage> pack = iap_GiftPackage;
    // The task is not bound to this widget and holds the pack itself, because the window is told
    // to close below, before the 0.05 seconds are over. The ticket list is read when the task
    // fires, not now.
    TimeTask::Allocate(kTicketWaitSeconds, 1, false)
        ->SetIgnoreTimeScale(true)
        .AddEndListener(Unowned([pack] {
            ItemShows rows = pack->GetAllItemShow();
            rows.insert(rows.end(), pack->giftTicketItemShowList.begin(), pack->giftTicketItemShowList.end());
            UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows}), PopType::Now);
        }))
        .Start();
    if (pop) {
        // Has to precede Close: OnClose reads the flag to decide whether to send its event.
        pop->isBuy = true;
        pop->Close();
    }
}

// The countdown repeats until it is stopped, so it must not outlive the text it writes to.
void GiftPackOffer::OnDestroyed() {
    StopCountdown();
}

// A card

void NewGiftPackageItem::OnCreated() {
    buyBtn->onClick.Add(Bind(this, &NewGiftPackageItem::OnBuyBtn));
    closeBtn->onClick.Add(Bind(this, [this] {
        if (pop) pop->Close();
    }));
}

void NewGiftPackageItem::Init(const Ptr<Iap_GiftPackage>& pack) {
    // Stored first, since SetPrices, SetPrefab and SetLimiteTime all read the pack from the field.
    iap_GiftPackage = pack;
    const Ptr<IapData>& data = pack->iapData;
    SetPrices();
    desc->SetText(ToLocalizationText(data->describe));
    limiteCount->SetText(data->limiteCount < 1 ? "" : ToLocalizationTextFormat("uii52", data->limiteCount));
    nameText1->SetText(ToLocalizationText(data->name));
    nameText2->SetText(ToLocalizationText(data->name));

    const bool isBuyable = pack->IsBuyable();
    SetBuyLook(isBuyable);
    buyText->SetText(ToLocalizationText(isBuyable ? "uish08" : "giftpack17"));
    // The later lines overwrite the earlier ones, so the order is a ranking: sold out beats the
    // paid advert text, which beats the purchase limit. Pack 130001, once it cannot be bought,
    // shows "uii59".
    if (data->ID == PopNewGiftPackage::kPaidAdvertPack) limiteCount->SetText(ToLocalizationText("uim18"));
    if (!isBuyable) limiteCount->SetText(ToLocalizationText("uii59"));
    SetPrefab();
    SetLimiteTime();
}

void NewGiftPackageItem::SetPrefab() {
    // Alloy rows move to the front and the rest keep their order: weapon, alloy, armour becomes
    // alloy, weapon, armour. With more rows than cells the surplus at the end is not shown, so
    // alloy is the last to be cut.
    ItemShows rows = iap_GiftPackage->GetAllItemShow();
    std::ranges::stable_partition(rows,
                                  [](const Ptr<ItemShow>& row) { return row->itemShowType == ItemShowType::Alloy; });
    for (std::size_t i = 0; i < newGiftPackagePrefabs.size(); ++i) {
        const Ref<NewGiftPackagePrefab>& cell = newGiftPackagePrefabs[i];
        if (i < rows.size()) {
            cell->Init(rows[i]);
            Show(cell);
        } else {
            Hide(cell);
        }
    }
}

void NewGiftPackageItem::OnBought() {
    buyText->SetText(ToLocalizationText("giftpack17"));
}

// The limited offer

void PopLimitGift::OnCreated() {
    buyBtn->onClick.Add(Bind(this, &PopLimitGift::OnBuyBtn));
    closeBtn->onClick.Add(Bind(this, [this] {
        Hide(Owner());
        if (pop) pop->Close();
    }));
}

void PopLimitGift::Init(const Ptr<Iap_GiftPackage>& pack) {
    iap_GiftPackage = pack;
    SetPrices();
    desc->SetText(ToLocalizationText(pack->iapData->describe));
    // priceOff is a fraction: 0.5 reads as 50%.
    priceOff->SetText(Format("{0}%", pack->iapData->priceOff * 100));
    SetBuyLook(pack->IsBuyable());
    SetLimiteTime();

    // The first gold card in the store's list is taken. Without one the offer still opens, with
    // the month card hidden.
    Ptr<Iap_MonthCard> gold;
    for (const Ptr<Iap>& product : IapSystem::Instance().GetIapByType(IapType::Iap_MonthCard)) {
        const Ptr<Iap_MonthCard> card = product.As<Iap_MonthCard>();
        if (card && card->cardType == MonthCardType::Gold) {
            gold = card;
            break;
        }
    }
    if (gold) {
        monthCodeItem->Init(gold);
        Show(monthCodeItem);
    } else {
        GameLog::LogError("UI--->>>PopLimitGift--->>>没有金卡商品，隐藏月卡");
        Hide(monthCodeItem);
    }
    Show(Owner());
}

// The window

void PopNewGiftPackage::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    leftBtn->onClick.Add(Bind(this, [this] { ShowPage(0); }));
    rightBtn->onClick.Add(Bind(this, [this] { ShowPage(1); }));
    // The back pointers are set before any opening, because the close buttons and IsSuccess do
    // nothing to the window while pop is null.
    for (const Ref<NewGiftPackageItem>& item : newGiftPackageItems) {
        item->pop = this;
    }
    popLimitGift->pop = this;
}

void PopNewGiftPackage::OnOpen(const Args& args) {
    isBuy = false;
    AudioSystem::PlayAudio(kOpenSound);
    iap_GiftPackage = args.empty() ? nullptr : args[0].As<Ptr<Iap_GiftPackage>>();
    if (!iap_GiftPackage) {
        GameLog::LogError("UI--->>>PopNewGiftPackage--->>>没有礼包");
        return Close();
    }
    IapSystem& store = IapSystem::Instance();
    // The swap comes before the layout is chosen, so the replacement's own flag, push time and
    // type decide how it is shown. If the replacement is not found, the requested pack stays.
    if (iap_GiftPackage->iapData->ID == kPaidAdvertPack && !store.IsShowADItem()) {
        if (const Ptr<Iap_GiftPackage> unpaid = store.GetIapById(kUnpaidAdvertPack).As<Iap_GiftPackage>())
            iap_GiftPackage = unpaid;
    }
    // ShowLarge appends to this list, so packs from the last opening have to go first.
    iap_GiftPackages.clear();

    const Ptr<Iap_GiftPackage>& pack = iap_GiftPackage;
    // Flag 1 outranks the push time and the type. Of the rest, battle-result, P5 and New packs use
    // the large layout and others the small card.
    if (pack->iapData->flag == 1) {
        Hide(smallObj);
        Hide(bigObj);
        popLimitGift->Init(pack);
    } else if (pack->pushTime != PushTime::BattleResult && pack->pushTime != PushTime::P5 &&
               pack->giftPackageType != GiftPackageType::New) {
        Hide(popLimitGift);
        newGiftPackageItems.at(kSmallCard)->Init(pack);
        Show(newGiftPackageItems.at(kSmallCard));
        Show(smallObj);
        Hide(bigObj);
    } else {
        Hide(popLimitGift);
        ShowLarge();
    }
    const Json attributes = Json::Object({{"prod_id", pack->iapData->sku}, {"prod_name", pack->iapData->skuName}});
    SDK::SdkSystem::Instance().MyAnalyticsSDK->OnEvent("pay_show", attributes.Dump(), SDK::E_AnalyticsType::Zembra);
}

// A New pack stands for its whole group: the list is built from the unlock rules, not from the
// pack that was passed in. Other packs are listed alone.
void PopNewGiftPackage::ShowLarge() {
    if (iap_GiftPackage->giftPackageType != GiftPackageType::New) {
        iap_GiftPackages.push_back(iap_GiftPackage);
    } else {
        const int chapter = PlayerSystem::Instance().maxChapter();
        for (const Ptr<Iap_GiftPackage>& each :
             IapSystem::Instance().GetGiftPackages<Iap_GiftPackage>(GiftPackageType::New)) {
            const std::string& rule = each->iapData->unlockRule;
            // Compares the whole part before the first underscore: with chapter 3, "3_1" matches
            // and "30_1" does not. A rule without an underscore is compared in full.
            if (rule.substr(0, rule.find('_')) == std::to_string(chapter)) iap_GiftPackages.push_back(each);
        }
    }
    for (std::size_t i = 0; i < kSmallCard; ++i) {
        const Ref<NewGiftPackageItem>& item = newGiftPackageItems.at(i);
        if (i < iap_GiftPackages.size()) {
            item->Init(iap_GiftPackages[i]);
            // Only the first page shows until the player turns it.
            ShowIfOrHide(item, i == 0);
        } else {
            Hide(item);
        }
    }
    // One pack needs no page marks or arrows. Two cards are filled at most, whatever the length of
    // the list.
    const bool isPaged = iap_GiftPackages.size() > 1;
    for (const Ref<SceneObject>& mark : images) {
        ShowIfOrHide(mark, isPaged);
    }
    ShowIfOrHide(leftBtn, isPaged);
    ShowIfOrHide(rightBtn, isPaged);
    Show(bigObj);
    Hide(smallObj);
}

// Both cards were filled by ShowLarge, so turning a page switches visibility and leaves their
// countdowns running.
void PopNewGiftPackage::ShowPage(int page) {
    AudioSystem::PlayAudio(kOpenSound);
    ShowIfOrHide(newGiftPackageItems.at(0), page == 0);
    ShowIfOrHide(newGiftPackageItems.at(1), page == 1);
}

void PopNewGiftPackage::OnClose() {
    // Hidden cards may still have a running countdown, so all of them are stopped, not just the
    // layout in view.
    for (const Ref<NewGiftPackageItem>& item : newGiftPackageItems) {
        item->StopCountdown();
    }
    popLimitGift->StopCountdown();
    Hide(smallObj);
    Hide(bigObj);
    Hide(popLimitGift);
    if (const Action callBack = CallbackAt(0)) callBack();
    // A window closed for want of a pack counts as AD, a type that sends no event. The event needs
    // both a purchase and a New or Normal pack, and follows the caller's callback.
    const GiftPackageType type = iap_GiftPackage ? iap_GiftPackage->giftPackageType : GiftPackageType::AD;
    if (isBuy && (type == GiftPackageType::New || type == GiftPackageType::Normal))
        EventCenter::SendEvent(EventType::UI, EventID::OnGiftPopClose, true);
}

}  // namespace Game::UI
