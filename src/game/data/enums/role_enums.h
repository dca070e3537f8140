/*
 * Gives fixed numbers to a role's ranks, rank-up materials, skills, talents and divine skills.
 */
#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

// The values run without gaps from 0 to 7, so 0 (Soldier) is a real rank here, whereas 0 in
// RankType stands for no rank-up yet.
TORVEX_ENUM(RoleRank, Soldier = 0, Hero = 1, Legend = 2, Immortals = 3, MiddleGod = 4, RealGod = 5, OldGod = 6,
            PrusGod = 7);

/// The material chosen for a rank-up. A player who has not ranked up holds 0.
TORVEX_ENUM(RankType, Gold = 1, Diamond = 2, King = 3);

// A separate type from RoleSkillName, whose first seven members have PassiveSkill in their names.
TORVEX_ENUM(RoleSkillType, Passive = 0, Active = 1);

/// A member's name is the skill's class.
TORVEX_ENUM(RoleSkillName, RoleSkill_PassiveSkill1 = 0, RoleSkill_PassiveSkill2 = 1, RoleSkill_PassiveSkill3 = 2,
            RoleSkill_PassiveSkill4 = 3, RoleSkill_PassiveSkill5 = 4, RoleSkill_PassiveSkill6 = 5,
            RoleSkill_PassiveSkill7 = 6, RoleSkill_PhaseSprint = 7, RoleSkill_ShockWave = 8, RoleSkill_Overload = 9,
            RoleSkill_Mark = 10, RoleSkill_ImprisonLight = 11, RoleSkill_BladeStorm = 12, RoleSkill_LavaBlasting = 13,
            RoleSkill_SkinSkill_BlackAdam = 14, RoleSkill_SkinSkill_BlackHole = 15, RoleSkill_SkinSkill_Reassembly = 16,
            RoleSkill_SkinSkill_TimePause = 17, RoleSkill_SkinSkill_GoldArmour = 18, RoleSkill_SkinSkill_Fatty = 19);

// Zero is a member, Warlord, so it cannot also mean that no type is set.
TORVEX_ENUM(TalentType, Warlord = 0, StormRanger = 1, TitanWall = 2);

TORVEX_ENUM(DivineSkillType, Attack = 0, Defend = 1, Function = 2);

}  // namespace Game
