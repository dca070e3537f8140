#include "game/role/skills/phase_sprint.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(RoleSkill_PhaseSprint, RoleSkill);
TORVEX_CONSTRUCTOR(RoleSkill_PhaseSprint, Ptr<RoleSkillData>);

}  // namespace Game
