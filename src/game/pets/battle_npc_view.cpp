/*
 * Puts the allied soldier and his pet into the scene, walks them with a navigation agent and runs
 * their behaviour trees. Init sets the place, the agent and the tree in that order, and StartUp
 * later shows the figure and starts the tree. The owner must be set before Init, because InitBT
 * hands it to the tree's nodes. After a restart the figure either hides until it is started from
 * outside or comes in through its owner after a short delay. The soldier adds an aim that points
 * his gun, and the pet a choice of skin that also decides its animator.
 */
#include "game/pets/battle_npc_view.h"

#include "engine/animation/animator.h"
#include "engine/animation/joint_solvers.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/data/config/ally_data.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/monster_component.h"
#include "game/pets/battle_npc.h"
#include "game/pets/battle_npc_weapon.h"

namespace Game {

TORVEX_TYPE(BattleNpcPetBaseView, AnimatorComponent, nameTrans, idleAnim, moveAnim);
TORVEX_TYPE(BattleNpcView, BattleNpcPetBaseView, aimIK, rightHand, rankTrans, shootAnim);
TORVEX_TYPE(BattleNpcPetView, BattleNpcPetBaseView, skins, animators);

namespace {

/// Without an event the ally comes in this long after a restart.
constexpr float kStartDelay = 1;
// The share of shots aimed at the chest; the others go for the head.
constexpr float kChestAimOdds = 0.8f;

}  // namespace

// BattleNpcPetBaseView

void BattleNpcPetBaseView::Init(Ptr<BattleNpcInfo> info, Ptr<BattleNpcData> data) {
    // Both rows must be stored first, since the three steps below read them through the overrides.
    // The agent may not exist yet when the place is set, so InitMeshAgent warps it there itself.
    npcInfo = std::move(info);
    npcData = std::move(data);
    InitPosition();
    InitMeshAgent();
    InitBT();
}

void BattleNpcPetBaseView::InitMeshAgent() {
    navMeshAgent = Owner().GetComponent<NavAgent>();
    if (!navMeshAgent) navMeshAgent = Owner().AddComponent<NavAgent>();
    navMeshAgent->speed = MoveSpeed();
    navMeshAgent->Warp(Owner().Position());
}

// An empty name means no tree, and a tree that cannot be built is logged and left out. The figure
// then still stands in the scene, which is why the other methods test btTree_ before using it.
void BattleNpcPetBaseView::BuildTree(const std::string& treeName, const Args& args) {
    if (treeName.empty()) return;
    try {
        btTree_ = New<BTTree>(treeName, &Owner());
    } catch (const std::exception& error) {
        GameLog::LogError("The ally's tree " + treeName + " cannot be built: " + error.what());
        return;
    }
    btTree_->Init(args);
}

void BattleNpcPetBaseView::PlaceAt(const std::string& poseText) {
    const LevelText::Pose pose = LevelText::ToPose(poseText);
    Owner().SetPosition(pose.position);
    Owner().SetLocalEulerAngles(pose.angles);
    // The agent keeps a position of its own, so it has to be moved along with the figure or it
    // would go on from the old place.
    if (navMeshAgent) navMeshAgent->Warp(pose.position);
}

// Stops the delayed start first, whichever way it is called: a figure that an event has already
// brought in is not started a second time, and a hidden one does not reappear when the delay runs
// out.
void BattleNpcPetBaseView::StartUp(bool value) {
    startTT_.Stop();
    if (!value) {
        if (btTree_) btTree_->Stop();
        Owner().SetActive(false);
        return;
    }
    Owner().SetActive(true);
    // A start after the role's death or a second event begins afresh, with the figure moving.
    if (animator) EnableAnim(true);
    if (btTree_) {
        btTree_->Stop();
        btTree_->Start();
    }
    EventCenter::SendEvent(EventType::Battle, EventID::BattleModelNameShow, nameTrans, ShownName(), NameKind());
}

// With an event id the figure is hidden until StartUp(true) is called; without one it starts after
// kStartDelay. The tree is stopped before the figure is put back, so that no leaf steers it
// meanwhile.
void BattleNpcPetBaseView::OnRestart() {
    if (btTree_) btTree_->Stop();
    DoIdle();
    InitPosition();
    if (npcInfo && !npcInfo->eventId.empty()) return StartUp(false);
    // Through the owner, so that it also counts as in the fight for pauses and the role's death.
    startTT_.Start(kStartDelay, Bind(this, &BattleNpcPetBaseView::StartOwner));
}

// Holds the agent, the tree and the animation together. The tree is paused and not stopped, so
// OnUnPause can continue it; the role's death takes this way too.
void BattleNpcPetBaseView::OnPause() {
    StopMove();
    PauseBT();
    if (animator) EnableAnim(false);
}

void BattleNpcPetBaseView::OnUnPause() {
    // Only lifts the stop. StartMove would also set the walking animation, even on a figure that
    // was standing when the pause came.
    if (IsOnNavMesh()) navMeshAgent->SetStopped(false);
    UnPauseBT();
    if (animator) EnableAnim(true);
}

// The pending start is cancelled as well, or the ally could still come in after the fight is over.
// The tree is stopped for good here, until a new StartUp.
void BattleNpcPetBaseView::OnGameEnd(BattleResult) {
    startTT_.Stop();
    StopMove();
    if (btTree_) btTree_->Stop();
}

void BattleNpcPetBaseView::DoIdle() {
    if (animator) SetTrigger(idleAnim);
}

bool BattleNpcPetBaseView::IsOnNavMesh() const {
    return navMeshAgent && navMeshAgent->IsOnMesh();
}

void BattleNpcPetBaseView::StartMove() {
    if (!IsOnNavMesh()) return;
    navMeshAgent->SetStopped(false);
    if (animator) SetTrigger(moveAnim);
}

// Off the mesh the request is dropped without a report, and the figure stays where it is.
void BattleNpcPetBaseView::MoveTo(const Ref<SceneObject>& target) {
    if (target && IsOnNavMesh()) navMeshAgent->SetDestination(target->Position());
}

void BattleNpcPetBaseView::StopMove() {
    if (IsOnNavMesh()) navMeshAgent->SetStopped(true);
}

void BattleNpcPetBaseView::PauseMove() {
    if (navMeshAgent) navMeshAgent->SetStopped(true);
}

void BattleNpcPetBaseView::UnPauseMove() {
    if (navMeshAgent) navMeshAgent->SetStopped(false);
}

void BattleNpcPetBaseView::PauseBT() {
    if (btTree_) btTree_->Pause();
}

void BattleNpcPetBaseView::UnPauseBT() {
    if (btTree_) btTree_->UnPause();
}

void BattleNpcPetBaseView::FaceHorizontally(Vector3 point) {
    // Without this the figure would tilt up or down towards a monster at another height.
    point.y = Owner().Position().y;
    Owner().LookAt(point);
}

// BattleNpcView

void BattleNpcView::Init(Ptr<BattleNpcInfo> info, Ptr<BattleNpcData> data) {
    // The base must run first, as it stores the row that the rank is read from. Init is not
    // virtual, so the badges are set only when it is called through this type. Rank 1 of three
    // badges shows the second and hides the others; a rank past the end hides them all.
    BattleNpcPetBaseView::Init(std::move(info), std::move(data));
    const size_t rank = static_cast<size_t>(npcData->rank);
    for (size_t index = 0; index < rankTrans.size(); ++index) {
        if (rankTrans[index]) rankTrans[index]->SetActive(index == rank);
    }
}

void BattleNpcView::InitPosition() {
    if (npcInfo) PlaceAt(npcInfo->npcPosition);
}

// The order of owner, row and view is the one that the nodes' Init expects.
void BattleNpcView::InitBT() {
    BuildTree(npcData->btTree, {npc, npcData, Ref<BattleNpcView>(this)});
}

float BattleNpcView::MoveSpeed() const {
    return npcData ? npcData->speed : 0;
}

std::string BattleNpcView::ShownName() const {
    return npcData ? npcData->name : "";
}

void BattleNpcView::StartOwner() {
    if (npc) npc->StartUp(true);
}

void BattleNpcView::OnRestart() {
    BattleNpcPetBaseView::OnRestart();
    StopIk();
}

void BattleNpcView::OnGameEnd(BattleResult result) {
    BattleNpcPetBaseView::OnGameEnd(result);
    StopIk();
}

// The animation plays even without a target, but the aim then stays as it was. With one, chest or
// head is drawn anew for each shot.
void BattleNpcView::DoShoot() {
    if (animator) SetTrigger(shootAnim);
    const Ptr<FrameMonster> target = npc ? npc->targetMonster : nullptr;
    const Ref<MonsterComponent> body = target && target->View ? target->View->MonoComponent : nullptr;
    if (!body) return;
    AimTarget(FloatEx::RandomSuccess(kChestAimOdds) ? body->chestPont : body->headTrans);
}

// Target and pointer are set before the solver is switched on. An empty target switches it off,
// and without a gun the pointer is empty.
void BattleNpcView::AimTarget(const Ref<SceneObject>& target) {
    if (!aimIK) return;
    aimIK->target = target;
    aimIK->pointer = npc && npc->npcWeapon ? npc->npcWeapon->shootPoint : nullptr;
    aimIK->SetEnabled(target != nullptr);
}

void BattleNpcView::StopIk() {
    if (!aimIK) return;
    // Switched off first, so that the solver does not run with an emptied target.
    aimIK->SetEnabled(false);
    aimIK->target = nullptr;
    aimIK->pointer = nullptr;
}

// BattleNpcPetView

void BattleNpcPetView::Init(Ptr<BattleNpcInfo> info, Ptr<BattleNpcData> data) {
    // Stored ahead of the base's Init because InitSkin reads it, and copied because the argument
    // is moved away below. The skin comes first so that the right animator is in place before the
    // tree is built.
    npcData = data;
    InitSkin();
    BattleNpcPetBaseView::Init(std::move(info), std::move(data));
}

// Picks the skin by the name of its scene object, and the animator by the same index, so the two
// lists must run in parallel: a match at index 1 takes animators[1]. When no name matches, every
// skin is hidden and the animator stays as it was.
void BattleNpcPetView::InitSkin() {
    const std::string worn = npcData ? npcData->petSkin : "";
    for (size_t index = 0; index < skins.size(); ++index) {
        if (!skins[index]) continue;
        const bool isWorn = skins[index]->Name() == worn;
        skins[index]->SetActive(isWorn);
        if (isWorn && index < animators.size() && animators[index]) animator = animators[index];
    }
}

void BattleNpcPetView::InitPosition() {
    if (npcInfo) PlaceAt(npcInfo->petPosition);
}

void BattleNpcPetView::InitBT() {
    BuildTree(npcData->petBTTree, {npcPet, npcData, Ref<BattleNpcPetView>(this)});
}

float BattleNpcPetView::MoveSpeed() const {
    return npcData ? npcData->petSpeed : 0;
}

std::string BattleNpcPetView::ShownName() const {
    return npcData ? npcData->petName : "";
}

void BattleNpcPetView::StartOwner() {
    if (npcPet) npcPet->StartUp(true);
}

}  // namespace Game
