// The battle HUD's notices about the scene: story timelines, falls and the loading tips.

#include "ui/battle/widgets/battle_notices.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/string_ex.h"
#include "framework/resources/animation/time_line_object.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/enums/level_enums.h"
#include "game/modes/battle_mode_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/startup/audio_system.h"
#include "ui/battle/battle_mode_name.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/battle_task.h"
#include "ui/battle/widgets/restart_transition.h"
#include "ui/battle/widgets/screen_markers.h"
#include "ui/battle/widgets/world_tips.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;

namespace {

constexpr char kSceneTipParticle[] = "Particle_SceneTip";

}  // namespace

// Switches the whole HUD off until OnTimeLinePlayComplete. A weapon in use is told to stop firing
// and the fire button's background is hidden, so neither is carried over into the HUD's return.
void BattlePanelView::OnTimeLinePlayBegan(Ref<TimeLineObject>) {
    gameObject->SetActive(false);
    AudioSystem::MustStopAudio("bs_r_xintiao");
    const Ref<BattleRole> role = BattleMediation::role;
    if (role && role->EquipmentCtrl && role->EquipmentCtrl->currentWeapon) {
        role->EquipmentCtrl->currentWeapon->StopFire(0);
        GameObjectEx::Hide(Widgets().controls->shotBtnBg);
    }
}

void BattlePanelView::OnTimeLinePlayComplete(Ref<TimeLineObject>) {
    // Done before the role is checked, so the HUD comes back even when there is no role.
    gameObject->SetActive(true);
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->DataCtrl) return;
    const int maxHp = role->DataCtrl->roleProperty.r_maxHp;
    // The warning was hidden with the HUD: shown anew if it still holds.
    GameObjectEx::Hide(Widgets().status->roleNearDeath);
    // The casts keep the fraction: 30 of 120 gives 0.25, where whole numbers would give 0. A
    // maximum of zero is passed on as 0 and never divided by.
    SetRoleNearDeath(maxHp > 0 ? static_cast<float>(role->DataCtrl->curHp) / static_cast<float>(maxHp) : 0);
}

void BattlePanelView::OnShowBlackLoading(bool isCliff) {
    Widgets().restartTransition->ShowTransition(isCliff);
}

// The last exit takes precedence and refreshes the task even with empty content. Otherwise text
// shows the task and an empty string clears it.
void BattlePanelView::OnShowNodeDescribe(bool isLastExit, const std::string& content) {
    BattleTask& task = *Widgets().battleTask;
    if (isLastExit) {
        task.Refreash(true, content);
    } else if (!content.empty()) {
        Show(&task.Owner());
        task.Refreash(false, content);
    } else {
        task.SetEmpty();
    }
    const BattleModeSystem& modes = BattleModeSystem::Instance();
    // Has to follow the branches above, since one of them may just have shown the task; these
    // modes keep it hidden whatever the content.
    for (const BattleMode mode :
         {BattleMode::BattleMode_PVP, BattleMode::BattleMode_DailyBoss, BattleMode::BattleMode_Lord}) {
        if (modes.IsCurrent(mode)) Hide(&task.Owner());
    }
}

void BattlePanelView::OnSwitchLanguage() {
    Widgets().battleTask->SetContent();
}

void BattlePanelView::RecycleGuideSceneTip() {
    if (guideSceneTip) PoolableUtil::Recycle(guideSceneTip);
    // Dropping the reference makes a second call do nothing, so the effect is not handed back
    // twice.
    guideSceneTip = nullptr;
}

void BattlePanelView::OnCommonTips(Ref<SceneObject> tipsPos, bool isShow) {
    InteractiveItemTips& marker = *Widgets().feedback->commonTips;
    if (isShow) {
        marker.Show(tipsPos);
    } else if (marker.tipsPos == tipsPos) {
        // Only the object that the marker points at takes it away.
        marker.Hide();
    }
}

// Marks the next place to go with either a particle in the scene or a tip on the HUD. In both
// forms an empty position takes the marker away.
void BattlePanelView::OnShowNextNodeTipPosition(const std::string& position, bool isParticle) {
    if (isParticle) {
        // The particle plays until it is recycled, so the previous one must go before its
        // reference is overwritten below.
        RecycleGuideSceneTip();
        if (position.empty()) return;
        guideSceneTip = SceneEffect::Allocate(kSceneTipParticle, SceneEffect::kUntilRecycled);
        // The position is text with its parts joined by underscores, so "1_0_2.5" stands for (1,
        // 0, 2.5).
        guideSceneTip->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), StringEx::ToVector3(position, '_'),
                            Vector3(0), Vector3(0), Vector3(1));
        return;
    }
    const Ref<SceneTip>& tip = Widgets().notices->sceneTip;
    if (position.empty()) {
        tip->DoFade(false);
        return;
    }
    // Set up before the fade, so the tip does not appear at its former place.
    tip->Init(position, Widgets().notices->sceneTipsParent);
    tip->DoFade(true);
}

void BattlePanelView::OnPetNameShow(Ref<SceneObject> target, const std::string& name, Battle3DModleName kind) {
    BattleNotices& notices = *Widgets().notices;
    Ref<BattleModeName> tag;
    switch (kind) {
        case Battle3DModleName::Pet:
            tag = notices.petNames;
            break;
        case Battle3DModleName::Npc:
        // An NPC and the PVP opponent share one label, as their pets share another below, so
        // showing one replaces the other.
        case Battle3DModleName::PVPAI:
            tag = notices.npcName;
            break;
        case Battle3DModleName::NpcPet:
        case Battle3DModleName::PVPAIPet:
            tag = notices.npcPetName;
            break;
        default:
            return;
    }
    tag->ShowPetName(notices.petNameParent, target, name);
}

void BattlePanelView::HideNameTags() {
    BattleNotices& notices = *Widgets().notices;
    for (const Ref<BattleModeName>& tag : {notices.petNames, notices.npcName, notices.npcPetName})
        tag->OnHide();
}

void BattlePanelView::OnShowPlot(Ptr<PlotSequence> plot, const std::string& text) {
    Show(Widgets().notices->other);
    Widgets().notices->battleNpcTalk->Init(plot, text);
    // OnPlotEnd walks this same list to bring the objects back, so whatever is added to it is
    // covered at both ends.
    for (const Ref<SceneObject>& object : Widgets().needHideObj)
        Hide(object);
}

void BattlePanelView::OnPlotEnd() {
    Widgets().notices->battleNpcTalk->OnClose();
    for (const Ref<SceneObject>& object : Widgets().needHideObj)
        Show(object);
}

void BattlePanelView::OnGetPVPEnergyBall(int value) {
    constexpr int kSlots = 3;
    // The slot passed on counts from 1 while the index runs from 0 to 2, so successive balls go to
    // 1, 2, 3 and then 1 again.
    Widgets().notices->energyBall->Init(value, ballIndex + 1);
    ballIndex = (ballIndex + 1) % kSlots;
}

void BattlePanelView::OnShowLoadTips(bool show) {
    GameObjectEx::ShowIfOrHide(Widgets().notices->mask, show);
}

}  // namespace Game::UI
