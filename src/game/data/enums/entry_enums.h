#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// When an entry acts; Now is a permanent property change.
TORVEX_ENUM(EntryActiveType, Now = 0, OnHitMonster = 1, OnFire = 2, OnRoleHurt = 3, OnHpHurt = 4, OnArmorBreak = 5,
            OnKillMonster = 6, OnSprint = 7, OnHpZero = 8, OnRevertHP = 9, OnHpFull = 10, OnMonsterBorn = 11,
            OnFightSeconds = 12, OnExecute = 13, OnKeepRun = 14, OnKeepStop = 15, OnGetBuff = 16, OnGetDebuff = 17,
            OnFightStart = 18, OnSwitchWeapon = 19);

/// A member's name is the class of the entry's effect. A row without an effect holds 0.
TORVEX_ENUM(EntryLogicType, EntryLogic_WarGod = 1, EntryLogic_LifeDrain = 2, EntryLogic_DeadGod = 3,
            EntryLogic_Warrior = 4, EntryLogic_TippingPoint = 5, EntryLogic_DeadDance = 6, EntryLogic_Dancer = 7,
            EntryLogic_Survival = 8, EntryLogic_Nourish = 9, EntryLogic_Repurposing = 10, EntryLogic_RangeHurt = 11,
            EntryLogic_RangeAddBuff = 12, EntryLogic_RoleSkillCDReduce = 13, EntryLogic_AddArmor = 14,
            EntryLogic_AddHurtByLevel = 15, EntryLogic_AddHurtByBuff = 16, EntryLogic_AddHurtByHP = 17,
            EntryLogic_ReduceHurtByLevel = 18, EntryLogic_TempArmor = 19, EntryLogic_AddHurtByPlayerHP = 20,
            EntryLogic_MakeDamageOnHurt = 21, EntryLogic_MoreTimesDamage = 22, EntryLogic_SetPlayerProperty = 23,
            EntryLogic_WeakenControlled = 24, EntryLogic_BulletReplenish1 = 25, EntryLogic_BulletReplenish2 = 26,
            EntryLogic_BulletReplenish3 = 27, EntryLogic_BulletReplenish4 = 28, EntryLogic_BulletReplenish5 = 29,
            EntryLogic_WeaponMaster = 30, EntryLogic_BulletReplenish6 = 31, EntryLogic_BulletReplenish7 = 32,
            EntryLogic_BulletReplenish8 = 33, EntryLogic_RangeHurt1 = 34, EntryLogic_AddHurtByBullet = 35,
            EntryLogic_AddBuffByDamageType = 36, EntryLogic_AddDamageByMonsterCount = 37,
            EntryLogic_BulletReplenish9 = 38, EntryLogic_BulletReplenish10 = 39, EntryLogic_BulletReplenish11 = 40,
            EntryLogic_BulletReplenish12 = 41, EntryLogic_AddBuffByHurtType = 42, EntryLogic_RoleGodOnce = 43,
            EntryLogic_AddDamageOnFightStart = 44, EntryLogic_AddDamageOnHurt = 45);

/// How a monster's grade must stand to the grade that an entry names.
TORVEX_ENUM(LevelCompare, Less = 0, Equal = 1, Greater = 2);

/// Which kind of buff a monster must carry.
TORVEX_ENUM(OwnBuff, Buff = 0, DeBuff = 1);

/// How a monster's health must stand to an entry's threshold.
TORVEX_ENUM(HPCompare, Less = 0, Greater = 1);

TORVEX_ENUM(BuffType, Single = 0, Multiple = 1);

TORVEX_ENUM(BuffSubType, Buff = 0, DeBuff = 1);

TORVEX_ENUM(BuffGroup, None = 0, Fire = 1, Poison = 2, MaxHp = 3, Skill = 4, MaxArmor = 5, SkillCD = 6, ArmorSkill = 7);

}  // namespace Game
