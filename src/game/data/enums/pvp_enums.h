#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// The tier that a PVP rank belongs to.
TORVEX_ENUM(PVPRootRank, R1 = 1, R2 = 2);

TORVEX_ENUM(PVPRank, R1 = 1, R2 = 2, R3 = 3, R4 = 4, R5 = 5, R6 = 6, R7 = 7, R8 = 8, R9 = 9, R10 = 10, R11 = 11,
            R12 = 12, R13 = 13, R14 = 14, R15 = 15);

TORVEX_ENUM(PVPAIIntensity, B = 0, A = 1, S = 2);

/// Names a leaderboard: what is ranked, of whom, and among whom.
TORVEX_ENUM(KeyType, Score_Person_Class = 1, Score_Person_Company = 2, Score_Person_Group = 3, PVPCup_Person_Class = 4,
            PVPCup_Person_Company = 5, PVPCup_Person_Group = 6, Score_Team_Class = 7, Score_Team_Company = 8,
            Score_Team_Group = 9, Combat_Team_Class = 10, Combat_Team_Company = 11, Combat_Team_Group = 12);

TORVEX_ENUM(RankListType, PVPCup = 1, MaxScore = 2, Combat = 3, Vip = 4, Score = 5);

TORVEX_ENUM(TeamType, Person = 1, Team = 2);

TORVEX_ENUM(RangeType, Class = 1, Company = 2, Group = 3);

}  // namespace Game
