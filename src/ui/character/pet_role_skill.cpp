/*
 * Both lookups key on the `roleSkill` id of the pet's kind: one searches the skills the role
 * holds, the other the upgrade table.
 */
#include "ui/character/pet_role_skill.h"

#include <algorithm>

#include "game/data/data_system.h"
#include "game/pets/pet.h"
#include "game/progression/role/role_system.h"
#include "game/role/skills/role_skill.h"

namespace Game::PetRoleSkill {

// An entry without `skillData` is passed over before its ID is read, and the first match wins.
Ptr<RoleSkill> Of(const Pet& pet) {
    const int id = pet.petInfo->basicData->roleSkill;
    const std::vector<Ptr<RoleSkill>>& skills = RoleSystem::Instance().roleSkills;
    const auto found = std::ranges::find_if(
        skills, [id](const Ptr<RoleSkill>& skill) { return skill->skillData && skill->skillData->ID == id; });
    return found == skills.end() ? nullptr : *found;
}

// Works from the id alone, so it needs no skill from Of.
Ptr<RoleSkillUpgradData> UpgradeAt(const Pet& pet, int level) {
    const int id = pet.petInfo->basicData->roleSkill;
    return DataSystem::GetConfigTable<RoleSkillUpgradData>()->Where(
        [id, level](const RoleSkillUpgradData& row) { return row.skillId == id && row.level == level; });
}

}  // namespace Game::PetRoleSkill
