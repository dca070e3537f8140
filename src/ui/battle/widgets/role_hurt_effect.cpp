/*
 * Answers a hit on a role without armour with a half-second flash and a pooled arrow that turns
 * toward the source. The role's Hurt state arrives through the battle listener, buff damage is
 * filtered out, and an arrow then places itself frame by frame from the damage maker's position in
 * camera space. An arrow has to be allocated before it is initialised, because its lifetime timer
 * reads the delay set there. That timer returns it to the pool, and the pool hooks stop the timer
 * and drop the maker.
 */
#include "ui/battle/widgets/role_hurt_effect.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"

namespace Game::UI {

TORVEX_TYPE(RoleHurtIndicator, IPrefabPoolable, delay, radius);
TORVEX_TYPE(RoleHurtEffect, Component, hurtImage, indicatorParent, hurtRoleDefColor, timer, radius);

Ref<RoleHurtIndicator> RoleHurtIndicator::Allocate(float delay) {
    const Ref<RoleHurtIndicator> arrow =
        PoolableUtil::AllocatePrefab<RoleHurtIndicator>(HurtIndicator::RoleHurtIndicator);
    arrow->delay = delay;
    return arrow;
}

void RoleHurtIndicator::Init(Ref<SceneObject> parent, float ringRadius, Ref<IDamageMaker> maker) {
    GameObjectEx::SetParentZero(&Owner(), parent);
    radius = ringRadius;
    damageMaker = maker;
    // A timer left from an earlier Init would recycle the arrow before its new delay is over.
    if (timeTask) timeTask->Stop();
    timeTask =
        TimeTask::Allocate(delay, 1)->AddEndListener(Bind(this, [this] { PoolableUtil::Recycle(this); })).Start();
}

void RoleHurtIndicator::OnFrame() {
    if (!damageMaker || !BattleMediation::mainCamera) return;
    // A monster without its view or component is not asked for a location; the arrow keeps its
    // last pose.
    if (const auto* monster = dynamic_cast<const FrameMonster*>(damageMaker.Get())) {
        if (!monster->View || !monster->View->MonoComponent) return;
    }
    const Ref<SceneObject> source = damageMaker->location();
    if (!source) return;
    dir = BattleMediation::mainCamera->Owner().PointToLocal(source->Position());
    // Depth is dropped. A source straight to the right gives (1, 0): atan2(-1, 0) turns the arrow
    // by -90 degrees, and a radius of 194 puts it at (194, 0).
    const Vector3 up(dir.x, dir.y, 0);
    const float length = glm::length(up);
    // A source on the view axis has no direction to normalise, so the arrow goes to the middle and
    // keeps its angle.
    if (length < 0.00001f) {
        Owner().SetLocalPosition(Vector3(0));
        return;
    }
    Owner().SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(-up.x, up.y))});
    Owner().SetLocalPosition(up / length * radius);
}

void RoleHurtIndicator::Forget() {
    if (timeTask) timeTask->Stop();
    timeTask = nullptr;
    damageMaker = nullptr;
}

void RoleHurtIndicator::OnRecycled() {
    PrefabPoolable::OnRecycled();
    Forget();
}

void RoleHurtIndicator::OnRemoved() {
    PrefabPoolable::OnRemoved();
    Forget();
}

void RoleHurtIndicator::OnClear() {
    PrefabPoolable::OnClear();
    Forget();
}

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
    // Without arguments the hit is null: the screen still flashes, and the arrow gets no maker to
    // follow.
    const Ptr<DamageInfo> hit = args.empty() ? nullptr : args[0].As<Ptr<DamageInfo>>();
    if (hit && dynamic_cast<const DamageInfo_Buff*>(hit.Get())) return;
    // The old fade has to end before alpha returns to 1, or two tweens would drive it together.
    if (hurtTweener) hurtTweener->Kill();
    hurtImage->alpha = 1;
    hurtTweener = Tweens::Fade(hurtImage, 0, 0.5f);
    RoleHurtIndicator::Allocate(timer)->Init(indicatorParent, radius, hit ? hit->damageMaker : nullptr);
}

void RoleHurtEffect::ResetRoleHurtEffectShow() {
    if (hurtTweener) hurtTweener->Kill();
    hurtTweener = nullptr;
    hurtImage->alpha = 0;
    const auto arrows = SafeObjectPool<RoleHurtIndicator>::Instance().GetPoolList(std::nullopt);
    for (auto arrow = arrows.rbegin(); arrow != arrows.rend(); ++arrow)
        PoolableUtil::Recycle(*arrow);
}

}  // namespace Game::UI
