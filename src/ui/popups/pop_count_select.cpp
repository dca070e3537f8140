/*
 * Lets the player pick a quantity and then sell that many of a held item or buy that many of a
 * merchant's good. Each opening resets `count` to 1 and works out the upper bound from the mode,
 * the good's limit and the bag. The step buttons and the slider then change the same `count`, keep
 * it between 1 and that bound, and refresh the totals. Confirming hands `count` to the backpack or
 * to the good, whose answer leads either to a purchase window or to a toast about the missing
 * currency.
 */
#include "ui/popups/pop_count_select.h"

#include <algorithm>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_shop_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/currency_info.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/shop/deal_shop_system.h"
#include "game/startup/common_system.h"
#include "ui/character/ui_cache.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {
namespace {

using GameObjectEx::ShowIfOrHide;

constexpr Color kWhite{1, 1, 1, 1};
// Scrap can be bought by the stack, whatever the global cap.
constexpr int kScrapId = 1001;
constexpr int kScrapMax = 999;
// Scrap offered on this tab keeps the good's ordinary bound instead of `kScrapMax`.
constexpr int kMedalTab = 4;
constexpr int kFractureId = 9005;

// An index outside the list gives null, so an empty list, or the index -1 that `OnOpen` derives
// from a quality of value 0, clears the sprite instead of reading out of bounds.
Ptr<Sprite> SpriteAt(const std::vector<Ptr<Sprite>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

}  // namespace

// The names must match members of the class. The state that `OnOpen` sets, such as `count` and
// `isBuy`, is not listed.
TORVEX_TYPE(PopCountSelect, PopPanel, numText, maxText, nameText, describeText, icon, qulity, qulity2, spriteList,
            qualitySprs, goldTotalPrice, soulTotalPrice, medalPrice, goldIcon, soulIcon, medalIcon, goldSum, soulSum,
            medalSum, decreaseOneBtn, decreaseTenBtn, addOneBtn, addTenBtn, goldBtn, goldBtnLabel, soulBtn, medalBtn,
            closeBtn, slider, cantBuyColor);

void PopCountSelect::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    decreaseOneBtn->onClick.Add(Bind(this, [this] { Decrease(1); }));
    decreaseTenBtn->onClick.Add(Bind(this, [this] { Decrease(10); }));
    addOneBtn->onClick.Add(Bind(this, [this] { Increase(1); }));
    addTenBtn->onClick.Add(Bind(this, [this] { Increase(10); }));
    slider->onValueChanged.Add(Bind(this, &PopCountSelect::OnSliderChanged));
    // One button serves both modes. `isBuy` is read at the press, not here, because `Init` does
    // not know the mode that a later `OnOpen` sets.
    goldBtn->onClick.Add(Bind(this, [this] {
        if (isBuy) {
            OnBuy(CurrencyType::DemonGold);
        } else {
            OnSell();
        }
    }));
    // The soul and medal buttons may be absent from a layout, hence the null checks here; the
    // other buttons are required.
    if (soulBtn) soulBtn->onClick.Add(Bind(this, [this] { OnBuy(CurrencyType::SoulFragment); }));
    if (medalBtn) medalBtn->onClick.Add(Bind(this, [this] { OnBuy(CurrencyType::Medal); }));
    closeBtn->onClick.Add(Closer());
    // The cap for goods that have no limit of their own.
    otherMaxCount = CommonSystem::Instance().commonData->maxGoodsCount;
}

void PopCountSelect::OnOpen(const Args& args) {
    isBuy = ArgumentAt(args, 0).Is<bool>() && ArgumentAt(args, 0).As<bool>();
    // Without an item in the arguments `itemInfo` keeps its value, whereas the good on the next
    // line is replaced even by null.
    if (const auto item = ArgumentAt(args, 1).As<Ptr<IItemInfo>>()) itemInfo = item;
    dealShopItem = ArgumentAt(args, 2).As<Ptr<DealShopItem>>();
    playerDealShop = nullptr;
    residueCount = 0;
    if (dealShopItem) {
        playerDealShop = DealShopSystem::Instance().GetDealShopDataBuySdk(dealShopItem->data->sdkItem);
        // A limit of 10 with 3 already bought leaves 7; no purchase record counts as 0 bought. For
        // a limit of 0 the result means nothing, and `ShowNumbers` then uses `otherMaxCount`.
        residueCount = dealShopItem->data->limiteCount - (playerDealShop ? playerDealShop->buyCount : 0);
    }
    count = 1;
    curCount = itemInfo ? BackPackSystem::Instance().GetItemCountById(itemInfo->id) : 0;
    // Needs the mode, the good, `residueCount`, `count` and `curCount` set above. It also sets the
    // slider's maximum, so it comes before the slider is put back to its minimum below.
    ShowNumbers();
    if (itemInfo) {
        const Quality quality = itemInfo->quality();
        nameText->SetText(ToLocalizationText(itemInfo->name()));
        nameText->color = ItemSystem::GetColorByQuality(quality);
        icon->sprite = UICache::GetSprite(itemInfo->icon());
        qulity->sprite = SpriteAt(spriteList, static_cast<int>(quality));
        // Without background sprites the quality is shown by tinting the image.
        if (spriteList.empty()) qulity->color = ItemSystem::GetColorByQuality(quality);
        ShowIfOrHide(qulity2, quality > Quality::Gray);
        // `qualitySprs` has no entry for the quality of value 0, so quality 1 takes entry 0 and
        // quality 2 takes entry 1.
        qulity2->sprite = SpriteAt(qualitySprs, static_cast<int>(quality) - 1);
        describeText->SetText(ToLocalizationText(itemInfo->describe()));
    }
    ShowButtons();
    slider->SetValue(slider->MinValue());
    SetAddable(true);
    SetDecreasable(false);
}

// A sale uses the gold button and icon alone. A purchase shows a currency only when the good has a
// price in it, so a good priced 0 gold and 5 medals shows just the medal button.
void PopCountSelect::ShowButtons() {
    const bool isPurchase = isBuy && dealShopItem;
    const int gold = isPurchase ? dealShopItem->price() : 0;
    const int soul = isPurchase ? dealShopItem->soulPrice() : 0;
    const int medal = isPurchase ? dealShopItem->data->medalPrice : 0;
    ShowIfOrHide(goldBtn, !isPurchase || gold != 0);
    if (goldBtnLabel) goldBtnLabel->SetKey(isPurchase ? "count_select_buy" : "count_select_sell");
    ShowIfOrHide(goldIcon, !isPurchase || gold != 0);
    ShowIfOrHide(soulBtn, soul > 0);
    ShowIfOrHide(soulIcon, soul > 0);
    ShowIfOrHide(medalBtn, medal > 0);
    ShowIfOrHide(medalIcon, medal > 0);
}

// Writes the unit prices and totals, then derives the bound that `Bound()` returns in a purchase.
// The bound has to be set before `maxText` and the slider are updated from it.
void PopCountSelect::ShowNumbers() {
    numText->SetText(std::to_string(count));
    if (isBuy && dealShopItem) {
        goldTotalPrice->SetText(std::to_string(dealShopItem->price()));
        if (soulTotalPrice) soulTotalPrice->SetText(std::to_string(dealShopItem->soulPrice()));
        if (medalPrice) medalPrice->SetText(std::to_string(dealShopItem->data->medalPrice));
    } else {
        goldTotalPrice->SetText(std::to_string(itemInfo ? itemInfo->price() : 0));
    }
    ShowTotals();
    // A good limited to 5 with 2 bought gives 3, and one with limit 0 gives `otherMaxCount`. The
    // scrap rule below overrides both.
    maxGoodsCount = dealShopItem && dealShopItem->data->limiteCount > 0 ? residueCount : otherMaxCount;
    if (dealShopItem && dealShopItem->data->itemId == kScrapId && dealShopItem->data->tab != kMedalTab) {
        maxGoodsCount = kScrapMax;
    }
    maxText->SetText(std::to_string(Bound()));
    // The slider's maximum stays at least 1 even when the bound is 0, because `count` never goes
    // below 1. The text above still shows the true bound.
    slider->SetMaxValue(static_cast<float>(std::max(Bound(), 1)));
}

void PopCountSelect::ShowTotals() {
    if (!isBuy || !dealShopItem) {
        // In a sale every total is the gold that it pays, and none is out of reach.
        const int total = (itemInfo ? itemInfo->price() : 0) * count;
        for (const Ref<Text>& sum : {goldSum, soulSum, medalSum}) {
            if (!sum) continue;
            // The medal total stays 0 in a sale, since selling pays gold.
            sum->SetText(sum == medalSum ? "0" : std::to_string(total));
            sum->color = kWhite;
        }
        return;
    }
    const CurrencyInfo& held = *PlayerSystem::Instance().currencyInfo();
    const auto show = [this](const Ref<Text>& sum, int unitPrice, std::int64_t have) {
        if (!sum) return;
        // Widened before the multiplication: a price of 50000 times 99999 units is 4999950000,
        // which does not fit in an int.
        const std::int64_t total = static_cast<std::int64_t>(unitPrice) * count;
        sum->SetText(std::to_string(total));
        // Holding exactly the total is enough: 100 held against 100 stays white, 99 held turns to
        // `cantBuyColor`.
        sum->color = have < total ? cantBuyColor : kWhite;
    };
    show(goldSum, dealShopItem->price(), held.demonGold);
    show(soulSum, dealShopItem->soulPrice(), held.soulFragment);
    show(medalSum, dealShopItem->data->medalPrice, held.medal);
}

void PopCountSelect::SetAddable(bool addable) {
    addOneBtn->interactable = addable;
    addTenBtn->interactable = addable;
}

void PopCountSelect::SetDecreasable(bool decreasable) {
    decreaseOneBtn->interactable = decreasable;
    decreaseTenBtn->interactable = decreasable;
}

void PopCountSelect::Decrease(int step) {
    SetAddable(true);
    // A step that would pass 1 stops there: 8 minus 10 gives 1, not -2.
    if (count - step < 1) {
        SetDecreasable(false);
        count = 1;
        slider->SetValue(slider->MinValue());
    } else {
        count -= step;
        SetDecreasable(true);
        slider->SetValue(static_cast<float>(count));
    }
    numText->SetText(std::to_string(count));
    ShowTotals();
}

void PopCountSelect::Increase(int step) {
    SetDecreasable(true);
    // Reaching the bound exactly already leaves no room. With a bound of 20, 19 plus 1 gives 20
    // and disables adding, and 15 plus 10 is cut to 20. The outer `max` on the next line keeps
    // `count` at 1 when the bound is 0.
    const bool roomLeft = count + step < Bound();
    count = std::max(1, std::min(count + step, Bound()));
    SetAddable(roomLeft);
    slider->SetValue(static_cast<float>(count));
    numText->SetText(std::to_string(count));
    ShowTotals();
}

void PopCountSelect::OnSliderChanged(float value) {
    // The cast drops the fraction, so 3.9 counts as 3. The upper limit is raised to 1 because
    // `std::clamp` requires that it is not below the lower one.
    count = std::clamp(static_cast<int>(value), 1, std::max(Bound(), 1));
    numText->SetText(std::to_string(count));
    ShowTotals();
    SetDecreasable(count != 1);
    // Compares with the bound as `ShowNumbers` last printed it, so the format of `maxText` must
    // stay a plain number.
    SetAddable(std::to_string(count) != maxText->GetText());
}

// Items below purple are sold at once; purple and above ask first. The confirmation runs `Sell`
// later, which reads `itemInfo` and `count` from this panel, so both must survive the close.
void PopCountSelect::OnSell() {
    if (!itemInfo) return;
    if (itemInfo->quality() < Quality::Purple) {
        Sell();
        return;
    }
    Close();
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uib16"), Hint::Sell})
                   .AddListener(Bind(this, &PopCountSelect::Sell))
                   .SetBlur(true),
               PopType::Now);
}

void PopCountSelect::OnBuy(CurrencyType currency) {
    // The good, the count and the callback are copied because the purchase runs after the close,
    // when the members may already belong to another opening.
    if (!dealShopItem) return;
    const Ptr<DealShopItem> good = dealShopItem;
    const int units = count;
    const Action bought = CallbackAt(0);
    const bool isMedal = currency == CurrencyType::Medal;
    const DealShopItemEnum kind = good->data->itemEnum;
    // With medals, just these three kinds are bought by this panel. For other kinds the medal
    // button closes the panel and runs the opener's callback, without calling `Buy`.
    const bool isSold = kind == DealShopItemEnum::NormalItem || kind == DealShopItemEnum::DayMedalItem ||
                        kind == DealShopItemEnum::WeakMedalItem;
    Close(Bind(this, [this, good, units, currency, isMedal, isSold, bought] {
        if (isMedal && !isSold) return;
        good->Buy(currency,
                  Bind(this,
                       [this, bought](const Ptr<DealShopData>& data, CurrencyType paid,
                                      const DealShopItem::Delivered& items) {
                           // Empty `items` means that nothing was delivered, and `paid` names the
                           // currency to report.
                           if (items) {
                               OnBought(data, *items, data->itemId == kFractureId ? bought : Action());
                           } else {
                               OnShort(paid);
                           }
                       }),
                  units);
    }));
    // Runs without waiting for the answer of `Buy`, which arrives separately.
    if (isMedal && bought) bought();
}

// A currency without a case here shows no message.
void PopCountSelect::OnShort(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::SoulFragment:
            LobbyUI::Toast("uish14");
            break;
        case CurrencyType::DemonGold:
            LobbyUI::Toast("uish11");
            break;
        case CurrencyType::MithrilOre:
            LobbyUI::Toast("uist06");
            break;
        case CurrencyType::Medal:
            LobbyUI::Toast("medal02");
            break;
    }
}

void PopCountSelect::OnBought(const Ptr<DealShopData>& data, const std::vector<Ptr<IItemInfo>>& items,
                              const Action& onClosed) {
    PopPanelInfo window = PopPanel::Create(PopName::PopBuyItem, {Value(items), data}).SetBlur(true);
    // The listener is added just for a real callback; `OnBuy` passes an empty one for goods other
    // than `kFractureId`.
    if (onClosed) window.AddListener(onClosed);
    UIMgr::Pop(std::move(window), PopType::Now);
}

// Reached straight from `OnSell` with the panel open, or from the confirmation after it was
// closed, hence the `isOpen()` check. The callback is fetched before the sale and the close.
void PopCountSelect::Sell() {
    const Action done = CallbackAt(0);
    BackPackSystem::Instance().SellItem(itemInfo, count);
    done();
    if (isOpen()) Close();
}

}  // namespace Game::UI
