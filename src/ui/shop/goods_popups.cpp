/*
 * Runs two purchase pop-ups: one for a shop good or a decoration, and one that unlocks the higher
 * price of a chapter. Opening turns the arguments into stored state, and the buttons act on that
 * state, so each opening must reset what the other kind of goods left. Purchases answer through a
 * callback, which shows the result and runs the caller's action from callback slot 0. That action
 * is fetched before the pop-up closes and kept in a local.
 */
#include "ui/shop/goods_popups.h"

#include <algorithm>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/item_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/shop_enums.h"
#include "game/items/currency_info.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/progression/chapter_system.h"
#include "game/progression/hell_way_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/shop/vip_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/lobby/lobby_ui.h"
#include "ui/popups/pop_arguments.h"
#include "ui/shop/deal_shop.h"
#include "ui/shop/offer_cells.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr Color kWhite{1, 1, 1, 1};
constexpr char kWarningSound[] = "us_jingshi";
constexpr int kGoldPageIndex = 2;

// For texts that a layout may lack; a null reference is skipped.
void SetTextOf(const Ref<Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Buy ignores goods of any other kind without a message.
bool IsSoldByTheShop(DealShopItemEnum kind) {
    return kind == DealShopItemEnum::NormalItem || kind == DealShopItemEnum::DayMedalItem ||
           kind == DealShopItemEnum::WeakMedalItem;
}

/// Fewer backpack slots are left to unlock than a pack of bag keys would open.
bool HasTooFewLockedSlots(int count) {
    // With 40 slots at most and 38 unlocked, 2 are left: a pack of 2 keys passes and a pack of 3
    // is refused.
    const auto& player = *PlayerSystem::Instance().playerData();
    return player.backpackMax - player.backpackUnlock < count;
}

}  // namespace

TORVEX_TYPE(PopGoodsInfoShow, PopPanel, goodsImage, vipImage, vipText, nameText, describeText, priceText, soulText,
            mithriloreText, medalText, buyBtn, useSoulBuy, mithriloreBtn, medalBtn, closeBtn, cantBuyColor);
TORVEX_TYPE(PopHigherPriceShow, PopPanel, nameText, unlockPrice, unLockImage, image1, image2, buyBtn, closeBtn1,
            closeBtn2, chapterSprite1, chapterSprite2);

// The goods pop-up.

void PopGoodsInfoShow::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    useSoulBuy->onClick.Add(Bind(this, [this] { Buy(CurrencyType::SoulFragment); }));
    buyBtn->onClick.Add(Bind(this, [this] { Buy(CurrencyType::DemonGold); }));
    mithriloreBtn->onClick.Add(Bind(this, [this] { Buy(CurrencyType::MithrilOre); }));
    medalBtn->onClick.Add(Bind(this, [this] { Buy(CurrencyType::Medal); }));
    closeBtn->onClick.Add(Bind(this, &PopGoodsInfoShow::OnCloseBtn));
}

// The number of arguments selects the mode: two or more mean a decoration and its flag, fewer mean
// a shop good. The pointer of the other mode is cleared, so that Buy and OnCloseBtn cannot act on
// goods from an earlier opening.
void PopGoodsInfoShow::OnOpen(const Args& args) {
    if (args.size() >= 2) {
        roleGarnisher = ArgumentAt(args, 0).As<Ptr<RoleGarnisher>>();
        isdealItem = TypeCastEx::ToBool(ArgumentAt(args, 1));
        dealShopItem = nullptr;
        ShowRoleGarnisher();
        return;
    }
    isdealItem = true;
    roleGarnisher = nullptr;
    dealShopItem = ArgumentAt(args, 0).As<Ptr<DealShopItem>>();
    // Nothing is filled without a good; Buy and OnCloseBtn test the pointer again for this case.
    if (!dealShopItem) return;
    const DealShopData& row = *dealShopItem->data;
    const ItemData& item = *dealShopItem->itemData;

    const std::string name = ToLocalizationText(item.name);
    // A gold package shows its name alone; other goods add the amount, as in name*5.
    nameText->SetText(item.type == ItemType::GoldPackage ? name : Format("{0}*{1}", name, row.count));
    nameText->color = ItemSystem::GetColorByQuality(item.quality);
    describeText->SetText(ToLocalizationText(item.describe));
    if (goodsImage) goodsImage->sprite = UICache::GetSprite(row.icon);

    const CurrencyInfo& held = *PlayerSystem::Instance().currencyInfo();
    // The unit price to pay comes from the good, and the table's price decides whether the button
    // exists. Medals have one price, so the row's value serves as both.
    ShowPrice(priceText, buyBtn, dealShopItem->price(), row.price, held.demonGold);
    ShowPrice(soulText, useSoulBuy, dealShopItem->soulPrice(), row.soulPrice, held.soulFragment);
    ShowPrice(medalText, medalBtn, row.medalPrice, row.medalPrice, held.medal);
    // Widened before the multiplication, so that a large price times a large count does not
    // overflow an int. This text is not coloured by what the player holds.
    SetTextOf(mithriloreText, IntEx::ToFastString(static_cast<std::int64_t>(row.mithrilOrePrice) * row.count));
    ShowIfOrHide(mithriloreBtn, row.mithrilOrePrice > 0);

    // A player without VIP data gets a discount of 0. The badge below follows the good's own flag,
    // not the player's level.
    const Ptr<VipData> vip = VipSystem::Instance().GetVipDataByPlayerVipId();
    SetTextOf(vipText, PercentOffText(vip ? vip->dealShopOff : 0));
    ShowIfOrHide(vipImage, row.isVipPriceItem);
}

void PopGoodsInfoShow::ShowRoleGarnisher() {
    if (!roleGarnisher) return;
    const RoleGarnisherData& row = *roleGarnisher->roleGarnisherData;
    nameText->SetText(ToLocalizationText(row.name));
    nameText->color = ItemSystem::GetColorByQuality(row.quality);
    describeText->SetText(ToLocalizationText(row.description));
    if (goodsImage) goodsImage->sprite = UICache::GetSprite(row.icon);
    if (soulText) {
        soulText->SetText(IntEx::ToFastString(row.price));
        soulText->color = PlayerSystem::Instance().currencyInfo()->soulFragment < row.price ? cantBuyColor : kWhite;
    }
    // A decoration has a soul price alone. The buttons are set one by one because a good shown
    // earlier may have left them in another state, including a hidden soul button.
    Hide(buyBtn);
    Hide(vipImage);
    Hide(mithriloreBtn);
    Hide(medalBtn);
    Show(useSoulBuy);
}

// The pop-up closes whether or not the payment went through; the caller's action runs for a paid
// decoration only, and before the close.
void PopGoodsInfoShow::OnRoleGarnisherBought(bool isPaid) {
    const Action bought = CallbackAt(0);
    if (isPaid) {
        LobbyUI::Toast("uist03", NotifySubType::Blue);
        if (bought) bought();
    } else {
        LobbyUI::Toast("uist06");
    }
    Close();
}

void PopGoodsInfoShow::ShowPrice(const Ref<Text>& text, const Ref<Button>& button, int unitPrice, int rowPrice,
                                 std::int64_t held) const {
    // The price is for the whole pack: 120 each times 5 is 600, so holding 599 gives cantBuyColor
    // and holding 600 gives white. Needs dealShopItem to be set.
    const std::int64_t total = static_cast<std::int64_t>(unitPrice) * dealShopItem->data->count;
    if (text) {
        text->SetText(IntEx::ToFastString(total));
        text->color = held < total ? cantBuyColor : kWhite;
    }
    // Tests the table's price and not the total, so a currency with no price in the row has no
    // button.
    ShowIfOrHide(button, rowPrice > 0);
}

void PopGoodsInfoShow::Buy(CurrencyType currency) {
    if (!isdealItem) {
        // A decoration is paid in soul whichever button was pressed.
        if (roleGarnisher) roleGarnisher->Buy(Bind(this, &PopGoodsInfoShow::OnRoleGarnisherBought));
        return;
    }
    if (!dealShopItem) return;
    const DealShopData& row = *dealShopItem->data;
    // Built just to read the subtype. If no item can be made, the slot check is passed over and
    // the purchase goes on.
    const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(row.itemId);
    // Checked before paying, so the player does not spend on keys that have no slot left to open.
    if (item && item->subTypeString() == EnumName(ConsumablesType::UnLockBagKey) && HasTooFewLockedSlots(row.count)) {
        LobbyUI::Toast("uib25");
        return;
    }
    if (!IsSoldByTheShop(row.itemEnum)) return;
    dealShopItem->Buy(currency, Bind(this, &PopGoodsInfoShow::OnBought), row.count);
}

// Filled items mean a purchase, and empty ones a refusal, which is answered according to the
// currency.
void PopGoodsInfoShow::OnBought(const Ptr<DealShopData>& data, CurrencyType currency,
                                const DealShopItem::Delivered& items) {
    const Action bought = CallbackAt(0);
    // The follow-up is passed to Close, so the next pop-up is raised by the closing and not on top
    // of this one. It works on captured copies of the answer.
    Close(Bind(this, [data, currency, items, bought] {
        if (items) {
            // Experience is recognised by the first item and skips the pop-up of bought items; the
            // caller's action still runs. An empty list counts as a normal purchase.
            const bool isExperience = !items->empty() && items->front()->subTypeString() == "Exp";
            if (!isExperience) {
                UIMgr::Pop(PopPanel::Create(PopName::PopBuyItem, {Value(*items), data}).SetBlur(true), PopType::Now);
            }
            if (bought) bought();
            return;
        }
        switch (currency) {
            case CurrencyType::SoulFragment:
                AudioSystem::PlayAudio(kWarningSound);
                // Too little soul leads to the gold page once the tip is answered. The shop is
                // looked up at that moment and may be absent, for it need not have been opened.
                UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("uish14")}).AddListener(Unowned([] {
                    if (const Ref<DealShop>& shop = DealShop::dealShop)
                        shop->OnOpen(ItemType::GoldPackage, false, kGoldPageIndex);
                })),
                           PopType::Now);
                break;
            case CurrencyType::DemonGold:
                UIMgr::Pop(PopPanel::Create(PopName::PopAD, {ADType::AD_NeedGold}), PopType::Now);
                break;
            case CurrencyType::MithrilOre:
                LobbyUI::Toast("uist06");
                break;
            case CurrencyType::Medal:
                LobbyUI::Toast("medal02");
                break;
        }
    }));
}

void PopGoodsInfoShow::OnCloseBtn() {
    // Slot 0 is also the action after a purchase. On a plain close it runs just for shop goods
    // marked isShowAd, and is skipped for decorations.
    const bool offersAdvert = isdealItem && dealShopItem && dealShopItem->data->isShowAd;
    const Action closed = CallbackAt(0);
    Close();
    if (offersAdvert && closed) closed();
}

// The higher-price pop-up.

void PopHigherPriceShow::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    buyBtn->onClick.Add(Bind(this, &PopHigherPriceShow::OnBuyBtn));
    closeBtn1->onClick.Add(Bind(this, &PopHigherPriceShow::OnCloseBtn));
    closeBtn2->onClick.Add(Bind(this, &PopHigherPriceShow::OnCloseBtn));
}

// Chapters count from 1: 0 becomes 1, and anything above kLastChapter becomes kLastChapter.
int PopHigherPriceShow::ClampChapter(int chapter) {
    return std::clamp(chapter, 1, kLastChapter);
}

void PopHigherPriceShow::OnOpen(const Args& args) {
    const int asked = TypeCastEx::ToInt(ArgumentAt(args, 0));
    chapterId = ClampChapter(asked);
    const ChapterSystem& chapters = ChapterSystem::Instance();
    HellWaySystem& hellWay = HellWaySystem::Instance();
    // Chapter ids start at 1, so a list of 5 covers ids 1 to 5.
    const bool isListed = chapterId <= static_cast<int>(hellWay.chapterList.size());
    if (chapters.IsChapterOpen(chapterId) && chapters.IsUnlockChapter(chapterId) && isListed) {
        data = hellWay.GetChapterDataById(chapterId);
        if (data) {
            unlockPrice->SetText(std::to_string(data->unlockPrice));
            nameText->SetText(ToLocalizationText(data->name));
        }
        // The clamp keeps chapterId at 1 or more, so the unsigned index cannot wrap around. Each
        // sprite list is tested for its own length, and a short one leaves its image as it was.
        const std::size_t index = static_cast<std::size_t>(chapterId - 1);
        if (image2 && index < chapterSprite1.size()) image2->sprite = chapterSprite1[index];
        if (image1 && index < chapterSprite2.size()) image1->sprite = chapterSprite2[index];
    }
    isClose = true;
    const bool isBought = hellWay.GetChapterIsUnlock(asked);
    ShowIfOrHide(unLockImage, isBought);
    buyBtn->interactable = !isBought;
}

void PopHigherPriceShow::OnBuyBtn() {
    HellWaySystem& hellWay = HellWaySystem::Instance();
    // Asked again on the press, although OnOpen disables the button for an unlocked chapter,
    // because the state may have changed since.
    if (hellWay.GetChapterIsUnlock(chapterId)) {
        LobbyUI::Toast("extips03");
        AudioSystem::PlayAudio(kWarningSound);
        return;
    }
    // A failed payment leaves the pop-up open for another try. On success the action is fetched
    // first, then the pop-up closes, then the action runs.
    hellWay.UnlockHigherPrice(chapterId, Bind(this, [this](bool isPaid) {
                                  if (!isPaid) {
                                      LobbyUI::Toast("uish14");
                                      return;
                                  }
                                  LobbyUI::Toast("extips10", NotifySubType::Blue);
                                  const Action bought = CallbackAt(0);
                                  Close();
                                  if (bought) bought();
                              }));
}

void PopHigherPriceShow::OnCloseBtn() {
    // Two buttons share this handler. The first press clears the flag, so a second one does not
    // close again until OnOpen sets it.
    if (!isClose) return;
    isClose = false;
    Close();
}

}  // namespace Game::UI
