#pragma once

#include "game/data/config/role_data.h"
#include "game/namespace.h"

namespace Game {

class Pet;
class RoleSkill;

/// The role skill that a pet lends the role, as the pet screens show it.
namespace PetRoleSkill {

/// The role's skill of the pet kind's `roleSkill`; none when the role lacks it.
Ptr<RoleSkill> Of(const Pet& pet);
/// Its row at that level; none without one.
Ptr<RoleSkillUpgradData> UpgradeAt(const Pet& pet, int level);

}  // namespace PetRoleSkill
}  // namespace Game
