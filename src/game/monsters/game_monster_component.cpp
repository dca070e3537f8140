/*
 * Drives the parts of a monster's body that the role aims at and bumps into, along with its shadow
 * and its life and death effects. Init scales the body and remembers the aim capsule's radius;
 * OnFrame then widens that capsule or switches it off by the distance to the role. Dying hides the
 * volumes, and Reset and OnRecycle undo what dying and OnFrame changed, so that a reused body
 * starts afresh.
 */
#include "game/monsters/game_monster_component.h"

#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/battle/battle_mediation.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/monster_shadow.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/fire_area.h"

namespace Game {

TORVEX_TYPE(MonsterComponent, Component, eyeRayPoint, ignoreLayer, headTrans, chestPont, dropFromPoint, brokenPont,
            buffEffectPoint, bloodLineTrans, tipsTrans, executePoint, skinnedMeshRenderers, skinnedMeshRenderersHigh,
            isDieSkinEffect, puppetTime, skillConfigs);
TORVEX_TYPE(GameMonsterComponent, MonsterComponent, fireCollider, fireArea, MonstercollisionWithPlayer, headBigTrans,
            monsterShadow, hurtTime, explosionHurtLayer, effects, aniName, minDis, maxDis);

void GameMonsterComponent::Init(Ref<FrameMonster> monster) {
    MonsterComponent::Init(monster);
    const float scale = monster->RunData->monsterData->viewScale;
    if (scale > 0) Owner().SetLocalScale(Vector3(scale));
    // The aim area copies the body's scale, whether viewScale has just set it or, being zero or
    // less, left it as it was.
    if (fireArea) fireArea->Owner().SetLocalScale(Owner().LocalScale());
    for (const Ref<DamagePart>& part : damageParts) {
        part->Init(monster);
    }
    if (fireCollider) {
        // This must be the unwidened radius: OnRecycle puts it back, or the next Init would take a
        // grown one as its base.
        baseRadius_ = fireCollider->Radius();
        fireCollider->Owner().SetLocalScale(Vector3(1));
    }
}

void GameMonsterComponent::ShowVolumes(bool isShown) {
    if (fireCollider) fireCollider->Owner().SetActive(isShown);
    if (MonstercollisionWithPlayer) MonstercollisionWithPlayer->SetActive(isShown);
}

void GameMonsterComponent::ShowDeathEffect(bool isDead) {
    if (effects.size() < 2) return;
    if (effects[0]) effects[0]->SetActive(!isDead);
    if (effects[1]) effects[1]->SetActive(isDead);
}

void GameMonsterComponent::OnDie(Ref<DamagePart> damagePart) {
    MonsterComponent::OnDie(damagePart);
    ShowVolumes(false);
}

void GameMonsterComponent::BeforeDie() {
    ShowVolumes(false);
    if (monsterShadow) monsterShadow->Hide();
    ShowDeathEffect(true);
}

/// The effects of life are shown again too, or a reused body would wear the last one's death. So is the aim area,
/// which hid itself at that death and, hidden, no longer hears of the next birth.
void GameMonsterComponent::Reset() {
    MonsterComponent::Reset();
    if (fireArea) fireArea->Owner().SetActive(true);
    ShowVolumes(true);
    if (monsterShadow) monsterShadow->ReShow();
    ShowDeathEffect(false);
}

void GameMonsterComponent::OnRecycle() {
    MonsterComponent::OnRecycle();
    if (headBigTrans) headBigTrans->SetLocalScale(Vector3(1));
    if (fireCollider) {
        fireCollider->SetRadius(baseRadius_);
        // OnFrame may have switched the capsule off near the role, and death does so too.
        fireCollider->Owner().SetActive(true);
    }
}

void GameMonsterComponent::Head2Big(float scale) {
    if (headBigTrans) headBigTrans->SetLocalScale(Vector3(scale));
}

void GameMonsterComponent::OnFrame() {
    MonsterComponent::OnFrame();
    const Ref<BattleRole> role = BattleMediation::role;
    if (!Monster || !fireCollider || !role || !role->ViewCtrl) return;

    SceneObject& capsule = fireCollider->Owner();
    const float distance = glm::distance(Owner().Position(), role->ViewCtrl->centerTrans->Position());
    if (distance <= minDis) {
        if (capsule.IsActive()) capsule.SetActive(false);
        return;
    }
    const FrameMonsterState& state = *Monster->State;
    // Without the check for death, the capsule that ShowVolumes hid would come back on the next
    // frame.
    const bool isDead = state.ContainsState(MonsterState::Death) || state.ContainsState(MonsterState::SpecialDeath);
    if (!capsule.IsActive() && !isDead) capsule.SetActive(true);
    // The growth is linear and has no upper limit: with maxDis at 100, a role 50 away gives 1.5
    // times the base radius, and one 200 away gives 3 times.
    fireCollider->SetRadius(baseRadius_ * (distance / maxDis + 1));
}

}  // namespace Game
