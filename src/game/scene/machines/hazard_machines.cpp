/*
 * Runs the level's machines that push, carry, shoot and hurt, and the trigger that deals damage on
 * touch. Events and object states switch the machines on and off, and frame hooks, a coroutine and
 * timers do the work in between. Timers and the coroutine are kept in fields, so that a reset, the
 * game's end or disposal can stop them. The shell machine and the turret share one rule for the
 * time between shots. A fall off a cliff is a case of its own: it hurts the role directly and puts
 * it back at the start of the current node.
 */
#include "game/scene/machines/hazard_machines.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/perception.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/animation/animator_component.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/data/event_id.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/buffs/buffer.h"
#include "game/role/bullets/machine_bullets.h"
#include "game/role/damage/damage_info.h"
#include "game/scene/triggers/role_contact.h"
#include "game/scene/triggers/surface_triggers.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(Blower, InteractiveObject, type, windPower, maxDistance, useGravity, windDuration, windInterval,
            accelerationCurve, tween, effect, startPoint, isShowEffect, soundEffect);
TORVEX_TYPE(ConveyorBelt, InteractiveObject, itemUp, itemDown, render, block, soundEffect);
TORVEX_TYPE(ShellMachine, InteractiveObject, projectileName, firePos, fireRate, fireSound, damageRange, damage,
            backForce, speed, accSpeed);
TORVEX_TYPE(TrackingTurret, InteractiveObject, projectileName, firePos, fireRate, fireSound, fireRange, damage,
            damageRange, backForce, speed, accSpeed, aimingSpeed, sleepAnim, sleepSound, activeAnim, activeSound,
            fireAnim, animator, shelf, body, layerMask, fieldPoint);
TORVEX_TYPE(CyclicityMachine, InteractiveObject, interval, damage, damageType, damageSubType, buffInterval, buffId,
            layer, agentType);
TORVEX_TYPE(DamageObject, Component, isKill, damageScale, force, layerMask, isCliff, damageType, damageSubType, sound);

namespace {

constexpr float kAimedWithin = 0.2f;
constexpr float kKillDamage = 9999999;

// Takes the handle by reference and empties it, so a stopped task can't be reached again through
// the field. An empty handle stays empty.
void StopTask(Ptr<TimeTask>& task) {
    if (task) task->Stop();
    task = nullptr;
}

// Null when there is no role or it has no view yet. Callers ask anew each time and test the result
// instead of keeping the pointer.
BattleRoleViewCtrl* RoleView() {
    const Ref<BattleRole> role = BattleMediation::role;
    return role && role->ViewCtrl ? &*role->ViewCtrl : nullptr;
}

/// The shot rule of the shell machine and the turret: one shot a period, never several to catch up after a pause.
bool IsFireDue(float now, float fireRate, float& nextFireTime) {
    // With a fireRate of 2 and a next time of 10, a call at 10.5 fires and sets 12.5. If the
    // following call comes only at 30, 12.5 lies before 28, so the next time is moved to just
    // before 30: one shot goes out and the next is due at 32. A machine must always pass the same
    // clock, as nextFireTime is kept in its time.
    if (nextFireTime < now - fireRate) nextFireTime = now - Clock::DeltaTime();
    if (now <= nextFireTime) return false;
    nextFireTime = now + fireRate;
    return true;
}

}  // namespace

// Blower

void Blower::Reset() {
    InteractiveObject::Reset();
    StopTimer();
    // The wind needs both states, so a blower that is on but still locked is stopped here.
    if (!ContainsState(InteractiveState::Unlock) || !ContainsState(InteractiveState::On)) {
        StopRun();
    } else if (interactiveObjectInfo.isEnable) {
        Run();
    }
}

void Blower::Run() {
    OpenWind();
    // A second `On` would otherwise leave two timers switching the wind.
    StopTimer();
    if (type != BlowerType::Interval) return;
    // Each end of the timer flips the wind, which OpenWind has already started. An interval of 3 s
    // thus gives 3 s of wind, 3 s of calm and so on. Other types blow until StopRun.
    timeTask_ = TimeTask::Allocate(windInterval, TimeTask::kForever);
    timeTask_->AddEndListener(Bind(this, &Blower::Switch)).Start();
}

void Blower::StopRun() {
    CloseWind();
    StopTimer();
}

void Blower::Switch() {
    if (isOpen) {
        CloseWind();
    } else {
        OpenWind();
    }
}

void Blower::StopTimer() {
    StopTask(timeTask_);
}

void Blower::OpenWind() {
    isOpen = true;
    if (effect) effect->SetActive(isShowEffect);
    if (tween) tween->Restart();
    if (!soundEffect.empty()) AudioSystem::PlayAudio(soundEffect, Owner().Position(), true);
}

void Blower::CloseWind() {
    isOpen = false;
    if (effect) effect->SetActive(false);
    if (tween) tween->Pause();
    // OnFrame may have taken the role's gravity away, and it returns early once the wind is
    // closed, so gravity has to be given back here.
    if (BattleRoleViewCtrl* view = RoleView()) view->SetGravity(true);
    if (!soundEffect.empty()) AudioSystem::MustStopAudio(soundEffect);
}

void Blower::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                            const std::string& eventID, const std::string& eventArgs) {
    InteractiveObject::OnReceiveEvent(sender, responseID, eventType, eventID, eventArgs);
    if (responseID == ResponseID::Off) StopRun();
    if (responseID == ResponseID::On) Run();
}

void Blower::OnTriggerStay(Collider& other) {
    // Checked for as long as the role stays inside, not just on entry, so a role that already
    // stands there when the wind opens is caught too. OnFrame then does the pushing.
    if (IsRole(other) && !isRun && CanTrigger() && isOpen) isRun = true;
}

void Blower::OnFrame() {
    if (!isOpen || !isRun || windPower <= Physics::Gravity().y) return;
    BattleRoleViewCtrl* view = RoleView();
    if (!view || !view->characterController) return;

    CharacterMover& mover = *view->characterController;
    const float pace = glm::length(mover.Velocity());
    // moveDirection is a velocity that grows from frame to frame. With a wind power of 10, a curve
    // value of 1 and frames of 0.02 s it gains 0.2 a frame, so the first frame moves the role by
    // 0.004 and after 50 frames it does 10 a second. The curve is read at the role's present
    // speed, which lets the push change as the role gets faster.
    moveDirection += Owner().Forward() * windPower * accelerationCurve.Evaluate(pace) * Clock::DeltaTime();
    mover.Move(moveDirection * Clock::DeltaTime());
    view->SetGravity(useGravity);

    const Vector3 start = startPoint ? startPoint->Position() : Owner().Position();
    // The push ends by distance and not by leaving the trigger, so the role can be carried well
    // beyond it. Clearing the velocity makes the next ride start from rest.
    if (glm::distance(view->Owner().Position(), start) < maxDistance) return;
    isRun = false;
    view->SetGravity(true);
    moveDirection = Vector3(0);
}

void Blower::OnRecycled() {
    InteractiveObject::OnRecycled();
    StopRun();
}

void Blower::DisposeWiring() {
    InteractiveObject::DisposeWiring();
    StopTimer();
}

// ConveyorBelt

void ConveyorBelt::OnCreated() {
    InteractiveObject::OnCreated();
    // The material's own speed wins, and the field serves only when there is no renderer or
    // material.
    const float s = render && render->material ? render->material->GetFloat("_Speed") : speed;
    if (itemUp) itemUp->SetSpeed(s);
    if (itemDown) itemDown->SetSpeed(s);
    // The belt starts on its down surface with the sign turned round. A material speed of 2 is
    // kept as -2, and an UnLock event makes it 2 and shows the up surface.
    speed = -s;
    WriteSpeed();
    ShowSurface(false);
    if (!soundEffect.empty()) AudioSystem::PlayAudio(soundEffect, Owner().Position(), true);
    // Both bindings are taken off again in StopListening, which has to name the same events and
    // methods.
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayBegan, Bind(this, &ConveyorBelt::OnTimeLineBegan));
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayComplete,
                             Bind(this, &ConveyorBelt::OnTimeLineComplete));
}

void ConveyorBelt::ShowSurface(bool isUp) {
    if (itemUp) itemUp->Owner().SetActive(isUp);
    if (itemDown) itemDown->Owner().SetActive(!isUp);
}

void ConveyorBelt::WriteSpeed() {
    if (render) render->OwnMaterial().SetFloat("_Speed", speed);
}

void ConveyorBelt::OnTimeLineBegan(Ref<TimeLineObject> timeLine) {
    // The belt's looping sound would otherwise run on under the timeline; OnTimeLineComplete
    // starts it again.
    if (!soundEffect.empty()) AudioSystem::MustStopAudio(soundEffect);
}

void ConveyorBelt::OnTimeLineComplete(Ref<TimeLineObject> timeLine) {
    if (!soundEffect.empty()) AudioSystem::PlayAudio(soundEffect, Owner().Position(), true);
}

void ConveyorBelt::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                  const std::string& eventID, const std::string& eventArgs) {
    InteractiveObject::OnReceiveEvent(sender, responseID, eventType, eventID, eventArgs);
    if (responseID != ResponseID::UnLock) return;
    ShowSurface(true);
    speed = -speed;
    WriteSpeed();
}

void ConveyorBelt::OnBattleRestart() {
    InteractiveObject::OnBattleRestart();
    ShowSurface(false);
    // With a positive starting speed, a value of zero or less means that the belt already runs its
    // first way. Turning it without this test would reverse a belt that was never unlocked.
    if (speed <= 0) return;
    speed = -speed;
    WriteSpeed();
}

void ConveyorBelt::OnGameEnd() {
    StopListening();
}

void ConveyorBelt::StopListening() {
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayBegan,
                                Bind(this, &ConveyorBelt::OnTimeLineBegan));
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayComplete,
                                Bind(this, &ConveyorBelt::OnTimeLineComplete));
}

// ShellMachine

void ShellMachine::OnStarted() {
    // Set even when the machine is not enabled, as a later Shoot event starts Firing, whose loop
    // runs only while this holds.
    isRun = true;
    if (interactiveObjectInfo.isEnable) StartFiring();
}

void ShellMachine::StartFiring() {
    routine_ = CoroutineMgr::CreatCoroutine(Firing(), CoroutinePriority::Queue);
}

// Waits 2 s before the first shot, then asks IsFireDue once a frame. The clock is real time and
// runs on while the routine is paused, so after a long pause one shot goes out at once and the
// normal period follows.
Routine ShellMachine::Firing() {
    co_await WaitForSeconds(2);
    while (isRun) {
        if (IsFireDue(static_cast<float>(Clock::RealTime()), fireRate, nextFireTime)) Fire();
        co_await NextFrame{};
    }
}

void ShellMachine::Fire() {
    if (!firePos) return;
    if (!fireSound.empty()) AudioSystem::PlayAudio(fireSound, Owner().Position());
    // The enum member's name is what picks the projectile, so renaming a member changes what is
    // asked for.
    const Ref<Bullet_Explosion> shell = Bullet::Allocate<Bullet_Explosion>(
        EnumName(projectileName), firePos->Position(), firePos->Rotation(), firePos->Forward(), this);
    shell->Init(damageRange, damage, backForce, speed, accSpeed);
}

void ShellMachine::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                  const std::string& eventID, const std::string& eventArgs) {
    InteractiveObject::OnReceiveEvent(sender, responseID, eventType, eventID, eventArgs);
    if (responseID == ResponseID::StopShoot && routine_) routine_->Pause();
    if (responseID != ResponseID::Shoot) return;
    // A paused routine goes on where it stopped, without the 2 s wait; one that has ended or never
    // began is started anew. After EndFiring a new routine would end without a shot, since isRun
    // is false until OnStarted sets it again.
    if (routine_ && !routine_->isStop()) {
        routine_->UnPause();
    } else {
        StartFiring();
    }
}

// Clearing isRun ends the loop by its own condition, and Dispose ends a routine that is waiting or
// paused.
void ShellMachine::EndFiring() {
    isRun = false;
    if (routine_) routine_->Dispose();
    routine_ = nullptr;
}

void ShellMachine::OnGameEnd() {
    EndFiring();
}

void ShellMachine::DisposeWiring() {
    InteractiveObject::DisposeWiring();
    EndFiring();
}

// TrackingTurret

void TrackingTurret::OnCreated() {
    InteractiveObject::OnCreated();
    // The angles set in the level are the rest pose, so they are kept before OnFrame first turns
    // the parts. Reset puts both back, OnAsleep only the body.
    if (shelf) defaultPJAngle_ = shelf->LocalEulerAngles();
    if (body) defaultPSAngle_ = body->LocalEulerAngles();
}

void TrackingTurret::OnFrame() {
    if (ContainsState(InteractiveState::Off) || !BattleMediation::allInitComplete) return;
    BattleRoleViewCtrl* view = RoleView();
    if (!view || !fieldPoint || !shelf || !body) return;

    const Ref<SceneObject> centre = view->centerTrans;
    isInField = TransformEx::IsSeeTarget(fieldPoint, centre, fireRange, 360, fieldPoint, centre, GameConst::Tag_Player,
                                         layerMask, false);
    if (!isInField) {
        // A lost target is given one second before the turret goes to sleep, so stepping behind a
        // pillar for 0.5 s does not send it there. During that second it neither turns nor fires.
        // Each sighting fills the time up again.
        fieldMissTime -= Clock::DeltaTime();
        if (fieldMissTime <= 0) Sleep();
        return;
    }

    fieldMissTime = 1;
    if (!isActive) {
        // Called in each frame until the clip has ended, as isActive rises only in OnAwake. The
        // test of isActiving in Active keeps the clip from starting over.
        Active();
        return;
    }
    // The shelf turns first and only sideways. The body waits until the shelf is within
    // kAimedWithin, and a shot needs both on target in the same frame.
    if (!TransformEx::Rotate2Target(shelf, centre, aimingSpeed, kAimedWithin, RotationDir::Hor)) return;
    if (!TransformEx::Rotate2Target(body, centre, aimingSpeed, kAimedWithin, RotationDir::All)) return;
    if (IsFireDue(TimeUtil::CurTime(), fireRate, nextFireTime)) Fire();
}

float TrackingTurret::PlayAnim(const std::string& name) {
    // The result is the clip's length, which AfterClip waits for. Without an animator it is 0, and
    // waking or falling asleep is then done at once.
    return animator ? animator->Play(name) : 0;
}

void TrackingTurret::Active() {
    if (isActive || isActiving) return;
    isActiving = true;
    if (!activeSound.empty()) AudioSystem::PlayAudio(activeSound, Owner().Position());
    AfterClip(PlayAnim(activeAnim), &TrackingTurret::OnAwake);
}

void TrackingTurret::OnAwake() {
    isActive = true;
    isActiving = false;
    isSleep = false;
}

void TrackingTurret::Sleep() {
    if (isSleep || isSleeping) return;
    isSleeping = true;
    if (!sleepSound.empty()) AudioSystem::PlayAudio(sleepSound, Owner().Position());
    AfterClip(PlayAnim(sleepAnim), &TrackingTurret::OnAsleep);
}

void TrackingTurret::OnAsleep() {
    isSleep = true;
    isSleeping = false;
    isActive = false;
    if (body) body->SetLocalEulerAngles(defaultPSAngle_);
}

// Runs done when a clip of this length has ended. One timer serves both waking and falling asleep,
// so a new clip replaces the wait for the last one.
void TrackingTurret::AfterClip(float seconds, void (TrackingTurret::*done)()) {
    StopTask(timeTask_);
    // A timer of no length would never end.
    if (seconds <= 0) {
        (this->*done)();
        return;
    }
    timeTask_ = TimeTask::Allocate(seconds, 1);
    timeTask_->AddEndListener(Bind(this, done)).Start();
}

void TrackingTurret::Fire() {
    PlayAnim(fireAnim);
    // The animation and the sound come before the test, so they play even when there is no muzzle
    // or no role to aim at.
    if (!fireSound.empty()) AudioSystem::PlayAudio(fireSound, Owner().Position());
    BattleRoleViewCtrl* view = RoleView();
    if (!firePos || !view) return;
    const Ref<Bullet_TrackingExplosion> shell = Bullet::Allocate<Bullet_TrackingExplosion>(
        EnumName(projectileName), firePos->Position(), firePos->Rotation(), firePos->Forward(), this);
    shell->Init(view->centerTrans, damageRange, damage, backForce, speed, accSpeed);
}

void TrackingTurret::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                    const std::string& eventID, const std::string& eventArgs) {
    InteractiveObject::OnReceiveEvent(sender, responseID, eventType, eventID, eventArgs);
    if (responseID == ResponseID::Off) {
        // With the state added first, OnFrame returns at once and can't wake the turret again.
        // Falling asleep still finishes, as it runs on its own timer.
        AddStation(InteractiveState::Off);
        Sleep();
    }
    if (responseID == ResponseID::On) AddStation(InteractiveState::On);
}

// Goes straight to the sleeping state without clip or sound. The timer has to stop as well, or a
// pending OnAwake or OnAsleep would change the flags afterwards. The pose is left to Reset.
void TrackingTurret::ClearActivity() {
    isActive = false;
    isActiving = false;
    isSleep = true;
    isSleeping = false;
    StopTask(timeTask_);
}

void TrackingTurret::Reset() {
    InteractiveObject::Reset();
    ClearActivity();
    if (shelf) shelf->SetLocalEulerAngles(defaultPJAngle_);
    if (body) body->SetLocalEulerAngles(defaultPSAngle_);
}

void TrackingTurret::DisposeWiring() {
    InteractiveObject::DisposeWiring();
    ClearActivity();
}

// CyclicityMachine

void CyclicityMachine::OnCreated() {
    InteractiveObject::OnCreated();
    BattleListenerMgr::Instance().RegisteListener(this);
}

void CyclicityMachine::OnDestroyed() {
    StopMachine();
    BattleListenerMgr::Instance().UnRegisteListener(this);
    InteractiveObject::OnDestroyed();
}

void CyclicityMachine::OnBattleFlowExit() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void CyclicityMachine::OnTriggerEnter(Collider& other) {
    InteractiveObject::OnTriggerEnter(other);
    if (!layer.Contains(other.Owner().Layer())) return;

    Ref<IDamagable> target = other.Owner().GetComponentInParent<IDamagable>();
    // The component may sit above or below the collider that came in, so the children are searched
    // when the parents have none.
    if (!target) target = other.Owner().GetComponentInChildren<IDamagable>();
    const Ref<IAgent> agent = target ? target->agent() : nullptr;
    // An agent with several colliders enters more than once. Comparing agents keeps it in each
    // list once, so it is not hurt twice in one tick.
    const auto isListed = [&](const auto& entries) {
        return std::ranges::any_of(entries, [&](const auto& entry) { return entry.first == agent; });
    };
    if (agent && std::ranges::find(agentType, agent->agentType()) != agentType.end() && !isListed(damagables_)) {
        damagables_.emplace_back(agent, target);
        if (const Ref<IBuffer> buffer = agent.As<IBuffer>(); buffer && !isListed(buffers_)) {
            buffers_.emplace_back(agent, buffer);
        }
    }
    // The first collider on a listed layer starts the timers, even if it brings no agent that can
    // be hurt.
    if (!isStartup) StartMachine();
}

void CyclicityMachine::OnTriggerExit(Collider& other) {
    InteractiveObject::OnTriggerExit(other);
    if (!layer.Contains(other.Owner().Layer())) return;

    const Ref<IDamagable> target = other.Owner().GetComponentInParent<IDamagable>();
    const Ref<IAgent> agent = target ? target->agent() : nullptr;
    if (!agent) return;
    // Only the entries go; the timers run on with empty lists. With an interval of 1 s, an agent
    // that returns 0.7 s into a period is hurt 0.3 s later, not after a full second.
    std::erase_if(damagables_, [&](const auto& entry) { return entry.first == agent; });
    std::erase_if(buffers_, [&](const auto& entry) { return entry.first == agent; });
}

// The first damage falls after one whole interval, as the work hangs on the timer's end. Without
// buffs the second timer is not made.
void CyclicityMachine::StartMachine() {
    isStartup = true;
    StopTask(timeTaskDamage_);
    timeTaskDamage_ = TimeTask::Allocate(interval, TimeTask::kForever);
    timeTaskDamage_->AddEndListener(Bind(this, &CyclicityMachine::OnDamageTime)).Start();
    if (buffId.empty()) return;
    StopTask(timeTaskBuff_);
    timeTaskBuff_ = TimeTask::Allocate(buffInterval, TimeTask::kForever);
    timeTaskBuff_->AddEndListener(Bind(this, &CyclicityMachine::OnBuffTime)).Start();
}

// Lowering isStartup lets the next OnTriggerEnter start the machine again.
void CyclicityMachine::StopMachine() {
    StopTask(timeTaskDamage_);
    StopTask(timeTaskBuff_);
    damagables_.clear();
    buffers_.clear();
    isStartup = false;
}

// An agent can vanish without leaving the trigger, so entries whose references have become empty
// are cleared before each tick.
void CyclicityMachine::DropGone() {
    std::erase_if(damagables_, [](const auto& entry) { return !entry.first || !entry.second; });
    std::erase_if(buffers_, [](const auto& entry) { return !entry.first || !entry.second; });
}

void CyclicityMachine::OnDamageTime() {
    DropGone();
    if (BattleMediation::isRealWin || damagables_.empty()) return;
    // Loops over a copy, because OnHurt can bring on the role's death, and OnRoleAddState then
    // clears damagables_ in the middle of the loop. A target can also vanish through an earlier
    // hit, hence the test inside.
    for (const auto& [agent, target] : std::vector(damagables_)) {
        if (!target) continue;
        target->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(this, target, damageType, damageSubType, damage,
                                                                       Vector3(0), 0));
    }
}

void CyclicityMachine::OnBuffTime() {
    DropGone();
    if (BattleMediation::isRealWin) return;
    // A copy again, as a buff may change the list while it is being walked.
    for (const auto& [agent, buffer] : std::vector(buffers_)) {
        for (const int id : buffId) {
            if (buffer) buffer->AddBuff(id);
        }
    }
}

void CyclicityMachine::OnRoleAddState(RoleState state, const Args& args) {
    if (state == RoleState::Death) StopMachine();
}

// DamageObject

void DamageObject::OnTriggerEnter(Collider& other) {
    damagable = other.Owner().GetComponentInParent<IDamagable>();
    if (!damagable) return;

    const Ref<BattleRole> role = BattleMediation::role;
    // Only the role takes the cliff path; another target that falls in gets the ordinary damage
    // below.
    if (isCliff && role && damagable == Ref<IDamagable>(role->ViewCtrl)) {
        FallOffCliff();
        return;
    }

    const float maxHp = role ? static_cast<float>(role->DataCtrl->roleProperty.r_maxHp) : 0;
    // The scale counts the role's maximum health, whoever is hit: a scale of 0.2 with a maximum of
    // 500 deals 100. Without a role the damage is 0, unless isKill is set.
    const float value = isKill ? kKillDamage : damageScale * maxHp;
    const Vector3 offset = other.Owner().Position() - Owner().Position();
    // Normalising a zero offset would divide by zero and give a direction that is not a number, so
    // objects in the same place get none.
    const Vector3 direction = glm::length(offset) < 0.00001f ? Vector3(0) : glm::normalize(offset);
    damagable->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(this, damagable, damageType, damageSubType, value,
                                                                      direction, 0));

    if (!sound.empty()) {
        AudioSystem::PlayAudio(sound);
    } else if (!isKill) {
        // The common hit sound stands in for a missing one, but a kill without a sound of its own
        // stays silent.
        AudioSystem::PlayAudio("bs_i_jizhong");
    }
}

// Expects a role, which OnTriggerEnter has checked. The black screen is asked for first, ahead of
// the jump back to the start.
void DamageObject::FallOffCliff() {
    BattleRole& role = *BattleMediation::role;
    EventCenter::SendEvent(EventType::Battle, EventID::ShowBlackLoading, true);
    // Whole numbers only: a maximum of 125 costs 62. The loss depends on the maximum and not on
    // the health that is left.
    const int half = role.DataCtrl->roleProperty.r_maxHp / 2;
    role.EnterHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(this, role.ViewCtrl, damageType, damageSubType,
                                                                   static_cast<float>(half), Vector3(0), 0));
    const Ref<NodeInfo> node = BattleMediation::curNode;
    // Without a current node there is no place to return to, so the role is hurt but stays where
    // it is.
    if (!node) return;
    const LevelText::Pose start = LevelText::ToPose(node->roleBronPos);
    role.ViewCtrl->SetPosition(start.position, start.angles);
}

}  // namespace Game
