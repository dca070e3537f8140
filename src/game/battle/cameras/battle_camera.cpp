/*
 * Translates role, joystick, operation and weapon events into virtual hooks that the concrete
 * cameras override, and animates the field of view between its default and a wider sprint value.
 * Events arrive only while the component is enabled. The delayed widening and the running tween
 * both act on the same camera value, so starting a change first stops whatever could still write
 * to it.
 */
#include "game/battle/cameras/battle_camera.h"

#include "engine/animation/tweens.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/camera_shake.h"
#include "game/battle/cameras/player_camera.h"
#include "game/data/game_const.h"
#include "game/role/role_timers.h"

namespace Game {

TORVEX_TYPE(BattleCamera, Component, fovDefault, fovForwardDelay, fovForwardValue, fovForwardDuration, fovBackDuration,
            upDuration, upValue, downDuation);
TORVEX_TYPE(PlayerCamera, BattleCamera, weaponShake);

void BattleCamera::OnCreated() {
    camera = Owner().GetComponent<Camera>();
    camera->fieldOfView = fovDefault;
    // With the defaults this is 45 + 45 * 0.1 = 49.5 degrees. It is worked out once, so changing
    // fovDefault or fovForwardValue later does not move it.
    fovForward = fovDefault + fovDefault * fovForwardValue;
    m_OriginalCameraPosition = Owner().LocalPosition();
}

void BattleCamera::OnEnabled() {
    BattleListenerMgr::Instance().RegisteListener(this);
}

void BattleCamera::OnDisabled() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void BattleCamera::OnFrame() {
    // During an execution only the yaw survives; pitch and roll are zeroed again each frame.
    if (isExecuting) Owner().SetLocalEulerAngles({0, Owner().LocalEulerAngles().y, 0});
}

void BattleCamera::ChangeFOV(float target, float duration, Action callback) {
    // Stopped before the comparison: a tween that happens to pass through the target value right
    // now would otherwise run on past it.
    StopTweener();
    if (camera->fieldOfView == target) return;
    fovTweener_ =
        Tweens::Field(*camera, &Camera::fieldOfView, target, duration)->SetEase(Ease::Linear).OnComplete(callback);
}

// A sprint that ends within the delay, 0.3 seconds by default, never widens the view, because
// FovBack cancels the waiting task.
void BattleCamera::FovForward() {
    StopTweener();
    StopTimeTask();
    timeTask_ = RunAfter(fovForwardDelay, Bind(this, [this] { ChangeFOV(fovForward, fovForwardDuration); }));
}

void BattleCamera::FovBack(Action callback) {
    StopTimeTask();
    ChangeFOV(fovDefault, fovBackDuration, callback);
}

void BattleCamera::StopTweener() {
    Tweens::Kill(fovTweener_);
}

void BattleCamera::StopTimeTask() {
    CancelTimer(timeTask_);
}

void BattleCamera::OnRoleAddState(RoleState state, const Args& args) {
    switch (state) {
        case RoleState::Idle:
            OnAddIdle(args);
            break;
        case RoleState::Run:
            OnAddRun();
            break;
        case RoleState::Sprint:
            OnAddSprint(args);
            break;
        case RoleState::Floating:
        case RoleState::Falling:
        case RoleState::FallLand:
            // Only the removal of FallLand turns this on again, so it stays off through the whole
            // way from floating to landing.
            canShakeCamera = false;
            break;
        case RoleState::Death:
            OnAddDeath();
            break;
        case RoleState::Execute:
            OnAddExecute();
            break;
        case RoleState::Interacting:
            OnAddInteracting();
            break;
        default:
            break;
    }
}

void BattleCamera::OnRoleRemoveState(RoleState state, const Args&) {
    if (state == RoleState::Sprint) FovBack();
    if (state == RoleState::FallLand) canShakeCamera = true;
    if (state == RoleState::Death) OnRemoveDeath();
    if (state == RoleState::Execute) OnRemoveExecute();
    if (state == RoleState::Interacting) OnRemoveInteracting();
}

void BattleCamera::OnJoystickAddState(JoystickState state, const Args& args) {
    // Stop clears both flags, Run and Sprint set one and clear the other, and further joystick
    // states leave them as they were.
    if (state == JoystickState::Stop || state == JoystickState::Run || state == JoystickState::Sprint) {
        isRunShake = state == JoystickState::Run;
        isSprintShake = state == JoystickState::Sprint;
    }
    if (!args.empty()) roleMoveSpeed = args[0].As<float>();
}

void BattleCamera::OnPlayerOperate(PlayerOperate operate, const Args& args) {
    if (operate == PlayerOperate::SwitchWeapon) OnSwitchWeapon(args);
    if (operate == PlayerOperate::Aiming) OnClickAiming(args);
}

void BattleCamera::OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args&) {
    if (state == WeaponState::Shoot) OnWeaponAddStateShoot(sender);
}

void BattleCamera::OnWeaponRemoveState(WeaponState state, Weapon4Battle& sender, const Args&) {
    // The hook speaks of adding, yet it runs when Shooting is removed, that is, at the end of
    // firing.
    if (state == WeaponState::Shooting) OnWeaponAddStateShooting(sender);
}

void BattleCamera::OnAddExecute() {
    isExecuting = true;
    StopTweener();
    // A widening still waiting for its delay would otherwise start in the middle of the execution.
    StopTimeTask();
    ChangeFOV(fovDefault, 0);
}

void BattleCamera::ShowPlayerLayer(bool isShown) {
    const LayerMask player = LayerMask::Of({GameConst::Layer_Player});
    camera->cullingMask = isShown ? camera->cullingMask | player : camera->cullingMask & ~player;
}

void PlayerCamera::OnCreated() {
    BattleCamera::OnCreated();
    BattleMediation::playerCamera = this;
}

// An empty mask draws nothing at all. ShowPlayerLayer(true) later sets just the player's bit, so
// that layer is then the only one drawn. Executions come here too without calling the base, so
// isExecuting stays false for this camera.
void PlayerCamera::OnAddInteracting() {
    camera->cullingMask = {};
}

}  // namespace Game
