/*
 * Moves or turns scene machines and keeps the role that rides them in step. Triggers, scene events
 * and role states drive a shared base that holds the moving flag, the sound and the role's offset;
 * its subclasses add an animator or a tween to the same start and stop calls. The animated machine
 * sets the role's position late in the frame, while the tweened one makes the role its child. Two
 * machines stand apart from that base: one takes movement away from the role until a curve has
 * carried it to its landing, and the other turns itself at each fixed step while enabled.
 */
#include "game/scene/machines/riding_machines.h"

#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "framework/core/scene/flight.h"
#include "framework/resources/animation/animator_component.h"
#include "framework/resources/audio/audio.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/controls/joystick.h"
#include "game/scene/triggers/role_contact.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(FllowMoveMachine, InteractiveObject, moveSound, isForceRebron, reBronPoint);
TORVEX_TYPE(AnimMoveMachine, FllowMoveMachine, moveSpeed, moveAnim, idleAnim, moveTime, animator);
TORVEX_TYPE(TweenMoveMachine, FllowMoveMachine, defaultStart, tween);
TORVEX_TYPE(FloatingMachine, InteractiveObject, upSound, anchorPoints, duration, step, effect);
TORVEX_TYPE(RotatableMachine, InteractiveObject, axisInfluenced, rotataType, angle, speed, animationCurve, sound);

namespace {

/// A full turn of the circling sound.
constexpr float kCircleSoundPeriod = 1.994f;

// Gives the role only when it also has a view controller, so callers can use ViewCtrl after this
// one null check.
BattleRole* Role() {
    const Ref<BattleRole> role = BattleMediation::role;
    return role && role->ViewCtrl ? &*role : nullptr;
}

Vector3 AxisOf(AxisInfluenced axis) {
    switch (axis) {
        case AxisInfluenced::X:
            return {1, 0, 0};
        case AxisInfluenced::Y:
            return {0, 1, 0};
        case AxisInfluenced::Z:
            return {0, 0, 1};
    }
    // A value outside the three axes gives a zero vector, which leaves the machine unturned.
    return Vector3(0);
}

}  // namespace

// FllowMoveMachine

void FllowMoveMachine::OnCreated() {
    InteractiveObject::OnCreated();
    BattleListenerMgr::Instance().RegisteListener(this);
}

void FllowMoveMachine::OnDestroyed() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
    if (!moveSound.empty()) AudioSystem::MustStopAudio(moveSound);
    InteractiveObject::OnDestroyed();
}

void FllowMoveMachine::StartMove() {
    if (!moveSound.empty()) moveAudio = AudioSystem::PlayAudio(moveSound, Owner().Position(), true);
    isMoving = true;
}

void FllowMoveMachine::StopMove() {
    // The sound is paused and its handle kept, so that UnPauseMove can resume the same playback.
    // StartMove plays the sound anew and replaces the handle.
    if (moveAudio) moveAudio->Pause();
    isMoving = false;
}

void FllowMoveMachine::PauseMove() {
    // The qualified name bypasses virtual dispatch: a subclass's StopMove is not entered from
    // here, and a subclass that has more to pause does it in its own PauseMove.
    FllowMoveMachine::StopMove();
}

void FllowMoveMachine::UnPauseMove() {
    if (moveAudio) moveAudio->UnPause();
    isMoving = true;
}

void FllowMoveMachine::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                      const std::string& eventID, const std::string& eventArgs) {
    InteractiveObject::OnReceiveEvent(sender, responseID, eventType, eventID, eventArgs);
    // These calls are virtual, so one event also starts or stops the subclass's animator or tween.
    if (responseID == ResponseID::StartMove) StartMove();
    if (responseID == ResponseID::StopMove) StopMove();
}

void FllowMoveMachine::OnTriggerEnter(Collider& other) {
    InteractiveObject::OnTriggerEnter(other);
    BattleRole* role = Role();
    if (!IsRole(other) || !role) return;

    role->EnterBindObject(this);
    // The offset runs from the machine to the role: a role at (3, 1, 0) on a machine at (2, 0, 0)
    // gives (1, 1, 0). AnimMoveMachine adds it to its own position to carry the role.
    playerOffset = role->ViewCtrl->Owner().Position() - Owner().Position();
    isPlayerOnMachine = true;
}

void FllowMoveMachine::OnTriggerExit(Collider& other) {
    InteractiveObject::OnTriggerExit(other);
    BattleRole* role = Role();
    if (!IsRole(other) || !role) return;

    role->ExitBindObject(this);
    isPlayerOnMachine = false;
}

void FllowMoveMachine::OnRoleAddState(RoleState state, const Args& args) {
    if (state == RoleState::Death) PauseMove();
}

void FllowMoveMachine::OnRoleRemoveState(RoleState state, const Args& args) {
    if (state == RoleState::Death) UnPauseMove();
}

void FllowMoveMachine::OnBattleRestart() {
    // The role is released before the base restart. AnimMoveMachine::Reset clears
    // isPlayerOnMachine, so a reset ahead of this check would skip the release.
    if (BattleRole* role = Role(); role && isPlayerOnMachine) role->ExitBindObject(this);
    InteractiveObject::OnBattleRestart();
}

void FllowMoveMachine::OnGameEnd() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

// AnimMoveMachine

void AnimMoveMachine::SetAnimSpeed(float value) {
    if (animator) animator->SetSpeed(value);
}

void AnimMoveMachine::Reset() {
    FllowMoveMachine::Reset();
    isPlayerOnMachine = false;
    StopMove();
    if (animator && !idleAnim.empty()) animator->SetTrigger(idleAnim);
    SetAnimSpeed(0);
    // Carrying in OnLateFrame needs this flag, and Reset is where it is raised. The machine still
    // stands frozen at speed 0 until StartMove.
    isRunning = true;
}

void AnimMoveMachine::StartMove() {
    FllowMoveMachine::StartMove();
    if (animator && !moveAnim.empty()) animator->SetTrigger(moveAnim);
    SetAnimSpeed(moveSpeed);
}

void AnimMoveMachine::StopMove() {
    FllowMoveMachine::StopMove();
    SetAnimSpeed(0);
}

void AnimMoveMachine::PauseMove() {
    FllowMoveMachine::PauseMove();
    SetAnimSpeed(0);
}

void AnimMoveMachine::UnPauseMove() {
    FllowMoveMachine::UnPauseMove();
    SetAnimSpeed(moveSpeed);
}

void AnimMoveMachine::OnGameEnd() {
    // Ends the carrying in OnLateFrame, whatever the other two flags say.
    isRunning = false;
}

void AnimMoveMachine::OnLateFrame() {
    BattleRole* role = Role();
    if (!isPlayerOnMachine || !isMoving || !isRunning || !role) return;

    if (role->ContainsState(RoleState::FallLand)) role->ViewCtrl->SetGravity(false);
    SceneObject& view = role->ViewCtrl->Owner();
    const Ref<Joystick> stick = BattleMediation::joystick;
    // With the stick at rest, or with no stick, the machine decides where the role is: an offset
    // of (1, 1, 0) and a machine now at (5, 0, 0) put it at (6, 1, 0). While the stick is in use
    // the role walks freely and the offset is measured again each frame, so on release it stays
    // where it walked to instead of jumping back.
    if (!stick || stick->ContainsState(JoystickState::Stop)) {
        view.SetPosition(Owner().Position() + playerOffset);
    } else {
        playerOffset = view.Position() - Owner().Position();
    }
}

// TweenMoveMachine

void TweenMoveMachine::OnCreated() {
    FllowMoveMachine::OnCreated();
    if (defaultStart) {
        StartMove();
    } else {
        // Stopping explicitly also pauses the tween, so the machine waits for a start event.
        StopMove();
    }
}

void TweenMoveMachine::StartMove() {
    FllowMoveMachine::StartMove();
    if (tween) tween->Play();
}

void TweenMoveMachine::StopMove() {
    FllowMoveMachine::StopMove();
    if (tween) tween->Pause();
}

// Replaces the base handling instead of extending it: the role is not bound, and playerOffset and
// isPlayerOnMachine stay untouched, since a child follows its parent without them. OnTriggerExit
// must undo the parent, the gravity and the state set here.
void TweenMoveMachine::OnTriggerEnter(Collider& other) {
    BattleRole* role = Role();
    if (!IsRole(other) || !role) return;
    role->ViewCtrl->SetParent(Owner());
    role->ViewCtrl->Owner().SetLocalScale(Vector3(1));
    role->ViewCtrl->SetGravity(false);
    role->AddStation(RoleState::InMovingMechine);
}

void TweenMoveMachine::OnTriggerExit(Collider& other) {
    BattleRole* role = Role();
    if (!IsRole(other) || !role) return;
    role->ViewCtrl->ResetParent();
    role->ViewCtrl->SetGravity(true);
    role->RemoveStation(RoleState::InMovingMechine);
}

// FloatingMachine

void FloatingMachine::Init(const InteractiveObjectInfo& info) {
    InteractiveObject::Init(info);
    // A locked machine hides its effect until the UnLock event shows it. The state is tested as a
    // flag because it can hold several at once.
    if (HasFlag(info.state, InteractiveState::Lock) && effect) effect->SetActive(false);
}

void FloatingMachine::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                     const std::string& eventID, const std::string& eventArgs) {
    InteractiveObject::OnReceiveEvent(sender, responseID, eventType, eventID, eventArgs);
    if (responseID == ResponseID::UnLock && effect) effect->SetActive(true);
}

void FloatingMachine::Interactive() {
    InteractiveObject::Interactive();
    MakeRoleFloating();
    if (!upSound.empty()) AudioSystem::PlayAudio(upSound, Owner().Position());
}

void FloatingMachine::MakeRoleFloating() {
    BattleRole* role = Role();
    if (!role) return;

    role->AddStation(RoleState::Floating);
    role->ViewCtrl->EnableMove(false);
    // An earlier lift is ended before its handle is replaced, so that two curves never pull the
    // role at once. Land runs when the new curve is done.
    Tweens::Kill(tweener_);
    tweener_ = TransformEx::DOBezier(role->ViewCtrl->Owner(), anchorPoints, step, duration,
                                     Bind(this, &FloatingMachine::Land));
}

void FloatingMachine::Land() {
    // The handle is dropped before the role is checked, so a finished tween is not kept even when
    // the role has gone. The rest gives back what MakeRoleFloating took: movement and the Floating
    // state.
    tweener_ = nullptr;
    BattleRole* role = Role();
    if (!role) return;
    role->ViewCtrl->EnableMove(true);
    role->ViewCtrl->FallingHeight();
    role->RemoveStation(RoleState::Floating);
    AudioSystem::PlayAudio("bs_r_luodi");
}

void FloatingMachine::OnBattleRestart() {
    InteractiveObject::OnBattleRestart();
    Tweens::Kill(tweener_);
}

void FloatingMachine::DisposeWiring() {
    InteractiveObject::DisposeWiring();
    Tweens::Kill(tweener_);
}

// RotatableMachine

void RotatableMachine::OnCreated() {
    InteractiveObject::OnCreated();
    dir = AxisOf(axisInfluenced);
    if (rotataType != RotataType::Shake) return;
    curAngle = 0;
    flag = true;
}

void RotatableMachine::OnFixedStep() {
    // Disabling freezes the angle and curTime as they are, so a StartRotation event continues from
    // the same point. Both motions are called, and each returns unless the machine is of its type.
    if (!interactiveObjectInfo.isEnable) return;
    Circle();
    Shake();
}

void RotatableMachine::PlaySound() const {
    if (!sound.empty()) AudioSystem::PlayAudio(sound, Owner().Position());
}

void RotatableMachine::Circle() {
    if (rotataType != RotataType::Circle) return;
    if (isFirstPlaySount_) {
        isFirstPlaySount_ = false;
        PlaySound();
    }
    // The same clock feeds the curve and times the sound, so both begin again together. With steps
    // of 0.02 s, curTime reaches 2.0 on the 100th step, passes 1.994 and returns to 0.
    curTime += Clock::DeltaTime();
    Owner().Rotate(dir * speed * animationCurve.Evaluate(curTime));
    if (curTime < kCircleSoundPeriod) return;
    curTime = 0;
    PlaySound();
}

// Swings between the two limits by a step of s degrees. With angle 30 and s 1, it takes 30 steps
// from the centre to the first turn and 60 to the opposite one. The limit is tested after the step
// and the angle is not clamped: with s 4 it goes from 28 to 32, then turns back to 28.
void RotatableMachine::Shake() {
    if (rotataType != RotataType::Shake) return;
    curTime += Clock::DeltaTime();
    const float s = speed * animationCurve.Evaluate(curTime);
    const bool wasRising = flag;
    if (flag) {
        curAngle += s;
        if (curAngle >= angle) flag = false;
    } else {
        curAngle -= s;
        if (curAngle <= -angle) flag = true;
    }
    if (flag != wasRising) {
        // The curve starts afresh at each turn, so it shapes every half swing from its beginning.
        curTime = 0;
        PlaySound();
    }
    // The angle is set outright rather than added, so the swing centres on 0 and the local angles
    // about the other two axes are held at 0.
    Owner().SetLocalEulerAngles(dir * curAngle);
}

void RotatableMachine::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                      const std::string& eventID, const std::string& eventArgs) {
    InteractiveObject::OnReceiveEvent(sender, responseID, eventType, eventID, eventArgs);
    if (responseID == ResponseID::StartRotation) interactiveObjectInfo.isEnable = true;
    if (responseID == ResponseID::StopRotation) interactiveObjectInfo.isEnable = false;
}

}  // namespace Game
