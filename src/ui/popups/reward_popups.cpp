/*
 * Fills and answers five reward windows and one buff card, from the rows, items or chest that the
 * opener passes and from the buffs of the current wave. Row lists become icons through RewardList,
 * and ShowRowCount decides what number an icon carries. PopGetItems can pay its bundle again for
 * an advert; a showing number and a shared press object keep late reports from paying twice or
 * closing another showing. PopShowPvpChest starts or opens a chest and hands the result to
 * PopGetItems. PopShowGetBuff holds the battle paused from opening to close.
 */
#include "ui/popups/reward_popups.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/shop_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/plain_items.h"
#include "game/items/rewards/reward.h"
#include "game/items/rewards/reward_rows.h"
#include "game/modes/pvp/pvp_chest.h"
#include "game/progression/player_system.h"
#include "game/role/buffs/buff.h"
#include "game/shop/ad_system.h"
#include "game/startup/audio_system.h"
#include "ui/battle/battle_wave.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/main_panel.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/popups/pop_arguments.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kAdvertPosition[] = "starbox_ad";
/// The chest of the best kind, which has a frame of its own.
constexpr char kBestChest[] = "pvpbox3";
/// Seconds that a chest without a countdown counts as having left.
constexpr float kNoCountdown = 4;

void ShowStartButton(bool isShown) {
    if (const Ref<MainPanelView> home = MainPanelView::staView) ShowIfOrHide(home->Widgets().startBtn, isShown);
}

int GoldOf(const ItemShow& row) {
    const auto* item = dynamic_cast<const ItemShow_Item*>(&row);
    const auto package = item ? item->itemInfo.As<GoldPackageInfo>() : nullptr;
    // For a gold package the amount comes from its config, whatever the row's count: a row of 1
    // whose package has a goldCount of 500 gives 500. A row without package data falls back to its
    // own count.
    return package && package->basicData ? package->basicData->goldCount : row.count;
}

/// A row of what was given only shows it: a tap on it opens nothing.
void ShowOnly(ItemPrefab& icon) {
    icon.btn->interactable = false;
}

/// One press of the advert button, with the bundle of the showing on which it was pressed.
struct AdvertPress final : Object {
    AdvertPress(int showing, Ptr<Reward> bundle) : showing(showing), bundle(std::move(bundle)) {}

    int showing;
    // Shared by the callbacks of one press. The first to grant takes it out and leaves null, so
    // the others have nothing left to pay.
    Ptr<Reward> bundle;
    bool isGranted = false;
};

}  // namespace

TORVEX_TYPE(PopGetItems, PopPanel, transParent, yesBtn, adBtn, expItem, tatleText, rankInfoText, rewardSound);
TORVEX_TYPE(PopShowGetItem, PopPanel, closeBtn, jumpBtn, publle, orange, red, pink, nameText, giftPurpleDisc,
            giftOrangeDisc, giftRedDisc, giftPinkDisc, prupleColor1, prupleColor2, OrangeColor1, OrangeColor2,
            redColor1, redColor2, pinkColor1, pinkColor2, descText);
TORVEX_TYPE(PopShowDismantleItem, PopPanel, item, yesBtn, concleBtn, itemTrans);
TORVEX_TYPE(ShowGetBuffPrefab, Component, nameText, descText, icon, selectImage, spBg);
TORVEX_TYPE(PopShowGetBuff, PopPanel, itemTrans, closeBtn, showGetBuffPrefabs, curSp);
TORVEX_TYPE(PopShowPvpChest, PopPanel, adText, adObj, ybtn, gBtn, closeBtn, itemTrans, timeText, goldText, nameText,
            icon, showText, color1, color2, image1, image2, gBtnImage, sp1, sp2);

void ShowRowCount(ItemPrefab& icon, const ItemShow& row, bool isOneWritten) {
    const int count = row.itemShowType == ItemShowType::GoldPackage ? GoldOf(row) : row.count;
    // A plain row of 1 gets an empty text, a row of 5 gets "5", and isOneWritten makes the 1
    // appear as well. A gold package is written in either case, with its amount of gold.
    const bool isWritten = count > 1 || isOneWritten || row.itemShowType == ItemShowType::GoldPackage;
    icon.SetItemCountText(isWritten ? std::to_string(count) : "");
    if (row.itemShowType == ItemShowType::Consumables && count > 1) Show(icon.textBg);
}

void PopGetItems::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    yesBtn->onClick.Add(Closer());
    adBtn->onClick.Add(Bind(this, &PopGetItems::OnAdBtn));
}

void PopGetItems::OnOpen(const Args& args) {
    // A new number for each showing lets a callback tell whether the window still belongs to the
    // press that made it.
    ++showing_;
    Hide(rankInfoText);
    itemShows.clear();
    reward = nullptr;
    dic.clear();
    transParent->Clear();
    expCount = 0;
    // The default title is set first because the text may still hold a title passed to an earlier
    // showing.
    tatleText->SetText(ToLocalizationText("uist80"));

    itemShows = RewardRows::ByQuality(RowsOf(ArgumentAt(args, 0)));
    reward = ArgumentAt(args, 1).As<Ptr<Reward>>();
    if (const Value title = ArgumentAt(args, 2); !title.IsNull()) tatleText->SetText(title.ToString());
    if (const Value line = ArgumentAt(args, 3); !line.IsNull()) {
        rankInfoText->SetText(line.ToString());
        Show(rankInfoText);
    }
    ShowRows();

    if (!BackPackSystem::Instance().CanAddItem(dic)) WzMessage::ShowMsgById("uib12");
    AudioSystem::PlayAudio(rewardSound);
    ShowIfOrHide(expItem, expCount > 0);
    if (expCount > 0) expItem->Init(std::to_string(expCount));

    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_StarChest);
    // The button needs both a placement and a bundle; an opener that passes only rows gives
    // nothing to pay again.
    ShowIfOrHide(adBtn, reward && adItem);
    ShowStartButton(false);
}

void PopGetItems::ShowRows() {
    const PlayerSystem& player = PlayerSystem::Instance();
    const bool isAtTop = player.level() == player.GetOpenMaxLevel();
    // Skipped rows stay in itemShows and only lack an icon: weekly month cards in every case,
    // experience when the player's level equals the highest open one.
    for (const Ptr<ItemShow>& row : itemShows) {
        if (row->itemShowType == ItemShowType::MonthCard_Week) continue;
        if (row->itemShowType == ItemShowType::Exp && isAtTop) continue;
        ItemPrefab& icon = transParent->Add(row, Hint::PopShow);
        ShowOnly(icon);
        ShowRowCount(icon, *row);
    }
}

void PopGetItems::OnAdBtn() {
    // The press keeps its own showing number and bundle, because the window may be closed, or
    // opened again with another bundle, before the advert reports.
    const auto press = New<AdvertPress>(showing_, reward);
    const Ptr<ADItem> placement = adItem;
    const AdvertOffer offer{
        .type = ADType::AD_StarChest,
        .position = kAdvertPosition,
        .onCardUsed = Bind(this,
                           [this, press, placement] {
                               const int times = placement && placement->adData ? placement->adData->rewardCount : 0;
                               WzMessage::ShowMsg(ToLocalizationTextFormat("adtips13", times + 1), 1, NotifyType::Top,
                                                  NotifySubType::Blue);
                               // The toast stays empty as this path has already shown its own
                               // message. std::exchange takes the bundle before GrantAgain runs,
                               // so a second report during the grant finds null.
                               GrantAgain(press->showing, std::exchange(press->bundle, nullptr), "");
                           }),
        .onRewarded = Bind(
            this, [this, press] { GrantAgain(press->showing, std::exchange(press->bundle, nullptr), "adtips102"); }),
        .onReport = Bind(this, [this, press] { CloseShowing(press->showing); }),
        .onNoPlacement = Bind(this, [this, press] { CloseShowing(press->showing); }),
    };
    offer.Press(placement);
}

// Pays the bundle even if its window has gone. If the press was made in showing 4 and the report
// comes in showing 5, the bundle of showing 4 is paid, while showing 5 keeps its reward and stays
// open.
void PopGetItems::GrantAgain(int showing, const Ptr<Reward>& bundle, std::string_view toast) {
    // A second report of the same advert finds the bundle already taken.
    if (!bundle) return;
    if (!toast.empty()) WzMessage::ShowMsgById(toast, 1, NotifyType::Top, NotifySubType::Blue);
    bundle->GetReward();
    if (showing == showing_ && reward == bundle) reward = nullptr;
    CloseShowing(showing);
}

void PopGetItems::CloseShowing(int showing) {
    // A later opening by another screen is not this press's to close.
    if (showing == showing_) Close();
}

void PopGetItems::OnClose() {
    itemShows.clear();
    Hide(rankInfoText);
    transParent->Clear();
    CallbackAt(0)();
    ShowStartButton(true);
}

void PopShowGetItem::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    jumpBtn->onClick.Add(Bind(this, &PopShowGetItem::OnJump));
    closeBtn->onClick.Add(Closer());
}

void PopShowGetItem::OnOpen(const Args& args) {
    AudioSystem::PlayAudio("us_zengpinquan");
    itemShow = ArgumentAt(args, 0).As<Ptr<ItemShow>>();
    if (!itemShow) return;

    // The descriptions are held by reference to the members, which is enough for a table that ends
    // with this call.
    const struct {
        Quality quality;
        const std::string& describe;
        Color name;
        Color shadow;
    } looks[] = {
        {Quality::Purple, giftPurpleDisc, prupleColor1, prupleColor2},
        {Quality::Orange, giftOrangeDisc, OrangeColor1, OrangeColor2},
        {Quality::Red, giftRedDisc, redColor1, redColor2},
        {Quality::Pink, giftPinkDisc, pinkColor1, pinkColor2},
    };
    for (const auto& look : looks) {
        // A quality outside the table keeps the previous description and colours, and the tests
        // after the loop hide all four frames.
        if (look.quality != itemShow->quality) continue;
        descText->SetText(ToLocalizationText(look.describe));
        nameText->color = look.name;
        nameText->outlineColor = look.shadow;
    }
    ShowIfOrHide(publle, itemShow->quality == Quality::Purple);
    ShowIfOrHide(orange, itemShow->quality == Quality::Orange);
    ShowIfOrHide(red, itemShow->quality == Quality::Red);
    ShowIfOrHide(pink, itemShow->quality == Quality::Pink);
    nameText->SetText(ToLocalizationText(itemShow->name));
}

void PopShowGetItem::OnJump() {
    Close();
    if (const Ref<TopMenuPanelView> topMenu = TopMenuPanelView::topMenuPanelView) {
        topMenu->OpenDealShop(UISubPage::Gift, 0);
    }
}

void PopShowDismantleItem::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    yesBtn->onClick.Add(Answer(0));
    concleBtn->onClick.Add(Closer());
}

void PopShowDismantleItem::OnOpen(const Args& args) {
    AudioSystem::PlayAudio("us_DNA");
    itemShows = RowsOf(ArgumentAt(args, 0));
    itemInfo = ArgumentAt(args, 1).As<Ptr<IItemInfo>>();
    if (itemInfo) {
        item->InitItem(itemInfo, Hint::PopNone);
        item->SetLevelText(std::to_string(itemInfo->level()));
    }
    itemTrans->Clear();
    for (const Ptr<ItemShow>& row : itemShows) {
        ItemPrefab& icon = itemTrans->Add(row, Hint::PopShow);
        ShowOnly(icon);
        ShowRowCount(icon, *row, true);
        // ShowRowCount shows the background only from 2 upwards; here a count of 1 is written too,
        // so a single consumable also needs it.
        if (row->itemShowType == ItemShowType::Consumables) Show(icon.textBg);
    }
}

void PopShowDismantleItem::OnClose() {
    // Only the icons that this window took go back, so the screens below keep theirs.
    itemTrans->Clear();
}

void ShowGetBuffPrefab::Init(const Ptr<BuffData>& data, const Ref<SceneObject>& parent, int layers) {
    buffData = data;
    Show(spBg);
    Hide(selectImage);
    Owner().SetLocalScale(Vector3(1, 1, 0));
    nameText->SetText(ToLocalizationText(data->name));
    icon->sprite = UICache::GetSprite(data->icon);

    // The string holds one or two numbers. With "5_0.2", showWay set, indexLayer 2 and 3 layers,
    // num1 stays 5 and num2 becomes 0.2 * 100 * 3 = 60. With "0.1" alone, showWay turns num1 into
    // 10.
    const std::vector<std::string> parts = Split(data->args, '_');
    num1 = parts.empty() ? 0 : ToFloat(parts[0]);
    const bool hasSecond = parts.size() > 1;
    num2 = hasSecond ? ToFloat(parts[1]) : 0;
    if (data->showWay) {
        if (hasSecond) num2 *= 100;
        if (!hasSecond) num1 *= 100;
    }
    if (data->indexLayer == 2) num2 *= static_cast<float>(layers);
    if (data->indexLayer == 1) num1 *= static_cast<float>(layers);
    descText->SetText(ToLocalizationTextFormat(data->describe, num1, num2));
}

void PopShowGetBuff::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
}

void PopShowGetBuff::OnOpen(const Args& args) {
    // Paired with UnPause in OnClose, without which the battle would stay paused after the window.
    BattleFlow::Instance().Pause();
    curSpCount = args.empty() ? 0 : ToInt(args[0]);
    curSp->SetText(ToLocalizationTextFormat("uic27", curSpCount));

    const Ref<BattleWave> wave = BattleWave::staticWave;
    // Gives the reference something to refer to when there is no wave, so it has to live as long
    // as buffs.
    const std::vector<Ptr<Buff>> none;
    const std::vector<Ptr<Buff>>& buffs = wave ? wave->buffs : none;
    for (size_t i = 0; i < showGetBuffPrefabs.size(); ++i) {
        // Card i stands for buff i: a buff that does not qualify leaves its card hidden instead of
        // moving later ones up, and buffs past the last card are not shown.
        const Ptr<Buff> buff = i < buffs.size() ? buffs[i] : nullptr;
        if (!buff || !buff->data || !buff->data->isBattleGrowth) {
            Hide(showGetBuffPrefabs[i]);
            continue;
        }
        showGetBuffPrefabs[i]->Init(buff->data, itemTrans, buff->curLayers);
        Show(showGetBuffPrefabs[i]);
        Log::Info(Format("ui--->>>爬塔buff弹窗获得的buffid={0}", buff->data->ID));
    }
}

void PopShowGetBuff::OnClose() {
    BattleFlow::Instance().UnPause();
}

void PopShowPvpChest::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    gBtn->onClick.Add(Bind(this, &PopShowPvpChest::OnGet));
    ybtn->onClick.Add(Bind(this, &PopShowPvpChest::OnStart));
    closeBtn->onClick.Add(Closer());
}

void PopShowPvpChest::OnOpen(const Args& args) {
    pVPChestBox = ArgumentAt(args, 0).As<Ptr<PVPChestBox>>();
    itemTrans->Clear();
    const Ptr<PVPChest> chest = pVPChestBox ? pVPChestBox->chest : nullptr;
    if (!chest) return;

    // Taken once per opening; OnGet decides by this value and not by the state at the press.
    cool = chest->CoolingState();
    if (chest->reward) {
        // Every count is written, a single item's too.
        for (const Ptr<ItemShow>& row : chest->reward->GetAllItemShow()) {
            itemTrans->Add(row, Hint::PopNone).SetItemCountText(std::to_string(row->count));
        }
    }
    SetButtons(*chest);
    nameText->SetText(ToLocalizationText(chest->Info->icon));
    icon->sprite = UICache::GetSprite(chest->Info->icon);
    image1->color = chest->Info->icon == kBestChest ? color1 : color2;
    ShowIfOrHide(image2, chest->Info->icon == kBestChest);
}

void PopShowPvpChest::SetButtons(const PVPChest& chest) {
    ShowIfOrHide(adObj, !chest.timeEnd);
    ShowIfOrHide(adText, chest.timeEnd);
    gBtnImage->color = chest.timeEnd ? sp2 : sp1;
    ShowIfOrHide(gBtn, !chest.timeEnd);
    goldText->SetText(std::to_string(chest.Info->costSoul));
    const float secondsLeft = chest.timeTask ? chest.timeTask->currentTime : kNoCountdown;
    // The cast drops the fraction: 7300 s reads 2, and less than an hour reads 0, as does a chest
    // without a countdown, with its 4 s.
    timeText->SetText(Format("{0}{1}", static_cast<int>(secondsLeft / 3600), ToLocalizationText("h")));
    showText->SetText(cool == 1 ? ToLocalizationText("pvpopen12") : cool == 2 ? ToLocalizationText("pvpopen11") : "");
    // The hint is visible only in state 2 before the time is over; state 1 sets its text but
    // leaves it hidden.
    ShowIfOrHide(showText, cool == 2 && !chest.timeEnd);
}

void PopShowPvpChest::OnGet() {
    // Chest and callback are read before Close, so that the rest works on the showing that was
    // pressed even if the refresh opens this window again.
    const Ptr<PVPChest> chest = pVPChestBox ? pVPChestBox->chest : nullptr;
    const Action refresh = CallbackAt(0);
    Close();
    refresh();
    if (!chest) return;

    const ItemShows rows = chest->reward ? chest->reward->GetAllItemShowOnGet() : ItemShows{};
    // States 1 and 2 go through an advert. Otherwise the chest opens only if its time is over; if
    // not, the press just closes and refreshes.
    if (cool == 1 || cool == 2) return OpenByAdvert(chest, rows);
    if (chest->timeEnd) OpenChest(chest, rows, false);
}

void PopShowPvpChest::OnStart() {
    const Ptr<PVPChest> chest = pVPChestBox ? pVPChestBox->chest : nullptr;
    if (!chest) return;
    // Only a chest in state 0 is started, but the callback runs in the other states as well. The
    // window is not closed by this method.
    if (chest->CoolingState() == 0) chest->StartCooling();
    CallbackAt(0)();
}

void PopShowPvpChest::OpenByAdvert(const Ptr<PVPChest>& chest, const ItemShows& rows) {
    const Ptr<ADItem> placement = ADSystem::Instance().GetItemBuyType(ADType::AD_PvpChest);
    // Without a placement the button does nothing at all.
    if (!placement) return;
    // Bound to the chest and not to the window, which OnGet has already closed when the advert
    // reports.
    const Action open = Bind(chest, [chest, rows] { OpenChest(chest, rows, true); });
    const AdvertOffer offer{
        .type = ADType::AD_PvpChest,
        .onCardUsed = Bind(chest,
                           [chest, rows] {
                               OpenChest(chest, rows, true);
                               WzMessage::ShowMsgById("adtips102", 1, NotifyType::Top, NotifySubType::Blue);
                           }),
        .onRewarded = open,
    };
    offer.Press(placement);
}

void PopShowPvpChest::OpenChest(const Ptr<PVPChest>& chest, const ItemShows& rows, bool isFast) {
    // OnGet gathered the rows before this step, so what is shown does not depend on what the chest
    // holds after paying.
    isFast ? chest->GetRewardsFast() : chest->GetRewards();
    // Passes rows alone, without a bundle, so PopGetItems offers no advert for them.
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {RewardRows::CountMaterials(rows)}), PopType::Now);
}

void PopShowPvpChest::OnClose() {
    // Only the icons that this window took go back.
    itemTrans->Clear();
}

}  // namespace Game::UI
