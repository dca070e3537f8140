/*
 * Shows fragment skins in a panel of its own, with tabs for role and melee-weapon skins. OnInit
 * binds the buttons, then OnOpen refills the list on the role tab and asks for the preview of the
 * selected skin. Cells call back through the list interface, while filling, the choice of buttons
 * and the pop-ups come from the static helpers shared with the summary page. Tab changes and
 * finished pop-ups go through SetList, which selects the first skin if there is one.
 */
#include "ui/summary/skin_fragment_panel.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/core/reflection.h"
#include "framework/core/net/net_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/role/skin.h"
#include "game/startup/gm.h"
#include "ui/character/wz_message.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/stage_picture.h"
#include "ui/showcase/ui3d_show_system.h"
#include "ui/summary/skin_detail.h"
#include "ui/summary/skin_stage.h"

namespace Game::UI {
namespace {

using GameObjectEx::ShowIfOrHide;

// The fragment page of the summary panel allocates its picture under the same key, so a change
// here concerns both.
constexpr char kRenderTexture[] = "SkinFragmentPanelView";

}  // namespace

TORVEX_TYPE(SkinFragmentPanelViewComponent, PanelViewComponent, skinBtn, weaponBtn, slectIcons, exchangeBtn, unlockBtn,
            backBtn, detail, rawImage, ui3DDownLoad, downLoadBtn, fragmentPrefab, objTrans);
TORVEX_TYPE(SkinFragmentPanel, ::Torvex::Panel);
TORVEX_TYPE(SkinFragmentPanelModel, ::Torvex::PanelModel);
TORVEX_TYPE(SkinFragmentPanelView, ::Torvex::PanelView);
TORVEX_TYPE(SkinFragmentPanelCtrl, ::Torvex::PanelCtrl);

// Handlers are added here rather than in OnOpen, which runs at each opening and would add them
// again.
void SkinFragmentPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    const SkinFragmentPanelViewComponent& view = Widgets();
    view.exchangeBtn->onClick.Add(Bind(this, &SkinFragmentPanelView::OnExChangeBtn));
    view.unlockBtn->onClick.Add(Bind(this, &SkinFragmentPanelView::OnUnlockBtn));
    view.weaponBtn->onClick.Add(Bind(this, [this] { OnBtn(SkinType::MeleeWeapon); }));
    view.skinBtn->onClick.Add(Bind(this, [this] { OnBtn(SkinType::Role); }));
    view.downLoadBtn->onClick.Add(Bind(this, &SkinFragmentPanelView::OnDownLoadBtn));
    view.backBtn->onClick.Add(Bind(this, &SkinFragmentPanelView::OnBackBtn));
    download_ = New<PreviewSingleDownload>(view.ui3DDownLoad, Bind(this, &SkinFragmentPanelView::LoadMode));
}

void SkinFragmentPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    const SkinFragmentPanelViewComponent& view = Widgets();
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    if (stage.otherCamera) {
        RenderTextureMgr::AllocateRenderTexture(kRenderTexture, stage.otherCamera, StagePicture::kWidth,
                                                StagePicture::kHeight, 0, {view.rawImage});
    }
    skins.clear();
    // SetList is called directly because OnBtn returns at once when the role tab is already
    // current, and the cells need their fresh counts then too.
    SetList(SkinType::Role);
    OnBtn(SkinType::Role);
    // Reopened on the other tab, the marks still say which one shows.
    for (const Ref<SceneObject>& icon : view.slectIcons)
        ShowIfOrHide(icon, icon->Name() == EnumName(curSkinType));
    if (curSkin) {
        SkinStage::Preview(*curSkin->skinData, Bind(this, &SkinFragmentPanelView::LoadMode),
                           [this](const std::string& key) { SetLoadItem(key); });
    }
}

void SkinFragmentPanelView::OnHideComplete(UICloseMode closeMode) {
    PanelView::OnHideComplete(closeMode);
    // The cells are kept for the next opening and repaint their mark from isSelect, so it is
    // cleared on the way out.
    for (const Ref<SkinFragmentPrefab>& cell : skinPrefabList)
        cell->Unselect();
}

void SkinFragmentPanelView::OnBtn(SkinType skinType) {
    if (skinType == curSkinType) return;
    for (const Ref<SceneObject>& icon : Widgets().slectIcons)
        ShowIfOrHide(icon, icon->Name() == EnumName(skinType));
    curSkinType = skinType;
    SetList(skinType);
    if (!skinPrefabList.empty() && !skins.empty()) skinPrefabList.front()->OnFirstShow();
}

void SkinFragmentPanelView::SetList(SkinType skinType) {
    const SkinFragmentPanelViewComponent& view = Widgets();
    skins = FragmentSkins(skinType);
    // Filled before the empty check: for a kind without skins this hides the cells of the last
    // kind, though the detail and curSkin stay.
    FillCells(skinPrefabList, skins, view.fragmentPrefab, view.objTrans, this);
    // A kind without fragment skins keeps what was shown.
    if (skins.empty()) return;
    curSkin = skins.front();
    ApplyButtons(curSkin, view.exchangeBtn, view.unlockBtn);
    SetText();
}

void SkinFragmentPanelView::SetSkin(Ptr<Skin> skin) {
    curSkin = std::move(skin);
    ApplyButtons(curSkin, Widgets().exchangeBtn, Widgets().unlockBtn);
    SetText();
}

void SkinFragmentPanelView::SetText() {
    // Leaves the skill line alone; this panel doesn't call SetSkinSkill.
    if (curSkin) Widgets().detail->SetText(curSkin);
}

void SkinFragmentPanelView::SetLoadItem(const std::string& key) {
    download_->SetLoadItem(key);
}

// The skin is the one selected when the callback fires, which may differ from the one whose
// preview started it.
void SkinFragmentPanelView::LoadMode() {
    if (!curSkin) return;
    const SkinType type = curSkin->skinData->type;
    // The panel shows role and melee-weapon skins only.
    if (type != SkinType::Role && type != SkinType::MeleeWeapon) return;
    // The melee model of the skin shown before stays until the new one takes its place.
    SkinStage::Show(curSkin->skinData, {.hidesMeleeFirst = false});
}

void SkinFragmentPanelView::OnExChangeBtn() {
    // The refill rereads the fragment counts of the cells, and the selection returns to the first
    // skin of the tab.
    OpenExchange(curSkin, false, Bind(this, [this] { SetList(curSkinType); }));
}

void SkinFragmentPanelView::OnUnlockBtn() {
    OpenMake(curSkin, Bind(this, [this] { SetList(curSkinType); }));
}

void SkinFragmentPanelView::OnBackBtn() {
    // The exit pop-up comes only when TryBackUI reports that it did not go back, and QuitGame
    // waits for that pop-up's listener. The lambda captures nothing, so it needs no owner.
    if (UIMgr::TryBackUI()) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopExit).AddListener(Unowned([] { GM::Instance().QuitGame(); })),
               PopType::Now);
}

void SkinFragmentPanelView::OnDownLoadBtn() {
    // Checked before the downloader is touched, so a press without a network only shows the
    // message.
    if (!NetUtil::IsNet()) {
        WzMessage::ShowMsgById("uiaccount10", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    download_->OnDownLoadBtn();
}

}  // namespace Game::UI
