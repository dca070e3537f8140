#pragma once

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

/// One of the role's two cameras. Its field of view widens while the role sprints.
class BattleCamera : public Component, public IRoleAddStateListener, public IRoleRemoveStateListener {
public:
    /// Does nothing, and does not call back, when it has that field of view already.
    void ChangeFOV(float target, float duration, Action callback = nullptr);
    void FovForward();
    void FovBack(Action callback = nullptr);
    void StopTweener();
    void StopTimeTask();

    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;

    float fovDefault = 45;
    float fovForwardDelay = 0.3f;
    /// The fraction by which it widens.
    float fovForwardValue = 0.1f;
    float fovForwardDuration = 0.2f;
    float fovBackDuration = 0.2f;

    Ref<Camera> camera;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    virtual void OnAddInteracting() {}
    virtual void OnRemoveInteracting() {}
    virtual void OnAddExecute();
    virtual void OnRemoveExecute() { isExecuting = false; }
    virtual void OnAddDeath() {}
    virtual void OnRemoveDeath() {}

    /// Whether it draws the hands and the weapon.
    void ShowPlayerLayer(bool isShown);

    bool isExecuting = false;

private:
    Ptr<Tween> fovTweener_;
    Ptr<TimeTask> timeTask_;
};

}  // namespace Game
