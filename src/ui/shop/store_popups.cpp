/*
 * Runs the pop-ups that sell a currency pack, a gift pack and the monthly offer. The first two
 * keep the product from their opening arguments and hand it to the shared Purchase, which covers
 * the window with a loading pop-up until OnResult gets the store's answer. OnResult then closes
 * the window and calls the virtual OnBought, through which the gift pack adds its list of rewards.
 * The monthly offer goes its own way: it closes first, asks again in a second pop-up and buys from
 * there.
 */
#include "ui/shop/store_popups.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_shop_data.h"
#include "game/shop/iap_currency.h"
#include "game/shop/iap_gift_package.h"
#include "game/shop/iap_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/ui_cache.h"
#include "ui/shop/deal_shop.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;

TORVEX_TYPE(StoreBuyPopup, PopPanel);
TORVEX_TYPE(PopBuyCurrencyShow, StoreBuyPopup, icon, countText, priceText, descTex, buyBtn, closeBtn);
TORVEX_TYPE(PopBuyGiftShow, StoreBuyPopup, nameText, infoText, icon, priceText, limiteCount, buyBtn, closeBtn,
            itemPrefabs);
TORVEX_TYPE(PopBuyCurrencyMonthlyShow, PopPanel, buyBtn, closeBtn);

namespace {

constexpr int kLevelsPerChapter = 10;
constexpr int kRandomLevelOffset = 2;

Ref<PopPanel> Tip(std::string_view key, const Action& onClose = nullptr) {
    PopPanelInfo info = PopPanel::Create(PopName::PopTip, {ToLocalizationText(key)});
    if (onClose) info.AddListener(onClose);
    return UIMgr::Pop(std::move(info), PopType::Now);
}

Ref<PopPanel> Loading() {
    return UIMgr::Pop(PopPanel::Create(PopName::PopLoading, {false, true}), PopType::Now);
}

// Takes the handle by reference, so that the caller's field is cleared too and a second call does
// nothing.
void CloseLoading(Ref<PopPanel>& loading) {
    if (loading) loading->Close();
    loading = nullptr;
}

void OnClickOfEach(const std::vector<Ref<Button>>& buttons, const Action& action) {
    for (const Ref<Button>& button : buttons) {
        button->onClick.Add(action);
    }
}

}  // namespace

// iapInfo is empty until the store has details of the product; the configured price then stands
// in, so a usPrice of 4.99 reads US$4.99.
std::string StorePriceText(Iap& product) {
    const std::optional<IapInfo> info = product.iapInfo();
    return info ? info->priceCurrency : Format("US${0}", product.iapData->usPrice);
}

// Buying at once

void StoreBuyPopup::Purchase(Iap& product) {
    // The handle stays in popPanel because the answer comes through a callback, and OnResult needs
    // it to take the loading pop-up away.
    popPanel = Loading();
    product.Buy(Bind(this, &StoreBuyPopup::OnResult));
}

void StoreBuyPopup::OnResult(IapBuyResult result, Ptr<Iap> /*product*/) {
    CloseLoading(popPanel);
    if (result != IapBuyResult::Success) {
        Tip("extips11");
        return;
    }
    // Callback 0 is fetched while the window is still open and then handed on, so OnBought does
    // not have to ask a closed window for it.
    const Action onBought = CallbackAt(0);
    Close();
    OnBought(onBought);
}

void StoreBuyPopup::OnBought(const Action& onBought) {
    Tip("extips10", onBought);
}

// Currency pack

void PopBuyCurrencyShow::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    buyBtn->onClick.Add(Bind(this, &PopBuyCurrencyShow::OnBuyBtn));
    OnClickOfEach(closeBtn, Closer());
}

void PopBuyCurrencyShow::OnOpen(const Args& args) {
    // A tutorial may open it by name alone: it then shows what it showed last.
    if (args.empty()) return;
    // A null product returns before anything is written, so goodIap and the texts keep their
    // earlier values together.
    const Ptr<Iap> product = args[0].As<Ptr<Iap>>();
    if (!product) return;
    goodIap = product;
    const Ptr<IapData>& row = goodIap->iapData;
    icon->sprite = UICache::GetSprite(row->icon);
    data = goodIap.As<Iap_Currency>();
    if (data) {
        // With an arg4 of 100 and arg5 set, a product not yet purchased shows 200; once it is
        // purchased, or with arg5 unset, it shows 100. A product that is no Iap_Currency shows its
        // name in place of an amount.
        showCount = data->arg5 && !goodIap->IsPurchased() ? data->arg4 * 2 : data->arg4;
        countText->SetText(ToLocalizationTextFormat("uii31", showCount));
    } else {
        countText->SetText(ToLocalizationText(row->name));
    }
    priceText->SetText(StorePriceText(*goodIap));
    descTex->SetText(ToLocalizationText(row->describe));
}

void PopBuyCurrencyShow::OnBuyBtn() {
    if (goodIap) Purchase(*goodIap);
}

// Gift pack

void PopBuyGiftShow::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    buyBtn->onClick.Add(Bind(this, &PopBuyGiftShow::OnBuyBtn));
    closeBtn->onClick.Add(Closer());
}

void PopBuyGiftShow::OnOpen(const Args& args) {
    if (args.empty()) return;
    const Ptr<Iap_GiftPackage> pack = args[0].As<Ptr<Iap_GiftPackage>>();
    if (!pack) return;
    iap = pack;
    const Ptr<IapData>& row = iap->iapData;
    nameText->SetText(ToLocalizationText(row->name));
    infoText->SetText(ToLocalizationTextFormat("viptips07", row->vipCount));
    icon->sprite = UICache::GetSprite(row->icon);
    priceText->SetText(StorePriceText(*iap));

    // Kept in a field because it is used twice: SetSlots draws it now, and OnBought lists it again
    // after the purchase.
    giftItmes = iap->GetAllItemShowWithBonus();
    const Ptr<PlayerIapData> record = IapSystem::Instance().GetPlayerIapDataBySku(row->sku);
    // A limit of 3 with a recorded count of 1 leaves 2. A product without a record counts as
    // bought 0 times.
    limiteCount->SetText(ToLocalizationTextFormat("giftpack06", row->limiteCount - (record ? record->count : 0)));
    SetSlots();
}

void PopBuyGiftShow::SetSlots() {
    const std::string& rule = iap->iapData->unlockRule;
    // The chapter is the part of the rule before the first underscore: "3_5" gives 3. A rule
    // without an underscore is taken whole, since find then returns npos.
    const int chapter = ToInt(Value(rule.substr(0, rule.find('_'))));
    for (std::size_t i = 0; i < itemPrefabs.size(); ++i) {
        const Ref<ItemPrefab>& slot = itemPrefabs[i];
        // Slots beyond the contents are hidden, as they may still hold items of the pack shown
        // before. Contents beyond the last slot are not drawn here but stay in giftItmes.
        if (i >= giftItmes.size()) {
            Hide(slot);
            continue;
        }
        const Ptr<ItemShow>& row = giftItmes[i];
        slot->InitItemShow(row, Hint::PopNone);
        slot->Owner().SetLocalScale(Vector3(1));
        slot->SetItemCountText(std::to_string(row->count));
        slot->btn->interactable = false;
        if (row->isRandomGet) {
            // For chapter 3 this writes 3 * 10 - 2 = 28.
            slot->SetLevelText(std::to_string(chapter * kLevelsPerChapter - kRandomLevelOffset));
            Show(slot->textBg);
        }
        Show(slot);
    }
}

void PopBuyGiftShow::OnBuyBtn() {
    if (iap) Purchase(*iap);
}

void PopBuyGiftShow::OnBought(const Action& onBought) {
    // The tickets are cashed after this answer; by the time the tip is closed their rewards are known.
    Tip("extips10", Bind(this, [this, onBought] {
            // A copy, so that adding the ticket rewards leaves giftItmes as SetSlots drew it.
            ItemShows rows = giftItmes;
            rows.insert(rows.end(), iap->giftTicketItemShowList.begin(), iap->giftTicketItemShowList.end());
            UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows}), PopType::Now);
            if (onBought) onBought();
            // Comes after the callback, so the layout is rebuilt with whatever that changed. The
            // shop screen may not exist, hence the test.
            if (DealShop::dealShop) DealShop::dealShop->Owner().GetComponent<UIRect>()->RebuildLayout();
        }));
}

// Monthly currency offer

void PopBuyCurrencyMonthlyShow::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    buyBtn->onClick.Add(Bind(this, &PopBuyCurrencyMonthlyShow::OnBuyBtn));
    OnClickOfEach(closeBtn, Closer());
}

void PopBuyCurrencyMonthlyShow::OnOpen(const Args& args) {
    if (args.empty()) return;
    if (const Ptr<Iap> product = args[0].As<Ptr<Iap>>()) goodIap = product;
    if (args.size() > 1) color = args[1];
}

void PopBuyCurrencyMonthlyShow::OnBuyBtn() {
    // The question opens from the callback given to Close. This object is still needed after that:
    // OnConfirmed reads goodIap from it and OnResult its callback 0.
    Close(Bind(this, [this] {
        UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uii38"), Hint::LetGo})
                       .SetBlur(true)
                       .AddListener(Bind(this, &PopBuyCurrencyMonthlyShow::OnConfirmed)),
                   PopType::Now);
    }));
}

void PopBuyCurrencyMonthlyShow::OnConfirmed() {
    if (goodIap) goodIap->Buy(Bind(this, &PopBuyCurrencyMonthlyShow::OnResult));
}

void PopBuyCurrencyMonthlyShow::OnResult(IapBuyResult result, Ptr<Iap> /*product*/) {
    // Both outcomes hide this window's object once their tip is closed.
    const Action hideView = Bind(this, [this] { Hide(Owner()); });
    if (result != IapBuyResult::Success) {
        Tip("extips11", hideView);
        return;
    }
    // Called before the tip opens, unlike in StoreBuyPopup, where the callback waits until the tip
    // is closed.
    if (const Action onBought = CallbackAt(0)) onBought();
    Tip("uii37", hideView);
}

}  // namespace Game::UI
