#include "engine/core/reflection.h"
#include "game/role/skills/role_skill.h"

// The passive skills differ in their entries alone, but the configuration tells them apart by class name.
#define TORVEX_PASSIVE_SKILL(Class)                 \
    class Class final : public RoleSkill_Passive {  \
    public:                                         \
        using RoleSkill_Passive::RoleSkill_Passive; \
        void OnTrigger(const Args&) override {}     \
    };                                              \
    TORVEX_TYPE(Class, RoleSkill_Passive);          \
    TORVEX_CONSTRUCTOR(Class, Ptr<RoleSkillData>)

namespace Game {

TORVEX_PASSIVE_SKILL(RoleSkill_PassiveSkill1);
TORVEX_PASSIVE_SKILL(RoleSkill_PassiveSkill2);
TORVEX_PASSIVE_SKILL(RoleSkill_PassiveSkill3);
TORVEX_PASSIVE_SKILL(RoleSkill_PassiveSkill4);
TORVEX_PASSIVE_SKILL(RoleSkill_PassiveSkill5);
TORVEX_PASSIVE_SKILL(RoleSkill_PassiveSkill6);
TORVEX_PASSIVE_SKILL(RoleSkill_PassiveSkill7);

}  // namespace Game
