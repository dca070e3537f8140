/*
 * Runs the fight with Mammon, whose health is taken through a core in the arena. Breaking a weak
 * point pauses the boss's skills and sends MammonTransferOpen, which shows the way to the core for
 * weakTime seconds. While the role is in there, the core shoots at it and passes hits to
 * MammonCtrl::DoRealHurt; the closing event restores the broken points and brings the role back. A
 * separate pair of triggers handles the sweep, one dealing death and one sheltering the role. Much
 * of this state is static and shared by the classes, so ResetMammonEncounter must clear it between
 * fights.
 */
#include "game/monsters/kinds/mammon.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/task_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/mammon_skills.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/role/damage/fire_area.h"
#include "game/role/entries/battle_entry_ctrl.h"
#include "game/scene/scene_events.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(Mammon, GameMonster);
TORVEX_TYPE(MammonComponent, GameMonsterComponent, weakPointPercentMaxHP, maxWeakTime, reduceTime, minWeakTime);
TORVEX_TYPE(MammonWeakPoint, Component, isLeft, weakPoint, flyTextPrefab, effectBomb, textPoint);
TORVEX_TYPE(MammonCore, Component, bombCount, bombAngel, attackCD, flySpeed, damagePercent, effectName, transferEventID,
            damageFac, effectObj);
TORVEX_TYPE(MammonDieTrigger, Component);
TORVEX_TYPE(MammonGodTrigger, Component, effect);
TORVEX_TYPE(MammonTransfer, Component, tramsfer, triggers, outTrans);

namespace {

constexpr float kHurtStateTime = 0.2f;
constexpr float kSweepDamage = 1000000;
constexpr float kClosedDoorSeconds = 1;
/// How far round the role's centre the safe zone is looked for.
constexpr float kRoleReach = 0.3f;
constexpr char kCoreParent[] = "MammonCoreTransform";

// Without a role the answer is false, so the boss can still be hurt.
bool IsRoleDead() {
    return BattleMediation::role && BattleMediation::role->ContainsState(RoleState::Death);
}

bool IsMammon(const FrameMonster& monster) {
    return monster.MonsterInfo && monster.MonsterInfo->model == MonsterModel::Mammon;
}

// Runs the role's on-hit entries for weak point hits and core hits alike. Both callers do so
// before they subtract the damage, so that what the entries set, such as isKillNow, is known by
// then.
void RunHitEntries(const Ref<FrameMonster>& monster, const Ptr<DamageInfo>& damageInfo) {
    if (const Ref<BattleEntryCtrl> entries = damageInfo->GetEntryCtrl()) {
        EntryEx::TryRun(entries->GetEntryEffect(EntryActiveType::OnHitMonster), {monster, damageInfo});
    }
}

// Tells the weak points and MammonTransfer together that the window is over. Both ignore the
// seconds sent along.
void CloseWindow() {
    EventCenter::SendEvent(EventType::Battle, EventID::MammonTransferOpen, false, kClosedDoorSeconds);
}

/// The monster that a damage target belongs to, if any.
Ref<FrameMonster> MonsterOf(const Ref<IDamagable>& target) {
    if (const Ref<DamagePart> part = target.As<DamagePart>()) return part->monster;
    if (const Ref<FireArea> area = target.As<FireArea>()) {
        return area->monsterComponent ? area->monsterComponent->Monster : nullptr;
    }
    return nullptr;
}

}  // namespace

// These statics outlive the boss, the core and the triggers. If isTransferIn survived a restart,
// for example, the core would keep firing as though the role were still in its room. Paused skills
// are not resumed here; MammonComponent::Init does that.
void ResetMammonEncounter() {
    MammonWeakPoint::weakTT().Stop();
    MammonWeakPoint::weakTime = 0;
    MammonCore::isTransferIn = false;
    MammonDieTrigger::isDieSkill = false;
    MammonGodTrigger::isInTrigger = false;
    MammonSweepMeleeSkill::isSweep = false;
}

// The boss

Ptr<FrameMonsterCtrl> Mammon::InitCtrl() {
    return New<MammonCtrl>(this);
}

// MammonCtrl depends on this type: DoRealHurt casts to it and drops the hit when the cast fails.
Ptr<FrameMonsterRunData> Mammon::InitRunData() {
    return New<MammonRunData>(this);
}

// Returns the health that is left, and DoRealHurt takes zero as death. Once the role is dead, hits
// change nothing and run no entries.
float MammonRunData::OnRealHurt(Ptr<DamageInfo> damageInfo) {
    if (IsRoleDead()) return curHp;

    RunHitEntries(Monster, damageInfo);
    // Read only after the entries have run, because a kill they grant applies to this same hit.
    if (BattleMediation::isKillNow) {
        curHp = 0;
        return 0;
    }
    // Never goes below zero: 30 health and 50 damage give 0, and the boss dies.
    curHp = std::max(0.0f, curHp - damageInfo->damageValue);
    return curHp;
}

void MammonCtrl::MarkHurt(Ptr<DamageInfo> damageInfo) {
    Monster->State->AddStation(MonsterState::Hurt, {damageInfo});
    // The slot holds one timer: a later hit replaces the earlier one, which would otherwise clear it too soon.
    hurtStateTT.Start(kHurtStateTime, Bind(this, [this] { Monster->State->RemoveStation(MonsterState::Hurt); }));
}

// Takes no health by itself. A hit that comes this way only shows the reaction; the loss goes
// through DoRealHurt.
void MammonCtrl::OnHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) {
    MarkHurt(damageInfo);
    SetHurtEffect(*damageInfo);
}

// The way in for damage from the core. Hits that arrive after the death are dropped, so that OnDie
// and its kill count do not run again.
void MammonCtrl::DoRealHurt(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) {
    if (!damageInfo || !Monster->IsLiving()) return;

    const auto runData = Monster->RunData.As<MammonRunData>();
    if (!runData) return;
    const float remaining = runData->OnRealHurt(damageInfo);
    if (remaining <= 0) {
        OnDie(damageInfo, damagePart);
    } else {
        OnRealHurt(damageInfo);
    }
}

void MammonCtrl::OnRealHurt(Ptr<DamageInfo> damageInfo) {
    MarkHurt(damageInfo);
}

// The window is closed first, while the boss is still in place, then the Death state is added, and
// the recycling comes after both. The kill is counted last.
void MammonCtrl::OnDie(Ptr<DamageInfo> damageInfo, Ref<DamagePart> damagePart) {
    // The window closes with its boss, whether the role is in the core's room or not; the skills stay paused.
    if (MammonCore::isTransferIn || MammonWeakPoint::IsWindowOpen()) CloseWindow();
    // Otherwise the timer could run out later and send a second close after the boss has gone.
    MammonWeakPoint::weakTT().Stop();

    const DeadMode deadMode = GetMonsterDeadMode(damagePart, *damageInfo);
    Monster->State->AddStation(MonsterState::Death, {deadMode, damageInfo});
    // The clip is picked for its sound alone, since the boss is recycled right away.
    const MonsterClip::Die die = Monster->Anim->GetRandomAni(MonsterAnimType::Die, MonsterClip::Die::Die);
    PlaySound(Monster->Anim->GetDieSound(die));
    // Copied before the recycling, so that the task report does not depend on the run data
    // afterwards.
    const int rowId = Monster->RunData->monsterData->ID;
    Monster->Recycle2Cache();

    AchievementSystem::Instance().UpdateAchievement(AchievementSubType::AchievementKillWayMonsters, {deadMode, 1});
    TaskSystem::Instance().TryGetBranchTask(BranchType::KillMonster, {rowId});
}

void MammonCtrl::OnRecycle() {
    GameMonsterCtrl::OnRecycle();
    // The callback would otherwise take Hurt away from the boss's next life.
    hurtStateTT.Stop();
}

void MammonCtrl::OnReStart() {
    GameMonsterCtrl::OnReStart();
    hurtStateTT.Stop();
    ResetMammonEncounter();
}

// Set-up

void MammonComponent::Init(Ref<FrameMonster> monster) {
    GameMonsterComponent::Init(monster);
    // A boss from the cache may have died in a stun window, which leaves its skills paused.
    MammonWeakPoint::weakTT().Stop();
    // Stopping the timer above also drops the callback that would have resumed the skills, so they
    // are resumed here.
    if (monster->Skill) monster->Skill->UnPause();

    // Inactive objects are searched too, so that a point which is switched off still gets its
    // health and settings.
    for (const Ref<MammonWeakPoint>& point :
         Owner().GetComponentsInChildren<MammonWeakPoint>(Search::IncludeInactive)) {
        point->Init(monster, *this);
    }
    // The core belongs to the arena and not to the boss's body, hence the search through the
    // scene.
    if (const Ref<MammonCore> core = Scene::FindComponent<MammonCore>()) {
        core->Init(monster);
    } else {
        Log::Warning(Format("Mammon {0} stands in an arena without its core: nothing there can hurt it",
                            monster->RunData->monsterData->ID));
    }
}

// Weak points

TimerSlot& MammonWeakPoint::weakTT() {
    // Never destroyed: a timer of the process must outlive the timers' own list at exit.
    static TimerSlot& slot = *new TimerSlot;
    return slot;
}

// Null until Init has given the point its boss.
Ref<IAgent> MammonWeakPoint::agent() const {
    return Monster ? Ref<IAgent>(Monster.Get()) : nullptr;
}

// Each point listens for itself, so one closing event reaches them all, whether the timer or the
// boss's death sent it.
void MammonWeakPoint::OnCreated() {
    EventCenter::AddListener(EventType::Battle, EventID::MammonTransferOpen,
                             Bind(this, &MammonWeakPoint::OnTransferOpen));
}

void MammonWeakPoint::Init(Ref<FrameMonster> monster, const MammonComponent& settings) {
    Monster = monster;
    isBroken = false;
    // The setting is a fraction despite its name: 0.1 of a boss with 50000 health gives the point
    // 5000.
    maxHp = curHp = settings.weakPointPercentMaxHP * monster->RunData->maxHp;
    maxWeakTime = settings.maxWeakTime;
    reduceTime = settings.reduceTime;
    minWeakTime = settings.minWeakTime;
    // Shared by all the points, so the window shrinks with each break, whichever point it is, and
    // a new fight starts again from the full length.
    weakTime = maxWeakTime;
    if (weakPoint) weakPoint->SetActive(true);
    Refresh(curHp);
}

// Restores the point but leaves weakTime alone, so the next window is still the shorter one.
void MammonWeakPoint::ReInit() {
    if (weakPoint) weakPoint->SetActive(true);
    isBroken = false;
    curHp = maxHp;
    Refresh(maxHp);
}

void MammonWeakPoint::Refresh(float hp) const {
    EventCenter::SendEvent(EventType::Battle, EventID::RefreshMammonWeakPoint, isLeft, hp, maxHp);
}

// Wears down the point's own health and not the boss's. A broken point ignores hits until the
// window closes.
void MammonWeakPoint::OnHurt(Ptr<DamageInfo> damageInfo) {
    if (isBroken || !damageInfo || !Monster) return;

    RunHitEntries(Monster, damageInfo);
    // An outright kill rolled on a weak point is spent on it; it must not carry over to the next monster hit.
    BattleMediation::isKillNow = false;
    EventCenter::SendEvent(EventType::Battle, EventID::ShowObjFlyText, flyTextPrefab, damageInfo,
                           textPoint ? textPoint : Ref<SceneObject>(Owner()));
    curHp -= damageInfo->damageValue;
    // Only the displayed value is clamped here; Break sets curHp itself to zero.
    Refresh(std::max(curHp, 0.0f));
    if (curHp <= 0) Break();
}

// Opens the window: announces it, staggers the boss and starts the timer that will close it.
void MammonWeakPoint::Break() {
    isBroken = true;
    curHp = 0;
    // Sent before weakTime is shortened below, so the listeners hear the same length that the
    // timer is given.
    EventCenter::SendEvent(EventType::Battle, EventID::MammonTransferOpen, true, weakTime);
    if (!effectBomb.empty()) {
        if (const Ref<SceneEffect> bomb = SceneEffect::Allocate(effectBomb)) {
            bomb->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), Owner().Position(), Vector3(0), Vector3(0),
                       Vector3(1));
        }
    }
    if (weakPoint) weakPoint->SetActive(false);

    FrameMonsterSkill& skills = *Monster->Skill;
    // The skill in progress is broken off as well, so that an attack does not go on through the
    // stagger.
    if (skills.curSkill) skills.curSkill->Break();
    skills.Pause();
    Monster->Anim->Play(isLeft ? "Mammon@Stiff@StiffLeft01" : "Mammon@Stiff@StiffRight01");
    AudioSystem::PlayAudio("bs_m_mammon_stiff", Owner().Position());

    // One slot serves all the points, so a second break restarts the wait. If the first window
    // lasts 10 seconds, the next 8, and the other point breaks at second 3, the close comes at
    // second 11 and both points return then.
    weakTT().Start(weakTime, Bind(this, [this] {
                       // Only a window that runs its full time resumes the skills. The close sent
                       // by MammonCtrl::OnDie leaves them paused.
                       if (Monster && Monster->Skill) Monster->Skill->UnPause();
                       CloseWindow();
                   }));
    // With a maximum of 10, a reduction of 2 and a minimum of 5, successive windows last 10, 8, 6
    // and 5 seconds, and then stay at 5.
    weakTime = std::max(weakTime - reduceTime, minWeakTime);
}

void MammonWeakPoint::OnTransferOpen(bool isOpen, float) {
    if (isOpen) return;
    // Needed when the close did not come from the timer: a wait still pending would close the
    // window a second time.
    weakTT().Stop();
    // Whichever point broke in this window comes back with its close.
    if (isBroken) ReInit();
}

// The core

void MammonCore::Init(Ref<FrameMonster> monster) {
    // Until this is set, the core neither shoots nor passes on hits.
    Monster = monster;
    // When the arena has no such object, the core stays where it is.
    if (const Ref<SceneObject> parent = Scene::Find(kCoreParent)) {
        Owner().SetParent(parent);
        Owner().SetLocalPosition(Vector3(0));
        Owner().SetLocalEulerAngles(Vector3(0));
        Owner().SetLocalScale(Vector3(1));
    }
    // Shown again because OnMonsterAddState hid it when the previous boss died.
    if (effectObj) effectObj->SetActive(true);
}

void MammonCore::OnStarted() {
    // The timer runs from the start of the scene and not from the role's entry; OnAttackTime lets
    // most idle ticks pass. With attackCD at 2, the first volley therefore comes anywhere up to 2
    // seconds after the role enters.
    attackTT.Repeat(attackCD, Bind(this, &MammonCore::OnAttackTime));
    if (effectObj) effectObj->SetActive(true);
    // The event that reports the role's entry is named in the data. With an empty name
    // isTransferIn is not set by this core, which then does not attack.
    if (!transferEventID.empty()) {
        EventCenter::AddListener(EventType::Battle, transferEventID, Bind(this, &MammonCore::OnTransfer));
    }
    BattleListenerMgr::Instance().RegisteListener(this);
    // Lets OnDestroyed undo the registrations only if this method made them.
    isListening_ = true;
}

void MammonCore::OnDestroyed() {
    attackTT.Stop();
    isTransferIn = false;
    if (isListening_) {
        if (!transferEventID.empty()) {
            EventCenter::RemoveListener(EventType::Battle, transferEventID, Bind(this, &MammonCore::OnTransfer));
        }
        BattleListenerMgr::Instance().UnRegisteListener(this);
        isListening_ = false;
    }
    // Shots still in flight are taken back too, as they would otherwise outlive their core.
    IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(effectName);
}

// Marks the role as inside. MammonTransfer::OnTransferOpen is the counterpart that clears the
// flag, and it sends the same screen effect on the way out.
void MammonCore::OnTransfer(Ref<IEventer>, const std::string&) {
    isTransferIn = true;
    EventCenter::SendEvent(EventType::Battle, EventID::OnTransferBlackEffect);
}

void MammonCore::OnAttackTime() {
    if (!isTransferIn || !Monster || !Monster->IsLiving()) return;
    AudioSystem::PlayAudio("bs_m_manmon_wuya", Owner().Position());
    Attack();
}

// Fires one fan of bombCount shots, aimed at where the role's centre is now. The shots fly
// straight on and do not follow it.
void MammonCore::Attack() {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!Monster || !role || !role->ViewCtrl || !role->ViewCtrl->centerTrans) return;

    const Vector3 toRole = role->ViewCtrl->centerTrans->Position() - Owner().Position();
    listV3 = FanDirections(Normalized(toRole), static_cast<float>(bombCount), bombAngel);
    // Each shot carries this whole amount; it is not divided among the fan. A share of 0.5 and a
    // base damage of 200 give 100 per shot.
    const float damage = damagePercent * Monster->RunData->monsterData->baseDamage;
    for (const Vector3& direction : listV3) {
        const Ref<MonsterSkillEffect> shot = MonsterSkillEffect::Allocate(effectName, Monster, 0);
        // A failed allocation ends the volley, and the shots already launched fly on.
        if (!shot) return;
        if (const Ref<MSE_MammonCoreAttack> coreShot = shot.As<MSE_MammonCoreAttack>()) coreShot->SetData(damage);
        shot->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), Owner().Position(), Vector3(0), Vector3(0),
                   Vector3(1));
        StartLine(shot, direction, flySpeed, true);
    }
}

void MammonCore::OnHurt(Ptr<DamageInfo> damageInfo) {
    if (!damageInfo || !Monster) return;
    // Recalculated before it is handed over, so the health, the entries and the death all see the
    // core's own figure.
    damageInfo->ReCalculateDamage(CalculateDamageMode::RoleWeapon2MammonCore, {damageFac});
    // Goes straight to DoRealHurt and past the boss's OnHurt. The core is no part of the boss's
    // body, so no damage part is named.
    if (const auto ctrl = Monster->Ctrl.As<MammonCtrl>()) ctrl->DoRealHurt(damageInfo, nullptr);
}

// Hears of other monsters as well, hence the test for Mammon.
void MammonCore::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args&) {
    if (state == MonsterState::Death && IsMammon(monster) && effectObj) effectObj->SetActive(false);
}

void MammonCore::OnBattleFlowRestart() {
    ResetMammonEncounter();
}

void MammonCore::OnBattleFlowExit() {
    ResetMammonEncounter();
}

// The sweep's volumes

void MammonDieTrigger::OnTriggerEnter(Collider& other) {
    // The volume may be touched at other times; it kills only while the sweep's deadly phase is
    // on.
    if (!isDieSkill) return;
    // The collider can sit on a child of the object that takes the damage.
    const Ref<IDamagable> target = other.Owner().GetComponentInParent<IDamagable>();
    if (!target || !target->canHurt()) return;

    const Ref<FrameMonster> monster = MonsterOf(target);
    // The boss is never hurt by its own sweep.
    if (monster && IsMammon(*monster)) return;
    // Other monsters touched at their aim area die through their controller, without a damage
    // figure and whether the role is sheltered or not.
    if (monster && target.Is<FireArea>()) {
        if (monster->Ctrl) monster->Ctrl->JustDie();
        return;
    }
    // The volumes appear together round a role that may already stand in the safe zone, so the order of their enter
    // events must not decide: where the role stands does.
    if (MammonGodTrigger::isInTrigger || MammonGodTrigger::HoldsRole()) return;

    const Ref<BattleRole> role = BattleMediation::role;
    const Ref<IDamagable> recorded = role ? Ref<IDamagable>(role->ViewCtrl.Get()) : target;
    target->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(this, recorded, DamageType::Physical, "",
                                                                   kSweepDamage, Vector3(0), 0));
}

void MammonGodTrigger::OnCreated() {
    EventCenter::AddListener(EventType::Battle, EventID::MammonUseSweepMeleeSkill,
                             Bind(this, &MammonGodTrigger::OnUseSweep));
    GameLog::Log("玛门横扫技能 无伤区域 注册监听");
}

void MammonGodTrigger::OnDestroyed() {
    EventCenter::RemoveListener(EventType::Battle, EventID::MammonUseSweepMeleeSkill,
                                Bind(this, &MammonGodTrigger::OnUseSweep));
    GameLog::Log("玛门横扫技能 无伤区域 取消监听");
}

// Only the start of a sweep matters here. The marker goes out when the role steps in, through
// SetInside.
void MammonGodTrigger::OnUseSweep(bool isUse) {
    if (isUse && effect) effect->SetActive(true);
}

// Asks the physics directly where the role stands, for the moment when the enter event has not
// arrived yet. Without a role or a view of it, nobody is sheltered.
bool MammonGodTrigger::HoldsRole() {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->ViewCtrl || !role->ViewCtrl->centerTrans) return false;
    const Vector3 centre = role->ViewCtrl->centerTrans->Position();
    for (const Ref<Collider>& collider : Physics::OverlapSphere(centre, kRoleReach)) {
        // Looks at the collider's own object and not its parents, so the component has to sit
        // beside its collider.
        if (collider->Owner().GetComponent<MammonGodTrigger>()) return true;
    }
    return false;
}

// The marker shows the way in, so it is visible exactly while the role is outside.
void MammonGodTrigger::SetInside(bool isInside) {
    isInTrigger = isInside;
    if (effect) effect->SetActive(!isInside);
    // The flag is kept up to date at other times too, but the warning is sent only during a sweep:
    // true when the role leaves the zone, false when it enters.
    if (MammonSweepMeleeSkill::isSweep) {
        EventCenter::SendEvent(EventType::Battle, EventID::OnMammonSweepTreggerTip, !isInside);
    }
}

void MammonGodTrigger::OnTriggerEnter(Collider& other) {
    if (other.Owner().Tag() == GameConst::Tag_Player) SetInside(true);
}

void MammonGodTrigger::OnTriggerExit(Collider& other) {
    if (other.Owner().Tag() == GameConst::Tag_Player) SetInside(false);
}

// Both objects start hidden and appear only when their events say so.
void MammonTransfer::OnStarted() {
    if (tramsfer) tramsfer->SetActive(false);
    if (triggers) triggers->SetActive(false);
    EventCenter::AddListener(EventType::Battle, EventID::MammonTransferOpen,
                             Bind(this, &MammonTransfer::OnTransferOpen));
    EventCenter::AddListener(EventType::Battle, EventID::MammonUseSweepMeleeSkill,
                             Bind(this, &MammonTransfer::OnUseSweep));
    isListening_ = true;
    GameLog::Log("玛门横扫技能 传送 注册监听");
}

void MammonTransfer::OnDestroyed() {
    // An object destroyed before OnStarted ran has nothing to unregister.
    if (!isListening_) return;
    EventCenter::RemoveListener(EventType::Battle, EventID::MammonTransferOpen,
                                Bind(this, &MammonTransfer::OnTransferOpen));
    EventCenter::RemoveListener(EventType::Battle, EventID::MammonUseSweepMeleeSkill,
                                Bind(this, &MammonTransfer::OnUseSweep));
    isListening_ = false;
    GameLog::Log("玛门横扫技能 传送 取消监听");
}

// Opening only shows the passage. Closing hides it and, if the role is still in the core's room,
// brings it back to outTrans.
void MammonTransfer::OnTransferOpen(bool isOpen, float) {
    if (tramsfer) tramsfer->SetActive(isOpen);
    if (isOpen || !MammonCore::isTransferIn) return;

    // Cleared before the role is moved, so a second close finds nobody to bring back, and the core
    // stops shooting.
    MammonCore::isTransferIn = false;
    EventCenter::SendEvent(EventType::Battle, EventID::OnTransferBlackEffect);
    const Ref<BattleRole> role = BattleMediation::role;
    if (role && role->ViewCtrl && outTrans) {
        // Only the turn about the vertical axis is taken from the exit, so a tilted marker does
        // not tilt the role.
        role->ViewCtrl->SetPosition(outTrans->Position(), Vector3(0, outTrans->EulerAngles().y, 0));
    }
}

// Switches the sweep's volumes on and off as a group, with the start and the end of the skill.
void MammonTransfer::OnUseSweep(bool isUse) {
    if (triggers) triggers->SetActive(isUse);
}

}  // namespace Game
