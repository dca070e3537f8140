#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "game/battle/battle_listeners.h"

namespace Engine {
class Camera;
class Tween;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {

/// One of the role's two cameras. It hears the role, the joystick, the player's operations and the weapons; its field
/// of view widens while the role sprints.
class BattleCamera : public Component,
                     public IRoleAddStateListener,
                     public IRoleRemoveStateListener,
                     public IJoystickAddStateListener,
                     public IPlayerOperateListener,
                     public IWeaponAddStateListener,
                     public IWeaponRemoveStateListener {
public:
    /// Does nothing, and does not call back, when it has that field of view already.
    void ChangeFOV(float target, float duration, Action callback = nullptr);
    void FovForward();
    void FovBack(Action callback = nullptr);
    void StopTweener();
    void StopTimeTask();

    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;
    void OnJoystickAddState(JoystickState state, const Args& args) override;
    void OnPlayerOperate(PlayerOperate operate, const Args& args) override;
    void OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args& args) override;
    void OnWeaponRemoveState(WeaponState state, Weapon4Battle& sender, const Args& args) override;

    float fovDefault = 45;
    float fovForwardDelay = 0.3f;
    /// The fraction by which it widens.
    float fovForwardValue = 0.1f;
    float fovForwardDuration = 0.2f;
    float fovBackDuration = 0.2f;
    // A bob of the view, kept with the camera's settings.
    float upDuration = 0.1f;
    float upValue = 5;
    float downDuation = 0.1f;

    Ref<Camera> camera;
    /// The widened field of view of a sprint.
    float fovForward = 0;
    // How the role moves, as the joystick last told.
    bool isRunShake = false;
    bool isSprintShake = false;
    float roleMoveSpeed = 0;
    /// False while the role floats, falls or lands.
    bool canShakeCamera = true;
    bool isExecuting = false;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    virtual void OnAddInteracting() {}
    virtual void OnRemoveInteracting() {}
    virtual void OnAddExecute();
    virtual void OnRemoveExecute() { isExecuting = false; }
    virtual void OnRemoveDeath() {}
    virtual void OnAddDeath() {}
    virtual void OnAddIdle(const Args& args) { FovBack(Bind(this, &BattleCamera::AfterFovBackComplete)); }
    virtual void OnAddSprint(const Args& args) { FovForward(); }
    virtual void OnAddRun() { FovBack(); }
    virtual void OnSwitchWeapon(const Args& args) {}
    virtual void OnClickAiming(const Args& args) {}
    /// A shot of the weapon.
    virtual void OnWeaponAddStateShoot(Weapon4Battle& weapon) {}
    /// The weapon has stopped firing.
    virtual void OnWeaponAddStateShooting(Weapon4Battle& weapon) {}
    virtual void AfterFovBackComplete() {}

    /// Whether it draws the hands and the weapon.
    void ShowPlayerLayer(bool isShown);

    Vector3 m_OriginalCameraPosition;

private:
    Ptr<Tween> fovTweener_;
    Ptr<TimeTask> timeTask_;
};

}  // namespace Game
