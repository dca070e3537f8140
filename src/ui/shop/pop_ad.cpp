/*
 * Offers the player a way on when something is short or a battle is lost: an advert, a payment or
 * a pointer to another screen. PopAD::OnOpen picks one block by the placement type in the
 * arguments and calls its Init, which looks up the offer and fills in the texts. A block finishes
 * through PopAD::OnHide, where true runs the opener's callback 0 and false only closes. The blocks
 * are used again at later openings, so each Init sets its offer anew and OnClose hides them all.
 */
#include "ui/shop/pop_ad.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/table.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_data.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/deal_shop_item.h"
#include "game/shop/deal_shop_system.h"
#include "game/shop/iap_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/popups/reward_popups.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;

TORVEX_TYPE(PopAdBlock, Component, adBtn);
TORVEX_TYPE(Pop_AD_NeedGold, PopAdBlock, buyBtn, descText, curPrice, iapID);
TORVEX_TYPE(Pop_AD_GetMaterial, PopAdBlock, buyBtn, countText);
TORVEX_TYPE(Pop_AD_DivineSkill, Component, btn);
TORVEX_TYPE(Pop_AD_BattleEndFail, PopAdBlock, transParent, noBtn);
TORVEX_TYPE(Pop_AD_TaskRefresh, PopAdBlock, soulBtn, soulText);
TORVEX_TYPE(PopAD, PopPanel, closeBtn, closeBtn2, bgObj, topText, aD_NeedGold, aD_GetMaterial, pop_AD_DivineSkill,
            pop_AD_BattleEndFail, pop_AD_TaskRefresh);

namespace {

constexpr std::string_view kGoldPosition = "needcoin_ad";
constexpr std::string_view kChipPosition = "chip_ad";
constexpr float kPurchaseToastSeconds = 1.5f;

void SayRewarded() {
    WzMessage::ShowMsgById("adtips102", 1, NotifyType::Top, NotifySubType::Blue);
}

void ShowItems(const ItemShows& rows) {
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows}), PopType::Now);
}

// A missing placement or one without a reward gives an empty list, so callers need no check of
// their own.
ItemShows RowsOf(const Ptr<ADItem>& placement) {
    return placement && placement->reward ? placement->reward->GetAllItemShow() : ItemShows{};
}

}  // namespace

// What the blocks share

void PopAdBlock::PressAdvert(ADType type, std::string_view position, const Action& onCardUsed,
                             const Action& onRewarded) {
    // The two outcomes stay apart because a used card and a watched advert may grant the reward in
    // different ways. canAd turns false after the press and onReport sets it back; the gold and
    // ticket blocks read it in Init, to decide whether to report a showing.
    const AdvertOffer offer{
        .type = type,
        .position = position,
        .onCardUsed = onCardUsed,
        .onRewarded = onRewarded,
        .onReport = Bind(this, [this] { canAd = true; }),
    };
    offer.Press(adItem);
    canAd = false;
}

// Inside the blocks this name covers GameObjectEx::Hide: Hide(true) or Hide(false) closes the
// whole pop-up, not a single object.
void PopAdBlock::Hide(bool isCallBack) const {
    if (popAD) popAD->OnHide(isCallBack);
}

void PopAdBlock::PaySoul(int soul) const {
    // The price and what the pop-up gives for it reach the save together.
    const TableWriteGroup paidWithWhatItGives;
    // The return sits inside the write group's scope on purpose: Hide(true) runs the opener's
    // callback, and what it gives must be written while the group is still open. With too few
    // fragments the callback is not run, and a tip takes the place of the pop-up.
    if (PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, soul, nullptr, "")) return Hide(true);
    Hide(false);
    AudioSystem::PlayAudio("us_jingshi");
    UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("uish14")}).AddListener(Unowned([] {
        UIMgr::OpenUI(UIName::Deal, true, {UISubPage::GoldPackage, 2});
    })),
               PopType::Now);
}

// Gold

void Pop_AD_NeedGold::OnCreated() {
    buyBtn->onClick.Add(Bind(this, &Pop_AD_NeedGold::OnBuyBtn));
    adBtn->onClick.Add(Bind(this, &Pop_AD_NeedGold::OnAdBtn));
}

void Pop_AD_NeedGold::Init() {
    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_NeedGold);
    Show(&Owner());
    iap = IapSystem::Instance().GetIapById(iapID);
    // No new showing is reported while the outcome of an earlier press is still awaited.
    if (canAd) AdvertOffer::ReportShown(kGoldPosition);
    GameObjectEx::ShowIfOrHide(buyBtn, iap != nullptr);
    // Without the product the buy button is already hidden, and the advert remains as the only
    // offer.
    if (!iap) return GameLog::LogWarningFormat("ui--->>>广告弹窗：没有金币商品 {0}", iapID);
    descText->SetText(ToLocalizationText(iap->iapData->describe));
    const std::optional<IapInfo> info = iap->iapInfo();
    // The store's own price text is preferred. Without store details the configured price is used,
    // so a usPrice of 5 reads "US$5".
    curPrice->SetText(info ? info->priceCurrency : Format("US${0}", iap->iapData->usPrice));
}

// The pop-up closes right after the purchase starts, so the result handler captures nothing from
// it and only shows a toast. Every result but Success gives the red one. Hide(false) keeps the
// opener from going on as if the gold were there.
void Pop_AD_NeedGold::OnBuyBtn() {
    iap->Buy(Unowned([](IapBuyResult result, Ptr<Iap>) {
        const bool isBought = result == IapBuyResult::Success;
        WzMessage::ShowMsgById(isBought ? "extips10" : "extips11", kPurchaseToastSeconds, NotifyType::Top,
                               isBought ? NotifySubType::Blue : NotifySubType::Red);
    }));
    Hide(false);
}

void Pop_AD_NeedGold::OnAdBtn() {
    // The opener goes on at once; the advert's outcome shows after the pop-up is gone.
    Hide(true);
    // The handlers keep their own pointer to the placement, since Init may replace adItem before
    // the advert's outcome arrives.
    const Ptr<ADItem> placement = adItem;
    PressAdvert(ADType::AD_NeedGold, kGoldPosition,
                Bind(this,
                     [placement] {
                         if (placement->GetReward()) ShowItems(RowsOf(placement));
                         SayRewarded();
                     }),
                Bind(this, [this, placement] {
                    placement->reward->GetReward();
                    GrantShown();
                    ADSystem::Instance().SetPlayerData(ADType::AD_NeedGold, placement->adData->adPoint, 0, 0);
                }));
}

// Only shows the reward; the caller has already granted it.
void Pop_AD_NeedGold::GrantShown() const {
    ShowItems(RowsOf(adItem));
    SayRewarded();
}

// Tickets

void Pop_AD_GetMaterial::OnCreated() {
    buyBtn->onClick.Add(Bind(this, &Pop_AD_GetMaterial::OnBuyBtn));
    adBtn->onClick.Add(Bind(this, &Pop_AD_GetMaterial::OnAdBtn));
}

// The first consumable on sale with canAdPopBuy set becomes the offer. With 3 missing and a
// soulPrice of 20, the button reads 60. If there is none, the button is hidden and only the advert
// is left.
void Pop_AD_GetMaterial::Init(int missing) {
    count = missing;
    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_GetMaterial);
    // Cleared before the search, or a good found at an earlier opening would stay on offer.
    fractureFragments = nullptr;
    const auto& items = DealShopSystem::Instance().items;
    if (const auto consumables = items.find(ItemType::Consumables); consumables != items.end()) {
        for (const Ptr<DealShopItem>& good : consumables->second) {
            if (good->data->canAdPopBuy) {
                fractureFragments = good;
                break;
            }
        }
    }
    GameObjectEx::ShowIfOrHide(buyBtn, fractureFragments != nullptr);
    if (fractureFragments) {
        countText->SetText(Format("{0}", count * fractureFragments->soulPrice()));
    } else {
        GameLog::LogWarning("ui--->>>广告弹窗：商店没有可用灵魂石购买的挑战券");
    }
    Show(&Owner());
    if (canAd) AdvertOffer::ReportShown(kChipPosition);
}

void Pop_AD_GetMaterial::OnBuyBtn() const {
    if (fractureFragments) PaySoul(fractureFragments->soulPrice() * count);
}

void Pop_AD_GetMaterial::OnAdBtn() {
    // Card and advert share one action. No ticket is granted here: Hide(true) runs callback 0, and
    // the opener goes on as if the tickets were there.
    const Action taken = Bind(this, [this] {
        SayRewarded();
        Hide(true);
    });
    PressAdvert(ADType::AD_GetMaterial, kChipPosition, taken, taken);
}

// Divine-skill points

void Pop_AD_DivineSkill::OnCreated() {
    btn->onClick.Add(Bind(this, &Pop_AD_DivineSkill::OnBtn));
}

void Pop_AD_DivineSkill::Init() {
    Show(&Owner());
}

void Pop_AD_DivineSkill::OnBtn() const {
    // The points still have to be earned, so the opener's callback is not run.
    if (ad) ad->OnHide(false);
    if (TopMenuPanelView::topMenuPanelView) {
        TopMenuPanelView::topMenuPanelView->OpenPanel(UIName::DevilGuide, UISubPage::None);
    }
}

// A lost battle

void Pop_AD_BattleEndFail::OnCreated() {
    adBtn->onClick.Add(Bind(this, &Pop_AD_BattleEndFail::OnAdBtn));
    noBtn->onClick.Add(Bind(this, [this] { Hide(false); }));
}

// Each placement of this type names a chapter in its args, and the one equal to the player's
// maxChapter is taken: at maxChapter 4, the one whose args read as 4. adItem is cleared first so
// that an earlier chapter's placement does not linger; with no match, no icons show.
void Pop_AD_BattleEndFail::Init() {
    const int chapter = PlayerSystem::Instance().playerData()->maxChapter;
    adItem = nullptr;
    for (const Ptr<ADItem>& placement : ADSystem::Instance().adItems) {
        if (placement->adData->adType == ADType::AD_BattleEndFail && ToInt(Value(placement->adData->args)) == chapter) {
            adItem = placement;
            break;
        }
    }
    Show(&Owner());
    ShowReward();
}

/// The reward only shows what a watched advert gives: a gold package counts its gold, and a consumable has the backing
/// of its count.
void Pop_AD_BattleEndFail::ShowReward() const {
    transParent->Clear();
    for (const Ptr<ItemShow>& row : RowsOf(adItem)) {
        ItemPrefab& icon = transParent->Add(row, Hint::PopShow);
        icon.btn->interactable = false;
        ShowRowCount(icon, *row, true);
        if (row->itemShowType == ItemShowType::Consumables) Show(icon.textBg);
    }
}

void Pop_AD_BattleEndFail::Clear() const {
    if (transParent) transParent->Clear();
}

void Pop_AD_BattleEndFail::OnAdBtn() {
    const Ptr<ADItem> placement = adItem;
    PressAdvert(ADType::AD_BattleEndFail, kChipPosition,
                Bind(this,
                     [this, placement] {
                         if (placement->GetReward()) ShowItems(RowsOf(placement));
                         SayRewarded();
                         Hide(true);
                     }),
                Bind(this, [this, placement] {
                    SayRewarded();
                    Hide(true);
                    // The pop-up is closed by now, so the handler that shows the granted rows
                    // captures nothing from it. An empty list opens no reward window.
                    placement->GetReward(Unowned([](const ItemShows& rows) {
                        if (!rows.empty()) ShowItems(rows);
                    }));
                }));
}

// A task refresh

void Pop_AD_TaskRefresh::OnCreated() {
    // soul is read at the press, not at creation, when Init has not yet set it.
    soulBtn->onClick.Add(Bind(this, [this] { PaySoul(soul); }));
    adBtn->onClick.Add(Bind(this, &Pop_AD_TaskRefresh::OnAdBtn));
}

void Pop_AD_TaskRefresh::Init() {
    soul = CommonSystem::Instance().commonData->taskRefreshSoul;
    soulText->SetText(std::to_string(soul));
    Show(&Owner());
    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_TaskRefresh);
}

void Pop_AD_TaskRefresh::OnAdBtn() {
    // The block grants nothing itself; the refresh is left to the opener's callback 0, which
    // Hide(true) runs.
    PressAdvert(ADType::AD_TaskRefresh, kChipPosition, Bind(this, [this] { Hide(true); }), Bind(this, [this] {
                    SayRewarded();
                    Hide(true);
                }));
}

// The pop-up

void PopAD::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
    closeBtn2->onClick.Add(Closer());
    // The blocks need this pointer to close the pop-up. Pop_AD_DivineSkill is not a PopAdBlock, so
    // its own pointer is set separately.
    for (const Ref<PopAdBlock>& block : {Ref<PopAdBlock>(aD_NeedGold), Ref<PopAdBlock>(aD_GetMaterial),
                                         Ref<PopAdBlock>(pop_AD_BattleEndFail), Ref<PopAdBlock>(pop_AD_TaskRefresh)}) {
        block->popAD = this;
    }
    pop_AD_DivineSkill->ad = this;
}

// Opening without arguments gives ADType::None, which selects the divine-skill block. The missing
// count defaults to 1. A type without a case shows no block.
void PopAD::OnOpen(const Args& args) {
    adType = args.empty() ? ADType::None : ToEnum<ADType>(args[0]);
    switch (adType) {
        case ADType::AD_NeedGold:
            topText->SetKey("uish11");
            aD_NeedGold->Init();
            Show(bgObj);
            break;
        case ADType::AD_GetMaterial:
            count = args.size() > 1 ? ToInt(args[1]) : 1;
            topText->SetKey("adtips6");
            aD_GetMaterial->Init(count);
            Show(bgObj);
            break;
        case ADType::None:
            topText->SetKey("dskill09");
            pop_AD_DivineSkill->Init();
            Show(bgObj);
            break;
        case ADType::AD_BattleEndFail:
            pop_AD_BattleEndFail->Init();
            Hide(bgObj);
            break;
        case ADType::AD_TaskRefresh:
            topText->SetKey("uits25");
            pop_AD_TaskRefresh->Init();
            break;
        default:
            break;
    }
    AudioSystem::PlayAudio("us_tanwu");
}

// The callback is fetched before Close and run after it, so the opener goes on with this pop-up
// already closed and can open another.
void PopAD::OnHide(bool isCallBack) {
    const Action onTaken = CallbackAt(0);
    Close();
    GameLog::LogFormat("ui--->>>广告弹窗关闭回调iscallBack{0}", isCallBack);
    if (isCallBack && onTaken) onTaken();
    if (adType == ADType::AD_BattleEndFail) pop_AD_BattleEndFail->Clear();
}

// OnOpen shows one block and hides none of the others, so every block must be in this list, or it
// would still be visible beside the next one.
void PopAD::OnClose() {
    for (const Ref<SceneObject>& block :
         {Ref<SceneObject>(&aD_NeedGold->Owner()), Ref<SceneObject>(&aD_GetMaterial->Owner()),
          Ref<SceneObject>(&pop_AD_DivineSkill->Owner()), Ref<SceneObject>(&pop_AD_BattleEndFail->Owner()),
          Ref<SceneObject>(&pop_AD_TaskRefresh->Owner())}) {
        Hide(block);
    }
}

}  // namespace Game::UI
