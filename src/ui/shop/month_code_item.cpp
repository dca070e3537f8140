/*
 * Fills month-card widgets from the shop's products and carries out their purchase.
 * MonthCodeShow::Init pairs widgets with products by index and hands over the card, from which
 * MonthCodeItem::Init rebuilds the widget. For a gold card a second step may replace the price and
 * keep a discount offer in iapData, which then decides what a press buys. A successful purchase
 * runs Init again on the same card, so Init has to stand being repeated.
 */
#include "ui/shop/month_code_item.h"

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/string_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/shop/iap_gift_package.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"

namespace Game::UI {

TORVEX_TYPE(MonthCodeItem, Component, iconList, offImage, offText, nameText, leftText, btnText, funDestext, buyBtn,
            imagelist, countTexts, textlist, objList, cardType);
TORVEX_TYPE(MonthCodeShow, Component, monthCodes);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kOpenSound[] = "us_yueka";
constexpr int kDiscountFlag = 1;

std::string DollarPrice(double price) {
    return Format("US${0}", price);
}

/// The store's price text once its details have come, else the row's dollar price.
std::string PriceOf(Iap& product) {
    if (const std::optional<IapInfo> info = product.iapInfo()) return info->priceCurrency;
    return DollarPrice(product.iapData->usPrice);
}

void Tip(std::string_view key) {
    UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText(key)}), PopType::Now);
}

}  // namespace

void MonthCodeItem::OnCreated() {
    // Bound here and not in Init, which runs again after a purchase and would add a second
    // handler, so that one press bought twice.
    buyBtn->onClick.Add(Bind(this, &MonthCodeItem::OnBuyBtn));
}

// The card must not be null, as its row is read at once. Taking it by value lets IsSuccess pass
// the monthCard member itself: the argument is a copy, so the move back into the member loses
// nothing.
void MonthCodeItem::Init(Ptr<Iap_MonthCard> card) {
    monthCard = std::move(card);
    const IapData& row = *monthCard->iapData;

    // The field joins sprite names with '_', so a name can't contain that character. With three
    // images, "a_b" fills two and hides the third; an empty field hides them all.
    const std::vector<std::string> icons = row.icon.empty() ? std::vector<std::string>() : Split(row.icon, '_');
    for (std::size_t i = 0; i < iconList.size(); ++i) {
        if (i >= icons.size()) {
            Hide(iconList[i]);
            continue;
        }
        iconList[i]->sprite = UICache::GetSprite(icons[i]);
        Show(iconList[i]);
    }
    nameText->SetText(ToLocalizationText(row.name));

    MonthCardSystem& cards = MonthCardSystem::Instance();
    isActiveMonthCard = cards.IsActiveMonthCard(cardType);
    leftText->SetText(ToLocalizationTextFormat("uii36", cards.GetLeftDays(cardType)));
    ShowIfOrHide(leftText, isActiveMonthCard);
    funDestext->SetText(row.funDes.empty() ? std::string() : ToLocalizationText(row.funDes));
    ShowIfOrHide(buyBtn, !isActiveMonthCard);

    // The field holds rewards, then perks, split by '|'. From "gem@50#key@2|p1#p2_p3" come the
    // rewards gem with 50 and key with 2, and the perks p1, p2 and p3. A missing part hides its
    // rows.
    const std::vector<std::string> parts = Split(row.describe, '|');
    ShowRewards(parts.empty() ? std::string() : parts[0]);
    ShowPerks(parts.size() > 1 ? parts[1] : std::string());
    btnText->SetText(PriceOf(*monthCard));

    // Drops an offer kept from an earlier Init; for a card other than gold nothing below would
    // clear it.
    iapData = nullptr;
    if (monthCard->cardType == MonthCardType::Gold) ShowGoldCardOffers();
    // Comes last because ShowGoldCardOffers may just have turned the discount badge on, and an
    // active card has no buy button for it to go with.
    if (isActiveMonthCard) SetOffImage(false);
}

void MonthCodeItem::ShowRewards(const std::string& rewards) {
    const std::vector<std::string> entries = rewards.empty() ? std::vector<std::string>() : Split(rewards, '#');
    for (std::size_t i = 0; i < imagelist.size(); ++i) {
        const bool isShown = i < entries.size();
        ShowIfOrHide(imagelist[i], isShown);
        if (i < countTexts.size()) ShowIfOrHide(countTexts[i], isShown);
        if (!isShown) continue;
        const std::vector<std::string> entry = Split(entries[i], '@');
        imagelist[i]->sprite = UICache::GetSprite(entry[0]);
        // An entry without '@' has no count and reads "*0".
        if (i < countTexts.size()) countTexts[i]->SetText(Format("*{0}", entry.size() > 1 ? entry[1] : "0"));
    }
}

void MonthCodeItem::ShowPerks(const std::string& perks) {
    std::vector<std::string> keys;
    if (!perks.empty()) {
        for (const std::string& group : Split(perks, '_')) {
            for (const std::string& key : Split(group, '#')) {
                keys.push_back(key);
            }
        }
    }
    for (std::size_t i = 0; i < objList.size(); ++i) {
        // A perk row needs both a key and a text object at its index, so the shorter list sets how
        // many rows appear.
        const bool isShown = i < keys.size() && i < textlist.size();
        ShowIfOrHide(objList[i], isShown);
        if (isShown) textlist[i]->SetText(ToLocalizationText(keys[i]));
    }
}

void MonthCodeItem::ShowGoldCardOffers() {
    MonthCardSystem& cards = MonthCardSystem::Instance();
    if (cards.isFreeTrial) {
        if (NetUtil::IsNet()) {
            ShowTrialLeft();
            // Init can run more than once; without this stop the earlier task would go on writing
            // leftText beside the new one.
            if (leftTask_) leftTask_->Stop();
            leftTask_ = TimeTask::Allocate(1, TimeTask::kForever, false);
            leftTask_->AddEndListener(Bind(this, &MonthCodeItem::ShowTrialLeft)).Start();
            Show(leftText);
            Hide(buyBtn);
        } else {
            leftText->SetText(ToLocalizationText("BOSStips33"));
        }
        SetOffImage(false);
    }

    iapData = IapSystem::Instance().GetIapByFlag(kDiscountFlag);
    if (!iapData) return SetOffImage(false);
    const Ptr<Iap_GiftPackage> pack = iapData.As<Iap_GiftPackage>();
    // Clearing iapData makes OnBuyBtn fall back to the card, whose price Init has already put in
    // btnText. An offer that isn't a gift package has no IsShowInShop to ask, so for it only the
    // purchase counts.
    if (iapData->isPurchased || (pack && !pack->IsShowInShop())) {
        iapData = nullptr;
        return SetOffImage(false);
    }
    const IapData& offer = *iapData->iapData;
    std::string price;
    // Both prices come from one source: the store's text with an original price worked out from
    // priceOff, or the row's two dollar amounts. Mixing them could put two currencies side by
    // side.
    if (const std::optional<IapInfo> info = iapData->iapInfo()) {
        price = info->priceCurrency;
        if (offText) offText->SetText(StringEx::GetOrignalPrice(info->priceCurrency, info->price, offer.priceOff));
    } else {
        price = DollarPrice(offer.usPrice);
        if (offText) offText->SetText(DollarPrice(offer.originalPrice));
    }
    btnText->SetText(price);
    SetOffImage(true);
}

void MonthCodeItem::ShowTrialLeft() {
    const TimeSpan left = MonthCardSystem::Instance().freeTrialTargetTime - TimeUtil::NetNow();
    leftText->SetText(ToLocalizationText("newbie04") + ToLocalizationTextFormat("uic47", left.Hours()));
}

void MonthCodeItem::SetOffImage(bool visible) {
    if (offImage) ShowIfOrHide(offImage, visible);
}

void MonthCodeItem::OnBuyBtn() {
    // Init must have run, or monthCard is null here.
    const Ptr<Iap> product = iapData && monthCard->cardType == MonthCardType::Gold ? iapData : Ptr<Iap>(monthCard);
    product->Buy(Bind(this, &MonthCodeItem::IsSuccess));
}

void MonthCodeItem::IsSuccess(IapBuyResult result, Ptr<Iap> product) {
    if (result != IapBuyResult::Success) return Tip("extips11");

    Tip("extips10");
    MonthCardSystem& cards = MonthCardSystem::Instance();
    isActiveMonthCard = cards.IsActiveMonthCard(cardType);
    leftText->SetText(ToLocalizationTextFormat("uii36", cards.GetLeftDays(cardType)));
    Show(leftText);
    Hide(buyBtn);
    // Has the last word on leftText and buyBtn, which it sets again from the card's activity. It
    // also looks up the offer anew, so the card's own price returns once the offer counts as
    // purchased.
    Init(monthCard);
}

void MonthCodeShow::Init() {
    AudioSystem::PlayAudio(kOpenSound);
    const std::vector<Ptr<Iap>> products = IapSystem::Instance().GetIapByType(IapType::Iap_MonthCard);
    for (std::size_t i = 0; i < monthCodes.size(); ++i) {
        // With three widgets and two products the third gets null. A product of another class gets
        // null from the cast as well, and both cases hide the widget.
        const Ptr<Iap_MonthCard> card = i < products.size() ? products[i].As<Iap_MonthCard>() : nullptr;
        // A widget without a product of its own has nothing to sell.
        if (!card) {
            GameLog::LogWarningFormat("MonthCodeShow: no month-card product for widget {0}", i);
            Hide(monthCodes[i]);
            continue;
        }
        Show(monthCodes[i]);
        monthCodes[i]->Init(card);
    }
    Owner().SetActive(true);
}

}  // namespace Game::UI
