#include "game/battle/cameras/battle_camera.h"

#include "engine/animation/tweens.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/camera_shake.h"
#include "game/battle/cameras/main_scene_camera.h"
#include "game/battle/cameras/player_camera.h"
#include "game/data/game_const.h"
#include "game/role/role_timers.h"

namespace Game {

TORVEX_TYPE(BattleCamera, Component, fovDefault, fovForwardDelay, fovForwardValue, fovForwardDuration, fovBackDuration);
TORVEX_TYPE(PlayerCamera, BattleCamera, weaponShake);
TORVEX_TYPE(MainSceneCamera, Component, mainCamera);

void BattleCamera::OnCreated() {
    camera = Owner().GetComponent<Camera>();
    camera->fieldOfView = fovDefault;
}

void BattleCamera::OnEnabled() {
    BattleListenerMgr::Instance().RegisteListener(this);
}

void BattleCamera::OnDisabled() {
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void BattleCamera::OnFrame() {
    if (isExecuting) Owner().SetLocalEulerAngles({0, Owner().LocalEulerAngles().y, 0});
}

void BattleCamera::ChangeFOV(float target, float duration, Action callback) {
    StopTweener();
    if (camera->fieldOfView == target) return;
    fovTweener_ =
        Tweens::Field(*camera, &Camera::fieldOfView, target, duration)->SetEase(Ease::Linear).OnComplete(callback);
}

void BattleCamera::FovForward() {
    StopTweener();
    StopTimeTask();
    timeTask_ =
        RunAfter(fovForwardDelay,
                 Bind(this, [this] { ChangeFOV(fovDefault + fovDefault * fovForwardValue, fovForwardDuration); }));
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

void BattleCamera::OnRoleAddState(RoleState state, const Args&) {
    if (state == RoleState::Idle || state == RoleState::Run) FovBack();
    if (state == RoleState::Sprint) FovForward();
    if (state == RoleState::Death) OnAddDeath();
    if (state == RoleState::Execute) OnAddExecute();
    if (state == RoleState::Interacting) OnAddInteracting();
}

void BattleCamera::OnRoleRemoveState(RoleState state, const Args&) {
    if (state == RoleState::Sprint) FovBack();
    if (state == RoleState::Death) OnRemoveDeath();
    if (state == RoleState::Execute) OnRemoveExecute();
    if (state == RoleState::Interacting) OnRemoveInteracting();
}

void BattleCamera::OnAddExecute() {
    isExecuting = true;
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

void PlayerCamera::OnAddInteracting() {
    camera->cullingMask = {};
}

}  // namespace Game
