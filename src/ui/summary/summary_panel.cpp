/*
 * Runs the player overview, a set of pages of which the one named by the chosen tab is shown, in
 * front of a shared 3D stage. A tab's click handler calls a page method, which goes through
 * OnSelectBtn to switch the visible page and then starts that page's content. Pages that show the
 * stage also call SetTexture, which draws the stage camera into the panel's raw images. Looks that
 * may need downloading pass through lookDownload_, which is given LoadMode as its way to load
 * them. OnOpen and OnHideComplete bracket the panel's life by setting and clearing isOpen and the
 * static summaryPanelView.
 */
#include "ui/summary/summary_panel.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/progression/player_system.h"
#include "game/services/net_system.h"
#include "game/startup/setting_system.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/stage_picture.h"
#include "ui/showcase/ui3d_show_system.h"
#include "ui/summary/play_skin.h"
#include "ui/summary/player_achievement.h"
#include "ui/summary/player_summary.h"
#include "ui/summary/skin_detail.h"
#include "ui/summary/skin_fragment.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Names the panel's render texture both when SetTexture allocates it and when OnSetChanged reacts
// to a setting, so the two uses must agree.
constexpr char kRenderTexture[] = "SummaryPanelView";
// These names must equal the scene object names in objList, because OnSelectBtn compares them as
// text. A name that matches nothing would hide all the pages.
constexpr char kSummaryPage[] = "playerSummary";
constexpr char kSkinPage[] = "playerSkin";
constexpr char kAchievementPage[] = "playerAchievement";
constexpr char kStatisticsPage[] = "playerDataStatistics";
constexpr char kFragmentPage[] = "skinFragment";

/// The top bar shows only the money on every page.
void ShowOnlyMoney() {
    // The bar may not exist, in which case there is nothing to arrange. Everything is hidden first
    // and the money shown last; the reverse order would hide the money again.
    const Ref<TopMenuPanelView> bar = TopMenuPanelView::topMenuPanelView;
    if (!bar) return;
    bar->HideAllItem();
    Hide(bar->Widgets().skinFormateObj);
    bar->SetMoneyObjShowOrHide(true);
}

void HideFragmentCounts() {
    if (const Ref<TopMenuPanelView> bar = TopMenuPanelView::topMenuPanelView) Hide(bar->Widgets().skinFormateObj);
}

void SendClosePop() {
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
}

}  // namespace

TORVEX_SCREEN(Summary, playerSummaryBtn, playerSkinBtn, ackievementBtn, dataBtn, skinFragmentBtn, playerUpBtn, playSkin,
              skinFragment, playerSummary, playerAchievement, playerDataStatistics, objList, selectImageList, textList,
              selectColor, normalColor, summarytRaw, skinRaw, dataRaw, ui3DDownLoad, downBtn);

void SummaryPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    const SummaryPanelViewComponent& view = Widgets();
    view.playerSummaryBtn->onClick.Add(Bind(this, [this] {
        UI3DShowSystem::Instance().HideAllRolePerty();
        OnSummBtn();
        ShowOnlyMoney();
    }));
    // Calls neither HideAllRolePerty nor ShowOnlyMoney here, unlike the character sheet tab;
    // SkinBtn arranges the money bar itself, because OnOpen reaches it without a click.
    view.playerSkinBtn->onClick.Add(Bind(this, [this] {
        SkinBtn();
        HideFragmentCounts();
    }));
    view.ackievementBtn->onClick.Add(Bind(this, [this] {
        UI3DShowSystem::Instance().HideAllRolePerty();
        OnAchievemetnBtn();
        ShowOnlyMoney();
        // The red dot is refreshed by the click alone; opening the panel straight on the
        // achievements does not pass through here.
        RedDotTree::UpdateRedDot("RedDotSummary2_4");
    }));
    view.dataBtn->onClick.Add(Bind(this, [this] {
        UI3DShowSystem::Instance().HideAllRolePerty();
        OnDataBtn();
        CloseSkillInfo();
        ShowOnlyMoney();
    }));
    // Leaves the top bar alone, where the other tabs reduce it to the money.
    view.skinFragmentBtn->onClick.Add(Bind(this, [this] {
        UI3DShowSystem::Instance().HideAllRolePerty();
        OnSkinFragmentBtn();
    }));
    view.playerUpBtn->onClick.Add(Bind(this, &SummaryPanelView::OnPlayerUpBtn));
    // Reads lookDownload_ when clicked, not when bound, which is why the handler can be added
    // before the object is created below.
    view.downBtn->onClick.Add(Bind(this, [this] { lookDownload_->OnDownBtn(); }));

    SettingSystem::Instance().onSetChanged.Add(Bind(this, &SummaryPanelView::OnSetChanged));
    NetSystem::Instance().AddOnNetChangedListener(Bind(this, &SummaryPanelView::OnNetChanged));
    // Receives the keys of the worn look, the loader to run and the log texts, whose order in the
    // list matters because they carry no names.
    lookDownload_ = New<PreviewDownload>(
        view.ui3DDownLoad, &StagePicture::WornLookKeys, Bind(this, &SummaryPanelView::LoadMode),
        std::vector<std::string>{"UI--->>>概览界面下载--->>>单个下载：玩家台子模型 key={0},result={1},长度={2}",
                                 "UI--->>>概览界面下载--->>>单个下载：玩家皮肤 key={0},result{1},长度={2}",
                                 "UI--->>>概览界面下载--->>>单个下载：近战皮肤 key={0},result{1},长度={2}",
                                 "概览界面下载过download", "概览界面下载过皮肤，近战武器，展台"},
        Bind(this, [] { UI3DShowSystem::Instance().OnSummaryPanelOpen(); }));
}

void SummaryPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    isOpen = true;
    if (const Ref<TopMenuPanelView> bar = TopMenuPanelView::topMenuPanelView) bar->HideAllItem();
    // Set before a page is opened, so code run by that page can already reach the panel through
    // the static reference.
    summaryPanelView = this;
    if (!args.empty()) {
        OnAchievemetnBtn();
        return;
    }
    SkinBtn();
}

// Undoes what a visit leaves behind: the static achievement or sheet list is emptied, pages and
// highlights are hidden, labels return to the normal colour and a running effect task is stopped.
// The next OnOpen then selects its page from a neutral state.
void SummaryPanelView::OnHideComplete(UICloseMode closeMode) {
    PanelView::OnHideComplete(UICloseMode::Hide);
    isOpen = false;
    SendClosePop();
    PlayerSummary::list.clear();
    const SummaryPanelViewComponent& view = Widgets();
    for (size_t i = 0; i < view.objList.size(); ++i) {
        Hide(view.objList[i]);
        if (i < view.selectImageList.size()) Hide(view.selectImageList[i]);
        if (i < view.textList.size()) view.textList[i]->color = view.normalColor;
    }
    // The reference is static, so it would otherwise go on pointing to this panel after it is
    // hidden.
    summaryPanelView = nullptr;
    if (effectTask) effectTask->Stop();
}

void SummaryPanelView::Close() {
    Back(UICloseMode::Hide);
}

void SummaryPanelView::OnPlayerUpBtn() {
    // This panel is hidden before the upgrade panel is opened.
    Back(UICloseMode::Hide);
    CloseSkillInfo();
    UIMgr::OpenUI(UIName::PlayerUpGrade);
}

void SummaryPanelView::OnSelectBtn(const std::string& name) {
    const SummaryPanelViewComponent& view = Widgets();
    // A description left open on a skin page, or a voice line of its preview, does not outlast the page.
    if (view.playSkin) {
        if (view.playSkin->detail) view.playSkin->detail->CloseDesc();
        view.playSkin->StopVoice();
    }
    if (view.skinFragment && view.skinFragment->detail) view.skinFragment->detail->CloseDesc();
    openPanelName = name;
    // The three lists are matched by index, and objList sets the length. With five pages and four
    // labels, the fifth page is still switched and just its label is skipped.
    for (size_t i = 0; i < view.objList.size(); ++i) {
        const bool isChosen = view.objList[i]->Name() == name;
        ShowIfOrHide(view.objList[i], isChosen);
        if (i < view.selectImageList.size()) ShowIfOrHide(view.selectImageList[i], isChosen);
        if (i < view.textList.size()) view.textList[i]->color = isChosen ? view.selectColor : view.normalColor;
    }
}

// Serves both as the tab's action and as the default page of OnOpen. The page is selected and the
// texture set before SkinShow gives the page its panel.
void SummaryPanelView::SkinBtn() {
    OnSelectBtn(kSkinPage);
    SetTexture();
    Hide(Widgets().ui3DDownLoad);
    CloseSkillInfo();
    ShowOnlyMoney();
    Widgets().playSkin->SkinShow(this);
}

void SummaryPanelView::OnSkinFragmentBtn() {
    OnSelectBtn(kFragmentPage);
    SendClosePop();
    Hide(Widgets().ui3DDownLoad);
    CloseSkillInfo();
    Widgets().skinFragment->Init();
}

// Ends with the download check, as the statistics page does, because both show the worn look. The
// skin page hides the download widget instead.
void SummaryPanelView::OnSummBtn() {
    OnSelectBtn(kSummaryPage);
    SetTexture();
    Widgets().playerSummary->SummaryInit();
    CheckNeedDownLoad();
}

// Does not call SetTexture, since this page has no raw image among those given to the render
// texture. The pet is switched off explicitly.
void SummaryPanelView::OnAchievemetnBtn() {
    OnSelectBtn(kAchievementPage);
    Widgets().playerAchievement->PlayerAchievementInit();
    UI3DShowSystem::Instance().Cur3DPetIsShow(false);
    SendClosePop();
    Hide(Widgets().ui3DDownLoad);
    CloseSkillInfo();
}

void SummaryPanelView::OnDataBtn() {
    SetTexture();
    OnSelectBtn(kStatisticsPage);
    SendClosePop();
    Widgets().playerDataStatistics->Init();
    CheckNeedDownLoad();
}

// Takes the camera anew on each call. Without one no texture is allocated, yet the stage still
// switches from mainPain to otherPain.
void SummaryPanelView::SetTexture() {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    camera = stage.otherCamera;
    if (camera) {
        const SummaryPanelViewComponent& view = Widgets();
        // One texture serves the three raw images, so changing between their pages needs no
        // separate picture for each.
        RenderTextureMgr::AllocateRenderTexture(kRenderTexture, camera, StagePicture::kWidth, StagePicture::kHeight, 0,
                                                {view.summarytRaw, view.skinRaw, view.dataRaw});
    }
    Show(stage.otherPain);
    Hide(stage.mainPain);
}

void SummaryPanelView::CheckNeedDownLoad() {
    lookDownload_->CheckNeedDownLoad();
}

void SummaryPanelView::LoadMode() {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    const PlayerSystem& player = PlayerSystem::Instance();
    // The rest of the look waits for the role's load, and the rank circle in turn for the melee
    // weapon's. The player is read again inside the callbacks, so they use what is worn at that
    // moment.
    stage.LoadRoleMode(player.curSkin(), Bind(this, [this] {
                           UI3DShowSystem& shown = UI3DShowSystem::Instance();
                           const PlayerSystem& owner = PlayerSystem::Instance();
                           shown.LoadBooth(owner.curBooth());
                           shown.LoadWeapon(shown.GetWeaponId());
                           shown.LoadMeleeWeapon(
                               owner.curMeleeWeaponSkin(), Bind(this, [] {
                                   UI3DShowSystem::Instance().LoadRankCircle(PlayerSystem::Instance().rank());
                               }));
                           Show(shown.UI3DMode);
                           shown.HidePlayer();
                           shown.SetAll3DModeTrans();
                           shown.SetIK();
                           shown.ShowEffect(UIName::Summary, false);
                           // The page name is read when the callback runs, so a tab changed during
                           // the load decides whether the pet appears: shown on the statistics
                           // page, hidden on the others.
                           shown.Cur3DPetIsShow(openPanelName == kStatisticsPage);
                       }));
}

void SummaryPanelView::CloseSkillInfo() {
    const Ref<PlayerSummary> sheet = Widgets().playerSummary;
    if (!sheet) return;
    Hide(sheet->skillInfoShow);
    Hide(sheet->closeBtn);
}

void SummaryPanelView::OnNetChanged(bool connected) {
    // Passes isOpen along, because this listener stays registered while the panel is hidden.
    lookDownload_->OnNetChanged(connected, isOpen);
}

void SummaryPanelView::OnSetChanged(SettingItem item) {
    StagePicture::OnSetChanged(kRenderTexture, item);
}

}  // namespace Game::UI
