#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// A member's name is the mode's class.
TORVEX_ENUM(BattleMode, BattleMode_Main = 0, BattleMode_Conquer = 1, BattleMode_Tower = 2, BattleMode_Lord = 3,
            BattleMode_PVP = 4, BattleMode_DailyBoss = 5, BattleMode_Land = 6);

TORVEX_ENUM(HardMode, Easy = 0, Normal = 1, Hard = 2);

TORVEX_ENUM(LevelLoadingTipsType, Common = 0, Chapter = 1, Death = 2);

/// The daily battle themes. A member's name is the theme's class.
TORVEX_ENUM(BattleFunType, BattleFun_Bomb = 0, BattleFun_HeadBig = 1, BattleFun_Hell = 2, BattleeFun_Antigrarvity = 3);

/// A name that contains "Bullet" is ammunition; the others heal.
TORVEX_ENUM(BattleSupplyType, Bullet_Normal_L = 0, Bullet_Normal_M = 1, Bullet_Normal_S = 2, Bullet_Rocket_L = 3,
            Bullet_Rocket_M = 4, Bullet_Rocket_S = 5, Bullet_Shrapnel_L = 6, Bullet_Shrapnel_M = 7,
            Bullet_Shrapnel_S = 8, LifePotion_L = 9, LifePotion_M = 10, LifePotion_S = 11, LifePotion_Drop = 12,
            Bullet_Normal_Drop = 13, Bullet_Rocket_Drop = 14, Bullet_Shrapnel_Drop = 15);

/// A member's name is the star task's class.
TORVEX_ENUM(StarTaskType, StarTask_DontUseWeapon = 0, StarTask_KillMonsterByKillWay = 1, StarTask_KillNMonster = 2,
            StarTask_DontTimeOut = 3, StarTask_GetItem = 4, StarTask_RoleHurt = 5, StarTask_KillMonsterByWeapon = 6,
            StarTask_ArmorBreak = 7, StarTask_SerialKill = 8);

/// The hidden collectibles of a scene; only an Egg counts for tasks.
TORVEX_ENUM(GameEggType, Egg = 0, Other = 1);

}  // namespace Game
