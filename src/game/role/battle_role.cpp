/*
 * Builds the player's role for a battle in steps and then routes calls to the parts that do the
 * work. A coroutine creates the view, equipment, skill and data controllers in turn, then the
 * entries, and a callback reports the end. `ReInit` prepares all of them for a fresh play and
 * expects that build to be finished. Damage travels as a state: `EnterHurt` adds `Hurt` with the
 * hit as its argument, and the data controller works out the loss from there. State and buff
 * changes go out as battle events.
 */
#include "game/role/battle_role.h"

#include <algorithm>
#include <cmath>

#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/entry_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/items/equipment/equipment_info.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/entries/battle_entry_ctrl.h"
#include "game/role/role_templates.h"
#include "game/role/role_timers.h"

namespace Game {
namespace {

// How long the `Hurt` state stays on after a hit.
constexpr float kHurtSeconds = 0.1f;

}  // namespace

// The coroutine is kept in `initTask_` so that `StopBuilding` can end a build that is still under
// way when the battle closes.
void BattleRole::Init(Ptr<LevelInfo> levelData, Action callback) {
    initTask_ = CoroutineMgr::CreatCoroutine(InitBattleRole(levelData, callback));
}

Routine BattleRole::InitBattleRole(Ptr<LevelInfo> levelData, Action callback) {
    co_await Init(levelData, Ref<IBattlePetOwner>(this));
    AddStation(RoleState::Idle);
    // By now the controllers and the entries exist, so the callback may call `ReInit`, which uses
    // the controllers without null checks.
    callback();
    EquipmentCtrl->InitweaponProperty();
}

Routine BattleRole::Init(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner) {
    co_await InitBattleRoleViewCtrl(levelData);
    // The hub calls the newest listener first: a shot is paid for before the equipment looks at what is left.
    co_await InitBattleRoleEquipmentCtrl(levelData, petOwner);
    co_await InitBattleRoleSkillCtrl(levelData, petOwner);
    // Comes after the equipment because the data controller reads `EquipmentCtrl->currentWeapon`
    // while it works out its first figures.
    co_await InitBattleRoleDataCtrl(levelData, petOwner);
    InitEntryCtrl();
}

Routine BattleRole::InitBattleRoleEquipmentCtrl(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner) {
    EquipmentCtrl = New<BattleRoleEquipmentCtrl>(this);
    co_await EquipmentCtrl->Init(levelData, petOwner);
}

Routine BattleRole::InitBattleRoleSkillCtrl(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner) {
    SkillCtrl = New<BattleRoleSkillCtrl>();
    co_await SkillCtrl->Init(levelData, petOwner);
}

Routine BattleRole::InitBattleRoleDataCtrl(Ptr<LevelInfo> levelData, Ref<IBattlePetOwner> petOwner) {
    DataCtrl = New<BattleRoleDataCtrl>(this);
    co_await DataCtrl->Init(levelData, petOwner);
}

Routine BattleRole::InitBattleRoleViewCtrl(Ptr<LevelInfo> levelData) {
    ViewCtrl = InstantiateRolePart<BattleRoleViewCtrl>(GameConst::PlayerFirstCtrl, nullptr);
    ViewCtrl->Init(Ref(this), levelData);
    co_await NextFrame();
}

void BattleRole::InitEntryCtrl() {
    entryCtrl = New<BattleEntryCtrl>(this, this, this);
    entryCtrl->UpdateArmorEntry(RoleSystem::Instance().GetEquippedItems<ArmorCoreInfo>());
    entryCtrl->UpdateDivineSkillEntry();
}

void BattleRole::ReInit(Ptr<LevelInfo> levelData) {
    ExitBindObject();
    ViewCtrl->ReInit(levelData);
    EquipmentCtrl->ReInit(levelData);
    SkillCtrl->ReInit(levelData);

    // Buffs are cleared before `DataCtrl->ReInit`, which adds up whatever is still in the buff
    // list.
    buffCtrl->Clear(BuffClearWhen::Restart);
    // Removing first keeps a single subscription however often the battle restarts; otherwise one
    // buff change would send `RoleBuffChanged` several times.
    buffCtrl->OnBuffListChange.Remove(Bind(this, &BattleRole::OnBuffListChange));
    buffCtrl->OnBuffListChange.Add(Bind(this, &BattleRole::OnBuffListChange));

    // Needs the weapon and the buff list in their restarted state, since health, armour and
    // ammunition are filled up to maximums derived from them.
    DataCtrl->ReInit(levelData);
    if (entryCtrl) entryCtrl->OnRestart();
    // The role counts as alive again from here, once its health has been refilled.
    RemoveStation(RoleState::Death);
    RemoveGod();
    AddStation(RoleState::Idle);
}

void BattleRole::OnBattleFlowGameEnd(BattleResult result) {
    StopBuilding();
    buffCtrl->OnBattleFlowGameEnd(result);
    // The null checks here and in `Dispose` cover a battle that closes during the build, when the
    // later controllers have not been created yet.
    if (ViewCtrl) ViewCtrl->OnBattleFlowGameEnd(result);
    if (EquipmentCtrl) EquipmentCtrl->OnBattleFlowGameEnd(result);
    if (SkillCtrl) SkillCtrl->OnBattleFlowGameEnd(result);
    if (DataCtrl) DataCtrl->OnBattleFlowGameEnd(result);
    if (entryCtrl) entryCtrl->OnBattleFlowGameEnd(result);
}

void BattleRole::Dispose() {
    StopBuilding();
    buffCtrl->ClearAllBuff();
    if (ViewCtrl) ViewCtrl->Dispose();
    if (EquipmentCtrl) EquipmentCtrl->Dispose();
    if (SkillCtrl) SkillCtrl->Dispose();
    if (DataCtrl) DataCtrl->Dispose();
    if (entryCtrl) entryCtrl->Dispose();
    CancelTimer(godTimeTask_);
}

// Ends the build coroutine, so that it does not go on creating controllers for a battle that is
// closing.
void BattleRole::StopBuilding() {
    BattleMediation::allInitComplete = false;
    if (initTask_) initTask_->Dispose();
}

void BattleRole::Pause() {
    if (EquipmentCtrl) EquipmentCtrl->Pause();
}

void BattleRole::UnPause() {
    if (EquipmentCtrl) EquipmentCtrl->UnPause();
}

// Needs the view controller, so it may be called only once the first build step is done. The
// getters below hand out null until their controller exists.
Ref<SceneObject> BattleRole::Trans() const {
    return ViewCtrl->viewTrans();
}

Ref<IPlayerViewCtrl> BattleRole::viewCtrl() const {
    return ViewCtrl;
}

Ref<IPlayerEquipmentCtrl> BattleRole::equipmentCtrl() const {
    return EquipmentCtrl;
}

Ref<IPlayerDataCtrl> BattleRole::dataCtrl() const {
    return DataCtrl;
}

Ref<IPlayerSkillCtrl> BattleRole::skillCtrl() const {
    return SkillCtrl;
}

// `args` is passed on unchanged, so a listener for `Hurt` receives the `DamageInfo` too.
void BattleRole::OnAddStateSuccess(RoleState state, const Args& args) {
    EventCenter::SendEvent(EventType::Battle, EventID::RoleAddState, state, args);
}

void BattleRole::OnRemoveStateSuccess(RoleState state, const Args& args) {
    EventCenter::SendEvent(EventType::Battle, EventID::RoleRemoveState, state, args);
}

// Takes no health itself. The hit rides along as the first argument of the state, which is where
// `BattleRoleDataCtrl::OnRoleAddState` looks for it.
void BattleRole::EnterHurt(Ptr<DamageInfo> damageInfo) {
    AddStation(RoleState::Hurt, {damageInfo});
    RunAfter(kHurtSeconds, Bind(this, [this] { RemoveStation(RoleState::Hurt); }));
}

void BattleRole::RevertHpByValue(float hp) {
    DataCtrl->AddHpByValue(hp, true);
}

void BattleRole::RevertHpByPercent(float percent) {
    DataCtrl->AddHpByPercent(percent, true);
}

void BattleRole::CutHpByValue(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                              float hp) {
    // The sign is dropped, so -20 and 20 both cost 20. The loss goes through the view's `OnHurt`
    // as a buff hit instead of lowering health directly.
    const float amount = std::abs(hp);
    ViewCtrl->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Buff>(damageMaker, ViewCtrl, damageType, damageSubType,
                                                                   amount, Vector3(0), 0, {damageMaker, amount}));
}

void BattleRole::CutHpByPercent(Ref<IDamageMaker> damageMaker, DamageType damageType, const std::string& damageSubType,
                                float percent, float maxValue) {
    // `percent` is a fraction of maximum health, not of what is left: with a maximum of 500, 0.25
    // gives 125, and a `maxValue` of 80 then limits the loss to 80.
    const float amount = std::abs(static_cast<float>(DataCtrl->roleProperty.r_maxHp) * percent);
    CutHpByValue(damageMaker, damageType, damageSubType, std::min(maxValue, amount));
}

void BattleRole::AddBuff(int id, const Args& args) {
    const Ptr<BuffData> row =
        DataSystem::GetConfigTable<BuffData>()->Where([id](const BuffData& data) { return data.ID == id; });
    // An unknown id is logged and changes nothing.
    if (!row) return GameLog::LogErrorFormat("没有找到id={0}的buff", id);

    const bool isHarmful = row->subType == BuffSubType::DeBuff;
    // Checked before the buff is added, so a refused debuff runs no entries either.
    if (isHarmful && ContainsState(RoleState::God)) return;
    buffCtrl->AddBuff(id, this, args);

    // Battle growth buffs take effect like others but do not count as a buff received, so no entry
    // reacts to them.
    if (row->isBattleGrowth) return;
    if (isHarmful) {
        // Debuff entries are given the row and can tell which debuff it was; buff entries get no
        // arguments.
        RunEntries(EntryActiveType::OnGetDebuff, {row});
    } else {
        RunEntries(EntryActiveType::OnGetBuff);
    }
}

void BattleRole::OnBuffListChange(Ptr<Buff>, BuffChangeType) {
    EventCenter::SendEvent(EventType::Battle, EventID::RoleBuffChanged);
}

void BattleRole::Imprison(float duration, Ref<IDamageMaker> damageMaker) {
    ViewCtrl->Imprison(duration, damageMaker);
}

void BattleRole::UnImprison() {
    ViewCtrl->UnImprison();
}

void BattleRole::God(int seconds) {
    if (godTimeTask_ && godTimeTask_->isActive()) {
        // A running timer has its time overwritten, so calls do not add up, and no second timer is
        // left to remove the state at the wrong moment.
        godTimeTask_->currentTime = static_cast<float>(seconds);
        return;
    }
    AddGod();
    godTimeTask_ = RunAfter(static_cast<float>(seconds), Bind(this, &BattleRole::RemoveGod));
}

// Sets no timer: the invulnerability lasts until something removes the `God` state, for example
// `UnLockHpOne`.
void BattleRole::LockHpOne() {
    DataCtrl->LockHpOne();
    AddGod();
}

void BattleRole::ResetPhaseSprintSkill() {
    if (SkillCtrl->phaseSprint) SkillCtrl->phaseSprint->ResetRollSkill();
}

void BattleRole::KillMonsterNow() {
    // Only raises a shared flag; the killing itself is up to whoever reads it.
    BattleMediation::isKillNow = true;
}

// Does nothing until `InitEntryCtrl` has run, so controllers may call it at any stage of the
// build.
void BattleRole::RunEntries(EntryActiveType moment, const Args& args) const {
    if (entryCtrl) EntryEx::TryRun(entryCtrl->GetEntryEffect(moment), args);
}

void BattleRole::EnterBindObject(Ref<IRoleCarrier> obj) {
    fllowMoveMachine = obj;
    // Copied here so that stepping off can decide without asking the carrier again.
    isForceRebron_ = obj->isForceRebron;
    ViewCtrl->EnableMove(true);
    AddStation(RoleState::InMovingMechine);
}

void BattleRole::ExitBindObject(Ref<IRoleCarrier>) {
    // A carrier that insists on being the place of revival stays in `fllowMoveMachine`; gravity
    // and state are still reset as for any other.
    if (!isForceRebron_) fllowMoveMachine = nullptr;
    LeaveMachine();
}

// Used on restart, where no carrier from the previous play may survive, so the pointer is dropped
// whatever `isForceRebron_` says.
void BattleRole::ExitBindObject() {
    ViewCtrl->ResetParent();
    fllowMoveMachine = nullptr;
    LeaveMachine();
}

// The part both exits share. It leaves `fllowMoveMachine` alone, because they differ on whether to
// forget it.
void BattleRole::LeaveMachine() {
    ViewCtrl->SetGravity(true);
    RemoveStation(RoleState::InMovingMechine);
}

}  // namespace Game
