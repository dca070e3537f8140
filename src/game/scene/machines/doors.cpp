/*
 * Runs a level's doors, the locks and keys that go with them, and the doors that carry the role
 * elsewhere. Requests come in through Interactive or OnReceiveEvent. A door turns them into one
 * tween: Move starts it and marks the door as interacting, and its end adds the final state and
 * stops the sound. A battle restart puts door, lock and key back to their starting look.
 */
#include "game/scene/machines/doors.h"

#include "engine/animation/tweens.h"
#include "engine/core/reflection.h"
#include "engine/scene/layers.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/transform_ex.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_text.h"
#include "game/data/game_const.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/screens/toast.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(Door, InteractiveObject, doorOpenType, onPosition, offPosition, onRotate, offRotate, onDuration,
            offDuration, animationCurveOpen, animationCurveClose, sound);
TORVEX_TYPE(DoorLock, InteractiveObject);
TORVEX_TYPE(OpenDoorKey, InteractiveObject, defaultOn);
TORVEX_TYPE(TransferDoor, InteractiveObject, targetLocation, sound);

void Door::Interactive() {
    InteractiveObject::Interactive();
    if (ContainsState(InteractiveState::Off)) {
        On();
    } else {
        Off();
    }
}

// Asked by both ways of opening. Closing does not ask, so a locked door can still shut, which Lock
// relies on.
bool Door::RefusesLocked() const {
    if (!ContainsState(InteractiveState::Lock)) return false;
    GameLog::LogFormat("门 {0} 被锁死了，请先解锁", interactiveObjectInfo.uid);
    return true;
}

void Door::Move(Vector3 target, float duration, const Curve& ease, InteractiveState done) {
    // A motion that is still running would fight the new one for the moving part.
    Tweens::Kill(tweener_);
    if (!sound.empty()) AudioSystem::PlayAudio(sound, true);
    AddStation(InteractiveState::Interacting);

    const Ref<SceneObject> part = Bound();
    if (doorOpenType == DoorOpenType::Rotation) {
        tweener_ = Tweens::Rotate(part, target, duration);
    } else {
        tweener_ = Tweens::LocalMove(part, target, duration);
    }
    // The final state is added only on arrival. It is captured by value, as the callback runs
    // after Move has returned.
    tweener_->SetEase(ease).OnComplete(Bind(this, [this, done] {
        tweener_ = nullptr;
        AddStation(done);
        if (!sound.empty()) AudioSystem::MustStopAudio(sound);
    }));
}

void Door::On() {
    if (RefusesLocked()) return;
    // Snaps to the closed pose first, so this opening runs the full way even from a half-open
    // door. It also brings back a door that a Hide event has switched off.
    OffNow();
    Move(doorOpenType == DoorOpenType::Rotation ? onRotate : onPosition, onDuration, animationCurveOpen,
         InteractiveState::On);
}

void Door::On(const std::string& angle) {
    if (RefusesLocked()) return;
    const DoorOpenType type = doorOpenType;
    // Move picks the kind of tween from doorOpenType and has read it by the time it returns, so
    // the type can be swapped for this one call and put back at once. "0_90_0" thus turns even a
    // sliding door to (0, 90, 0).
    doorOpenType = DoorOpenType::Rotation;
    Move(LevelText::ToVector(angle), onDuration, animationCurveOpen, InteractiveState::On);
    doorOpenType = type;
}

void Door::Off() {
    Move(doorOpenType == DoorOpenType::Rotation ? offRotate : offPosition, offDuration, animationCurveClose,
         InteractiveState::Off);
}

// Touches neither the state nor a running tween. The callers see to the tween: On through Move,
// and OnBattleRestart before the call.
void Door::OffNow() {
    if (doorOpenType == DoorOpenType::Rotation) {
        Bound().SetLocalEulerAngles(offRotate);
    } else {
        Bound().SetLocalPosition(offPosition);
    }
    Owner().SetActive(true);
}

void Door::Lock() {
    Off();
    // Holds at once, while the door may still be closing, and On refuses from here.
    AddStation(InteractiveState::Lock);
}

void Door::Unlock() {
    AddStation(InteractiveState::Unlock);
}

void Door::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                          const std::string& eventID, const std::string& eventArgs) {
    switch (responseID) {
        case ResponseID::Hide:
            Owner().SetActive(false);
            break;
        case ResponseID::On:
            On();
            break;
        case ResponseID::Off:
            Off();
            break;
        case ResponseID::Lock:
            Lock();
            break;
        case ResponseID::UnLock:
            Unlock();
            break;
        default:
            break;
    }
}

void Door::OnBattleRestart() {
    // Comes first, as a running tween would carry the door away from the closed pose set below.
    Tweens::Kill(tweener_);
    InteractiveObject::OnBattleRestart();
    OffNow();
}

void Door::DisposeWiring() {
    InteractiveObject::DisposeWiring();
    Tweens::Kill(tweener_);
}

void DoorLock::OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                              const std::string& eventID, const std::string& eventArgs) {
    if (responseID == ResponseID::Hide) Owner().SetActive(false);
}

void DoorLock::OnBattleRestart() {
    InteractiveObject::OnBattleRestart();
    Owner().SetActive(true);
}

void OpenDoorKey::OnCreated() {
    InteractiveObject::OnCreated();
    Owner().SetLayer(Layers::IndexOf(GameConst::Layer_Trigger));
    Owner().SetActive(defaultOn);
}

void OpenDoorKey::Interactive() {
    InteractiveObject::Interactive();
    // Comes after the base call, which therefore still works on an active key.
    Owner().SetActive(false);
}

void OpenDoorKey::OnBattleRestart() {
    InteractiveObject::OnBattleRestart();
    Owner().SetActive(defaultOn);
}

void OpenDoorKey::OnTimeLineStopPlay() {
    if (interactiveObjectInfo.isShowTips) Toast::ShowMsgById(interactiveObjectInfo.tipsContent);
}

void TransferDoor::Interactive() {
    InteractiveObject::Interactive();
    const Ref<BattleRole> role = BattleMediation::role;
    // Without a role or a target nothing is moved, though the sound below still plays.
    if (role && targetLocation) role->ViewCtrl->SetPosition(targetLocation->Position(), targetLocation->EulerAngles());
    if (!sound.empty()) AudioSystem::PlayAudio(sound, Owner().Position());
}

}  // namespace Game
