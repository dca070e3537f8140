/*
 * Drives a companion soldier's body in the scene: its walking, its clips, its gun in hand and the
 * behaviour tree that is running. Creation builds up to two trees, and `SwitchBT` makes one of
 * them current. Flinches, weapon changes and death pause that tree, while a timer, the end of the
 * weapon routine or a revival sets it going again. A hit from outside passes through `canHurt` to
 * the `BattleAllies` object, which holds the health; the view keeps no health of its own.
 */
#include "game/pets/allies/battle_allies_view.h"

#include "engine/animation/joint_solvers.h"
#include "engine/base/random.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "game/battle/game_scene_objects.h"
#include "game/pets/allies/battle_allies.h"
#include "game/pets/allies/battle_allies_weapon.h"
#include "game/role/damage/damage_info.h"

namespace Game {

TORVEX_TYPE(BattleAlliesWeaponView, Component, leftHandPoint, ballisticType, shootPoint, fireSound);
// The names are the fields the header marks as set on the template, so a field renamed there has
// to be renamed here.
TORVEX_TYPE(BattleAlliesView, AnimatorComponent, skinnedMeshRenderer, rightHandPoint, chest, aimIK, armIK, normalBT,
            fightBT);

namespace {

/// The first weapon of that type with more than a shot's worth of bullets.
Ref<BattleAlliesWeapon> Loaded(const std::vector<Ptr<BattleAlliesWeapon>>& weapons, WeaponType type) {
    for (const Ptr<BattleAlliesWeapon>& weapon : weapons) {
        // The comparison is strict: at a cost of 1, a gun with 2 bullets qualifies and one with 1
        // does not.
        if (weapon->weaponData->weaponType == type && weapon->curBulletCount > weapon->weaponData->costBulletCount) {
            return weapon;
        }
    }
    return nullptr;
}

}  // namespace

void BattleAlliesView::OnCreated() {
    navMeshAgent = Owner().GetComponent<NavAgent>();
    // An empty name leaves its tree null, which is why later loops test each tree and `EnableBT`
    // returns early when there is no current one.
    if (!normalBT.empty()) normalTree_ = New<BTTree>(normalBT, &Owner());
    if (!fightBT.empty()) fightTree_ = New<BTTree>(fightBT, &Owner());
    for (const Ptr<BTTree>& tree : {normalTree_, fightTree_}) {
        if (tree) tree->Init({Ref<BattleAlliesView>(this)});
    }
    const Ref<SceneObject> roles = GameSceneObjects::Instance().MRoleTrans();
    if (roles && Owner().Parent() != roles) Owner().SetParent(roles, Keep::Local);
}

void BattleAlliesView::OnDestroyed() {
    // Every leaf that is still running ends with its view.
    for (const Ptr<BTTree>& tree : {normalTree_, fightTree_}) {
        if (tree) tree->Stop();
    }
    hurtTT_.Stop();
}

void BattleAlliesView::SetPos(Vector3 position, Vector3 eulerAngles) {
    createPoint = position;
    createAngles = eulerAngles;
    Owner().SetPosition(position);
    Owner().SetEulerAngles(eulerAngles);
    if (navMeshAgent) navMeshAgent->Warp(position);
}

// The outgoing tree is stopped before the other takes over, so the two do not drive the body
// together. Asking for the tree that is already current does not stop it; it is resumed if paused.
void BattleAlliesView::SwitchBT(AlliesBT bt) {
    const Ref<BTTree> next = bt == AlliesBT::Fight ? Ref<BTTree>(fightTree_) : Ref<BTTree>(normalTree_);
    if (btTree_ && btTree_ != next) btTree_->Stop();
    btTree_ = next;
    EnableBT();
}

void BattleAlliesView::PauseBT() {
    if (btTree_) btTree_->Pause();
}

void BattleAlliesView::UnPauseBT() {
    if (btTree_) btTree_->UnPause();
}

void BattleAlliesView::EnableBT() {
    if (!btTree_) return;
    // A tree that is neither paused nor unstarted is left as it is, so a repeated call does not
    // start it again.
    if (btTree_->btState() == BTState::Paused) return btTree_->UnPause();
    if (btTree_->btState() == BTState::UnStart) btTree_->Start();
}

bool BattleAlliesView::OnMesh() const {
    // Guards the movement orders below. An order given while the soldier is off the mesh is
    // dropped, not kept for later, and that includes speed and stopping distance.
    return navMeshAgent && navMeshAgent->IsOnMesh();
}

void BattleAlliesView::PauseMove() {
    if (OnMesh()) navMeshAgent->SetStopped(true);
}

void BattleAlliesView::UnPauseMove() {
    if (OnMesh()) navMeshAgent->SetStopped(false);
}

void BattleAlliesView::Move2Target(const Ref<SceneObject>& target) {
    // The position is read once, so following a moving target takes repeated calls.
    if (target) Move2Target(target->Position());
}

void BattleAlliesView::Move2Target(Vector3 point) {
    if (OnMesh()) navMeshAgent->SetDestination(point);
}

BattleAlliesView& BattleAlliesView::SetMoveSpeed(float speed) {
    if (OnMesh()) navMeshAgent->speed = speed;
    return *this;
}

BattleAlliesView& BattleAlliesView::SetStopDistance(float stopDistance) {
    if (OnMesh()) navMeshAgent->stoppingDistance = stopDistance;
    return *this;
}

// The agent is switched off while the object is moved, then switched on and warped to the same
// point. `createPoint` is untouched, so a later revival still goes to the original place.
void BattleAlliesView::Blink2Target(const Ref<SceneObject>& target) {
    if (!target) return;
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    Owner().SetPosition(target->Position());
    if (!navMeshAgent) return;
    navMeshAgent->SetEnabled(true);
    navMeshAgent->Warp(target->Position());
}

void BattleAlliesView::AimTarget(const Ref<SceneObject>& target) {
    if (!aimIK) return;
    // The target is set before the solver is enabled, so it does not start out on the previous
    // one.
    aimIK->target = target;
    EnableAimIK(true);
}

void BattleAlliesView::EnableAimIK(bool value) {
    if (aimIK) aimIK->SetEnabled(value);
}

bool BattleAlliesView::IsReachTarget(const Ref<SceneObject>& target) const {
    if (!target) return false;
    // Searches for a path on every call without moving the soldier. A path that gets just part of
    // the way counts as unreachable.
    return NavMesh::FindPath(Owner().Position(), target->Position()).status == NavPathStatus::Complete;
}

Ref<BattleAlliesWeapon> BattleAlliesView::GetWeapon() const {
    // Type outranks the order in `weapons`: with an empty rifle and a shotgun holding 5 bullets at
    // a cost of 1, the shotgun is chosen even if a pistol comes first in the list.
    for (const WeaponType type : {WeaponType::Rifle, WeaponType::ShotGun, WeaponType::RPG}) {
        if (const Ref<BattleAlliesWeapon> weapon = Loaded(weapons, type)) return weapon;
    }
    for (const Ptr<BattleAlliesWeapon>& weapon : weapons) {
        // No ammunition test here, so the pistol remains the fallback when everything else has run
        // out. Null means there is no pistol either.
        if (weapon->weaponData->weaponType == WeaponType::Pistol) return weapon;
    }
    return nullptr;
}

void BattleAlliesView::SwitchWeapon(Action callBack) {
    CoroutineMgr::CreatCoroutine(SwitchWeaponRoutine(std::move(callBack)), CoroutinePriority::Queue);
}

Routine BattleAlliesView::SwitchWeaponRoutine(Action callBack) {
    PauseBT();
    if (curWeapon) {
        co_await WaitForSeconds(Play(putDownAnim));
        // Tested again because `curWeapon` may have changed during the wait.
        if (curWeapon) curWeapon->Hide();
    }
    // Chosen after the put-away clip, so bullets picked up while it played still count.
    curWeapon = GetWeapon();
    if (curWeapon) {
        curWeapon->Show();
        // Without a new target the left hand would keep reaching for the gun just hidden.
        if (armIK && curWeapon->weaponView) armIK->target = curWeapon->weaponView->leftHandPoint;
    }
    co_await WaitForSeconds(Play(takeOutAnim));
    // The callback runs before the tree goes on, so what it sets is in place for the next step.
    if (callBack) callBack();
    EnableBT();
}

void BattleAlliesView::OnHurt() {
    PauseBT();
    const bool isLeft = Random::Shared().Range(0, 2) == 0;
    // `Play` gives the clip's length, which here becomes the delay before the tree resumes.
    hurtTT_.Start(Play(isLeft ? hurtLeftAnim : hurtRightAnim), Bind(this, &BattleAlliesView::UnPauseBT));
}

void BattleAlliesView::OnDie() {
    // A flinch timer still pending would otherwise resume the tree of a fallen soldier.
    hurtTT_.Stop();
    EnableAimIK(false);
    PauseBT();
    PauseMove();
    Play(dieAnim);
}

// Unlike `OnRestart`, this leaves the ammunition alone.
void BattleAlliesView::Revive() {
    SetPos(createPoint, createAngles);
    Play(idle1Anim);
    SwitchBT(AlliesBT::Normal);
}

void BattleAlliesView::OnRestart() {
    hurtTT_.Stop();
    EnableAimIK(false);
    SetPos(createPoint, createAngles);
    for (const Ptr<BattleAlliesWeapon>& weapon : weapons) {
        // `Reset` reads the maxima from the soldier's `data`, which therefore has to exist by now.
        weapon->Reset();
    }
    Play(idle1Anim);
    SwitchBT(AlliesBT::Normal);
}

void BattleAlliesView::Dispose() {
    hurtTT_.Stop();
    for (const Ptr<BTTree>& tree : {normalTree_, fightTree_}) {
        if (tree) tree->Stop();
    }
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
}

Ref<IAgent> BattleAlliesView::agent() const {
    return battleAllies;
}

Ref<IBuffer> BattleAlliesView::buffer() const {
    return battleAllies;
}

bool BattleAlliesView::canHurt() const {
    return battleAllies && battleAllies->data && battleAllies->data->curHp > 0;
}

// This overload receives the hit and hands it on; the one without parameters plays the flinch.
void BattleAlliesView::OnHurt(Ptr<DamageInfo> damageInfo) {
    if (canHurt()) battleAllies->DoHurt(damageInfo);
}

}  // namespace Game
