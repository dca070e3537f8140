/*
 * Lists for reflection the fields of the role-side save rows, and gives two of them behaviour: one
 * copies a role's property groups into itself, the other repairs a level of 0.
 */
#include "game/data/player/player_role_data.h"

#include "engine/core/reflection.h"
#include "game/data/config/role_data.h"

namespace Game {

TORVEX_TYPE(PlayerBasicPropertyData, SQLData, r_maxHp, r_runSpeed, r_maxArmor, r_armorRevert, r_armorRevertDelay,
            r_hpRevert, r_bulletNormalMaxCount, r_bulletShrapnelMaxCount, r_bulletRocketMaxCount,
            r_bulletEnergyBatteryMaxCount, r_executeDistance, r_excuteSpeed, r_damageReduction, r_skillCDReduction,
            r_superRunSpeed, r_pickUpDistance, r_shootSpeed, w_shootRange, w_shootSpeed, w_accuracy, w_fireAccuracy,
            w_damage, w_critProb, w_weakDamage, w_critDamage, w_damageRange);

// Each qualified call assigns one property group alone, so the row's SQLData part stays as it was.
void PlayerBasicPropertyData::UpdateData(const RoleData& roleData) {
    IRoleChangableProperty::operator=(roleData);
    IWeaponChangableProperty::operator=(roleData);
}

TORVEX_TYPE(PlayerSkillData, SQLData, skillId, isEquipment, redDotState, level);

// Returns true only if the row was changed: level 0 becomes 1, level 3 is left alone.
bool PlayerSkillData::DataDetection() {
    if (level != 0) return false;
    level = 1;
    return true;
}

TORVEX_TYPE(PlayerTalentData, SQLData, talentId, talentLevel);

TORVEX_TYPE(PlayerDivineSkillData, SQLData, divineSkillId, curLevel, isStartPoint);

}  // namespace Game
