#pragma once

#include "engine/core/routine.h"
#include "game/battle/battle_listeners.h"
#include "game/role/skills/role_skill.h"

namespace Torvex {
class CoroutineModel;
}

namespace Game {

/// The role's dash, the way the stick was last held. Its arguments begin "seconds_speed".
class RoleSkill_PhaseSprint final : public RoleSkill, public IJoystickAddStateListener, public IRoleAddStateListener {
public:
    using RoleSkill::RoleSkill;

    void Init() override;
    void Dispose() override;
    void Use() override;

    void OnJoystickAddState(JoystickState state, const Args& args) override;
    void OnRoleAddState(RoleState state, const Args& args) override;

private:
    bool CanUse() const override;
    void OnUse() override;
    Routine Dash(float duration, float speed);
    void StopDash();

    /// In the role's own space.
    Vector3 dir_ = kForward;
    Ptr<CoroutineModel> dash_;
};

}  // namespace Game
