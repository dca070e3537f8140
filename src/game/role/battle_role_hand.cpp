/*
 * Plays the arms' show and idle animations and turns the arm solver off whenever an animation or a
 * state needs the arms free. ShowWeapon and EndShow form a pair, joined by a timer, that ends the
 * role's ShowWeapon state. The listener methods follow the role's and the weapon's states while
 * the component is enabled.
 */
#include "game/role/battle_role_hand.h"

#include "engine/animation/joint_solvers.h"
#include "engine/base/random.h"
#include "engine/core/reflection.h"
#include "engine/render/renderer.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/role/battle_role.h"
#include "game/role/role_timers.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

// Shared by the add and remove handlers, so that each state that turns the solver off also turns
// it on again.
bool LetsGoOfTheWeapon(RoleState state) {
    return state == RoleState::Execute || state == RoleState::Interacting;
}

}  // namespace

TORVEX_TYPE(BattleRoleHand, AnimatorComponent, headCameraTrans, rightHand, meshRenderer, armIK, showTime);

void BattleRoleHand::OnEnabled() {
    BattleListenerMgr::Instance().RegisteListener(this);
    armIK->SetEnabled(true);
}

void BattleRoleHand::OnDisabled() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void BattleRoleHand::OnDestroyed() {
    // The timer's callback is bound to this object and must not outlive it.
    CancelTimer(timeTask_);
}

void BattleRoleHand::SetLeftHandIK(Ref<SceneObject> target) {
    armIK->target = target;
}

float BattleRoleHand::ShowWeapon() {
    armIK->SetEnabled(false);
    const float length = Play(BattleMediation::currentWeapon->weaponView->showAnim);
    if (length > 0) {
        timeTask_ = RunAfter(length, Bind(this, &BattleRoleHand::EndShow));
    } else {
        // Without an animation no timer would run, and the solver would stay off and the
        // ShowWeapon state would remain.
        EndShow();
    }
    return length;
}

void BattleRoleHand::EndShow() {
    Play(BattleMediation::currentWeapon->weaponView->idleAnim);
    BattleMediation::role->RemoveStation(RoleState::ShowWeapon);
    armIK->SetEnabled(true);
}

// Each run books the next one, adding the length of the animation just started: a pause of 5 after
// one of 2 seconds gives 7. showTime must not be empty, since at() needs an element.
void BattleRoleHand::DoShowWeapon(float addTime) {
    const float pause = showTime.at(Random::Shared().Range(0, static_cast<int>(showTime.size())));
    timeTask_ = RunAfter(pause + addTime, Bind(this, [this] {
                             WeaponView4Battle& view = *BattleMediation::currentWeapon->weaponView;
                             DoShowWeapon(view.Play(view.showAnim));
                         }));
}

void BattleRoleHand::OnRoleAddState(RoleState state, const Args&) {
    if (LetsGoOfTheWeapon(state)) armIK->SetEnabled(false);
}

void BattleRoleHand::OnRoleRemoveState(RoleState state, const Args&) {
    if (LetsGoOfTheWeapon(state)) armIK->SetEnabled(true);
}

void BattleRoleHand::OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args&) {
    if (state == WeaponState::Idle) {
        // Just Idle clears the flag; other states leave it as it was.
        isFiring = false;
    } else if (state == WeaponState::Shoot) {
        sender.weaponView->DoFireAnim();
        isFiring = true;
    }
}

}  // namespace Game
