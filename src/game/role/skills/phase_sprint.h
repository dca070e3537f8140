#pragma once

#include "game/role/skills/role_skill.h"

namespace Game {

/// The role's dash.
class RoleSkill_PhaseSprint final : public RoleSkill {
public:
    using RoleSkill::RoleSkill;

private:
    void OnUse() override {}  // PENDING(RoleSkill_PhaseSprint)
};

}  // namespace Game
