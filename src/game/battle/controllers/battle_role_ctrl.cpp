/*
 * Owns the player's role for the length of a battle: creates it, sets which of its states exclude
 * one another, and moves, protects and revives it as the battle's events come in. OnReady starts
 * the role's initialisation, and its callback adds the state rules before it publishes the role
 * through BattleMediation. Joystick, camera and timeline events are then turned into role states.
 * Invulnerability is the God state, which is added for timelines, revival and the win of the last
 * node. Since role is null before OnReady and after OnExit, handlers that may run at such times
 * test it first.
 */
#include "game/battle/controllers/battle_role_ctrl.h"

#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/ui/effects/blur.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/config/level_data.h"
#include "game/data/event_id.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/role_timers.h"
#include "game/role/skills/role_skill.h"
#include "game/services/statistics_system.h"
#include "game/shop/month_card_system.h"
#include "game/startup/gm.h"

namespace Game {
namespace {

// Seconds of invulnerability.
constexpr float kGraceAfterTimeLine = 1;
constexpr float kGraceAfterRevive = 3;

constexpr int kReviveAmmunition = 1000;

// Two kinds of rule work together here: one clears states when a new one arrives, the other blocks
// states while one is held. Death has both: a running role that dies loses Run, and a later
// attempt to add Run is refused until Death is removed.
void AddStateRules(BattleRole& role) {
    using enum RoleState;

    // Adding the first removes the others.
    role.AddCoexist(Idle, {Run, Sprint});
    // Together with the rules for Idle and Sprint this leaves at most one of the three, so a
    // change of pace needs no explicit removal of the old state.
    role.AddCoexist(Run, {Idle, Sprint});
    role.AddCoexist(Sprint, {Run, Idle});
    role.AddCoexist(FallLand, {Falling});
    role.AddCoexist(Falling, {FallLand, Sprint});
    role.AddCoexist(Death, {Run, Sprint, Hurt, Idle});
    role.AddCoexist(Floating, {Run, Sprint});
    role.AddCoexist(AimingShootableObject, {Sprint, TakeWeaponIdle});
    role.AddCoexist(Imprisoned, {Sprint, Run});

    // While the first is held, the others are refused.
    role.AddMutex(Death, {Run, Sprint, Hurt});
    // This pair blocks both ways, so whichever of the two states came first stays.
    role.AddMutex(TakeWeaponIdle, {Sprint});
    role.AddMutex(Sprint, {TakeWeaponIdle});
    role.AddMutex(Run, {TakeWeaponIdle});
    // Execute has no clearing rule in this table: it refuses new Hurt, Run and Sprint but does not
    // remove those already held.
    role.AddMutex(Execute, {Hurt, Run, Sprint});
    // This is what makes God mean invulnerable: neither Hurt nor Death can be added while it is
    // held.
    role.AddMutex(God, {Hurt, Death});
    role.AddMutex(Floating, {Run, Sprint, Execute, FallLand});
    role.AddMutex(Falling, {Sprint, Execute});
    role.AddMutex(Imprisoned, {Sprint});

    role.AddStackable({Hurt});
}

bool HasCard(MonthCardType type) {
    return MonthCardSystem::Instance().IsActiveMonthCard(type);
}

}  // namespace

void BattleRoleCtrl::DoOperate(PlayerOperate operate, const Args& args) {
    EventCenter::SendEvent(EventType::Battle, EventID::PlayerOperate, operate, args);
}

void BattleRoleCtrl::SetNextPos() {
    // Just the view is moved. curNode stays the same until OnNodeEnter, and on the last node, with
    // no next one, nothing happens.
    if (const Ptr<NodeInfo> next = level->GetNextNodeInfo(curNode->nodeID)) role->ViewCtrl->SetRoleViewPosition(*next);
}

void BattleRoleCtrl::OnEnter(Ptr<LevelInfo> newLevel) {
    BattleCtrl::OnEnter(newLevel);
    BattleMediation::curLevel = newLevel;
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayBegan,
                             Bind(this, &BattleRoleCtrl::OnTimeLineBegan));
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayComplete,
                             Bind(this, &BattleRoleCtrl::OnTimeLinePlayComplete));

    // The trial card gives the same perk as the full gold card.
    isNoCostRifleBullet = HasCard(MonthCardType::Gold) || HasCard(MonthCardType::GoldFreeTrial);
    isRPGBulletAdd = HasCard(MonthCardType::Superior);
    isFreeRevive = HasCard(MonthCardType::YearCard);
}

void BattleRoleCtrl::OnReady() {
    BeginReady();
    role = New<BattleRole>();
    // Readiness is reported from the callback and not here, as the role is usable only once its
    // initialisation is complete.
    role->Init(level, Action(Bind(this, &BattleRoleCtrl::OnRoleInitComplete)));
}

void BattleRoleCtrl::OnRoleInitComplete() {
    BattleListenerMgr::Instance().RegisteListener(this);
    AddStateRules(*role);
    BattleMediation::role = role;
    BattleMediation::collectors.push_back(role->ViewCtrl);
    BlurUIManager::Instance().SetRenderCamera(BattleMediation::mainCamera->camera);
    ReadyDone(true);
    LogReadyTime("角色");
}

void BattleRoleCtrl::OnStart() {
    // The opening timeline shows the role from outside.
    if (!level->readyTimeLine.empty()) role->ViewCtrl->weaponPost->SetActive(false);
    StartDone(true);
}

void BattleRoleCtrl::OnRestart() {
    // Withdraws the done mark until the role has been rebuilt; the last line sets it.
    RestartDone(false);
    // Left in place, Death would go on refusing Run, Sprint and Hurt in the new play.
    role->RemoveStation(RoleState::Death);
    // Undoes the hiding in OnStart.
    role->ViewCtrl->weaponPost->SetActive(true);
    role->ReInit(level);
    // The level must have at least one node, since at() throws on an empty list.
    curNode = level->nodeDatas.at(0);
    RestartDone(true);
}

void BattleRoleCtrl::OnNodeEnter(Ptr<NodeInfo> node) {
    NodeExitDone(false);
    curNode = node;
    NodeEnterDone(true);
}

void BattleRoleCtrl::OnNodeSuccess(Ptr<NodeInfo> node) {
    if (!node->isLastNode) return;
    // Keeps the winner from being hurt or killed after the last node. EndGrace respects this by
    // leaving God on once isRealWin is set.
    role->AddGod();
    role->buffCtrl->ClearAllBuff();
}

void BattleRoleCtrl::OnPause() {
    if (role) role->Pause();
}

void BattleRoleCtrl::OnUnPause() {
    if (role) role->UnPause();
}

// Movement and weapon are taken away here and given back by OnRoleRevive, so the two methods must
// be changed together.
void BattleRoleCtrl::OnRoleDie() {
    role->ViewCtrl->EnableMove(false);
    role->EquipmentCtrl->PutDown();
    role->buffCtrl->Clear(BuffClearWhen::RoleDie);
    StatisticsSystem::Instance().UpdateAnalytics(AnalyticsType::hp0, true, {levelData, level});
}

void BattleRoleCtrl::OnRoleRevive() {
    role->RemoveStation(RoleState::Death);
    // Protects the role while it is being put back together; the timer near the end takes God off
    // again after 3 seconds.
    role->AddGod();
    // A role carried by a machine returns at that machine's own point, whatever the start of the
    // current node is.
    if (const Ref<IRoleCarrier> machine = role->fllowMoveMachine) {
        role->ViewCtrl->SetPosition(machine->reBronPoint->Position(), machine->reBronPoint->EulerAngles());
    } else {
        PlaceAtNodeStart();
    }

    role->EquipmentCtrl->TakeOut();
    role->EquipmentCtrl->isAllowAutoSwitchWeapon = true;
    role->DataCtrl->OnRoleRevive();
    if (const Ptr<RoleSkill> skill = role->SkillCtrl->curActiveSkill) role->RemoveBuff(skill->skillUpgradData->buffId);
    GM::Instance().TryAddBullet(kReviveAmmunition);

    RunAfter(kGraceAfterRevive, Bind(role, &BattleRole::RemoveGod));
    role->ViewCtrl->EnableMove(true);
}

void BattleRoleCtrl::OnGameEnd(BattleResult result) {
    BattleCtrl::OnGameEnd(result);
    if (role) role->OnBattleFlowGameEnd(result);
}

void BattleRoleCtrl::OnExit() {
    BattleCtrl::OnExit();
    // Dispose comes before the pointer is cleared, and the cleared pointer turns late calls of the
    // handlers that test it into no-ops.
    if (role) role->Dispose();
    role = nullptr;
    curNode = nullptr;
    CancelTimer(timeTask_);
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayBegan,
                                Bind(this, &BattleRoleCtrl::OnTimeLineBegan));
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayComplete,
                                Bind(this, &BattleRoleCtrl::OnTimeLinePlayComplete));
}

void BattleRoleCtrl::OnTimeLineBegan(Ref<TimeLineObject> timeLine) {
    // The listener exists from OnEnter on, so a timeline can begin before there is a role.
    if (!role) return;
    // The grace of the timeline before must not run out in the middle of this one.
    CancelTimer(timeTask_);
    role->AddGod();
    const Ref<WzTimeLine> cutScene = timeLine.As<WzTimeLine>();
    // The role is moved only for a timeline of this type that asks for it, and only when a node
    // has been entered or set by a restart.
    if (cutScene && cutScene->isForceSetPlayerPosition && curNode) PlaceAtNodeStart();
}

void BattleRoleCtrl::OnTimeLinePlayComplete(Ref<TimeLineObject>) {
    timeTask_ = RunAfter(kGraceAfterTimeLine, Bind(this, &BattleRoleCtrl::EndGrace));
}

void BattleRoleCtrl::EndGrace() {
    // After the final win the protection has to last, so God is then left on.
    if (role && !BattleMediation::isRealWin) role->RemoveGod();
}

void BattleRoleCtrl::PlaceAtNodeStart() {
    const LevelText::Pose start = LevelText::ToPose(curNode->roleBronPos);
    role->ViewCtrl->SetPosition(start.position, start.angles);
}

void BattleRoleCtrl::OnJoystickAddState(JoystickState state, const Args&) {
    // A dead role takes no orders from the joystick; this also keeps Idle out, which the rules for
    // Death do not refuse.
    if (!role || !role->isAlive()) return;
    if (state == JoystickState::Stop) role->AddStation(RoleState::Idle);
    if (state == JoystickState::Run) role->AddStation(RoleState::Run);
    if (state == JoystickState::Sprint) role->AddStation(RoleState::Sprint);
}

void BattleRoleCtrl::OnMainCameraRemoveState(MainCameraState state, const Args&) {
    // Adding Idle would remove Run, so a role that is already running keeps its state when the
    // aiming camera is left.
    if (state == MainCameraState::Shootable && role && !role->ContainsState(RoleState::Run)) {
        role->AddStation(RoleState::Idle);
    }
}

void BattleRoleCtrl::OnRoleAddState(RoleState state, const Args&) {
    // Buffs stand still while Execute is held; OnRoleRemoveState lets them run on.
    if (state == RoleState::Execute) role->buffCtrl->PauseBuff();
}

void BattleRoleCtrl::OnRoleRemoveState(RoleState state, const Args&) {
    if (state == RoleState::Execute && role) role->buffCtrl->UnPauseBuff();
}

}  // namespace Game
