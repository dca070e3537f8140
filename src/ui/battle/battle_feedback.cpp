// What the fight tells the player on the battle HUD: kills, rewards and the hits that the role takes.

#include "engine/animation/tween.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/monster_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/widgets/role_hurt_effect.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;

constexpr int kSerialKillGuide = 1901;

}  // namespace

TORVEX_TYPE(RoleHurtEffect, Component, hurtImage);

void RoleHurtEffect::OnEnabled() {
    BattleListenerMgr::Instance().RegisteListener(this);
}

void RoleHurtEffect::OnDisabled() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void RoleHurtEffect::OnRoleAddState(RoleState state, const Args& args) {
    if (state != RoleState::Hurt) return;
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->DataCtrl || role->DataCtrl->CurArmor > 0) return;
    PlayerHurtHint(args);
}

void RoleHurtEffect::PlayerHurtHint(const Args& args) {
    const Ptr<DamageInfo> hit = args.empty() ? nullptr : args[0].As<Ptr<DamageInfo>>();
    if (hit && dynamic_cast<const DamageInfo_Buff*>(hit.Get())) return;
    if (hurtTweener) hurtTweener->Kill();
    hurtImage->alpha = 1;
    hurtTweener = Tweens::Fade(hurtImage, 0, 0.5f);
}

void RoleHurtEffect::ResetRoleHurtEffectShow() {
    if (hurtTweener) hurtTweener->Kill();
    hurtTweener = nullptr;
    hurtImage->alpha = 0;
}

void BattlePanelView::OnSerialKillStart(int count) {
    if (BattleModeSystem::Instance().IsCurrent(BattleMode::BattleMode_PVP) ||
        !GuideMgr::IsGuideDone(kSerialKillGuide)) {
        return;
    }
    BattleFeedback& feedback = *Widgets().feedback;
    Show(feedback.serialKillTip);
    feedback.serialKillCount->SetText(Format("x{0}", count));
    // Shown anew, so that its appearance starts over.
    Hide(feedback.serialKillCount);
    Show(feedback.serialKillCount);
}

void BattlePanelView::OnSerialKillBreak() {
    Hide(Widgets().feedback->serialKillTip);
}

void BattlePanelView::PayKills() {
    int growth = 0;
    for (const Ref<FrameMonster>& monster : monsterList) {
        if (monster && monster->RunData && monster->RunData->monsterData) {
            growth += monster->RunData->monsterData->growthCount;
        }
    }
    if (growth <= 0) return;
    const Ref<Text>& text = Widgets().feedback->getGrouthCount;
    Hide(text);
    text->SetText(Format("+{0}", growth));
    Show(text);
    if (getGrouthCountTT) getGrouthCountTT->Stop();
    getGrouthCountTT = TimeTask::Allocate(0.8f, 1)
                           ->AddEndListener(Bind(this, [this] { Hide(Widgets().feedback->getGrouthCount); }))
                           .Start();
}

}  // namespace Game::UI
