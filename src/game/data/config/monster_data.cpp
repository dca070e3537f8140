/*
 * Describes monsters and their skills to reflection. Each of the two has a Frame base that holds
 * columns of its own, and the game type builds on that base. MonsterBaseData stands apart,
 * directly on SQLData.
 */
#include "game/data/config/monster_data.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(FrameMonsterSql, SQLData, skills, dropIDs);

// skills and dropIDs come from FrameMonsterSql; dropIDs1 is a separate column. The DamageBoost_
// and DamageReduction_ names are built from a damage type and subtype: Weapon with Pistol leads to
// DamageBoost_Weapon_Pistol and DamageReduction_Weapon_Pistol. Their spelling has to keep matching
// those two parts, and a new subtype needs a column in both groups.
TORVEX_TYPE(MonsterData, FrameMonsterSql, maxHp, stiffPercent, baseDamage, attackSpeed, baseSpeed, dropIDs1, level,
            stiffDuration, stiffCD, speedSwitchDis, baseData, soulFragment, demonGold, exp, viewScale, bronEffectScale,
            exceteFlag, stopMoveDistance, maxHurtTimes, maxHurtHPPercentage, defensiveTime, runAwayHPLimit,
            runAwayUseSkillTimes, runAwayUseMeleeSkillTimes, reduceDamageEffect, walkSpeedFac, runSpeedFac,
            defensiveSpeedFac, runAwaySpeedFac, buffId, damageReduction, jumpSpeedFac, conquerCount, growthCount,
            monsterType, monsterTalk, score, monsterName, isChapterBoss, isDropRemove, isSpecial,
            DamageBoost_Weapon_Pistol, DamageBoost_Weapon_Rifle, DamageBoost_Weapon_ShotGun, DamageBoost_Weapon_RPG,
            DamageBoost_Physical_Melee, DamageBoost_Physical_Mechanisms, DamageBoost_Explosion_Mechanisms,
            DamageBoost_Explosion_Bullet, DamageBoost_Elemental_Flame, DamageBoost_Elemental_Corrosion,
            DamageBoost_Elemental_Toxic, DamageBoost_Elemental_Freezing, DamageBoost_Elemental_Electric,
            DamageBoost_Elemental_Erode, DamageReduction_Weapon_Pistol, DamageReduction_Weapon_Rifle,
            DamageReduction_Weapon_ShotGun, DamageReduction_Weapon_RPG, DamageReduction_Physical_Melee,
            DamageReduction_Physical_Mechanisms, DamageReduction_Explosion_Mechanisms, DamageReduction_Explosion_Bullet,
            DamageReduction_Elemental_Flame, DamageReduction_Elemental_Corrosion, DamageReduction_Elemental_Toxic,
            DamageReduction_Elemental_Freezing, DamageReduction_Elemental_Electric, DamageReduction_Elemental_Erode,
            pvpScore, canImprison, canDizziness, unlockDropParticle, args, rankListScore);

// HandbookData::baseId and ChapterData::bossId hold ids of these rows, so changing an ID means
// changing them as well. Handbook kills count by model: if rows 5 and 6 share one, an entry with
// baseId 5 also counts kills of row 6.
TORVEX_TYPE(MonsterBaseData, SQLData, model, type, level, name, viewAngle, viewDistance, meleeHurt, bronSound,
            aniMonsterModel, dieSound, hurtSound, headHurtFac, bigHeadScale, dangerValue);

TORVEX_TYPE(FrameMonsterSkillSql, SQLData, type, damageType, damageSubType, name, anim, castTime, delayCastTime, cd,
            objField, range, damageRange, damageFac, args, force, monsterTalk, canBreak, buffId, attackSpeed,
            firstSkillCD);

// No columns are listed because they all come from FrameMonsterSkillSql; a column for every skill
// belongs in that list.
TORVEX_TYPE(MonsterSkillData, FrameMonsterSkillSql);

}  // namespace Game
