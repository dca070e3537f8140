/*
 * Drives platforms along a straight leg and back with tweens, and carries the role standing on
 * them. A request passes through StartMove and an optional delay to the outward tween; Reset then
 * waits out the stay, StartReturn brings the platform home and OnResetEnd frees it for the next
 * request. isInteracting marks a trip in progress, while isMachineMove and isPlayerOn together
 * decide whether the rider is moved each frame. The derived kinds change what starts a trip, what
 * follows it, or where it ends.
 */
#include "game/scene/machines/moving_platforms.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "framework/core/time/time_task.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/scene/machines/hazard_machines.h"
#include "game/scene/triggers/role_contact.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(MovableMachine, InteractiveObject, moveDistance, moveDir, moveSpeed, stayTime, startDelay, easeStart,
            easeReset, isAuto, moveDoneSound, movingSound, damageObject, ground);
TORVEX_TYPE(Elevator, MovableMachine);
TORVEX_TYPE(MovableMachine1, MovableMachine, eventDelay);
TORVEX_TYPE(MulLayerElevator, MovableMachine, moveDisArray);
TORVEX_TYPE(ElevatorPoint, Component, layerMask, pos, speed);

namespace {

// Takes the pointer by reference and empties it, because StartMove reads a non-empty timeTask2_ as
// a start that is still pending.
void StopTask(Ptr<TimeTask>& task) {
    if (task) task->Stop();
    task = nullptr;
}

void ShowPart(const Ref<SceneObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

// Gives a unit vector, which callers scale by a distance. A value outside the enumeration gives
// zero, and so a leg of no length.
Vector3 DirectionOf(MovableMachineDir dir) {
    switch (dir) {
        case MovableMachineDir::Up:
            return {0, 1, 0};
        case MovableMachineDir::Down:
            return {0, -1, 0};
        case MovableMachineDir::Left:
            return {-1, 0, 0};
        case MovableMachineDir::Right:
            return {1, 0, 0};
        case MovableMachineDir::Farword:
            return {0, 0, 1};
        case MovableMachineDir::Back:
            return {0, 0, -1};
    }
    return Vector3(0);
}

void MovableMachine::OnCreated() {
    InteractiveObject::OnCreated();
    // The base call must come first, since for a static machine it runs Init, which fills
    // resetPosition. From (1, 0, 2), Up with a moveDistance of 4 aims at (1, 4, 2).
    finallyPosition = resetPosition + DirectionOf(moveDir) * moveDistance;
    if (isAuto) StartMove();
    BattleListenerMgr::Instance().RegisteListener(this);
}

void MovableMachine::OnDestroyed() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
    InteractiveObject::OnDestroyed();
}

// A request during a trip still sends its condition and uses a trigger, because it is StartMove
// that ignores it, not the base version.
void MovableMachine::Interactive() {
    InteractiveObject::Interactive();
    StartMove();
}

void MovableMachine::StartMove() {
    // One request is enough while the start delay runs: the busy flag is only set when the leg begins.
    if (isInteracting || timeTask2_) return;
    if (startDelay <= 0) {
        DoStartMove();
        return;
    }
    timeTask2_ = TimeTask::Allocate(startDelay, 1);
    timeTask2_
        ->AddEndListener(Bind(this,
                              [this] {
                                  timeTask2_ = nullptr;
                                  DoStartMove();
                              }))
        .Start();
}

void MovableMachine::DoStartMove() {
    isInteracting = true;
    playerMoveDir = DirectionOf(moveDir);
    isMachineMove = true;
    const float duration = GetMoveDuration();
    Tweens::Kill(tw1);
    tw1 = Tweens::LocalMove(Owner(), finallyPosition, duration);
    tw1->SetEase(easeStart).OnComplete(Bind(this, [this] {
        // Emptied before the next step, because OnTriggerStay takes a non-empty tween to mean that
        // the platform is travelling.
        tw1 = nullptr;
        OnOutboundDone();
    }));
    StartMovingSound(duration);
}

// isStartAudio is set even if nothing is played, and Reset and StartReturn read it later. The
// timer of an earlier leg is stopped so that it cannot cut off the sound of the new one.
void MovableMachine::StartMovingSound(float seconds) {
    isStartAudio = true;
    if (movingSound.empty() || BattleMediation::isRealWin) return;

    AudioSystem::PlayAudio(movingSound, Owner().Position(), true);
    StopTask(timeTask1_);
    timeTask1_ = TimeTask::Allocate(seconds, 1);
    timeTask1_->AddEndListener(Bind(this, [this] { AudioSystem::MustStopAudio(movingSound); })).Start();
}

void MovableMachine::Reset() {
    if (damageObject) damageObject->Owner().SetActive(false);
    isMachineMove = false;
    if (!moveDoneSound.empty() && isStartAudio) AudioSystem::PlayAudio(moveDoneSound, Owner().Position());
    // With a stay of 0 or less no return is arranged and the platform remains at its far end.
    // isInteracting is not touched here, so if it is still set StartMove keeps refusing until
    // something such as OnBattleRestart clears it.
    if (stayTime <= 0) return;

    StopTask(timeTask_);
    timeTask_ = TimeTask::Allocate(stayTime, 1);
    timeTask_->AddEndListener(Bind(this, &MovableMachine::StartReturn)).Start();
}

void MovableMachine::StartReturn() {
    timeTask_ = nullptr;
    // The rider's direction is reversed along with the platform's. The duration is distance over
    // speed, so a moveDistance of 6 at a moveSpeed of 2 takes 3 seconds, and moveSpeed must not be
    // 0.
    playerMoveDir = -DirectionOf(moveDir);
    isMachineMove = true;
    const float duration = moveDistance / moveSpeed;
    Tweens::Kill(tw);
    tw = Tweens::LocalMove(Owner(), resetPosition, duration);
    tw->SetEase(easeReset).OnComplete(Bind(this, [this] {
        tw = nullptr;
        OnResetEnd();
    }));
    if (isStartAudio) StartMovingSound(duration);
}

void MovableMachine::OnResetEnd() {
    isInteracting = false;
    isMachineMove = false;
    // Reset switched this part off at the far end, so it stays off during the stay and the way
    // back, and works again only from here.
    if (damageObject) damageObject->Owner().SetActive(true);
}

void MovableMachine::OnTriggerEnter(Collider& other) {
    InteractiveObject::OnTriggerEnter(other);
    const Ref<BattleRole> role = BattleMediation::role;
    if (!IsRole(other) || !role) return;

    // The view is remembered so that gravity can be given back to the same one later, even if
    // BattleMediation::role is empty by then.
    gravityUser_ = role->ViewCtrl;
    role->AddStation(RoleState::EnterInteractiveObject);
    ShowPart(ground, true);
}

void MovableMachine::OnTriggerStay(Collider& other) {
    const Ref<BattleRole> role = BattleMediation::role;
    // A role in the air inside the volume does not count as a rider, so one that jumps through is
    // not taken along.
    if (!IsRole(other) || !role || !role->ViewCtrl->OnGround()) return;

    isPlayerOn = true;
    // A rider that stepped back on during a leg is not carried until the next one. It keeps its gravity, and so stands
    // on the moving platform as on any ground: without it, nothing would move the rider and the platform would pass
    // through it, leaving it in the air or on the ground below.
    const bool isTravelling = tw || tw1;
    if (isMachineMove || !isTravelling) role->ViewCtrl->SetGravity(false);
}

void MovableMachine::OnTriggerExit(Collider& other) {
    InteractiveObject::OnTriggerExit(other);
    // Only the role steps off: a monster or a shell leaving says nothing about the rider.
    if (!IsRole(other)) return;

    if (isPlayerOn) {
        // This ends the carrying only; the tween goes on. The next leg sets the flag again.
        isMachineMove = false;
        isPlayerOn = false;
        if (gravityUser_) gravityUser_->SetGravity(true);
    }
    if (const Ref<BattleRole> role = BattleMediation::role) role->RemoveStation(RoleState::EnterInteractiveObject);
    ShowPart(ground, false);
}

void MovableMachine::OnLateFrame() {
    if (!canMoveFlow() || !isPlayerOn || !isMachineMove) return;
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role) return;
    // The step is scaled by the frame time, so the pace does not depend on the frame rate: at a
    // moveSpeed of 2, a frame of 0.02 seconds moves the rider 0.04 units. The direction is turned
    // from the machine's axes to the world's.
    role->ViewCtrl->MoveByCtrl(Owner().DirectionToWorld(playerMoveDir) * moveSpeed * Clock::DeltaTime());
}

void MovableMachine::OnRoleAddState(RoleState state, const Args& args) {
    if (state != RoleState::Death && state != RoleState::Hurt) return;
    LetGoOfRole();
}

// isMachineMove is left alone, so a hurt role that is still on the ground inside the volume is
// taken up again by the next OnTriggerStay.
void MovableMachine::LetGoOfRole() {
    isPlayerOn = false;
    if (gravityUser_ && !gravityUser_->isUseGravity()) gravityUser_->SetGravity(true);
}

void MovableMachine::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                    const std::string& eventID, const std::string& eventArgs) {
    InteractiveObject::OnReceiveEvent(sender, responseID, eventType, eventID, eventArgs);
    switch (responseID) {
        case ResponseID::UnLock:
            RemoveStation(InteractiveState::Lock);
            AddStation(InteractiveState::Unlock);
            break;
        case ResponseID::StartMove:
            isStopMove = false;
            StartMove();
            break;
        case ResponseID::StopMove:
            // Only the flag is set here; the tweens and timers of the current trip are left
            // running.
            isStopMove = true;
            break;
        default:
            break;
    }
}

void MovableMachine::StopTrip() {
    StopTask(timeTask_);
    StopTask(timeTask1_);
    StopTask(timeTask2_);
    Tweens::Kill(tw);
    Tweens::Kill(tw1);
}

void MovableMachine::OnBattleRestart() {
    InteractiveObject::OnBattleRestart();
    // Must follow the base call, which runs this class's Reset and may thereby start a stay timer.
    // Without stopping that timer, the platform would set off on a return leg in the new battle.
    // It also empties timeTask2_, without which the StartMove below could be refused.
    StopTrip();
    // The restart before the first play would otherwise end an automatic platform's trip for good.
    if (isAuto) StartMove();
}

void MovableMachine::OnGameEnd() {
    isPlayerOn = false;
    isMachineMove = false;
    Tweens::Kill(tw);
    Tweens::Kill(tw1);
    // Stopped directly, because ending the tweens does not end the sound and the timer that would
    // do so may still have seconds to run.
    if (!movingSound.empty()) AudioSystem::MustStopAudio(movingSound);
}

void MovableMachine::DisposeWiring() {
    InteractiveObject::DisposeWiring();
    StopTrip();
}

void Elevator::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                              const std::string& eventID, const std::string& eventArgs) {
    MovableMachine::OnReceiveEvent(sender, responseID, eventType, eventID, eventArgs);
    if (responseID == ResponseID::UnLock) StartMove();
}

void Elevator::OnResetEnd() {
    // The base version clears isInteracting, without which StartMove would refuse. Each return
    // thus starts the next trip, until the battle's end breaks the loop.
    MovableMachine::OnResetEnd();
    if (!BattleMediation::isGameEnd) StartMove();
}

// The base version is not called, so this kind answers only these two events. StopMove lets a trip
// in progress finish and prevents the next one through isStop, which OnResetEnd checks.
void MovableMachine1::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                                     const std::string& eventID, const std::string& eventArgs) {
    if (responseID == ResponseID::StopMove) {
        isStop = true;
        StopEventDelay();
        return;
    }
    if (responseID != ResponseID::StartMove) return;

    isStop = false;
    if (eventDelay == 0) {
        StartMove();
        return;
    }
    // A repeated event restarts the wait: with an eventDelay of 3, a second StartMove after 2
    // seconds puts the start at 5 seconds after the first.
    StopEventDelay();
    tt_ = TimeTask::Allocate(eventDelay, 1);
    tt_->AddEndListener(Bind(this,
                             [this] {
                                 tt_ = nullptr;
                                 StartMove();
                             }))
        .Start();
}

void MovableMachine1::StopEventDelay() {
    StopTask(tt_);
}

void MovableMachine1::OnResetEnd() {
    MovableMachine::OnResetEnd();
    if (!BattleMediation::isGameEnd && !isStop) StartMove();
}

void MovableMachine1::OnBattleRestart() {
    // A delay left from the previous battle would otherwise start the platform in the new one.
    StopEventDelay();
    MovableMachine::OnBattleRestart();
}

void MovableMachine1::OnGameEnd() {
    MovableMachine::OnGameEnd();
    StopEventDelay();
}

void MovableMachine1::DisposeWiring() {
    MovableMachine::DisposeWiring();
    StopEventDelay();
}

void MulLayerElevator::OnCreated() {
    MovableMachine::OnCreated();
    index = 0;
    AimAtFloor();
}

void MulLayerElevator::AimAtFloor() {
    // With no floors the target that MovableMachine computed from moveDistance stays, and
    // std::clamp is spared an upper bound of -1. Distances count from defaultPosition, not from
    // the floor before: with {3, 7} and Up, index 1 is 7 above the start, and index 5 gives the
    // same.
    if (moveDisArray.empty()) return;
    // Past the last floor it stays at the last.
    index = std::clamp(index, 0, static_cast<int>(moveDisArray.size()) - 1);
    finallyPosition = defaultPosition + DirectionOf(moveDir) * moveDisArray[index];
}

// A leg can begin at a floor instead of the start, so the real distance is measured: from a height
// of 3 to 9 at a speed of 2 takes 3 seconds.
float MulLayerElevator::GetMoveDuration() const {
    return glm::distance(Owner().LocalPosition(), finallyPosition) / moveSpeed;
}

void MulLayerElevator::Reset() {
    MovableMachine::Reset();
    index = 0;
    AimAtFloor();
}

void MulLayerElevator::OnOutboundDone() {
    // Cleared on arrival, not after a return, so that a new request is accepted while the platform
    // stands at a floor.
    isInteracting = false;
    Reset();
    ++index;
    AimAtFloor();
}

void ElevatorPoint::OnTriggerEnter(Collider& other) {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!pos || !role || !layerMask.Contains(other.Owner().Layer())) return;

    const Ref<BattleRoleViewCtrl> view = role->ViewCtrl;
    // A role already above the point is left alone, so this only lifts or shifts a role at or
    // below its height.
    if (view->Owner().Position().y > pos->Position().y) return;
    // Control is off for the half second, so that the role's own movement does not work against
    // the tween. The callback tests the view because it may be gone by the time the tween
    // completes.
    view->EnableMove(false);
    Tweens::Move(view->Owner(), pos->Position(), 0.5f)->OnComplete(Bind(this, [view] {
        if (view) view->EnableMove(true);
    }));
}

}  // namespace Game
