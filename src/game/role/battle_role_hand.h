#pragma once

#include <vector>

#include "framework/resources/animation/animator_component.h"
#include "game/battle/battle_listeners.h"

namespace Engine {
class ReachSolver;
class Renderer;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {

/// The first-person arms. Every weapon has a pair of its own.
class BattleRoleHand final : public AnimatorComponent,
                             public IRoleAddStateListener,
                             public IRoleRemoveStateListener,
                             public IWeaponAddStateListener {
public:
    void SetLeftHandIK(Ref<SceneObject> target);
    /// Shows off the weapon in hand, and then ends the role's `ShowWeapon`. Gives the seconds that takes.
    float ShowWeapon();
    /// Lets the weapon fidget from time to time, for good.
    void DoShowWeapon(float addTime);

    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;
    void OnWeaponAddState(WeaponState state, Weapon4Battle& sender, const Args& args) override;

    /// Where the camera sits during executions and interactions.
    Ref<SceneObject> headCameraTrans;
    Ref<SceneObject> rightHand;
    Ref<Renderer> meshRenderer;
    Ref<ReachSolver> armIK;
    /// The pauses that `DoShowWeapon` picks from, in seconds.
    std::vector<float> showTime;
    bool isFiring = false;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void EndShow();

    Ptr<TimeTask> timeTask_;
};

}  // namespace Game
