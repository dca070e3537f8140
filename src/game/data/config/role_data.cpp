/*
 * Registers the columns of the role tables: base properties, levels, skills, talents, property
 * caps and divine skills. The rows refer to each other by plain ids, for example a skill level to
 * its skill through skillId, and nothing here checks that the target exists. Lists packed into one
 * string keep their separators, which differ from column to column.
 */
#include "game/data/config/role_data.h"

#include "engine/core/reflection.h"

namespace Game {

// RoleData declares no fields of its own. Each name here comes from one of its four property
// groups, which the base argument leaves out, so a property added to a group has to be added here
// too.
TORVEX_TYPE(RoleData, SQLData, r_maxHp, r_runSpeed, r_maxArmor, r_armorRevert, r_armorRevertDelay, r_hpRevert,
            r_bulletNormalMaxCount, r_bulletShrapnelMaxCount, r_bulletRocketMaxCount, r_bulletEnergyBatteryMaxCount,
            r_executeDistance, r_excuteSpeed, r_damageReduction, r_skillCDReduction, r_superRunSpeed, r_pickUpDistance,
            r_shootSpeed, w_shootRange, w_shootSpeed, w_accuracy, w_fireAccuracy, w_damage, w_critProb, w_weakDamage,
            w_critDamage, w_damageRange, DamageBoost_Weapon_Pistol, DamageBoost_Weapon_Rifle,
            DamageBoost_Weapon_ShotGun, DamageBoost_Weapon_RPG, DamageBoost_Physical_Melee,
            DamageBoost_Physical_Mechanisms, DamageBoost_Explosion_Mechanisms, DamageBoost_Explosion_Bullet,
            DamageBoost_Elemental_Flame, DamageBoost_Elemental_Corrosion, DamageBoost_Elemental_Toxic,
            DamageBoost_Elemental_Freezing, DamageBoost_Elemental_Electric, DamageBoost_Elemental_Erode,
            DamageReduction_Weapon_Pistol, DamageReduction_Weapon_Rifle, DamageReduction_Weapon_ShotGun,
            DamageReduction_Weapon_RPG, DamageReduction_Physical_Melee, DamageReduction_Physical_Mechanisms,
            DamageReduction_Explosion_Mechanisms, DamageReduction_Explosion_Bullet, DamageReduction_Elemental_Flame,
            DamageReduction_Elemental_Corrosion, DamageReduction_Elemental_Toxic, DamageReduction_Elemental_Freezing,
            DamageReduction_Elemental_Electric, DamageReduction_Elemental_Erode);

// The r_ and w_ names repeat those of RoleData, but here they are strings with four parts.
// "10_50_60_70" adds 10 for the level itself, and a rank-up adds 50, 60 or 70 depending on its
// RankType.
TORVEX_TYPE(RoleUpgradData, SQLData, roleRank, level, isRankUp, needItemGold, needItemDiamond, needItemKing, needGold,
            needExp, unlockRoleSkillId, combatScore, showUniqueCount, rewardID, rewardID2, r_maxHp, r_runSpeed,
            r_maxArmor, r_armorRevert, r_armorRevertDelay, r_hpRevert, r_bulletNormalMaxCount, r_bulletShrapnelMaxCount,
            r_bulletRocketMaxCount, r_bulletEnergyBatteryMaxCount, r_executeDistance, r_excuteSpeed, r_damageReduction,
            r_skillCDReduction, r_superRunSpeed, r_pickUpDistance, r_shootSpeed, w_shootRange, w_shootSpeed, w_accuracy,
            w_fireAccuracy, w_damage, w_critProb, w_weakDamage, w_critDamage, w_damageRange);

TORVEX_TYPE(RoleSkillData, SQLData, type, skillName, name, describe, icon, unLockDesc, describe2, sdkKey);

// A row is one level of one skill, so skillId and level together pick it out; its own ID is a
// separate key.
TORVEX_TYPE(RoleSkillUpgradData, SQLData, skillId, level, cd, args, describeValue, buffId, needItem, needGold, entryId,
            combat, timeScale);

TORVEX_TYPE(TalentData, SQLData, type, name, icon, describe, preTalentId, preTalentLevel, entryId, maxLevel,
            talentPoints, talentLine, soulFragment, gold);

TORVEX_TYPE(PropertyLimitData, SQLData, propertyName, propertyLimit);

// The separators of entryIds and describe are swapped. In entryIds, "1_2|3" means entries 1 and 2
// at the first level and 3 at the second, while in describe "_" parts the levels and "|" the
// values within one.
TORVEX_TYPE(DivineSkillData, SQLData, divineSkillId, chapterId, previousId, isStartPoint, unlockLevelId, maxLevel,
            entryIds, costItems, costPoint, costGold, costSoul, score, name, icon, describe, describe1,
            divineSkillType);

TORVEX_TYPE(DivinityData, SQLData, name, describe, entryId);

}  // namespace Game
