/*
 * Fills and runs the merchant's cells, one type for goods and one for decorations. DealGoodInfo
 * turns a shop row into texts, marks and a button state; a tap then goes through OnGoodBtn to a
 * free claim, a count picker or an info pop-up, whose callback refreshes the cell. Free and
 * limited goods share one timeTask for their countdowns, so starting one stops the other. The
 * cells are pooled, so a fill has to set or clear what an earlier good left behind.
 */
#include "ui/shop/deal_goods_prefab.h"

#include <fmt/core.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/daily.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/item_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_shop_data.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/shop/deal_shop_system.h"
#include "ui/character/ui_cache.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/shop/deal_shop.h"
#include "ui/shop/offer_cells.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Compared with the row's tab. The first adds the count to the name; the other two check the
// purchase limit on a tap and may open the count picker.
constexpr int kKeysTab = 1;
constexpr int kMaterialsTab = 3;
constexpr int kMedalTab = 4;

void SetTextOf(const Ref<Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetInteractable(const Ref<Button>& button, bool value) {
    if (button) button->interactable = value;
}

}  // namespace

TORVEX_TYPE(DealGoodsPrefab, IPrefabPoolable, goodsImage, goodNameText, gold, goodPriceText, soul, soulPriceText,
            orText, mithrilore, mithriloreText, medalObj, medalText, vipImage, vipText, priceOffObj, priceOffText,
            cantImage, chapterImage, chapterText, limiteIcon, limiteText, freeBg, freeText, freeLeft, redDotIcon,
            goodBtn);
TORVEX_TYPE(DealGoods_RoleGarnisher, IPrefabPoolable, nameText, countText, icon, btn);

Ref<DealGoodsPrefab> DealGoodsPrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<DealGoodsPrefab>(name);
}

void DealGoodsPrefab::OnCreate() {
    IPrefabPoolable::OnCreate();
    // Added here and not in DealGoodInfo, which runs for each good shown and would add another
    // handler every time.
    if (goodBtn) goodBtn->onClick.Add(Bind(this, &DealGoodsPrefab::OnGoodBtn));
}

void DealGoodsPrefab::SetGoodsPrefabTrans(const Ref<SceneObject>& trans) {
    TransformEx::SetParentZero(&Owner(), trans);
}

std::string DealGoodsPrefab::CountdownText(TimeSpan left) {
    // Days are folded into the hours: 2 days and 3:04:05 read 51:04:05.
    const long long hours = static_cast<long long>(left.Days()) * 24 + left.Hours();
    return fmt::format("{:02}:{:02}:{:02}", hours, left.Minutes(), left.Seconds());
}

std::string DealGoodsPrefab::DaysCountdownText(TimeSpan left) {
    // Only days and hours: 2 days and 3 hours read 02:03, and anything under an hour reads 00:00.
    return fmt::format("{:02}:{:02}", left.Days(), left.Hours());
}

std::string DealGoodsPrefab::GoodName(const DealShopItem& item) {
    const std::string name = ToLocalizationText(item.itemData->name);
    // On the keys tab a count of 5 gives the name followed by "*5".
    return item.data->tab == kKeysTab ? Format("{0}*{1}", name, item.data->count) : name;
}

int DealGoodsPrefab::BoughtCount() const {
    const Ptr<PlayerDealShopData> record =
        DealShopSystem::Instance().GetDealShopDataBuySdk(dealShopItem->data->sdkItem);
    // A good without a record has not been bought yet.
    return record ? record->buyCount : 0;
}

void DealGoodsPrefab::DealGoodInfo(Ptr<DealShopItem> item, Ref<DealShop> deal) {
    // Starts hidden, and is shown again below only for goods with a purchase limit.
    Hide(limiteIcon);
    dealShop = deal;
    dealShopItem = std::move(item);
    const DealShopData& row = *dealShopItem->data;
    const ItemData& itemRow = *dealShopItem->itemData;
    // A cell is named after the good's key, so that a player's taps can name it.
    Owner().SetName(row.sdkItem);
    if (goodsImage) goodsImage->sprite = UICache::GetSprite(row.icon);

    SetTextOf(goodNameText, GoodName(*dealShopItem));
    if (goodNameText) goodNameText->color = ItemSystem::GetColorByQuality(itemRow.quality);
    SetIcon();
    // The ore price is per piece: 20 with a count of 10 shows 200. The medal price below is shown
    // as it stands.
    SetTextOf(mithriloreText, std::to_string(row.mithrilOrePrice * row.count));
    ShowIfOrHide(mithrilore, row.mithrilOrePrice > 0);
    SetTextOf(medalText, std::to_string(row.medalPrice));
    ShowIfOrHide(medalObj, row.medalPrice > 0);

    const float cardOff = dealShopItem->GetMonthCoardAdd();
    SetTextOf(vipText, PercentOffText(cardOff));
    // Needs both a row that takes the card price and a discount other than zero.
    ShowIfOrHide(vipImage, row.isVipPriceItem && cardOff != 0);

    const int maxChapter = PlayerSystem::Instance().maxChapter();
    // With maxChapter 5, a row of chapter 6 hides the whole cell, one of chapter 5 shows plain,
    // and one of chapter 3 also gets cantImage unless it is a material. Chapter 0 does not get
    // that mark.
    ShowIfOrHide(&Owner(), row.chapter <= maxChapter);
    ShowIfOrHide(cantImage, row.chapter != 0 && row.chapter < maxChapter && itemRow.type != ItemType::Material);
    if (itemRow.type == ItemType::DealChest) {
        SetTextOf(chapterText, ToLocalizationTextFormat("exw82", row.chapter));
        Show(chapterImage);
    } else {
        Hide(chapterImage);
    }

    ShowIfOrHide(priceOffObj, row.priceOff > 0);
    SetTextOf(priceOffText, ToLocalizationTextFormat("uii44", row.priceOff));

    if (row.isFree) {
        dealFree = dealShopItem.As<DealShopItem_Free>();
        Show(freeText);
        // FreeItem tests its first argument before the second, so while isGetNetTime is false the
        // cell stays locked even if the daily is ready.
        FreeItem(TimeUtil::isGetNetTime, dealFree && dealFree->daily && dealFree->daily->isReady());
    } else {
        // OnGoodBtn takes the free path whenever dealFree is set, so a reused cell that last held
        // a free good would claim that one again.
        dealFree = nullptr;
        // The earlier good's countdown would otherwise go on ticking behind this one.
        if (timeTask) timeTask->Stop();
        Hide(freeBg);
        Hide(freeLeft);
        Hide(freeText);
        Hide(redDotIcon);
        SetInteractable(goodBtn, true);
    }

    // Holds for every kind other than NormalItem.
    const bool isMedal = row.itemEnum != DealShopItemEnum::NormalItem;
    if (isMedal) {
        Show(limiteIcon);
        if (row.limiteCount - BoughtCount() > 0) Hide(freeLeft);
    }
    SetLimiteText();
}

void DealGoodsPrefab::SetIcon() {
    const DealShopData& row = *dealShopItem->data;
    // A row with the card price takes its unit price from the item, any other from the row, and
    // both are multiplied by the count: 30 each for 4 pieces shows 120. The icons below go by the
    // row's own prices, so the card does not change which currencies are shown.
    const int unitGold = row.isVipPriceItem ? dealShopItem->price() : row.price;
    const int unitSoul = row.isVipPriceItem ? dealShopItem->soulPrice() : row.soulPrice;
    SetTextOf(goodPriceText, std::to_string(row.count * unitGold));
    SetTextOf(soulPriceText, std::to_string(row.count * unitSoul));
    ShowIfOrHide(soul, row.soulPrice > 0);
    // The "or" stands between two prices, so it needs both currencies.
    ShowIfOrHide(orText, row.soulPrice > 0 && row.price > 0);
    ShowIfOrHide(gold, row.price > 0);
}

void DealGoodsPrefab::SetLimiteText() {
    const DealShopData& row = *dealShopItem->data;
    const int left = row.limiteCount - BoughtCount();
    std::string text;
    if (row.itemEnum == DealShopItemEnum::DayMedalItem) text = ToLocalizationText("medal03") + std::to_string(left);
    if (row.itemEnum == DealShopItemEnum::WeakMedalItem) text = ToLocalizationText("medal04") + std::to_string(left);
    // Comes last so that it replaces the count: a limit of 5 with 5 bought leaves 0 and shows only
    // the medal05 text. A normal good keeps the text empty.
    if (row.itemEnum != DealShopItemEnum::NormalItem && left < 1) text = ToLocalizationText("medal05");
    SetTextOf(limiteText, std::move(text));
}

void DealGoodsPrefab::FreeItem(bool isActive, bool isReady) {
    // Three states, tested in this order: locked, ready to claim, and waiting for the next claim.
    if (!isActive) {
        Hide(freeLeft);
        Hide(redDotIcon);
        SetInteractable(goodBtn, false);
        SetTextOf(freeText, ToLocalizationText("uic08"));
    } else if (isReady) {
        // A countdown still running from the waiting state has nothing left to count.
        if (timeTask) timeTask->Stop();
        SetInteractable(goodBtn, true);
        Show(redDotIcon);
        SetTextOf(freeText, ToLocalizationText("uii57"));
        Hide(freeLeft);
    } else {
        SetInteractable(goodBtn, false);
        Hide(redDotIcon);
        ShowTimeTask(dealFree->daily->leftTimeSpan());
    }
    Show(freeBg);
}

void DealGoodsPrefab::ShowTimeTask(TimeSpan leftTime) {
    SetTextOf(freeText, ToLocalizationText("exw49"));
    SetInteractable(goodBtn, false);
    Hide(redDotIcon);
    // Only one countdown may run per cell; without this the old task would keep writing to the
    // same text.
    if (timeTask) timeTask->Stop();
    // Written at once, as the task's first tick comes a second later.
    SetTextOf(freeLeft, ToLocalizationTextFormat("adtips4", CountdownText(leftTime)));
    timeTask = TimeTask::Allocate(1, TimeTask::kForever)
                   ->AddEndListener(Bind(this,
                                         [this] {
                                             // Each tick reads the current dealFree and not the
                                             // leftTime passed in, so it follows the daily itself.
                                             // If the cell has since lost its free good, the tick
                                             // does nothing.
                                             if (!dealFree || !dealFree->daily) return;
                                             SetTextOf(freeLeft,
                                                       ToLocalizationTextFormat(
                                                           "adtips4", CountdownText(dealFree->daily->leftTimeSpan())));
                                         }))
                   .Start();
    // The button is visible but was made inert above; ticks change only the text, and a later
    // FreeItem call unlocks it.
    Show(goodBtn);
    Show(freeLeft);
}

TimeSpan DealGoodsPrefab::LimiteLeftTime() const {
    const DealShopSystem& shop = DealShopSystem::Instance();
    const DealShopItemEnum kind = dealShopItem ? dealShopItem->data->itemEnum : DealShopItemEnum::NormalItem;
    if (kind == DealShopItemEnum::DayMedalItem && shop.daily_DayMedal) return shop.daily_DayMedal->leftTimeSpan();
    if (kind == DealShopItemEnum::WeakMedalItem && shop.daily_weakMedal) return shop.daily_weakMedal->leftTimeSpan();
    // No good, a normal one, or a daily that is not set gives a zero span, which reads 00:00.
    return {};
}

void DealGoodsPrefab::SetLimiteItemTime() {
    ShowLimiteTask(LimiteLeftTime());
}

void DealGoodsPrefab::ShowLimiteTask(TimeSpan leftTime) {
    SetTextOf(freeText, ToLocalizationText("exw49"));
    SetInteractable(goodBtn, false);
    Hide(redDotIcon);
    if (timeTask) timeTask->Stop();
    // Limits are counted in days and hours, unlike the hours, minutes and seconds of a free good.
    SetTextOf(freeLeft, ToLocalizationTextFormat("adtips4", DaysCountdownText(leftTime)));
    timeTask = TimeTask::Allocate(1, TimeTask::kForever)
                   ->AddEndListener(Bind(this,
                                         [this] {
                                             // Asks for the time again on every tick, so the text
                                             // follows the good that the cell holds now.
                                             SetTextOf(freeLeft, ToLocalizationTextFormat(
                                                                     "adtips4", DaysCountdownText(LimiteLeftTime())));
                                         }))
                   .Start();
    Show(goodBtn);
    Show(freeLeft);
}

void DealGoodsPrefab::OnGoodBtn() {
    if (!dealShopItem) return;
    if (dealFree) {
        // A free good is claimed without a pop-up; OnFreeBtn is handed over to lock the cell
        // afterwards.
        dealFree->Buy(CurrencyType::SoulFragment, Bind(this, &DealGoodsPrefab::OnFreeBtn), 1);
        return;
    }
    const DealShopData& row = *dealShopItem->data;
    const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(row.itemId);
    const bool isLimitedTab = row.tab == kMaterialsTab || row.tab == kMedalTab;
    // A limiteCount of 0 means no limit here: with 3 allowed and 3 bought the tap ends in the
    // toast, while 0 allowed passes on to the pop-ups.
    if (isLimitedTab && row.limiteCount > 0 && row.limiteCount - BoughtCount() < 1) {
        LobbyUI::Toast("medal05");
        return;
    }
    const ItemType kind = dealShopItem->itemData->type;
    // Both conditions count: a material on another tab goes to the info pop-up below and gets no
    // count picker.
    if (isLimitedTab && (kind == ItemType::Consumables || kind == ItemType::Material)) {
        UIMgr::Pop(PopPanel::Create(PopName::PopCountSelect, {true, item, dealShopItem})
                       .AddListener(Bind(this, &DealGoodsPrefab::OnBuySuccess)),
                   PopType::Now);
        return;
    }
    UIMgr::Pop(PopPanel::Create(PopName::PopGoodsInfoShow, {dealShopItem})
                   .SetBlur(true)
                   .AddListener(Bind(this, &DealGoodsPrefab::OnBuySuccess)),
               PopType::Now);
}

void DealGoodsPrefab::OnBuySuccess() {
    if (!dealShopItem) return;
    // A row without a gold price keeps its price texts; the limit text is recounted for every
    // good.
    if (dealShopItem->data->price > 0) SetIcon();
    SetLimiteText();
}

void DealGoodsPrefab::OnFreeBtn(const Ptr<DealShopData>& /*data*/, CurrencyType /*currency*/,
                                const DealShopItem::Delivered& /*items*/) {
    LobbyUI::Toast("uits17", NotifySubType::Blue);
    // The cell was ready a moment ago, so it is locked here and counts down to the next claim
    // without waiting for a new DealGoodInfo.
    if (dealFree && dealFree->daily) ShowTimeTask(dealFree->daily->leftTimeSpan());
    RedDotTree::UpdateRedDot("RedDotShop");
}

// The decoration cell.

Ref<DealGoods_RoleGarnisher> DealGoods_RoleGarnisher::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<DealGoods_RoleGarnisher>(name);
}

void DealGoods_RoleGarnisher::OnCreate() {
    IPrefabPoolable::OnCreate();
    if (btn) btn->onClick.Add(Bind(this, &DealGoods_RoleGarnisher::OnBuyBtn));
}

void DealGoods_RoleGarnisher::Init(Ptr<RoleGarnisher> decoration) {
    roleGarnisher = std::move(decoration);
    // A null decoration leaves the cell's look as it was, and since it is stored, OnBuyBtn then
    // does nothing.
    if (!roleGarnisher) return;
    const RoleGarnisherData& row = *roleGarnisher->roleGarnisherData;
    if (nameText) {
        nameText->SetText(ToLocalizationText(row.name));
        nameText->color = ItemSystem::GetColorByQuality(row.quality);
    }
    SetTextOf(countText, std::to_string(row.price));
    if (icon) icon->sprite = UICache::GetSprite(row.icon);
    // Also shows the cell again when it is reused, since BuyRoleGarnisher hides it.
    ShowIfOrHide(this, !roleGarnisher->IsPurchased());
}

void DealGoods_RoleGarnisher::OnBuyBtn() {
    if (!roleGarnisher) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopGoodsInfoShow, {roleGarnisher, false})
                   .SetBlur(true)
                   .AddListener(Bind(this, &DealGoods_RoleGarnisher::BuyRoleGarnisher)),
               PopType::Now);
}

void DealGoods_RoleGarnisher::BuyRoleGarnisher() {
    Hide(this);
}

}  // namespace Game::UI
