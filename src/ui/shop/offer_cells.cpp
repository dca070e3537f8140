/*
 * Fills pooled shop cells from a product's configured row and the store's answer, and opens the
 * purchase screens on a press. Cells are reused, so filling one also resets parts that an earlier
 * product may have changed. A gift cell keeps its last buy result and the seconds left as members:
 * Init refreshes them, ItemShowOrHide turns them into the visible state, and a repeating task
 * keeps the clock going until the offer runs out or the cell is hidden or sold out.
 */
#include "ui/shop/offer_cells.h"

#include <fmt/core.h>

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/string_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/shop/iap_currency.h"
#include "game/shop/iap_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/shop/deal_shop.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// The count of an item product's arguments.
constexpr std::size_t kItemCountField = 1;

// The quality names are the keys "is18" (Gray) to "is24" (Red); Pink has its own.
constexpr int kQualityKeyBase = 18;

void SetTextOf(const Ref<Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Field numbers start at 0: with args "7_20", field 1 is "20"; with "7" it is an empty string
// rather than a read past the end.
std::string ArgOf(const Iap& iap, std::size_t field) {
    const std::vector<std::string> args = Split(iap.iapData->args, '_');
    return field < args.size() ? args[field] : std::string();
}

std::string Dollars(double price) {
    return Format("US${0}", price);
}

/// Whether the first level of the player's highest chapter has been won.
bool HasPassedChapterStart() {
    const int chapter = PlayerSystem::Instance().maxChapter();
    const Ptr<LevelData> level = DataSystem::GetConfigTable<LevelData>()->Where(
        [chapter](const LevelData& row) { return row.chapter == chapter && row.index == 1; });
    // A chapter without a first level in the table, or a level without a player record, counts as
    // not passed, so Init doesn't start the count-down.
    if (!level) return false;
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(level->ID);
    return record && record->isPass;
}

}  // namespace

TORVEX_TYPE(DemonGoldPrefab, IPrefabPoolable, goodImage, nameText, goldIcon, doubleIcon, presentCount, vipText,
            moneyText, goodBtn);
TORVEX_TYPE(GiftPrefab, IPrefabPoolable, icon, nameText, qualityText, qualityObjs, priceOffText, curPrice, befoPrice,
            limiteCountText, leftIconBg, leftIcon, leftTimeText, limiteSpr, resetLimiteSpr, rewardIcon, buyendText,
            downObj, btn);

std::string PercentOffText(float fraction) {
    // In float arithmetic 0.6 * 100 comes to about 60.000004; seven significant digits round that
    // away, and the g format drops the trailing zeros.
    return ToLocalizationTextFormat("uii44", fmt::format("{:.7g}", fraction * 100));
}

std::string PriceText(Iap& iap) {
    if (const std::optional<IapInfo> info = iap.iapInfo()) return info->priceCurrency;
    return Dollars(iap.iapData->usPrice);
}

// Currency and item products.

Ref<DemonGoldPrefab> DemonGoldPrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<DemonGoldPrefab>(name);
}

void DemonGoldPrefab::OnCreate() {
    IPrefabPoolable::OnCreate();
    // Bound here and not in DemonGoldPrefabInit, which can run many times on one cell and would
    // stack up handlers.
    if (goodBtn) goodBtn->onClick.Add(Bind(this, &DemonGoldPrefab::ShowBuyInfo));
}

void DemonGoldPrefab::SetGoodsPrefabTrans(const Ref<SceneObject>& trans) {
    TransformEx::SetParentZero(&Owner(), trans);
}

void DemonGoldPrefab::DemonGoldPrefabInit(Ptr<Iap> iap, Ref<DealShop> deal) {
    iapItem = std::move(iap);
    dealShop = deal;
    const IapData& row = *iapItem->iapData;
    if (goodImage) goodImage->sprite = UICache::GetSprite(row.icon);
    const std::string name = ToLocalizationText(row.name);
    const bool isCurrency = row.type == IapType::Iap_Currency;
    ShowIfOrHide(goldIcon, isCurrency);
    ShowIfOrHide(presentCount, isCurrency);
    ShowIfOrHide(vipText, isCurrency);
    if (const Ptr<Iap_Currency> currency = iapItem.As<Iap_Currency>()) {
        SetTextOf(nameText, Format("{0}*{1}", name, currency->arg1));
        // The double mark goes once the product has been bought, so the cell must be filled again
        // after a purchase to lose it.
        ShowIfOrHide(doubleIcon, currency->arg5 && !iapItem->IsPurchased());
        SetTextOf(presentCount, std::to_string(currency->arg1));
        SetTextOf(vipText, ToLocalizationTextFormat("viptips14", row.vipCount));
        if (goldIcon) goldIcon->sprite = UICache::GetSprite(currency->arg6 ? "zuanshi_icon" : "jinbi_icon");
    } else {
        // An item's count is the second of its args: "7_20" gives "name*20", and without a second
        // field the text ends in "*".
        SetTextOf(nameText, Format("{0}*{1}", name, ArgOf(*iapItem, kItemCountField)));
        Hide(doubleIcon);
    }
    SetTextOf(moneyText, PriceText(*iapItem));
}

void DemonGoldPrefab::ShowBuyInfo() {
    if (!iapItem) return;
    const bool isCurrency = iapItem->iapData->type == IapType::Iap_Currency;
    // isCurrency is captured by value, so the listener goes by the product that was pressed even
    // if the cell has been refilled meanwhile. dealShop is read when the listener runs and may be
    // null, in which case no shop is refreshed.
    UIMgr::Pop(PopPanel::Create(PopName::PopBuyCurrencyShow, {iapItem})
                   .AddListener(Bind(this,
                                     [this, isCurrency] {
                                         if (isCurrency && dealShop) dealShop->RefreshGoldItem();
                                     })),
               PopType::Now);
}

// Gift packs.

Ref<GiftPrefab> GiftPrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<GiftPrefab>(name);
}

void GiftPrefab::OnCreate() {
    IPrefabPoolable::OnCreate();
    if (btn) btn->onClick.Add(Bind(this, &GiftPrefab::OnBtn));
}

std::string GiftPrefab::QualityKey(Quality quality) {
    // Pink is tested first because its key does not follow the sum. The others add 18 to the
    // enum's number, so the value 3 gives "is21", and renumbering Quality would change the names
    // shown.
    if (quality == Quality::Pink) return "is241";
    return Format("is{0}", static_cast<int>(quality) + kQualityKeyBase);
}

// Needs a pack that isn't null. The order matters: limiteTime is read before ItemShowOrHide tests
// it, ItemShowOrHide sets iapBuyResult before the count-down is decided, and the check of the
// paired packs comes last because ItemShowOrHide could show downObj again.
void GiftPrefab::Init(Ptr<Iap> pack, Ref<DealShop> deal) {
    iap = std::move(pack);
    dealShop = deal;
    const IapData& row = *iap->iapData;
    // A cell is named after the pack's sku, so that a player's taps can name it.
    Owner().SetName(row.sku);
    ShowIfOrHide(rewardIcon,
                 BackPackSystem::Instance().GetItemCount(ItemType::Consumables, ConsumablesType::GiftTicket) > 0);
    if (icon) icon->sprite = UICache::GetSprite(row.icon);
    SetTextOf(nameText, ToLocalizationText(row.name));

    SetTextOf(qualityText, ToLocalizationText(QualityKey(row.quality)));
    if (qualityText) qualityText->color = ItemSystem::GetColorByQuality(row.quality);
    for (std::size_t i = 0; i < qualityObjs.size(); ++i) {
        ShowIfOrHide(qualityObjs[i], static_cast<int>(i) == static_cast<int>(row.quality));
    }
    SetTextOf(priceOffText, PercentOffText(row.priceOff));

    if (const std::optional<IapInfo> info = iap->iapInfo()) {
        SetTextOf(befoPrice, StringEx::GetOrignalPrice(info->priceCurrency, info->price, row.priceOff));
        SetTextOf(curPrice, info->priceCurrency);
    } else {
        SetTextOf(curPrice, Dollars(row.usPrice));
        SetTextOf(befoPrice, Dollars(row.originalPrice));
    }

    const Ptr<PlayerIapData> record = IapSystem::Instance().GetPlayerIapDataBySku(row.sku);
    // No record means nothing bought yet; a limit of 5 with 2 bought leaves 3. A limit of 0 hides
    // the text, whatever the subtraction gives.
    const int bought = record ? record->count : 0;
    SetTextOf(limiteCountText, ToLocalizationTextFormat("giftpack06", row.limiteCount - bought));
    ShowIfOrHide(limiteCountText, row.limiteCount > 0);

    limiteTime = iap->GetCountdown();
    // A cell refilled after an offer ran out shows its count-down again.
    if (leftIcon) {
        leftIcon->sprite = UICache::GetSprite(row.isResetLimiteCount ? resetLimiteSpr : limiteSpr);
        leftIcon->color = Color(1, 1, 1, 1);
    }
    if (leftTimeText) leftTimeText->color = Color(1, 1, 1, 1);

    ItemShowOrHide();
    if (limiteTime >= 1 && iapBuyResult == IapBuyResult::Success && row.limiteTime >= 1) {
        if (HasPassedChapterStart()) StartCountdown();
    } else {
        StopCountdown();
        Hide(leftIconBg);
    }
    ItemShowOrHide();

    // The two packs are tied: if either can't be bought, the cell of whichever is being filled
    // reads sold out. A pack that isn't found leaves result at Success and so has no say.
    if (row.ID == kPaidPack || row.ID == kNeverPaidPack) {
        IapSystem& store = IapSystem::Instance();
        for (const int id : {kNeverPaidPack, kPaidPack}) {
            const Ptr<Iap> paired = store.GetIapById(id);
            IapBuyResult result = IapBuyResult::Success;
            if (paired) paired->IsBuyable(result);
            if (result != IapBuyResult::Success) ShowSoldOut();
        }
    }
}

void GiftPrefab::StartCountdown() {
    const auto write = [this] {
        // 3725 seconds read 01:02:05. Hours are not wrapped at a day, so 90000 seconds read
        // 25:00:00.
        SetTextOf(leftTimeText,
                  fmt::format("{:02}:{:02}:{:02}", limiteTime / 3600, limiteTime / 60 % 60, limiteTime % 60));
    };
    write();
    // Init can run again while a task is going; without this stop two tasks would write the same
    // text.
    StopCountdown();
    Show(leftIconBg);
    // Ignoring the time scale keeps the clock going while the game is slowed or paused.
    limiteTask = TimeTask::Allocate(1, TimeTask::kForever)
                     ->SetIgnoreTimeScale(true)
                     .AddEndListener(Bind(this,
                                          [this, write] {
                                              // Asks the pack again instead of subtracting one, so
                                              // a late call doesn't make the clock drift.
                                              limiteTime = iap ? iap->GetCountdown() : 0;
                                              if (limiteTime < 1) {
                                                  StopCountdown();
                                                  Hide(leftIconBg);
                                              }
                                              write();
                                          }))
                     .Start();
}

void GiftPrefab::StopCountdown() {
    if (limiteTask) limiteTask->Stop();
    limiteTask = nullptr;
}

// ItemShowOrHide reverses downObj and buyendText once the pack can be bought again, but
// limiteCountText comes back only through Init.
void GiftPrefab::ShowSoldOut() {
    StopCountdown();
    Hide(leftIconBg);
    Show(buyendText);
    Hide(downObj);
    Hide(limiteCountText);
}

void GiftPrefab::ItemShowOrHide() {
    // IsBuyable answers through its argument, so the old result is reset before the call.
    iapBuyResult = IapBuyResult::Success;
    iap->IsBuyable(iapBuyResult);
    if (iapBuyResult == IapBuyResult::Success) {
        Show(downObj);
        Hide(buyendText);
    } else if (iapBuyResult == IapBuyResult::MaxCount || iapBuyResult == IapBuyResult::VipLevelLow) {
        // Other refusals touch neither downObj nor buyendText, so the cell keeps the state it had.
        ShowSoldOut();
    }
    // A row with a limit of 3600 and a count-down at 0 has run out and loses its clock. A row with
    // a limit of 0 is not timed and is left alone.
    if (limiteTime == 0 && iap->iapData->limiteTime != 0) {
        if (leftIcon) leftIcon->color = Color(0, 0, 0, 0);
        if (leftTimeText) leftTimeText->color = Color(0, 0, 0, 0);
        Hide(leftIconBg);
    }
}

void GiftPrefab::HideItem() {
    // Without the stop, the task would go on running for a cell nobody sees.
    StopCountdown();
    Hide(&Owner());
}

void GiftPrefab::OnBtn() {
    if (!iap) return;
    AudioSystem::PlayAudio("us_libao");
    if (const Ref<DealPanelView>& shop = DealPanelView::staticView) shop->CloseUI();
    UIMgr::OpenUI(UIName::IapInfo, true, {iap});
}

}  // namespace Game::UI
