/*
 * Puts the PVP opponent into the scene and ties together its role, behaviour tree, navigation
 * agent and aim solver. Init joins the battle listeners and builds the tree, ReInit places the
 * opponent at the level's birth point, and OnStartUp enables aiming and animation and starts the
 * tree, so it needs Init to have run. Move orders go to the navigation agent and are refused while
 * the role is imprisoned; shots and damage are handed on to the role. OnGameEnd and OnDestroyed
 * share isListening_, so that the listener is removed once.
 */
#include "game/modes/pvp/pvp_role_view.h"

#include "engine/animation/joint_solvers.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "framework/core/log/game_log.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/game_scene_objects.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/data/game_const.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/monsters/frame_monster.h"

namespace Game {
namespace {

constexpr char kTreeName[] = "PVPRoleBTTree";
/// How far from a point the mesh may lie for the point to count as on it.
constexpr float kOnMeshDistance = 0.3f;

}  // namespace

// meshAgent is not in this list; OnCreated looks it up on the same object when it is empty.
TORVEX_TYPE(PVPRoleView, AnimatorComponent, armIK, aimIK, rightHand, melee, rank, namePos, fieldPoints);

void PVPRoleView::OnCreated() {
    if (!meshAgent) meshAgent = Owner().GetComponent<NavAgent>();
}

void PVPRoleView::OnDestroyed() {
    if (btTree_) btTree_->Stop();
    if (isListening_) BattleListenerMgr::Instance().UnRegisteListener(Ref<IListener>(this));
}

void PVPRoleView::Init(Ref<PVPRole> owner) {
    BattleListenerMgr::Instance().RegisteListener(Ref<IListener>(this));
    isListening_ = true;
    if (const Ref<SceneObject> roles = GameSceneObjects::Instance().MRoleTrans()) {
        // The parent is set first, so that the local values below place the opponent exactly on
        // the anchor.
        Owner().SetParent(roles, Keep::Local);
        Owner().SetLocalPosition(Vector3(0));
        Owner().SetLocalEulerAngles(Vector3(0));
        Owner().SetLocalScale(Vector3(1));
    }
    role = owner;
    btTree_ = New<BTTree>(kTreeName, &Owner());
    btTree_->Init({Ref<PVPRole>(owner)});
}

void PVPRoleView::ReInit(const LevelInfo& level) {
    if (level.nodeDatas.empty() || level.nodeDatas.front()->rolePVPBronPos.empty()) {
        GameLog::LogErrorFormat("关卡：{0} PVPAIPlayer的出生点为空", level.ID);
        return;
    }
    const LevelText::Pose pose = LevelText::ToPose(level.nodeDatas.front()->rolePVPBronPos);
    SetPos(pose.position, pose.angles);
    // The agent is warped as well, so that it continues from the birth point and not from where it
    // stood before.
    if (meshAgent) meshAgent->Warp(pose.position);
}

void PVPRoleView::OnStartUp() {
    if (aimIK) aimIK->SetEnabled(true);
    EnableAnim(true);
    if (btTree_) btTree_->Start();
}

void PVPRoleView::SetPos(Vector3 pos, Vector3 angle) {
    Owner().SetPosition(pos);
    Owner().SetLocalEulerAngles(angle);
}

bool PVPRoleView::IsPointOnNavMesh(Vector3 point) {
    return NavMesh::NearestPoint(point, kOnMeshDistance).has_value();
}

bool PVPRoleView::CanReach(Vector3 targetPosition, NavPath* pathOut) const {
    if (!IsPointOnNavMesh(targetPosition)) return false;
    const NavPath path = NavMesh::FindPath(Owner().Position(), targetPosition);
    const bool isComplete = path.status == NavPathStatus::Complete;
    // The path is handed out even when it is incomplete, but pathOut stays untouched when the
    // target is off the mesh.
    if (pathOut) *pathOut = path;
    return isComplete;
}

bool PVPRoleView::OnMesh() const {
    return meshAgent && meshAgent->IsOnMesh();
}

void PVPRoleView::MoveTo(Vector3 pos, Vector3 dir, bool rotation) {
    if (role && role->isImprison) return;
    // StopMoveNow leaves the agent disabled, so it is enabled before OnMesh is asked.
    if (meshAgent) meshAgent->SetEnabled(true);
    if (!OnMesh()) return;
    meshAgent->updateRotation = rotation;
    meshAgent->SetStopped(false);
    meshAgent->SetDestination(pos);
    if (role) {
        // The ground plane is x and z: a dir of (0.6, 0, 0.8) gives RunX 0.6 and RunY 0.8.
        role->RunX = dir.x;
        role->RunY = dir.z;
    }
}

void PVPRoleView::MoveTo(const Ref<SceneObject>& trans, bool rotation) {
    if (!trans || (role && role->isImprison)) return;
    if (meshAgent) meshAgent->SetEnabled(true);
    if (!OnMesh()) return;
    meshAgent->updateRotation = rotation;
    meshAgent->SetStopped(false);
    // The position is read once, so following a moving object takes repeated calls. RunX and RunY
    // keep their values here.
    meshAgent->SetDestination(trans->Position());
}

void PVPRoleView::StopMove() {
    if (!OnMesh()) return;
    // Neither MoveTo sets the speed again, so it has to be raised elsewhere before the opponent
    // can walk on.
    meshAgent->speed = 0;
    meshAgent->SetStopped(true);
    meshAgent->ResetPath();
}

void PVPRoleView::StopMoveNow() {
    if (!OnMesh()) return;
    meshAgent->speed = 0;
    meshAgent->SetStopped(true);
    meshAgent->SetEnabled(false);
}

void PVPRoleView::AimTarget(const Ref<SceneObject>& target) {
    // A target is held until StopIk clears it; changing targets therefore means calling StopIk
    // first.
    if (!aimIK || aimIK->target) return;
    aimIK->SetEnabled(true);
    aimIK->target = target;
    const Ref<PVPRoleWeapon> weapon = role && role->equipmentCtrl ? role->equipmentCtrl->curWeapon : nullptr;
    aimIK->pointer = weapon ? weapon->shootPoint : nullptr;
}

void PVPRoleView::StopIk() {
    if (!aimIK) return;
    aimIK->SetEnabled(false);
    aimIK->target = nullptr;
    aimIK->pointer = nullptr;
}

void PVPRoleView::DoShoot() {
    if (role && role->equipmentCtrl && !role->equipmentCtrl->isSwitchWeapons) role->AddStation(PVPRoleState::Shoot);
}

void PVPRoleView::OnGameEnd() {
    if (isListening_) BattleListenerMgr::Instance().UnRegisteListener(Ref<IListener>(this));
    // Cleared so that OnDestroyed does not remove the listener a second time.
    isListening_ = false;
    if (btTree_) btTree_->Stop();
    StopMoveNow();
}

void PVPRoleView::OnPause() {
    if (btTree_) btTree_->Pause();
}

void PVPRoleView::OnUnPause() {
    if (btTree_) btTree_->UnPause();
}

Ref<IAgent> PVPRoleView::agent() const {
    return role;
}

Ref<IBuffer> PVPRoleView::buffer() const {
    return role;
}

bool PVPRoleView::canHurt() const {
    return role && role->isAlive();
}

void PVPRoleView::OnHurt(Ptr<DamageInfo> damageInfo) {
    // Damage is dropped while the role has the God state; explosions come through here too.
    if (role && !role->ContainsState(PVPRoleState::God)) role->OnHurt(damageInfo);
}

std::string PVPRoleView::fieldPointsTag() const {
    return GameConst::Tag_Player;
}

void PVPRoleView::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) {
    // Deaths of monsters other than the role's current target are ignored. Releasing the aim lets
    // AimTarget accept the next target.
    if (!role || state != MonsterState::Death || role->targetMonster != &monster) return;
    role->targetMonster = nullptr;
    StopIk();
}

}  // namespace Game
