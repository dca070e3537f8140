#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// A member's name is the monster's class.
TORVEX_ENUM(MonsterModel, HellDog = 0, TankDeal = 1, SpiderDeal = 2, YoungDeal = 3, Zombie = 4, HellHunter = 5,
            FoodKing = 6, GiantSlime = 7, SwallowDeal = 8, Slime1 = 9, Slime2 = 10, Zombie2 = 11, Spider = 12,
            Tentacle = 13, YoungDeal2 = 14, Asmodeus = 15, Zombie3 = 16, Zombie4 = 17, Zombie5 = 18, Zombie6 = 19,
            Zombie7 = 20, Duckweed = 21, Succubus = 22, ZombieArmed = 23, Raider = 24, Raven = 25, Slime1Black = 26,
            Slime2Black = 27, GiantSlimeBlack = 28, Centurion = 29, Mammon = 30, NPC_Klok = 31, CorruptChief = 32,
            ShieldDeal = 33, Buster = 34, Mount = 35, Belphegor = 36, Slime1Red = 37, Slime2Red = 38,
            GiantSlimeRed = 39, CorruptWarrior = 40);

/// The family that the variants of a model share.
TORVEX_ENUM(MonsterType, HellDog = 0, TankDeal = 1, SpiderDeal = 2, YoungDeal = 3, Zombie = 4, HellHunter = 5,
            SwallowDeal = 6, FoodKing = 7, GiantSlime = 8, Slime = 9, Spider = 10, Tentacle = 11, Asmodeus = 12,
            Duckweed = 13, Succubus = 14, ZombieArmed = 15, Raider = 16, Raven = 17, Centurion = 18, Mammon = 19,
            NPC_Klok = 20, CorruptChief = 21, ShieldDeal = 22, Buster = 23, Mount = 24, Belphegor = 25);

/// A monster's grade, weakest first.
TORVEX_ENUM(MonsterLevel, D = 0, C = 1, B = 2, A = 3, S = 4);

/// A member's name is the template of a monster skill effect that the game ships.
TORVEX_ENUM(MonsterSkillEffectName, Skill_TankShell = 0, Skill_SpiderVenom = 1);
/// The scene effects that a monster's row names by number (`unlockDropParticle`); a member's name is the template.
TORVEX_ENUM(SceneEffectName, Particle_UnlockDrop_Handbook = 201);

/// The kind of a monster skill.
TORVEX_ENUM(SkillType, Melee = 0, Remote = 1, Translate = 2, Buff = 3, Debuff = 4, ComboMelee = 5);

}  // namespace Game
