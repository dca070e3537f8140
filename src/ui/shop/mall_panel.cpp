/*
 * Runs the mall screen with its two tabs, the skin chest handled here and the equipment chest
 * handed to MallEqupChest. OnOpenChestBtn spends a key, turns each result into a row, starts the
 * checks for missing models and has the stage play the opening and load the results. itemShows,
 * skinChestGroupResults, resKey, notNeedDownLoad and the download widgets share one slot number,
 * so SetItemSHow sorts before the others are filled or read. Checks answer later than they are
 * asked, so the listeners set on opening and in the detail view compare openCount or index before
 * they touch a slot.
 */
#include "ui/shop/mall_panel.h"

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/time/time_task.h"
#include "framework/data/table.h"
#include "framework/resources/audio/audio.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/config/role_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/consumables_info.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/progression/unlock_function_system.h"
#include "game/role/skills/role_skill.h"
#include "game/services/net_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/deal_shop_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/shop/advert_offer.h"
#include "ui/shop/mall_equp_chest.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/ui3d_models.h"
#include "ui/showcase/ui3d_show_chest_drop_system.h"

namespace Game::UI {
namespace {

using StageParts::Hide;
using StageParts::Show;
using StageParts::ShowIfOrHide;
using StageParts::StopTask;

constexpr char kRenderTexture[] = "MallPanelView";
constexpr int kTextureWidth = 2400;
constexpr int kTextureHeight = 1080;
constexpr int kMithrilOre = 9801;
constexpr int kAdvertGuide = 402;
constexpr int kGiftPackPriority = 5;
// Seconds until the chest's looping sound starts after the screen opens, and until the buttons
// appear after ShowChest.
constexpr float kSoundDelay = 0.8f;
constexpr float kButtonsDelay = 1.6f;
constexpr float kLoadDelay = 1;
// The first opening of a visit passes the shorter wait to PlayTimeLine, each later one the longer.
constexpr float kFirstCameraWait = 0.5f;
constexpr float kCameraWait = 1.6f;
constexpr char kChestSound[] = "us_xiangzi_xun";
constexpr char kListSound[] = "us_mizang_liebiao";
constexpr char kAdPosition[] = "treasure_ad";
constexpr char kAllLabel[] = "Download";
/// A skin that ships with the app: a key that no downloader has.
constexpr char kShippedKey[] = "UI3DRole_{0}";
// The length of resKey and notNeedDownLoad, and the number of results whose models are checked. A
// fourth result would still have its row in itemShows but no key.
constexpr std::size_t kSlots = 3;

UI3DShowChestDropSystem& Stage() {
    return UI3DShowChestDropSystem::Instance();
}

// A button that is not set is passed over, so callers need no check of their own.
void Tappable(const Ref<Button>& button, bool isTappable) {
    if (button) button->interactable = isTappable;
}

void Toast(std::string_view key, NotifySubType subType) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, subType);
}

Ptr<SkinData> SkinOf(const Ptr<ItemShow>& row) {
    return row ? row->itemShowData.As<SkinData>() : nullptr;
}

// True for ItemShowType::Skin alone. Melee and pet skins are not skin rows here, so their detail
// is the plain item text without an equip button.
bool IsSkinRow(const Ptr<ItemShow>& row) {
    return row && row->itemShowType == ItemShowType::Skin;
}

void ShowBackButton(bool isShow) {
    if (const Ref<TopMenuPanelView> top = TopMenuPanelView::topMenuPanelView) {
        ShowIfOrHide(top->Widgets().backBtn, isShow);
    }
}

}  // namespace

// Negative seconds count as zero, and hours are not wrapped at a day. 3725 becomes 01:02:05: 3725
// / 3600 is 1, 62 % 60 is 2 and 3725 % 60 is 5.
std::string MallPanelView::CoolDownText(int seconds) {
    const int shown = std::max(seconds, 0);
    return Format("{0:D2}:{1:D2}:{2:D2}", shown / 3600, shown / 60 % 60, shown % 60);
}

TORVEX_SCREEN(Mall, skinChestBtn, equipChestBtn, skinChestSelect, equipChestSelect, skinChestObj, equipChestObj,
              openChestBtn, goShopBtn, infoBtn, adBtn, icon, countText, textObj, lastText, leftObj, mithirlBtn,
              haveAdObj, rewardCount, adCdObj, cdText, mainRawImage, btn1, btn2, btn3, btns, rewardObj, rewardTexts,
              allItemshow, itemShow, nameText, descText, normalObj, skinObj, skinAdds, skinAddTexts, skinAddNames,
              skinInfoObj, skillImage, skillNameText, skillDescText, skillBtn, equipBtn, equipedBtn, petBtn, goOnBtn,
              text, changerCountText, icon2, downLoadObj, downLoads, infoLoad, downLoadBtn1, downLoadBtn2, downLoadBtn3,
              infoDownLoadBtn, trans);

// Opening and leaving.

void MallPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    panelView = this;
    MallPanelViewComponent& view = Widgets();
    // Without a list of its own, the detail view holds the result buttons still.
    if (view.btns.empty()) view.btns = {view.btn1, view.btn2, view.btn3};
    view.openChestBtn->onClick.Add(Bind(this, &MallPanelView::OnOpenChestBtn));
    // The buttons pass -1, 0 and 1, the numbers that SetCameraTrans is given; OnBtn adds one to
    // get the slot.
    view.btn1->onClick.Add(Bind(this, [this] { OnBtn(-1); }));
    view.btn2->onClick.Add(Bind(this, [this] { OnBtn(0); }));
    view.btn3->onClick.Add(Bind(this, [this] { OnBtn(1); }));
    view.goOnBtn->onClick.Add(Bind(this, &MallPanelView::OnGoOnBtn));
    view.equipBtn->onClick.Add(Bind(this, &MallPanelView::OnEquipBtn));
    view.skillBtn->onClick.Add(Bind(this, [this] {
        // Read at the tap and not when the handler is bound, so the preview belongs to the skin
        // whose detail is open then.
        const Ptr<SkinData> skin = SkinOf(itemShow);
        UIMgr::Pop(PopPanel::Create(PopName::PopSkillPreviewInMall, {skin}).SetBlur(true), PopType::Now);
    }));
    view.downLoadBtn1->onClick.Add(Bind(this, [this] { OnDownLoadBtn(0); }));
    view.downLoadBtn2->onClick.Add(Bind(this, [this] { OnDownLoadBtn(1); }));
    view.downLoadBtn3->onClick.Add(Bind(this, [this] { OnDownLoadBtn(2); }));
    view.infoDownLoadBtn->onClick.Add(Bind(this, &MallPanelView::OnInfoDownLoad));
    view.adBtn->onClick.Add(Bind(this, &MallPanelView::OnAdBtn));
    view.goShopBtn->onClick.Add(Bind(this, [this] {
        Back(UICloseMode::Hide);
        Stage().isOpenTimeLine = true;
        if (const Ref<TopMenuPanelView> top = TopMenuPanelView::topMenuPanelView)
            top->OpenDealShop(UISubPage::DealChest, 1);
    }));
    view.petBtn->onClick.Add(Bind(this, [this] {
        // Tested before anything closes, so that with pets still locked the player stays on this
        // screen and gets a notice.
        if (!UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::Pet))
            return Toast("recuittips129", NotifySubType::Red);
        Stage().isOpenTimeLine = true;
        Back(UICloseMode::Hide);
        if (const Ref<TopMenuPanelView> top = TopMenuPanelView::topMenuPanelView) top->OpenUI(UIName::Pet);
    }));
    view.infoBtn->onClick.Add(Bind(this, [this] {
        const Hint hint = isSkin ? Hint::Deal_Skin : Hint::Deal_Equip;
        UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::Mall, hint}).SetBlur(true), PopType::Now);
    }));
    view.mithirlBtn->onClick.Add(Bind(this, [this] {
        UIMgr::Pop(PopPanel::Create(PopName::PopItemBaseInfo, {mithrilItemshow, Hint::Deal}), PopType::Now);
    }));
    view.skinChestBtn->onClick.Add(Bind(this, &MallPanelView::OnSkinChestBtn));
    view.equipChestBtn->onClick.Add(Bind(this, &MallPanelView::OnEquipChestBtn));

    const Ptr<IItemInfo> mithril = ItemSystem::Instance().CreateItemInfo(kMithrilOre);
    if (mithril) {
        mithrilItemshow =
            ItemShow::CreateItemShowByItem(mithril, mithril->icon(), mithril->describe(), mithril->name(), 1);
    }
    skins = Skin::GetSkins(SkinType::Role);
    skins1 = Skin::GetSkins(SkinType::MeleeWeapon);
}

void MallPanelView::OnRegistEvent() {
    PanelView::OnRegistEvent();
    // OnUnRegistEvent removes the listener with this same binding, so the two have to change
    // together.
    NetSystem::Instance().AddOnNetChangedListener(Bind(this, &MallPanelView::OnNetChange));
}

void MallPanelView::OnUnRegistEvent() {
    PanelView::OnUnRegistEvent();
    NetSystem::Instance().RemoveOnNetChangedListener(Bind(this, &MallPanelView::OnNetChange));
}

void MallPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    MallPanelViewComponent& view = Widgets();
    UI3DShowChestDropSystem& stage = Stage();
    RenderTextureMgr::AllocateRenderTexture(kRenderTexture, stage.mainCamera, kTextureWidth, kTextureHeight, 0,
                                            {view.mainRawImage});
    // Counts the chests opened in this visit. OnHideComplete hands the number to the gift-pack
    // push, and the download checks use it to tell one opening from the next.
    openCount = 0;
    Hide(view.rewardObj);
    for (const Ref<UI3DDownLoad>& widget : view.downLoads) {
        if (widget) widget->HideSelf();
    }
    // Has to come before SetAdBtn below, because SetAd does nothing without adItem.
    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_SkinSecretKey);
    stage.OpenObj();
    stage.SetCameraDefoTrans();
    stage.isOpenTimeLine = true;
    ShowChest();
    SetBtnShowOrHide(false);
    Hide(view.countText);
    // Marks the next opening as the first of the visit, which starts its timeline at another point
    // and waits less.
    isFirst = true;
    StopTask(soundTask_);
    soundTask_ = TimeTask::Allocate(kSoundDelay, 1, false)
                     ->AddEndListener(Bind(this,
                                           [this] {
                                               // Stopped before audio is replaced; a loop still
                                               // playing would otherwise go on with no handle left
                                               // to stop it.
                                               StopSound();
                                               audio = AudioSystem::PlayAudio(kChestSound, true);
                                           }))
                     .Start();
    SetAdBtn();
    Show(view.skinChestObj);
    Show(view.skinChestSelect);
}

// Hides the controls, has the stage show the chest and brings the controls back 1.6 seconds later.
// It runs on opening and on each return to the skin tab, so the earlier buttonsTask_ is stopped
// before a new one starts.
void MallPanelView::ShowChest() {
    MallPanelViewComponent& view = Widgets();
    ShowChestControls(false);
    Hide(view.rewardObj);
    for (const Ref<UI3DDownLoad>& widget : view.downLoads) {
        if (widget) widget->HideSelf();
    }
    Stage().DoChestShow();
    StopTask(buttonsTask_);
    buttonsTask_ = TimeTask::Allocate(kButtonsDelay, 1, false)
                       ->AddEndListener(Bind(this,
                                             [this] {
                                                 MallPanelViewComponent& widgets = Widgets();
                                                 // The advert button waits until its guide is done;
                                                 // ShowBtn and OnGoOnBtn keep the same rule.
                                                 ShowIfOrHide(widgets.adBtn, GuideMgr::IsGuideDone(kAdvertGuide));
                                                 Show(widgets.goShopBtn);
                                                 Show(widgets.infoBtn);
                                                 SetLastCount();
                                                 Show(widgets.textObj);
                                                 Show(widgets.openChestBtn);
                                                 Show(widgets.leftObj);
                                                 SetCount();
                                                 Show(widgets.icon);
                                             }))
                       .Start();
}

void MallPanelView::ShowChestControls(bool isShow) {
    MallPanelViewComponent& view = Widgets();
    for (const Ref<SceneObject>& part : {view.textObj, view.leftObj, view.icon}) {
        ShowIfOrHide(part, isShow);
    }
    for (const Ref<Button>& button : {view.openChestBtn, view.goShopBtn, view.infoBtn, view.adBtn}) {
        ShowIfOrHide(button, isShow);
    }
    ShowIfOrHide(view.countText, isShow);
}

// Puts the tabs, the camera and the fields back to the state of a fresh skin chest, since OnOpen
// does not reset all of them. Emptying itemShows also makes OnNetChange do nothing until a chest
// is opened again.
void MallPanelView::OnHideComplete(UICloseMode mode) {
    PanelView::OnHideComplete(mode);
    MallPanelViewComponent& view = Widgets();
    Tappable(view.equipChestBtn, true);
    Tappable(view.skinChestBtn, false);
    Hide(view.itemShow);
    itemShow = nullptr;
    isSkin = true;
    itemShows.clear();

    UI3DShowChestDropSystem& stage = Stage();
    stage.SetCameraDefoTrans();
    stage.isOpenTimeLine = true;
    stage.SetDefoRotation();
    Hide(stage.obj);

    SetBtnInteranct(true);
    Hide(view.equipedBtn);
    StopTimers();
    StopSound();
    StopTask(adTask);
    Hide(view.rewardObj);
    for (const Ref<UI3DDownLoad>& widget : view.downLoads) {
        if (widget) widget->HideSelf();
    }
    // The push system is told how many chests were opened in this visit, and a pack is queued only
    // when it returns one.
    if (const Ptr<Iap_NormalGiftPack> pack =
            GiftPackPushSystem::Instance().TryPushNormalGiftPack(PushTime::P3, {openCount})) {
        UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopNewGiftPackage, kGiftPackPriority, {pack}).SetBlur(true),
                   PopType::Queue);
    }
    Hide(view.equipChestObj);
    Hide(view.equipChestSelect);
}

void MallPanelView::StopSound() {
    if (audio) audio->Stop();
    audio = nullptr;
}

/// The chest's sound and its buttons wait on timers that end with the screen or its tab.
void MallPanelView::StopTimers() {
    // Both tasks act on the skin chest's sound and controls, so leaving one running would let it
    // act after the tab was changed or the screen hidden.
    StopTask(soundTask_);
    StopTask(buttonsTask_);
}

void MallPanelView::CloseUI() {
    Back(UICloseMode::Hide);
}

// What the stage calls.

void MallPanelView::ShowBtn() {
    MallPanelViewComponent& view = Widgets();
    // Brings back the result buttons along with the controls that OnOpenChestBtn hid for the
    // animation.
    SetBtnShowOrHide(true);
    SetLastCount();
    ShowIfOrHide(view.adBtn, GuideMgr::IsGuideDone(kAdvertGuide));
    for (const Ref<SceneObject>& part : {view.textObj, view.allItemshow, view.icon, view.leftObj}) {
        Show(part);
    }
    for (const Ref<Button>& button : {view.infoBtn, view.openChestBtn, view.goShopBtn}) {
        Show(button);
    }
    Show(view.countText);
}

void MallPanelView::SetBtnShowOrHide(bool isShow) {
    MallPanelViewComponent& view = Widgets();
    // A chest of fewer results has buttons only for those.
    const std::vector<Ref<Button>> buttons = {view.btn1, view.btn2, view.btn3};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // With two results btn3 stays hidden. With no rows at all the limit does not apply, and
        // isShow alone decides for the three.
        ShowIfOrHide(buttons[i], isShow && (itemShows.empty() || i < itemShows.size()));
    }
}

void MallPanelView::ShowReward() {
    Show(Widgets().rewardObj);
}

void MallPanelView::SetDownLoadItemShowOrHide() {
    for (std::size_t i = 0; i < kSlots; ++i) {
        const Ref<UI3DDownLoad> widget = SlotWidget(static_cast<int>(i));
        if (!widget) continue;
        // A download is needed only where a slot holds a result and its flag is false. An empty
        // slot never needs one, so its widget is hidden.
        const bool needs = i < itemShows.size() && i < notNeedDownLoad.size() && !notNeedDownLoad[i];
        if (needs) {
            // A running download keeps its progress display; ShowButton would offer it a second
            // time.
            if (widget->downLoadingObj && widget->downLoadingObj->IsActive()) continue;
            widget->ShowButton();
        } else {
            widget->HideSelf();
        }
    }
}

// Counts.

void MallPanelView::SetCount() {
    // curCount is the screen's own copy of the number of keys, tested first in OnOpenChestBtn and
    // read afresh here.
    curCount = DealShopSystem::Instance().GetSkinSecretKeyCount();
    MallPanelViewComponent& view = Widgets();
    view.countText->SetText(Format("{0}", curCount));
    Show(view.countText);
}

void MallPanelView::SetLastCount() {
    Widgets().lastText->SetText(
        ToLocalizationTextFormat("idech22", DealShopSystem::Instance().GetSkinChestLeftCount()));
}

// The advert for a key.

void MallPanelView::SetAd() {
    // Three cases follow: the advert can play, it has no cool-down timer and is offered all the
    // same, or it is cooling down and the time left is shown.
    if (!adItem) return;
    MallPanelViewComponent& view = Widgets();
    if (adItem->IsCanPlay({false})) {
        const ItemShows shown = adItem->reward ? adItem->reward->GetAllItemShow() : ItemShows{};
        // With no reward rows the label reads *1, and the return below leaves the button and the
        // cool-down display as they were.
        view.rewardCount->SetText(Format("*{0}", shown.empty() ? 1 : shown.front()->count));
        if (shown.empty()) return;
        Tappable(view.adBtn, true);
        Show(view.haveAdObj);
        Hide(view.adCdObj);
        StopTask(adTask);
        return;
    }
    Tappable(view.adBtn, false);
    Hide(view.haveAdObj);
    Show(view.adCdObj);
    const Ptr<TimeTask> coolDown = adItem->timeTask;
    if (!coolDown) {
        Tappable(view.adBtn, true);
        Show(view.haveAdObj);
        Hide(view.adCdObj);
        return;
    }
    // The first text is written here, because the task below writes only once its first second has
    // passed.
    view.cdText->SetText(CoolDownText(static_cast<int>(coolDown->currentTime)));
    StopTask(adTask);
    adTask = TimeTask::Allocate(1, TimeTask::kForever, false)
                 ->AddEndListener(Bind(this,
                                       [this] {
                                           MallPanelViewComponent& widgets = Widgets();
                                           // Taken from the advert's own timer at each tick
                                           // instead of being counted here, so the two cannot
                                           // drift apart. A timer that is gone counts as 0, which
                                           // hides the text and ends this task.
                                           const int left = adItem && adItem->timeTask
                                                                ? static_cast<int>(adItem->timeTask->currentTime)
                                                                : 0;
                                           ShowIfOrHide(widgets.cdText, left > 0);
                                           if (left <= 0) StopTask(adTask);
                                           widgets.cdText->SetText(CoolDownText(left));
                                       }))
                 .Start();
}

void MallPanelView::SetAdBtn() {
    // Refreshes the button first, then reports the showing, but only while canAd is true. OnAdBtn
    // clears that flag until its advert reports or ends.
    SetAd();
    if (canAd) AdvertOffer::ReportShown(kAdPosition);
}

// Reached in two ways, by a used card and by a watched advert, and needs adItem to be set.
void MallPanelView::GrantAdKey() {
    Toast("adtips102", NotifySubType::Blue);
    // Raised without asking DealShopSystem, so the label and the test in OnOpenChestBtn have the
    // new key at once; the next SetCount replaces it with the count read there.
    ++curCount;
    // Recorded before SetAd runs below, so that the refreshed button goes by the play just made.
    ADSystem::Instance().SetPlayerData(ADType::AD_SkinSecretKey, adItem->adData->adPoint, 0,
                                       ToInt(adItem->adData->args));
    adItem->GetReward(Bind(this, [](const ItemShows& shown) {
        UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {shown}), PopType::Now);
    }));
    SetAd();
    Widgets().countText->SetText(Format("{0}", curCount));
}

void MallPanelView::OnAdBtn() {
    canAd = false;
    // A card grants the key directly, while a watched advert goes through OnAdBtnEnd, which sets
    // canAd again first.
    AdvertOffer{.type = ADType::AD_SkinSecretKey,
                .position = kAdPosition,
                .onCardUsed = Bind(this, &MallPanelView::GrantAdKey),
                .onRewarded = Bind(this, [this] { OnAdBtnEnd(SDK::E_AdCallBackState::Rewarded); }),
                .onReport = Bind(this, [this] { canAd = true; })}
        .Press(adItem);
}

void MallPanelView::OnAdBtnEnd(SDK::E_AdCallBackState state) {
    canAd = true;
    if (state == SDK::E_AdCallBackState::Rewarded) GrantAdKey();
}

// The tabs.

void MallPanelView::OnSkinChestBtn() {
    MallPanelViewComponent& view = Widgets();
    isSkin = true;
    // The button of the open tab cannot be tapped, so a tab is not opened twice in a row.
    Tappable(view.equipChestBtn, true);
    Tappable(view.skinChestBtn, false);
    Show(view.skinChestObj);
    Show(view.skinChestSelect);
    Hide(view.equipChestObj);
    Hide(view.equipChestSelect);
    SetBtnShowOrHide(false);
    ShowChest();
    UI3DShowChestDropSystem& stage = Stage();
    // Both chests are shown by the one stage, so the equipment chest is closed before the skin
    // chest opens.
    stage.EqupChesClose();
    stage.OnSkinChestOpen();
}

void MallPanelView::OnEquipChestBtn() {
    MallPanelViewComponent& view = Widgets();
    isSkin = false;
    // Ends the pending sound and buttons of the skin chest; otherwise the loop could start and the
    // controls appear while the equipment tab is open.
    StopTimers();
    StopSound();
    Tappable(view.equipChestBtn, false);
    Tappable(view.skinChestBtn, true);
    Hide(view.skinChestObj);
    Show(view.equipChestObj);
    Show(view.equipChestSelect);
    Hide(view.skinChestSelect);
    Stage().SkinCLose();
    Hide(view.rewardObj);
    // The page is set up at each choice of the tab, after its object has been shown above.
    if (const Ref<MallEqupChest> page = view.equipChestObj->GetComponent<MallEqupChest>()) page->Init();
}

// Opening a chest.

void MallPanelView::OnOpenChestBtn() {
    // A quick refusal from the screen's own count. It may be out of date, so the spending below
    // has the last word.
    if (curCount < 1) return Toast("is69", NotifySubType::Red);
    // The key and what its chest gives reach the save together, so that a kill between them loses neither.
    const TableWriteGroup keyAndWhatItOpens;
    // Without a key that opens a chest, one spent elsewhere or one whose chest cannot be opened, nothing opens.
    const Ptr<ConsumablesInfo_SkinSecretKey> key = DealShopSystem::Instance().CostSkinSecretKey();
    if (!key) return Toast("is69", NotifySubType::Red);
    MallPanelViewComponent& view = Widgets();
    StopTimers();
    StopSound();
    itemShows.clear();

    notNeedDownLoad = {false, false, false};
    Hide(view.downLoadObj);
    UI3DShowChestDropSystem& stage = Stage();
    stage.DoChestOpen();
    stage.ResectItem();
    // Raised before the new checks start, so that an answer meant for the previous opening no
    // longer matches and is dropped.
    ++openCount;
    // While this is false a check only sets its slot's flag, and the common load reads the flags.
    // Afterwards a check has to load its model itself.
    itemsLoaded_ = false;
    // Must stay in this function, while keyAndWhatItOpens is in scope. Moved into a later
    // callback, the rewards would no longer be saved together with the key.
    skinChestGroupResults = key->GetSkinChestInfo()->TryUse();
    curCount = DealShopSystem::Instance().GetSkinSecretKeyCount();
    view.countText->SetText(Format("{0}", curCount));
    ShowChestControls(false);
    Hide(view.rewardObj);
    for (const Ref<UI3DDownLoad>& widget : view.downLoads) {
        if (widget) widget->HideSelf();
    }
    for (const SkinChestGroupResult& result : skinChestGroupResults) {
        // Only the first row of a reward stands for the result on this screen.
        const ItemShows shown = result.reward->GetAllItemShow();
        // One row a result, so that row i stays the row of result i.
        if (!shown.empty())
            itemShows.push_back(shown.front());
        else
            itemShows.push_back(ItemShow::CreateItemShowByGold(0));
    }
    // Comes before the reward texts, the keys and the loading, because each of them takes its slot
    // from the sorted order.
    SetItemSHow();
    SetShowRewardText();

    float cameraWait = kCameraWait;
    float reveal = stage.timeLineTime;
    // Reads the flag and clears it in one step, so the branch is taken once after each OnOpen.
    if (std::exchange(isFirst, false)) {
        stage.PlayerTimeLine(stage.timeFirstTime);
        stage.OnPauseOpenEffect();
        cameraWait = kFirstCameraWait;
        reveal = stage.timeFirstTime;
    } else {
        stage.PlayerTimeLine(0);
        stage.PlayerDownEffect();
        stage.PlayerOpenEffect();
    }
    // The callback runs as soon as the checks are started, not when they have answered. The common
    // load follows one second later with the flags known by then, and a model whose answer is
    // later still is loaded by its own listener.
    SetDownLoaldBoolList(Bind(this, [this] {
        StopTask(loadTask_);
        loadTask_ = TimeTask::Allocate(kLoadDelay, 1, false)
                        ->AddEndListener(Bind(this,
                                              [this] {
                                                  itemsLoaded_ = true;
                                                  Stage().LoadItems(itemShows, skinChestGroupResults, notNeedDownLoad);
                                              }))
                        .Start();
    }));
    stage.SetFrisbeesShowOrHide(true);
    SetBtnShowOrHide(false);
    stage.PlayTimeLine(cameraWait, reveal);
    ShowBackButton(false);
}

// Moves the skins to the front, keeps the order inside both groups and moves the results along
// with their rows. For gold, skin, weapon the order is 1, 0, 2, so the skin takes slot 0 and the
// gold slot 1.
void MallPanelView::SetItemSHow() {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < itemShows.size(); ++i) {
        if (IsSkinRow(itemShows[i])) order.push_back(i);
    }
    for (std::size_t i = 0; i < itemShows.size(); ++i) {
        if (!IsSkinRow(itemShows[i])) order.push_back(i);
    }
    std::vector<Ptr<ItemShow>> rows;
    std::vector<SkinChestGroupResult> results;
    for (const std::size_t i : order) {
        rows.push_back(itemShows[i]);
        // Throws if there were fewer results than rows; the one row a result in OnOpenChestBtn
        // keeps the two equal.
        results.push_back(skinChestGroupResults.at(i));
    }
    itemShows = std::move(rows);
    skinChestGroupResults = std::move(results);
}

void MallPanelView::SetShowRewardText() {
    const std::vector<Ref<Text>>& texts = Widgets().rewardTexts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i]) continue;
        // There may be more texts than results: with two results the third text is hidden and
        // skipped.
        ShowIfOrHide(Ref<SceneObject>(&texts[i]->Owner()), i < itemShows.size());
        if (i >= itemShows.size()) continue;
        const float price = skinChestGroupResults[i].price;
        // A price above zero marks a converted result, so the amount is shown in place of the
        // item: a price of 50 reads as the uit21 text followed by *50. Other results show their
        // own name, count and quality colour.
        if (price > 0) {
            texts[i]->SetText(Format("{0}*{1}", ToLocalizationText("uit21"), price));
            texts[i]->color = ItemSystem::GetColorByQuality(Quality::Orange);
        } else {
            texts[i]->SetText(Format("{0}*{1}", ToLocalizationText(itemShows[i]->name), itemShows[i]->count));
            texts[i]->color = ItemSystem::GetColorByQuality(itemShows[i]->quality);
        }
    }
}

// Null for a slot outside the results. The pointer leads into skinChestGroupResults, so it must
// not be kept beyond the next opening, which refills that list.
const SkinChestGroupResult* MallPanelView::ResultAt(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= skinChestGroupResults.size()) return nullptr;
    return &skinChestGroupResults[static_cast<std::size_t>(slot)];
}

// Null for a slot outside the list, and an entry inside it may be unset too, so callers test what
// they get.
Ref<UI3DDownLoad> MallPanelView::SlotWidget(int slot) const {
    const std::vector<Ref<UI3DDownLoad>>& widgets = Widgets().downLoads;
    if (slot < 0 || static_cast<std::size_t>(slot) >= widgets.size()) return nullptr;
    return widgets[static_cast<std::size_t>(slot)];
}

// The detail of one result.

void MallPanelView::OnBtn(int slotIndex) {
    MallPanelViewComponent& view = Widgets();
    Hide(view.downLoadObj);
    // -1, 0 and 1 become slots 0, 1 and 2, while SetCameraTrans below still takes the number as it
    // came. A slot without a result ends here, with the previous selection unchanged.
    const int slot = slotIndex + 1;
    if (itemShows.empty() || slot < 0 || static_cast<std::size_t>(slot) >= itemShows.size()) return;
    itemShow = itemShows[static_cast<std::size_t>(slot)];
    index = slot;
    // itemShow and index have to be set by now, as the methods called from here on read them
    // instead of taking arguments.
    IsSkinRow(itemShow) ? SetSkinInfo() : SetItemInfo();
    view.nameText->SetText(itemShow->itemShowType == ItemShowType::Gold
                               ? Format("{0}*{1}", ToLocalizationText(itemShow->name), itemShow->count)
                               : ToLocalizationText(itemShow->name));
    view.nameText->color = ItemSystem::GetColorByQuality(itemShow->quality);
    Show(view.itemShow);
    Stage().SetCameraTrans(slotIndex);
    SetBtnInteranct(false);
    const SkinChestGroupResult* result = ResultAt(slot);
    // A converted result still shows its item, with the amount it was turned into beside it.
    const bool isConverted = result && result->price > 0;
    if (isConverted) view.changerCountText->SetText(Format("{0}", result->price));
    for (const Ref<SceneObject>& part : {view.text, Ref<SceneObject>(&view.changerCountText->Owner()), view.icon2}) {
        ShowIfOrHide(part, isConverted);
    }
    ShowChestControls(false);
    Hide(view.rewardObj);
    ShowIfOrHide(view.petBtn, itemShow->itemShowType == ItemShowType::PetSkin);
    SetSkinAdd();
    // Comes last, because for a missing model it hides the equip and pet buttons that the steps
    // above may have shown.
    SetInfoDownLoadItem();
}

void MallPanelView::SetSkinInfo() {
    MallPanelViewComponent& view = Widgets();
    const Ptr<SkinData> skin = SkinOf(itemShow);
    Ptr<RoleSkill> skill;
    for (const Ptr<RoleSkill>& candidate : RoleSystem::Instance().roleSkills) {
        // The search does not stop at a match, so if several skills had this id the last one would
        // count.
        if (skin && candidate->skillData && candidate->skillData->ID == skin->skinSkillId) skill = candidate;
    }
    if (skill) {
        view.skillImage->sprite = UICache::GetSprite(skill->skillData->icon);
        view.skillNameText->SetText(ToLocalizationText(skill->skillData->name));
        std::vector<std::string> values =
            skill->skillUpgradData ? Split(skill->skillUpgradData->describeValue, "_") : std::vector<std::string>{};
        // The text is formatted with eight values, and resize fills up with empty strings: 10_5
        // gives 10, 5 and six blanks. Without it, values[7] would read past the end of a shorter
        // list.
        values.resize(8);
        view.skillDescText->SetText(Format(ToLocalizationText(skill->skillData->describe), values[0], values[1],
                                           values[2], values[3], values[4], values[5], values[6], values[7]));
    }
    Show(view.skinInfoObj);
    Hide(view.normalObj);
}

void MallPanelView::SetItemInfo() {
    MallPanelViewComponent& view = Widgets();
    view.descText->SetText(ToLocalizationText(itemShow->describe));
    // Hidden here because SetSkinAdd returns early for a row that is not a skin and leaves this
    // button alone.
    Hide(view.equipBtn);
    Hide(view.skinInfoObj);
    Show(view.normalObj);
}

void MallPanelView::SetSkinAdd() {
    MallPanelViewComponent& view = Widgets();
    const Ptr<SkinData> skin = IsSkinRow(itemShow) ? SkinOf(itemShow) : nullptr;
    if (!skin) return Hide(view.skinObj);
    // The entries are separated by @, and each holds a key and a value separated by |. For a|5@b|3
    // the first place shows a and 5, the second b and 3, and the places after them are hidden, as
    // is an entry without a value.
    const std::vector<std::string> entries = Split(skin->propertyConfigOnUi, "@");
    for (std::size_t k = 0; k < view.skinAdds.size(); ++k) {
        const std::vector<std::string> entry = k < entries.size() ? Split(entries[k], "|") : std::vector<std::string>{};
        const bool has = entry.size() >= 2;
        // skinAdds sets the number of rounds. The lists of names and values may be shorter or have
        // gaps, so each is tested by itself.
        if (k < view.skinAddNames.size() && view.skinAddNames[k]) {
            if (has) view.skinAddNames[k]->SetText(ToLocalizationText(entry[0]));
            ShowIfOrHide(Ref<SceneObject>(&view.skinAddNames[k]->Owner()), has);
        }
        if (k < view.skinAddTexts.size() && view.skinAddTexts[k]) {
            if (has) view.skinAddTexts[k]->SetText(entry[1]);
            ShowIfOrHide(Ref<SceneObject>(&view.skinAddTexts[k]->Owner()), has);
        }
        if (view.skinAdds[k]) {
            // The first part of an entry serves twice, as the text key of the name above and as
            // the name of the sprite here.
            if (has) view.skinAdds[k]->sprite = UICache::GetSprite(entry[0]);
            ShowIfOrHide(Ref<SceneObject>(&view.skinAdds[k]->Owner()), has);
        }
    }
    Show(view.skinObj);
    const Ptr<Skin> owned = Skin::GetSkin(skin->ID);
    // Without an owned skin the row counts as not equipped. OnEquipBtn looks the skin up again and
    // returns when there is none.
    const bool isEquiped = owned && owned->IsEquiped();
    ShowIfOrHide(view.equipBtn, !isEquiped);
    ShowIfOrHide(view.equipedBtn, isEquiped);
}

void MallPanelView::OnEquipBtn() {
    const Ptr<SkinData> skin = SkinOf(itemShow);
    const Ptr<Skin> owned = skin ? Skin::GetSkin(skin->ID) : nullptr;
    if (!owned) return;
    owned->EquipSkin();
    MallPanelViewComponent& view = Widgets();
    Hide(view.equipBtn);
    Show(view.equipedBtn);
}

// Closes the detail and undoes what OnBtn did: the controls and reward texts return, the camera
// goes back and the result buttons can be tapped again.
void MallPanelView::OnGoOnBtn() {
    MallPanelViewComponent& view = Widgets();
    Hide(view.itemShow);
    // An empty itemShow means that no detail is open, and the check begun in SetInfoDownLoadItem
    // drops an answer that arrives after this.
    itemShow = nullptr;
    for (const Ref<SceneObject>& part : {view.allItemshow, view.leftObj, view.icon, view.rewardObj, view.textObj}) {
        Show(part);
    }
    for (const Ref<Button>& button : {view.openChestBtn, view.goShopBtn, view.infoBtn}) {
        Show(button);
    }
    Show(view.countText);
    Hide(view.equipedBtn);
    SetLastCount();
    ShowIfOrHide(view.adBtn, GuideMgr::IsGuideDone(kAdvertGuide));
    AudioSystem::PlayAudio(kListSound);
    UI3DShowChestDropSystem& stage = Stage();
    stage.SetCamerTimeLineTrans();
    stage.GoOnOpen();
    stage.ShowItem();
    stage.SetDefoRotation();
    SetBtnInteranct(true);
    Show(view.downLoadObj);
}

void MallPanelView::SetBtnInteranct(bool isInteract) {
    for (const Ref<Button>& button : Widgets().btns) {
        Tappable(button, isInteract);
    }
}

// The downloads of result models.

void MallPanelView::SetDownLoaldBoolList(Action callBack) {
    // Each slot starts without a key and with nothing to download, and stays so unless it holds a
    // role or melee skin. For a downloadable skin and gold, slot 0 gets a key while slots 1 and 2
    // keep the empty one.
    resKey.assign(kSlots, "");
    notNeedDownLoad.assign(kSlots, true);
    for (std::size_t i = 0; i < itemShows.size() && i < kSlots; ++i) {
        const Ptr<ItemShow>& row = itemShows[i];
        const Ptr<SkinData> skin = SkinOf(row);
        // This local hides the member isSkin, which tells the open tab, for the length of the
        // loop.
        const bool isSkin = row->itemShowType == ItemShowType::Skin || row->itemShowType == ItemShowType::MeleeSkin;
        if (!isSkin || !skin) continue;
        if (!skin->isDownload) {
            if (const Ref<UI3DDownLoad> widget = SlotWidget(static_cast<int>(i))) widget->HideSelf();
            // The slot gets a key but no check, so its flag stays true and the detail view offers
            // no download.
            resKey[i] = Format(kShippedKey, skin->skin);
            continue;
        }
        resKey[i] = PreviewDownload::SetKey(
            skin->type == SkinType::MeleeWeapon ? SkinType::MeleeWeapon : SkinType::Role, skin->ID);
        SetResDownLoaderDic(resKey[i], SlotWidget(static_cast<int>(i)), static_cast<int>(i));
    }
    // Called at once, although the checks begun above may still be running. The flags it finds are
    // those known so far.
    if (callBack) callBack();
}

// Finds out whether a slot's model is on the device and keeps the answer in notNeedDownLoad.
// Offline the flag is false and the button is offered; with the whole label downloaded it stays
// true; otherwise it is false until the check answers.
void MallPanelView::SetResDownLoaderDic(const std::string& key, Ref<UI3DDownLoad> widget, int slot) {
    MallPanelViewComponent& view = Widgets();
    const auto entry = static_cast<std::size_t>(slot);
    if (!NetUtil::IsNet()) {
        if (widget) widget->ShowButton();
        Show(view.downLoadObj);
        notNeedDownLoad[entry] = false;
        return;
    }
    if (ResDownLoader::IsDownloaded(kAllLabel)) return;
    notNeedDownLoad[entry] = false;
    const auto found = resDic.find(key);
    if (found != resDic.end() && found->second->isDownloading()) {
        // A download already under way for this key is neither checked nor started again; the
        // slot's widget just follows its progress.
        found->second->AddDownLoadingListener(
            Bind(this, [this, widget, res = found->second](float count, double speed) {
                Show(Widgets().downLoadObj);
                if (widget) {
                    widget->ShowDownloading();
                    widget->WriteProgress(res->GetTotalLen(), count, speed);
                }
            }));
        return;
    }
    // resDic holds one downloader for each key, so the slot buttons, the detail view and later
    // openings find the same one.
    const Ptr<ResDownLoader> res = found != resDic.end() ? found->second : ResDownLoader::AllocateResDownloader(key);
    res->SetCacheKey(key);
    resDic[key] = res;
    const int opening = openCount;
    res->AddCheckResultListener(
           Bind(this,
                [this, widget, slot, opening](bool isNeeded) {
                    // After another opening the slot number stands for a different result, so the
                    // answer is dropped.
                    if (opening != openCount) return;
                    const auto at = static_cast<std::size_t>(slot);
                    MallPanelViewComponent& widgets = Widgets();
                    if (isNeeded) {
                        if (widget) widget->ShowButton();
                        notNeedDownLoad[at] = false;
                        // The area stays hidden while a detail is open; OnGoOnBtn shows it again.
                        ShowIfOrHide(widgets.downLoadObj, !(widgets.itemShow && widgets.itemShow->IsActive()));
                        return;
                    }
                    if (widget) widget->HideSelf();
                    // Read before the flag is changed, as it tells whether the model was still
                    // held back until now.
                    const bool wasHeld = !notNeedDownLoad[at];
                    notNeedDownLoad[at] = true;
                    // The area stays while another result still waits for its download.
                    const bool anyNeeded = std::ranges::find(notNeedDownLoad, false) != notNeedDownLoad.end();
                    ShowIfOrHide(widgets.downLoadObj, anyNeeded);
                    // A present model whose answer came after the results were loaded is loaded now.
                    if (wasHeld && itemsLoaded_ && at < itemShows.size()) Stage().LoadItem(itemShows[at], slot);
                }))
        .Check();
}

void MallPanelView::OnDownLoadBtn(int slot) {
    if (!NetUtil::IsNet()) return Toast("uiaccount10", NotifySubType::Red);
    if (slot < 0 || static_cast<std::size_t>(slot) >= resKey.size()) return;
    const std::string& key = resKey[static_cast<std::size_t>(slot)];
    // An empty key means that the slot holds nothing to download.
    if (key.empty()) return;
    const auto found = resDic.find(key);
    // A downloader already in resDic is started without another check.
    if (found != resDic.end()) return StartSlotDownload(found->second, SlotWidget(slot), slot, false);

    // A chest opened offline checked nothing: the slot's key is checked now, and downloaded when it is missing.
    const Ptr<ResDownLoader> res = ResDownLoader::AllocateResDownloader(key);
    res->SetCacheKey(key);
    resDic[key] = res;
    res->AddCheckResultListener(Bind(this,
                                     [this, res, slot](bool isNeeded) {
                                         // A model that turns out to be present goes the way of a
                                         // finished download, so it is loaded and its widget
                                         // hidden.
                                         if (isNeeded)
                                             StartSlotDownload(res, SlotWidget(slot), slot, false);
                                         else
                                             OnDownloadEndListerer(true, SlotWidget(slot), slot, false);
                                     }))
        .Check();
}

// Ties a widget to the download and starts it, for a slot button or, with isInfo, for the detail
// view. An end with false and an error both arrive in OnDownloadEndListerer as failures. Without a
// widget the download still runs and its model is still loaded.
void MallPanelView::StartSlotDownload(Ptr<ResDownLoader> res, Ref<UI3DDownLoad> widget, int slot, bool isInfo) {
    res->AddDownLoadStartListener(Bind(this,
                                       [widget](float size, float progress) {
                                           if (!widget) return;
                                           widget->ShowDownloading();
                                           widget->WriteSize(size, progress);
                                       }))
        .AddDownLoadingListener(
            Bind(this,
                 [widget, res](float count, double speed) {
                     if (!widget) return;
                     widget->ShowDownloading();
                     UI3DDownLoad::WriteSpeed(widget->speedText, speed, widget->hit, widget->normal);
                     if (widget->progressText)
                         widget->progressText->SetText(UI3DDownLoad::DownloadedText(res->GetTotalLen(), count));
                 }))
        .AddDownLoadEndListener(
            Bind(this, [this, widget, slot, isInfo](bool isOk) { OnDownloadEndListerer(isOk, widget, slot, isInfo); }))
        .AddDownLoadErrorListener(Bind(
            this,
            [this, widget, slot, isInfo](ResDownLoadError) { OnDownloadEndListerer(false, widget, slot, isInfo); }))
        .Start();
}

void MallPanelView::OnDownloadEndListerer(bool isOk, Ref<UI3DDownLoad> widget, int slot, bool isInfo) {
    // A failure leaves the flag and the stage alone, so the slot still counts as waiting for its
    // model.
    if (!isOk) {
        UI3DDownLoad::ShowFailureTip();
        // The download is offered again.
        if (widget) widget->ShowButton();
        return;
    }
    if (widget) widget->HideSelf();
    const auto at = static_cast<std::size_t>(slot);
    if (at < notNeedDownLoad.size()) notNeedDownLoad[at] = true;
    // Tested apart from the flag list, because leaving the screen empties itemShows while a
    // download may still be running.
    if (at < itemShows.size()) Stage().LoadItem(itemShows[at], slot);
    // Only a download tied to the detail view goes on: it also hides the slot's own widget and
    // brings back the buttons that SetInfoDownLoadItem had hidden.
    if (!isInfo) return;
    MallPanelViewComponent& view = Widgets();
    if (const Ref<UI3DDownLoad> slotWidget = SlotWidget(slot)) slotWidget->HideSelf();
    ShowIfOrHide(view.petBtn, itemShow && itemShow->itemShowType == ItemShowType::PetSkin);
    ShowIfOrHide(view.equipBtn, IsSkinRow(itemShow));
}

void MallPanelView::SetInfoDownLoadItem() {
    MallPanelViewComponent& view = Widgets();
    // Emptied first, so that OnInfoDownLoad cannot start the download of the result shown before.
    downloader = nullptr;
    const auto at = static_cast<std::size_t>(index);
    // resKey and notNeedDownLoad are both filled with kSlots entries, so a slot that passes this
    // test is in range for both.
    if (ResDownLoader::IsDownloaded(kAllLabel) || at >= resKey.size() || resKey[at].empty()) {
        if (view.infoLoad) view.infoLoad->HideSelf();
        return;
    }
    const auto found = resDic.find(resKey[at]);
    if (found != resDic.end()) {
        downloader = found->second;
        if (downloader->isDownloading()) {
            if (view.infoLoad) view.infoLoad->ShowDownloading();
            // Handed over again with isInfo set, so that infoLoad follows the running download and
            // its end restores the detail's buttons.
            StartSlotDownload(downloader, view.infoLoad, index, true);
            return;
        }
        // index may change before the check answers; this copy lets the listener see whether its
        // result is still the one shown.
        const int shown = index;
        downloader
            ->AddCheckResultListener(Bind(this,
                                          [this, shown](bool isNeeded) {
                                              if (shown != index || !itemShow) return;
                                              MallPanelViewComponent& widgets = Widgets();
                                              notNeedDownLoad[static_cast<std::size_t>(shown)] = !isNeeded;
                                              if (!widgets.infoLoad) return;
                                              if (!isNeeded) return widgets.infoLoad->HideSelf();
                                              widgets.infoLoad->ShowButton();
                                              // One widget serves every result, so it is moved to
                                              // the place of the slot that is shown.
                                              if (static_cast<std::size_t>(shown) < widgets.trans.size())
                                                  TransformEx::SetParentZero(
                                                      Ref<SceneObject>(&widgets.infoLoad->Owner()),
                                                      widgets.trans[static_cast<std::size_t>(shown)]);
                                              Hide(widgets.equipBtn);
                                          }))
            .Check();
    } else if (view.infoLoad) {
        // No downloader exists for this key. Either the skin ships with the app and its flag is
        // true, or the chest was opened offline and the flag is false.
        if (notNeedDownLoad[at]) {
            view.infoLoad->HideSelf();
        } else {
            view.infoLoad->ShowButton();
            Hide(view.equipBtn);
        }
    }
    const bool isSkinKind =
        itemShow->itemShowType == ItemShowType::Skin || itemShow->itemShowType == ItemShowType::PetSkin;
    // Offline, a role or pet skin whose model is missing also loses the equipped mark and the pet
    // button.
    if (!NetUtil::IsNet() && !notNeedDownLoad[at] && isSkinKind) {
        Hide(view.equipedBtn);
        Hide(view.petBtn);
    }
}

void MallPanelView::OnInfoDownLoad() {
    if (!NetUtil::IsNet()) return Toast("uip117", NotifySubType::Red);
    const auto at = static_cast<std::size_t>(index);
    Ptr<ResDownLoader> res = downloader;
    if (!res && at < resKey.size()) {
        // After an offline opening there is no downloader yet: the key of the slot makes one.
        const std::string& key = resKey[at];
        if (key.empty()) return;
        const auto found = resDic.find(key);
        res = found != resDic.end() ? found->second : ResDownLoader::AllocateResDownloader(key);
        res->SetCacheKey(key);
        resDic[key] = res;
        // Kept, so that another tap uses the same downloader.
        downloader = res;
    }
    if (!res) return;
    MallPanelViewComponent& view = Widgets();
    if (view.infoLoad) view.infoLoad->ShowDownloading();
    StartSlotDownload(res, view.infoLoad, index, true);
}

void MallPanelView::OnNetChange(bool isConnected) {
    // With the network back the slots are checked again, which also gives a chest opened offline
    // its downloaders. No callback is passed, so the results are not all loaded anew; once they
    // have been loaded, a model found present is loaded by its own check.
    if (isConnected && !itemShows.empty()) SetDownLoaldBoolList(nullptr);
}

}  // namespace Game::UI
