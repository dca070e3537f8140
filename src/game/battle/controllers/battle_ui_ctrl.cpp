/*
 * Opens and closes the screens of a battle as its steps are reported: loading screen, HUD, tips,
 * defeat prompt and result. Tips and markers are not drawn here but sent as events. The black mask
 * is shared with other controllers, and this one only lifts it, on entering, at a node, on revival
 * and at the end. OnReady preloads the HUD and the result screen that OnNodeEnter and OnGameEnd
 * open later.
 */
#include "game/battle/controllers/battle_ui_ctrl.h"

#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/battle/battle_analytics.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_info.h"
#include "game/data/enums/hint.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/level_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/controls/joystick.h"
#include "game/role/controls/touch_pad.h"

namespace Game {
namespace {

// Seconds in which the black mask fades.
constexpr float kLevelFade = 0.25f;
constexpr float kNodeFade = 0.15f;
constexpr float kSlowFade = 1;
constexpr float kResultFadeDelay = 0.25f;

// Needs the role and its view to exist. The pad is searched for among inactive objects too, since
// it may be switched off when the panel opens. The joystick is tied to the role's character
// controller and the pad to its camera root before the pad is enabled.
void OpenHud() {
    const Ref<Panel> hud = UIMgr::OpenUI(UIName::Battle, false);
    const Ref<TouchPad> pad = hud->View()->gameObject->GetComponentInChildren<TouchPad>(Search::IncludeInactive);
    BattleRoleViewCtrl& view = *BattleMediation::role->ViewCtrl;

    pad->joystick->SetTarget(view.Owner(), view.characterController);
    pad->SetTarget(view.Owner(), view.cameraRoot);
    pad->Enable(true);
    pad->joystick->OnRestart();
}

void ShowTip(const NodeInfo& node) {
    if (node.describe.empty()) return;

    // The arguments travel in the same text behind a slash: "a" with "3" is sent as "a/3", and "a"
    // without arguments as "a".
    const std::string tip = node.args.empty() ? node.describe : Format("{0}/{1}", node.describe, node.args);
    EventCenter::SendEvent(EventType::Battle, EventID::ShowNodeDescribe, false, tip);
}

/// An empty position hides the marker.
void ShowMarker(const std::string& position, const NodeInfo& node) {
    EventCenter::SendEvent(EventType::Battle, EventID::ShowNextNodeTipPosition, position, node.isParticleTip);
}

void AcceptDefeat() {
    // OnNodeFailed has paused the battle for the prompt, so the pause is lifted before the defeat
    // is reported.
    BattleFlow::Instance().UnPause();
    BattleFlow::Instance().GameEnd(BattleResult::Defeat);
}

}  // namespace

void BattleUICtrl::OnEnter(Ptr<LevelInfo> newLevel) {
    BattleCtrl::OnEnter(newLevel);
    if (BattleModeSystem::Instance().curBattleMode->LiftsBlackMask()) {
        UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Active, kLevelFade);
    }
    UIMgr::UILoading()
        .ShowLogo(false)
        .SetLoadingTips(LevelSystem::Instance().GetLevelLoadingTipsNormal(level->ID))
        .Open(0, false, true, false);
    BattleAnalytics::OnLevelEntered(level->ID);
}

void BattleUICtrl::OnReady() {
    RenderTextureMgr::UnloadAllRenderTexture();
    UIMgr::PreLoadUI(UIName::BattleEnd);
    UIMgr::PreLoadUI(UIName::Battle);
    ReadyDone(true);
}

void BattleUICtrl::OnRestart() {
    // The result screen is open only when a finished play is repeated. A first start has none to
    // close.
    if (UIMgr::GetUI(UIName::BattleEnd)) UIMgr::CloseUI(UIName::BattleEnd);
    EventCenter::SendEvent(EventType::Battle, EventID::EnterLevel, level->ID);
    RestartDone(true);
}

void BattleUICtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeEnter(node);
    // The HUD is opened once the mode's first node is reached, not at every node.
    if (node->nodeID == BattleModeSystem::Instance().curBattleMode->startNode) OpenHud();
    // While the role is dead the mask stays as it is, and OnRoleRevive lifts it.
    if (!BattleMediation::role->ContainsState(RoleState::Death) &&
        BattleModeSystem::Instance().curBattleMode->LiftsBlackMask()) {
        UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Active, kNodeFade);
    }
    ShowTip(*node);
    if (!node->curNodeTipPos.empty()) ShowMarker(node->curNodeTipPos, *node);
}

void BattleUICtrl::OnNodeSuccess(Ptr<NodeInfo> node) {
    // The marker pointed at this node's goal, which has now been reached.
    ShowMarker("", *node);
}

void BattleUICtrl::OnNodeFailed(Ptr<NodeInfo> node) {
    // The battle stands still until the player answers the prompt, and only then does AcceptDefeat
    // end it.
    BattleFlow::Instance().Pause();
    UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("towerde102"), Hint::PopNone})
                   .AddListener(Action(AcceptDefeat)),
               PopType::Now);
}

void BattleUICtrl::OnNodeExit(Ptr<NodeInfo> node) {
    BattleCtrl::OnNodeExit(node);
    if (node->isLastNode) EventCenter::SendEvent(EventType::Battle, EventID::ShowNodeDescribe, true, std::string());
}

void BattleUICtrl::OnPause() {
    // The battle can be paused before the HUD has been opened, when there may be no touch pad yet.
    if (BattleMediation::touchPad) BattleMediation::touchPad->OnOverrideByOtherPanel();
}

void BattleUICtrl::OnUnPause() {
    if (BattleMediation::touchPad) BattleMediation::touchPad->OnOtherPanelClose();
}

void BattleUICtrl::OnRoleRevive() {
    UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Always, kSlowFade, 0, true);
}

void BattleUICtrl::OnGameEnd(BattleResult result) {
    // The result opens before the HUD closes, so the screen is not empty in between. The mask is
    // lifted last, after a short delay.
    UIMgr::OpenUI(UIName::BattleEnd, false);
    UIMgr::CloseUI(UIName::Battle);
    UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Always, kSlowFade, kResultFadeDelay);
}

void BattleUICtrl::OnExit() {
    if (BattleMediation::joystick) BattleMediation::joystick->OnExit();
    BattleMediation::lastLevelId = level->ID;
    BattleAnalytics::OnLevelLeft(level->ID);
}

}  // namespace Game
