/*
 * Runs the merchant screen: the panel opens it, forwards button presses to its DealShop sub-view,
 * and handles the month card page itself. For a page of goods or products the sub-view first
 * rebuilds its lists, sorting goods by tab and picking store products by type, and then hands list
 * entries to cells by position. Cells stay in vectors, grow in number on demand and are hidden
 * when surplus, so a list must be ready before the cells are filled from it. The product lists and
 * cells are shared between pages, so old cells are hidden before the new page fills them.
 */
#include "ui/shop/deal_shop.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/reflection.h"
#include "engine/host/screen.h"
#include "engine/render/camera.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/shop/deal_shop_system.h"
#include "game/shop/iap_gift_package.h"
#include "game/shop/iap_system.h"
#include "game/startup/setting_system.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/shop/deal_goods_prefab.h"
#include "ui/shop/month_code_item.h"
#include "ui/shop/offer_cells.h"
#include "ui/showcase/stage_picture.h"
#include "ui/showcase/ui3d_characters.h"
#include "ui/showcase/ui3d_npc_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// The key under which OnOpen allocates the merchant's render texture and under which a setting
// change refers to it, so both must use this constant.
constexpr char kMerchantTexture[] = "DealPanelView";
constexpr float kMerchantCameraDelay = 0.5f;

// The tabs of the goods rows.
constexpr int kKeysTab = 1;
// Compared with the tab of a good's row in SetCurTcaskDataList; a good with a tab outside 1 to 4
// enters no list and is not displayed.
constexpr int kGoldTab = 2;
constexpr int kMaterialsTab = 3;
constexpr int kMedalTab = 4;

// What the index of an opening shows.
constexpr int kKeysIndex = 1;
// Also the index used when the screen is opened with fewer than two arguments. These numbers are
// separate from the tabs, although some values coincide.
constexpr int kGoldIndex = 2;
constexpr int kSortedMaterialsIndex = 3;

constexpr float kGoldScrollSeconds = 0.5f;
constexpr float kWideScreenRatio = 0.45f;
constexpr int kGoodsInARow = 4;
constexpr int kSmallListSiblingOffset = 3;

// Highlight keys are compared with the scene names of the marks in selectImage, so a key and the
// name of its object must change together.
constexpr char kGiftKey[] = "gift";
constexpr char kRoleGarnisherKey[] = "roleGarnisher";

// The top menu is a screen of its own, reached through its static view; while that view is null
// the call does nothing.
void HideTopCounters() {
    if (const Ref<TopMenuPanelView>& top = TopMenuPanelView::topMenuPanelView) top->HideAllItem();
}

void ShowMedalCounter() {
    if (const Ref<TopMenuPanelView>& top = TopMenuPanelView::topMenuPanelView) top->SetMedalItemShow(true);
}

void StopMerchantIdle() {
    if (const Ref<UI3DNpc>& merchant = UI3DNpcSystem::Instance().npcCarl) merchant->StopTimeTask();
}

/// The item kind named like a sub-page; 0 for a page that is no item kind.
ItemType ItemTypeOf(UISubPage page) {
    // The two enums are joined by the spelling of their value names alone, so renaming a value in
    // one of them breaks the link without a compile error.
    return TypeCastEx::ToEnum<ItemType>(EnumName(page));
}

}  // namespace

TORVEX_SCREEN(Deal, dealShop, carRawImage, dealChestBtn, dealPetBtn, materialBtn, meleeWeaponBtn, giftBtn, monthCardBtn,
              roleGarnisherBtn, monthCardSelect, monthCodeShow);
TORVEX_TYPE(DealShop, Component, selectImage, nameText, selectColor, nomrColor, goodsTrans, dealGoodPrefabs, goldPrefab,
            smallGiftPrefab, bigGiftPrefab, roleGarnisherPrefab, smallTrans, bigTrans, freeItem1, freeItem2, otherObj,
            giftObj, adObj, talkImage, talkText, iapScrollbar, verticalScor, bgTween, bg2Tween, bg3Tween, viewPort);

// The screen.

void DealPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    staticView = this;
    SettingSystem::Instance().onSetChanged.Add(
        Bind(this, [](SettingItem item) { StagePicture::OnSquareSetChanged(kMerchantTexture, item); }));
    DealPanelViewComponent& view = Widgets();
    // The handlers call Widgets() at the moment of the press instead of capturing the local
    // reference above.
    view.dealChestBtn->onClick.Add(Bind(this, [this] { Widgets().dealShop->OnChestBtn(DealChestType::Weapon); }));
    view.dealPetBtn->onClick.Add(Bind(this, [this] { Widgets().dealShop->OnBtn(ItemType::PetEgg); }));
    view.materialBtn->onClick.Add(Bind(this, [this] { Widgets().dealShop->OnBtn(ItemType::Material); }));
    // This button opens the gold page: its products, its goods and the two free items.
    view.meleeWeaponBtn->onClick.Add(Bind(this, [this] { Widgets().dealShop->RefreshGoldItem(); }));
    view.giftBtn->onClick.Add(Bind(this, [this] {
        // uISubPage outlives the press: OnOpen derives its gift flag from it, even when the screen
        // is opened without arguments.
        uISubPage = UISubPage::Gift;
        const Ref<DealShop>& shop = Widgets().dealShop;
        shop->RefershGiftItem();
        // The merchant's line stays in view over the packs; an empty bubble is never shown.
        if (shop->talkText && !shop->talkText->GetText().empty()) Show(shop->talkImage);
    }));
    view.monthCardBtn->onClick.Add(Bind(this, &DealPanelView::OnMonthCardBtn));
    // The decorations button is optional in the layout; the other buttons are used without a check
    // and must be present.
    if (view.roleGarnisherBtn) {
        view.roleGarnisherBtn->onClick.Add(Bind(this, [this] { Widgets().dealShop->OnRoleGarnisherBtn(); }));
    }
}

void DealPanelView::OnOpen(const Args& args) {
    DealPanelViewComponent& view = Widgets();
    RenderTextureMgr::AllocateRenderTexture(kMerchantTexture, UI3DNpcSystem::Instance().carCamera,
                                            StagePicture::kSquareSide, StagePicture::kSquareSide, 0,
                                            {view.carRawImage});
    // Requested before the sub-view opens, because DealShop::OnOpen hides or shows counters of the
    // top menu and has no effect on them while its view is null.
    UIMgr::OpenUI(UIName::TopMenu, true);
    Hide(view.monthCardSelect);
    Hide(view.monthCodeShow);
    int index = kGoldIndex;
    // Expects the sub-page first and the page index second. With fewer arguments the screen falls
    // back to the gold kind and kGoldIndex.
    if (args.size() >= 2) {
        uISubPage = args[0].As<UISubPage>();
        curType = ItemTypeOf(uISubPage);
        index = TypeCastEx::ToInt(args[1]);
    } else {
        curType = ItemType::GoldPackage;
    }
    view.dealShop->OnOpen(curType, uISubPage == UISubPage::Gift, index);
    Show(view.dealShop);
}

void DealPanelView::OnHideComplete(UICloseMode mode) {
    PanelView::OnHideComplete(mode);
    DealPanelViewComponent& view = Widgets();
    if (view.dealShop->showTT) view.dealShop->showTT->Stop();
    // Cells are hidden but stay in the sub-view's vectors, so the next opening fills them again
    // instead of allocating new ones.
    view.dealShop->HideGoldItem();
    view.dealShop->HideGiftPrefab();
    Hide(view.dealShop->otherObj);
    Hide(view.dealShop->giftObj);
    Hide(view.monthCardSelect);
    Hide(view.monthCodeShow);
    StopMerchantIdle();
}

// The same answer shows adObj on the gift page and chooses, in GetIapList, which of the two paired
// packs is offered.
bool DealPanelView::IsShowADItem() {
    return IapSystem::Instance().IsShowADItem();
}

void DealPanelView::CloseUI() {
    Back(UICloseMode::Hide);
}

void DealPanelView::OnMonthCardBtn() {
    DealPanelViewComponent& view = Widgets();
    const Ref<DealShop>& shop = view.dealShop;
    view.monthCodeShow->Init();
    // The card page hides the whole sub-view. OnBtn, OnChestBtn, RefershGiftItem and
    // OnRoleGarnisherBtn undo this: they show the sub-view again and hide the card page and its
    // mark.
    Hide(shop);
    Show(shop->otherObj);
    Hide(shop->giftObj);
    Hide(shop->talkImage);
    if (shop->showTT) shop->showTT->Stop();
    StopMerchantIdle();
    Show(UI3DNpcSystem::Instance().carCamera);
    for (std::size_t i = 0; i < shop->selectImage.size(); ++i) {
        Hide(shop->selectImage[i]);
        // nameText may be shorter than selectImage or have gaps, so its index and entry are
        // checked separately.
        if (i < shop->nameText.size() && shop->nameText[i]) shop->nameText[i]->color = shop->nomrColor;
    }
    Show(view.monthCardSelect);
}

// The sub-view.

float DealShop::ViewportScale(float width, float height) {
    // Height over width, so a wider screen gives a smaller ratio. At 1920 by 1080 it is 0.5625 and
    // the scale stays 1; at 2700 by 1080 it is 0.4 and the scale becomes 0.4 / 0.45, about 0.89.
    const float ratio = height / width;
    return ratio < kWideScreenRatio ? ratio / kWideScreenRatio : 1;
}

// Turns a good's position into a scroll bar value, where 1 is the top. For index 5 of 10 goods,
// row is 6 / 4 + 1 = 2 and rows is 10 / 4 + 1 = 3, giving about 0.33. Both divisions are integer
// ones, and the added 1 keeps rows above zero for an empty list.
float DealShop::ScrollToGood(int index, int count) {
    // Whole rows: a good's row and the rows of the list.
    const int row = (index + 1) / kGoodsInARow + 1;
    const int rows = count / kGoodsInARow + 1;
    return 1 - static_cast<float>(row) / static_cast<float>(rows);
}

void DealShop::OnCreated() {
    SetGroupItemSize();
}

void DealShop::SetGroupItemSize() {
    if (viewPort) {
        const float scale = ViewportScale(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        viewPort->SetLocalScale(Vector3(scale, scale, 1));
    }
}

// Opens on the page asked for. The gift flag takes precedence over itemType and index; without it,
// itemType sets the highlighted tab while index decides which goods are shown.
void DealShop::OnOpen(ItemType itemType, bool isGift, int index) {
    items.clear();
    if (iapScrollbar) iapScrollbar->SetValue(0);
    HideTopCounters();
    dealShop = this;
    // GetIapList only adds to this counter, so it must start from zero before the calls below.
    canBuyCount = 0;
    for (const auto& [type, goods] : DealShopSystem::Instance().items) {
        items[type] = goods;
    }

    if (isGift) {
        RefershGiftItem();
        // The gift cells are already filled, so this call may replace the product lists. What
        // counts here is that it adds the currency products to canBuyCount.
        GetIapList(IapType::Iap_Currency);
        curType = ItemType::DealChest;
        SetCurTcaskDataList();
        std::ranges::stable_sort(itemList, {}, [](const Ptr<DealShopItem>& good) { return good->data->itemRank; });
        // The counter now holds gift packs plus currency products. With no pack and two currency
        // products it is 2 and the gift page stays; only when both are absent does the keys page
        // take its place.
        if (canBuyCount < 1) {
            curType = ItemType::DealChest;
            SetCurTcaskDataList();
            RefreshPrefab(skinKeyList);
            HideGiftPrefab();
            HideGoldItem();
            SetSelect();
            ShowGoodsPage();
        } else {
            RestartBgTweens(true);
            ShowGiftPage();
        }
        HideRoleProPertyPrefab();
        // Leaving here also skips the camera timer below, so that timer does not bring back the
        // camera RefershGiftItem has hidden.
        return;
    }

    // The merchant's stage turns his camera off as the screen opens; it comes back once the screen is up.
    TimeTask::Allocate(kMerchantCameraDelay, 1)
        ->AddEndListener(Bind(this, [] { Show(UI3DNpcSystem::Instance().carCamera); }))
        .Start();
    // Gold was asked for while curType is already gold: a toast appears and the tweens jump to
    // their end, but lists, cells and highlight are left as they were.
    if (itemType == ItemType::GoldPackage && curType == ItemType::GoldPackage) {
        LobbyUI::Toast("uit27");
        CompleteBgTweens();
    } else {
        // Must precede SetSelect, which reads curType to choose the highlight.
        curType = itemType;
        SetSelect();
        SetCurTcaskDataList();
        if (parentPanelView) Hide(parentPanelView->Widgets().monthCodeShow);
        HideGiftPrefab();
        if (index == kKeysIndex) {
            RefreshPrefab(skinKeyList);
            HideGoldItem();
        } else if (index == kSortedMaterialsIndex) {
            HideGoldItem();
            ShowMedalCounter();
            // Goods of equal rank keep the order they had in items. The sort has to come before
            // RefreshPrefab, which assigns goods to cells by position.
            std::ranges::stable_sort(itemList, {}, [](const Ptr<DealShopItem>& good) { return good->data->itemRank; });
            RefreshPrefab(itemList);
        } else if (index == kGoldIndex) {
            RefreshPrefab(currencyChestList);
            GetIapList(IapType::Iap_Currency);
            SetIapGoldItem();
            ShowFreeItems(true);
            ScrollGoodsToTop();
        } else {
            // An unknown index leaves the page without goods, products or free items.
            HideGoods();
            HideGoldItem();
        }
        RestartBgTweens(true);
        SetCurTcaskDataList();
    }
    ShowGoodsPage();
    HideRoleProPertyPrefab();
}

void DealShop::OnBtn(ItemType itemType) {
    curType = itemType;
    // Must come before SetIapGoldItem below: the materials page reuses the product cells of the
    // gold page, and hiding them later would hide its own products.
    HideGoldItem();
    HideGiftPrefab();
    SetSelect();
    if (itemType == ItemType::PetEgg) {
        SetCurTcaskDataList();
        RefreshPrefab(medalItemList);
        ShowMedalCounter();
    } else {
        SetCurTcaskDataList();
        GetIapList(IapType::Iap_Item);
        SetIapGoldItem();
        RefreshPrefab(itemList);
        HideTopCounters();
    }
    RestartBgTweens(true);
    HideRoleProPertyPrefab();
    Show(this);
    if (parentPanelView) {
        Hide(parentPanelView->Widgets().monthCodeShow);
        Hide(parentPanelView->Widgets().monthCardSelect);
    }
    // The gift page turns the merchant's camera off, so a return to goods has to turn it on and
    // start his idle again.
    StartMerchantIdle();
    ShowGoodsPage();
}

// Leaves curType unchanged, which is why the highlight is set by an explicit key and not through
// SetSelect.
void DealShop::OnChestBtn(DealChestType chestType) {
    SetCurTcaskDataList();
    HideGiftPrefab();
    HideRoleProPertyPrefab();
    if (chestType == DealChestType::Weapon) {
        HideGoldItem();
        RefreshPrefab(skinKeyList);
        SwitchBtnSelect("Weapon");
        HideTopCounters();
    } else {
        // HideGoldItem is not called in this branch, because RefreshGoldItem has just filled the
        // product cells that belong on this page.
        RefreshPrefab(currencyChestList);
        SwitchBtnSelect("CurrencyChest");
    }
    RestartBgTweens(false);
    Show(this);
    if (parentPanelView) {
        Hide(parentPanelView->Widgets().monthCodeShow);
        Hide(parentPanelView->Widgets().monthCardSelect);
    }
    StartMerchantIdle();
    ShowGoodsPage();
}

void DealShop::RefreshGoldItem() {
    HideRoleProPertyPrefab();
    GetIapList(IapType::Iap_Currency);
    SetIapGoldItem();
    OnChestBtn(DealChestType::CurrencyChest);
    ShowFreeItems(true);
    HideTopCounters();
}

void DealShop::RefershGiftItem() {
    SwitchBtnSelect(kGiftKey);
    GetIapList(IapType::Iap_GiftPackage);
    SetBigPrefab();
    SetSmallPrefab();
    // Moves the small list one place further for each big pack: with two big packs its sibling
    // index is 2 + 3 = 5.
    if (smallTrans) smallTrans->Owner().SetSiblingIndex(static_cast<int>(lastIaps.size()) + kSmallListSiblingOffset);
    // The packs cover the merchant: he stands still until a page of goods is back.
    Hide(UI3DNpcSystem::Instance().carCamera);
    if (iapScrollbar) iapScrollbar->SetValue(0);
    HideGoods();
    HideGoldItem();
    Show(this);
    if (parentPanelView) {
        Hide(parentPanelView->Widgets().monthCodeShow);
        Hide(parentPanelView->Widgets().monthCardSelect);
    }
    HideTopCounters();
    RestartBgTweens(false);
    ShowGiftPage();
}

void DealShop::OnRoleGarnisherBtn() {
    HideGiftPrefab();
    std::vector<Ptr<RoleGarnisher>> all;
    // Takes every decoration, purchased ones included, unlike roleGarnishers, which holds only
    // those not purchased.
    for (const auto& [type, decoration] : RoleGarnisher::roleGarnisherDic()) {
        all.push_back(decoration);
    }
    SetRoleGarnisherItem(all);
    HideGoldItem();
    HideGoods();
    SwitchBtnSelect(kRoleGarnisherKey);
    RestartBgTweens(false);
    Show(this);
    if (parentPanelView) {
        Hide(parentPanelView->Widgets().monthCodeShow);
        Hide(parentPanelView->Widgets().monthCardSelect);
    }
    ShowGoodsPage();
}

// The goods and gift containers exclude each other; switching through this method and ShowGiftPage
// keeps one of them hidden.
void DealShop::ShowGoodsPage() {
    Show(otherObj);
    Hide(giftObj);
}

void DealShop::ShowGiftPage() {
    Hide(otherObj);
    Show(giftObj);
    ShowIfOrHide(adObj, DealPanelView::IsShowADItem());
}

void DealShop::ShowFreeItems(bool isShow) {
    ShowIfOrHide(freeItem1, isShow);
    ShowIfOrHide(freeItem2, isShow);
}

void DealShop::ScrollGoodsToTop() {
    if (!verticalScor) return;
    // A scroll still running would write to the same bar as the new one, so it is ended first.
    Tweens::Kill(scrollTween_);
    scrollTween_ = Tweens::Float(verticalScor->GetValue(), 1, kGoldScrollSeconds, Bind(this, [this](float value) {
                                     if (verticalScor) verticalScor->SetValue(value);
                                 }));
}

void DealShop::RestartBgTweens(bool withThird) {
    // Without the third tween an empty reference takes its place in the list, and the null check
    // skips it.
    for (const Ref<TweenAnimation>& tween : {bgTween, bg2Tween, withThird ? bg3Tween : Ref<TweenAnimation>()}) {
        if (tween) tween->Restart();
    }
}

void DealShop::CompleteBgTweens() {
    for (const Ref<TweenAnimation>& tween : {bgTween, bg2Tween}) {
        if (tween) tween->GetTween().Complete();
    }
}

void DealShop::StartMerchantIdle() {
    UI3DNpcSystem& stage = UI3DNpcSystem::Instance();
    Show(stage.carCamera);
    if (stage.npcCarl) stage.npcCarl->DoNpcIdle(UIName::Deal);
}

void DealShop::SetTalkText(const std::string& talkContent) {
    // The text has the form key_seconds: "hello_3" shows the translation of "hello" for 3 seconds.
    // The key itself cannot contain an underscore, since the second part is read as the time;
    // without that part the time is 0.
    const std::vector<std::string> parts = Split(talkContent, '_');
    if (parts.empty() || !talkText) return;
    const float seconds = parts.size() > 1 ? TypeCastEx::ToFloat(parts[1]) : 0;
    talkText->SetText(ToLocalizationText(parts[0]));
    Show(talkImage);
    // The timer of an earlier line would otherwise hide the new one too soon.
    if (showTT) showTT->Stop();
    showTT = TimeTask::Allocate(seconds, 1)
                 ->AddEndListener(Bind(this,
                                       [this] {
                                           Hide(talkImage);
                                           // The gift button shows the bubble again only if this
                                           // text is not empty, so clearing it marks the line as
                                           // over.
                                           if (talkText) talkText->SetText("");
                                       }))
                 .Start();
}

void DealShop::GetFirstVigor(int itemId) {
    const auto found = std::ranges::find_if(
        itemList, [itemId](const Ptr<DealShopItem>& good) { return good->data->itemId == itemId; });
    // A good that is not found gives -1, which ScrollToGood treats as row 1, the same as for the
    // first good.
    const int index = found != itemList.end() ? static_cast<int>(found - itemList.begin()) : -1;
    if (verticalScor) verticalScor->SetValue(ScrollToGood(index, static_cast<int>(itemList.size())));
}

void DealShop::OnParentPanelClose() {
    // Forgets a gold page. If curType stayed GoldPackage, the next opening on gold would take the
    // toast branch of OnOpen, which fills no cells.
    curType = ItemType::Material;
}

// Rebuilds the lists from items and the decorations, so items must be filled first. Any sorting of
// itemList is lost, and callers that need it must sort again afterwards.
void DealShop::SetCurTcaskDataList() {
    itemList.clear();
    skinKeyList.clear();
    currencyChestList.clear();
    medalItemList.clear();
    roleGarnishers.clear();
    for (const auto& [type, decoration] : RoleGarnisher::roleGarnisherDic()) {
        if (!decoration->IsPurchased()) roleGarnishers.push_back(decoration);
    }
    for (const auto& [type, goods] : items) {
        for (const Ptr<DealShopItem>& good : goods) {
            switch (good->data->tab) {
                case kKeysTab:
                    skinKeyList.push_back(good);
                    break;
                case kGoldTab:
                    currencyChestList.push_back(good);
                    break;
                case kMaterialsTab:
                    itemList.push_back(good);
                    break;
                case kMedalTab:
                    medalItemList.push_back(good);
                    break;
                default:
                    break;
            }
        }
    }
}

// Splits the products of one type into lastIaps and curIapList, replacing the previous result.
// Callers must fill their cells before asking for another type. canBuyCount is not reset here and
// sums up over successive calls.
void DealShop::GetIapList(IapType iapType) {
    lastIaps.clear();
    curIapList.clear();
    const auto add = [this](const Ptr<Iap>& product) {
        (product->iapData->isLastShow ? lastIaps : curIapList).push_back(product);
        ++canBuyCount;
    };
    const bool neverPaid = DealPanelView::IsShowADItem();
    const std::string maxChapter = std::to_string(PlayerSystem::Instance().maxChapter());
    for (const Ptr<Iap>& product : IapSystem::Instance().iaps) {
        const IapData& row = *product->iapData;
        if (row.type == iapType && (iapType == IapType::Iap_Item || iapType == IapType::Iap_Currency)) {
            add(product);
            continue;
        }
        // Gift packs, the paired ones among them, belong to the gift page alone, each once.
        const Ptr<Iap_GiftPackage> pack = product.As<Iap_GiftPackage>();
        if (!pack || iapType != IapType::Iap_GiftPackage) continue;
        // Exactly one of the pair passes, depending on neverPaid, and the shop conditions below
        // are not asked for either.
        if (row.ID == GiftPrefab::kNeverPaidPack || row.ID == GiftPrefab::kPaidPack) {
            if ((row.ID == GiftPrefab::kNeverPaidPack) == neverPaid) add(product);
            continue;
        }
        // The qualified call runs the check of Iap itself and the plain one the pack's own; both
        // must agree.
        if (pack->Iap::IsShowInShop() && pack->IsShowInShop()) {
            add(product);
            continue;
        }
        const std::vector<std::string> rule = Split(row.unlockRule, '_');
        // The first part of the rule is compared as text with the highest chapter: "7" matches
        // chapter 7, while "07" does not.
        const bool isNewPlayerPack = product.As<Iap_NewGiftPack>() && !rule.empty() && rule[0] == maxChapter;
        // Reached only after the combined check above failed, so this admits a new-player pack its
        // own check refused, provided the chapter matches, the base check holds and the pack is
        // active.
        if (isNewPlayerPack && pack->Iap::IsShowInShop() && pack->IsActiveNewGift()) add(product);
    }
}

// Shows one cell per good. The vector never shrinks: after a page of 5 goods, a page of 3 fills
// cells 0 to 2 and hides 3 and 4. If a cell cannot be allocated, the method returns before
// refilling any existing cell.
void DealShop::RefreshPrefab(const std::vector<Ptr<DealShopItem>>& list) {
    while (dealGoodsPrefabList.size() < list.size()) {
        const Ref<DealGoodsPrefab> cell = DealGoodsPrefab::Allocate(dealGoodPrefabs);
        if (!cell) return;
        cell->SetGoodsPrefabTrans(&goodsTrans->Owner());
        dealGoodsPrefabList.push_back(cell);
    }
    for (std::size_t i = 0; i < dealGoodsPrefabList.size(); ++i) {
        const Ref<DealGoodsPrefab>& cell = dealGoodsPrefabList[i];
        if (!cell) continue;
        if (i < list.size()) {
            Show(cell);
            cell->DealGoodInfo(list[i], this);
        } else {
            Hide(cell);
        }
    }
}

void DealShop::HideGoods() {
    for (const Ref<DealGoodsPrefab>& cell : dealGoodsPrefabList) {
        Hide(cell);
    }
}

void DealShop::SetIapGoldItem() {
    while (demonGoldPrefabs.size() < curIapList.size()) {
        const Ref<DemonGoldPrefab> cell = DemonGoldPrefab::Allocate(goldPrefab);
        if (!cell) return;
        cell->SetGoodsPrefabTrans(&goodsTrans->Owner());
        // The products come before the goods.
        cell->Owner().SetSiblingIndex(static_cast<int>(demonGoldPrefabs.size()));
        // Added after its sibling index was taken from the size, so the first cell gets 0, the
        // second 1, and so on.
        demonGoldPrefabs.push_back(cell);
    }
    for (std::size_t i = 0; i < demonGoldPrefabs.size(); ++i) {
        const Ref<DemonGoldPrefab>& cell = demonGoldPrefabs[i];
        if (!cell) continue;
        if (i < curIapList.size()) {
            cell->DemonGoldPrefabInit(curIapList[i], this);
            Show(cell);
        } else {
            Hide(cell);
        }
    }
}

void DealShop::SetBigPrefab() {
    SetGiftPrefabs(lastIaps, lastPrefabs, bigGiftPrefab, bigTrans);
}

void DealShop::SetSmallPrefab() {
    SetGiftPrefabs(curIapList, giftPrefabs, smallGiftPrefab, smallTrans);
}

// Fills both rows of the gift page, each with its own cell vector, prefab and parent. Surplus
// cells are put away with HideItem, as in HideGiftPrefab, not with the plain Hide used for goods.
void DealShop::SetGiftPrefabs(const std::vector<Ptr<Iap>>& list, std::vector<Ref<GiftPrefab>>& cells,
                              const std::string& prefab, const Ref<UIRect>& parent) {
    while (cells.size() < list.size()) {
        const Ref<GiftPrefab> cell = GiftPrefab::Allocate(prefab);
        if (!cell) return;
        TransformEx::SetParentZero(&cell->Owner(), &parent->Owner());
        cells.push_back(cell);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Ref<GiftPrefab>& cell = cells[i];
        if (!cell) continue;
        if (i < list.size()) {
            cell->Init(list[i], this);
            Show(cell);
        } else {
            cell->HideItem();
        }
    }
}

void DealShop::HideGoldItem() {
    for (const Ref<DemonGoldPrefab>& cell : demonGoldPrefabs) {
        Hide(cell);
    }
    // The free items go together with the products, so a page that wants them must call
    // ShowFreeItems(true) after this method.
    ShowFreeItems(false);
}

void DealShop::HideRoleProPertyPrefab() {
    for (const Ref<DealGoods_RoleGarnisher>& cell : roleGarnisherPrefabs) {
        Hide(cell);
    }
}

void DealShop::SetRoleGarnisherItem(const std::vector<Ptr<RoleGarnisher>>& list) {
    while (roleGarnisherPrefabs.size() < list.size()) {
        const Ref<DealGoods_RoleGarnisher> cell = DealGoods_RoleGarnisher::Allocate(roleGarnisherPrefab);
        if (!cell) return;
        TransformEx::SetParentZero(&cell->Owner(), &goodsTrans->Owner());
        roleGarnisherPrefabs.push_back(cell);
    }
    for (std::size_t i = 0; i < roleGarnisherPrefabs.size(); ++i) {
        const Ref<DealGoods_RoleGarnisher>& cell = roleGarnisherPrefabs[i];
        if (!cell) continue;
        if (i < list.size()) {
            // The cell is not shown here, unlike in the other fill loops; its visibility is up to
            // Init, which also receives purchased decorations.
            cell->Init(list[i]);
        } else {
            Hide(cell);
        }
    }
}

void DealShop::HideGiftPrefab() {
    for (const Ref<GiftPrefab>& cell : giftPrefabs) {
        if (cell) cell->HideItem();
    }
    for (const Ref<GiftPrefab>& cell : lastPrefabs) {
        if (cell) cell->HideItem();
    }
}

// Maps curType to the name of a mark. Two kinds have marks with names of their own; for the rest
// the mark must be named exactly like the enum value.
void DealShop::SetSelect() {
    switch (curType) {
        case ItemType::DealChest:
            SwitchBtnSelect("Weapon");
            break;
        case ItemType::GoldPackage:
            SwitchBtnSelect("CurrencyChest");
            break;
        default:
            SwitchBtnSelect(EnumName(curType));
            break;
    }
}

// Lights the mark whose object name equals the key and dims the others. A key that matches no name
// leaves every tab unselected.
void DealShop::SwitchBtnSelect(const std::string& key) {
    for (std::size_t i = 0; i < selectImage.size(); ++i) {
        const Ref<SceneObject>& mark = selectImage[i];
        const bool isSelected = mark && mark->Name() == key;
        ShowIfOrHide(mark, isSelected);
        if (i < nameText.size() && nameText[i]) nameText[i]->color = isSelected ? selectColor : nomrColor;
    }
}

}  // namespace Game::UI
