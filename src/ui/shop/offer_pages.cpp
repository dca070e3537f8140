/*
 * Drives the shop's product pages: currency packs with a free claim, gift packs in tabs, rows of
 * products and the VIP subscription. The first three take their products from IapSystem and put
 * product i into cell i. The free block follows both the claim's readiness and the arrival of
 * network time, so FreeItem also serves as a listener for that time. In the gift tabs SetList has
 * to run before OnBtn, which draws from the lists it builds.
 */
#include "ui/shop/offer_pages.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/shop/iap_free.h"
#include "game/shop/iap_gift_package.h"
#include "game/shop/iap_system.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/shop/deal_goods_prefab.h"
#include "ui/shop/mall_panel.h"
#include "ui/shop/offer_cells.h"
#include "ui/shop/perk_popups.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr Color kWhite{1, 1, 1, 1};

void SetTextOf(const Ref<Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

/// Shows the first `count` cells and hides the rest, when there are cells enough for all.
template <class Cell>
void ShowFirst(const std::vector<Ref<Cell>>& cells, std::size_t count) {
    // With fewer cells than count nothing changes, not even for the cells there are; SetPrefab
    // shows its cells itself in that case.
    if (cells.size() < count) return;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        ShowIfOrHide(cells[i], i < count);
    }
}

}  // namespace

TORVEX_TYPE(DemonGoldInfoShow, Component, demonGoldPrefabs, freeBtn, freeIcon, cantReward, nextTime, showText,
            freeSourCount, freeName, freeDec);
TORVEX_TYPE(GiftPackageInfoShow, Component, newBtn, normalBtn, vipBtn, selectIcons, typeTexts, typeIcons, tween,
            giftPrefabs, selectColor);
TORVEX_TYPE(CurrencyMonthlyItem, Component, priceText, nameText, btn);
TORVEX_TYPE(CurrencyMonthlyInfoShow, Component, currencyMonthlyPrefabs, colorList);
TORVEX_TYPE(VipItem, Component, btn);
TORVEX_TYPE(VipInfoShow, Component, subScriptBtn);

// Currency packs and the free claim.

void DemonGoldInfoShow::OnCreated() {
    freeBtn->onClick.Add(Bind(this, &DemonGoldInfoShow::OnFreeBtn));
}

void DemonGoldInfoShow::OnEnabled() {
    // iap_Free comes from Init, so an enable before that registers nothing and leaves the flag
    // clear for a later one. The flag keeps repeated enables from adding FreeItem twice.
    if (isListening_ || !iap_Free || !iap_Free->daily) return;
    isListening_ = true;
    iap_Free->daily->AddOnGetNetTimeListener(Bind(this, &DemonGoldInfoShow::FreeItem));
}

void DemonGoldInfoShow::Init(IapType iapType) {
    iaps = IapSystem::Instance().iaps;
    curList.clear();
    iap_Free = nullptr;
    for (const Ptr<Iap>& product : iaps) {
        if (product->iapData->type == iapType) curList.push_back(product);
        // The free product is picked out by its class, whatever iapType was asked for; if there
        // were several, the last would win.
        if (const Ptr<Iap_Free> free = product.As<Iap_Free>()) iap_Free = free;
    }
    RefreshPrefab();
    // Without a free product the page has no free block.
    ShowFreeBlock(iap_Free != nullptr);
    if (!iap_Free) return;
    FreeItem();
    SetTextOf(freeSourCount, std::to_string(iap_Free->rewardSoul));
    SetTextOf(freeName, ToLocalizationText(iap_Free->iapData->name));
    SetTextOf(freeDec, ToLocalizationText(iap_Free->iapData->describe));
}

// Showing covers just the fixed parts; freeIcon, cantReward, nextTime and showText depend on the
// claim's state and are left to FreeItem. Hiding has to cover them here, as FreeItem does nothing
// without a free product.
void DemonGoldInfoShow::ShowFreeBlock(bool isShown) {
    ShowIfOrHide(freeBtn, isShown);
    ShowIfOrHide(freeSourCount, isShown);
    ShowIfOrHide(freeName, isShown);
    ShowIfOrHide(freeDec, isShown);
    if (isShown) return;
    Hide(freeIcon);
    Hide(cantReward);
    Hide(nextTime);
    Hide(showText);
}

void DemonGoldInfoShow::RefreshPrefab() {
    ShowFirst(demonGoldPrefabs, curList.size());
    // A shown cell shows its product, not an empty card.
    for (std::size_t i = 0; i < demonGoldPrefabs.size() && i < curList.size(); ++i) {
        if (demonGoldPrefabs[i]) demonGoldPrefabs[i]->DemonGoldPrefabInit(curList[i], nullptr);
    }
}

void DemonGoldInfoShow::FreeItem() {
    if (!iap_Free || !iap_Free->daily) return;
    const bool isReady = iap_Free->daily->isReady();
    ShowIfOrHide(cantReward, !isReady);
    ShowIfOrHide(freeIcon, isReady && TimeUtil::isGetNetTime);
    // Without network time the claim stays locked whatever isReady says, so this branch overrides
    // the icons set above and returns before the button could be enabled.
    if (!TimeUtil::isGetNetTime) {
        Hide(nextTime);
        Hide(freeIcon);
        Show(cantReward);
        freeBtn->interactable = false;
        SetTextOf(showText, ToLocalizationText("uic08"));
        return;
    }
    if (isReady) {
        freeBtn->interactable = true;
        Hide(nextTime);
    } else {
        freeBtn->interactable = false;
        Hide(freeIcon);
        Show(cantReward);
        ShowTimeTask();
    }
}

void DemonGoldInfoShow::OnFreeBtn() {
    // The button is only as fresh as the last FreeItem, so readiness is asked again at the press.
    if (!iap_Free || !iap_Free->daily || !iap_Free->daily->isReady()) {
        LobbyUI::Toast("uic08");
        return;
    }
    iap_Free->Buy(Bind(this, &DemonGoldInfoShow::OnBuyResult));
}

// A failure leaves the button as it was, so the claim can be tried again. A success goes straight
// to the locked state with its count-down and then updates the shop's red dot, which has to follow
// the claim.
void DemonGoldInfoShow::OnBuyResult(IapBuyResult result, Ptr<Iap> /*iap*/) {
    if (result != IapBuyResult::Success) {
        LobbyUI::Toast("extips05");
        return;
    }
    LobbyUI::Toast("uits17", NotifySubType::Blue);
    ShowTimeTask();
    RedDotTree::UpdateRedDot("RedDotShop");
}

void DemonGoldInfoShow::ShowTimeTask() {
    SetTextOf(showText, ToLocalizationText("exw49"));
    freeBtn->interactable = false;
    // FreeItem and OnBuyResult both lead here, so a task may already be running and would write
    // nextTime alongside the new one.
    if (timeTask) timeTask->Stop();
    Hide(freeIcon);
    Show(cantReward);
    timeTask = TimeTask::Allocate(1, TimeTask::kForever)
                   ->AddEndListener(Bind(this,
                                         [this] {
                                             // Init clears iap_Free and may not find another, so
                                             // the task checks it at each call. The time left is
                                             // read anew rather than counted down.
                                             if (!iap_Free || !iap_Free->daily) return;
                                             SetTextOf(nextTime, ToLocalizationTextFormat(
                                                                     "adtips4", DealGoodsPrefab::CountdownText(
                                                                                    iap_Free->daily->leftTimeSpan())));
                                         }))
                   .Start();
    Show(nextTime);
}

// Gift packs in tabs.

void GiftPackageInfoShow::OnCreated() {
    newBtn->onClick.Add(Bind(this, [this] { OnBtn(GiftPackageType::New); }));
    normalBtn->onClick.Add(Bind(this, [this] { OnBtn(GiftPackageType::Normal); }));
    vipBtn->onClick.Add(Bind(this, [this] { OnBtn(GiftPackageType::Vip); }));
}

// Opens on the New tab; Refresh instead keeps the tab in curType, which suits an update while the
// page is open.
void GiftPackageInfoShow::Init() {
    SetList();
    curType = GiftPackageType::New;
    OnBtn(GiftPackageType::New);
}

void GiftPackageInfoShow::Refresh() {
    SetList();
    OnBtn(curType);
}

void GiftPackageInfoShow::SetList() {
    newGifts.clear();
    normalGifts.clear();
    vipGifts.clear();
    // A reference, so the partition below reorders IapSystem's own list, the one
    // DemonGoldInfoShow::Init reads too.
    std::vector<Ptr<Iap>>& products = IapSystem::Instance().iaps;
    // Products that can be bought move to the front, and both halves keep their order: A sold out,
    // B, C sold out, D becomes B, D, A, C. The tabs are filled in that order.
    std::ranges::stable_partition(products, [](const Ptr<Iap>& product) {
        IapBuyResult result = IapBuyResult::Success;
        product->IsBuyable(result);
        return result == IapBuyResult::Success;
    });
    for (const Ptr<Iap>& product : products) {
        const Ptr<Iap_GiftPackage> pack = product.As<Iap_GiftPackage>();
        if (!pack) continue;
        switch (pack->giftPackageType) {
            case GiftPackageType::Vip:
                vipGifts.push_back(pack);
                break;
            case GiftPackageType::Normal:
                normalGifts.push_back(pack);
                break;
            case GiftPackageType::New:
                newGifts.push_back(pack);
                break;
            default:
                break;
        }
    }
}

void GiftPackageInfoShow::OnBtn(GiftPackageType giftType) {
    switch (giftType) {
        case GiftPackageType::New:
            SetPrefab(newGifts);
            break;
        case GiftPackageType::Normal:
            SetPrefab(normalGifts);
            break;
        case GiftPackageType::Vip:
            SetPrefab(vipGifts);
            break;
        default:
            // Leaves before curType changes, so Refresh goes on with the last tab that could be
            // drawn.
            return;
    }
    curType = giftType;
    SetBtnIcon(giftType);
    if (tween) tween->Restart();
}

void GiftPackageInfoShow::SetPrefab(const std::vector<Ptr<Iap_GiftPackage>>& gifts) {
    // With six cells and eight packs all six cells are shown and the last two packs have none. As
    // SetList puts buyable packs first, the ones that can't be bought are the first to miss out.
    if (giftPrefabs.size() < gifts.size()) {
        for (const Ref<GiftPrefab>& cell : giftPrefabs) {
            Show(cell);
        }
    } else {
        ShowFirst(giftPrefabs, gifts.size());
    }
    // A shown cell shows its pack, not an empty card.
    for (std::size_t i = 0; i < giftPrefabs.size() && i < gifts.size(); ++i) {
        if (giftPrefabs[i]) giftPrefabs[i]->Init(gifts[i], nullptr);
    }
}

void GiftPackageInfoShow::SetBtnIcon(GiftPackageType type) {
    // The selected icon is found by its object's name, which must equal the enum's name; renaming
    // either loses the highlight. typeTexts and typeIcons go by the same index as selectIcons.
    const std::string name = EnumName(type);
    for (std::size_t i = 0; i < selectIcons.size(); ++i) {
        const bool isSelected = selectIcons[i] && selectIcons[i]->Name() == name;
        ShowIfOrHide(selectIcons[i], isSelected);
        const Color color = isSelected ? kWhite : selectColor;
        if (i < typeTexts.size() && typeTexts[i]) typeTexts[i]->color = color;
        if (i < typeIcons.size() && typeIcons[i]) typeIcons[i]->color = color;
    }
}

// Rows of products.

void CurrencyMonthlyItem::OnCreated() {
    btn->onClick.Add(Bind(this, &CurrencyMonthlyItem::ShowBuyInfo));
}

// The product must not be null. The page and the colour are just stored here, not applied.
void CurrencyMonthlyItem::Init(Ptr<Iap> iap, Ref<CurrencyMonthlyInfoShow> page, Color color) {
    iapItem = std::move(iap);
    monthlyCardShow = page;
    showColor = color;
    SetTextOf(priceText, PriceText(*iapItem));
    SetTextOf(nameText, ToLocalizationText(iapItem->iapData->name));
}

void CurrencyMonthlyInfoShow::Init(IapType type) {
    iapType = type;
    RefreshInfo();
}

void CurrencyMonthlyInfoShow::RefreshInfo() {
    curList = IapSystem::Instance().GetIapByType(iapType);
    for (std::size_t i = 0; i < currencyMonthlyPrefabs.size(); ++i) {
        const Ref<CurrencyMonthlyItem>& row = currencyMonthlyPrefabs[i];
        if (!row) continue;
        if (i < curList.size()) {
            // With four rows, two products and one colour, row 0 takes the colour, row 1 falls
            // back to white and the other two are hidden.
            row->Init(curList[i], this, i < colorList.size() ? colorList[i] : kWhite);
            Show(row);
        } else {
            Hide(row);
        }
    }
}

// The VIP page.

void VipItem::OnCreated() {
    btn->onClick.Add(Bind(this, &VipItem::OnBtn));
}

// itemIap must be set before the row is enabled; nothing in this class shows the row again once it
// has hidden itself.
void VipItem::OnEnabled() {
    // A row without a product offers nothing to buy.
    if (!itemIap) Hide(&Owner());
}

void VipItem::OnBtn() {
    if (!itemIap) return;
    itemIap->Buy(Bind(this, &VipItem::IsSuccess));
}

void VipItem::IsSuccess(IapBuyResult result, Ptr<Iap> /*iap*/) {
    if (result != IapBuyResult::Success) {
        UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("extips11")}), PopType::Now);
        return;
    }
    // pop and show are checked when the listener runs, not when the tip is made, and either may be
    // null. The button is hidden on the page itself, since the purchase was made from this row.
    UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("extips10")})
                   .AddListener(Bind(this,
                                     [this] {
                                         if (pop) pop->OnHideUI();
                                         if (show) Hide(show->subScriptBtn);
                                     })),
               PopType::Now);
}

void VipInfoShow::OnCreated() {
    subScriptBtn->onClick.Add(Bind(this, &VipInfoShow::OnSubScriptBtn));
}

void VipInfoShow::OnSubScriptBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopVipShow, {Value(iap_vip), Ref<VipInfoShow>(this)})
                   .SetBlur(true)
                   .AddListener(Bind(this, [this] { Hide(subScriptBtn); })),
               PopType::Now);
}

}  // namespace Game::UI
