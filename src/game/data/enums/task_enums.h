/*
 * Sorts tasks and achievements, each by a broad type and by a finer subtype whose member name
 * picks the class. Because that name is used as text, renaming a subtype member without its class
 * breaks the link even though the number stays the same. BranchType and TaskHard add the source of
 * a branch task and a difficulty.
 */
#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

// Main is 0, so a zero here reads as a main task, while a zero in BranchType reads as None.
TORVEX_ENUM(TaskType, Main = 0, Extension = 1, EveryDay = 2, Activity = 3, Recruit = 4, Weekly = 5, Branch = 6,
            PVPRoad = 7, RankTask = 8);

/// A member's name is the task's class.
TORVEX_ENUM(TaskSubType, TalkWithNPC = 0, CollectItems = 1, KillMonsters = 2, DestroyOrgan = 3,
            UseWeaponKillMonster = 4, ReachArea = 5, ReachAreaAndTouchItem = 6, KillMonstersInTime = 7,
            DestroyOrganInTime = 8, Clearance = 9, ReachLevel = 10, ReachRank = 11, KillMonsterByMode = 12,
            KillMonsterInLevel = 13, UseSkill = 14, PickSceneSupply = 15, SignByMonth = 16, CompleteEveryDayTask = 17,
            PetStrengthen = 18, PetSeek = 19, GetScoreInTown = 20, GetLevelGift = 21, UseGodSkill = 22,
            GetHellWayCount = 23, GetVipCount = 24, GetAchievementCount = 25, GetFreeSoulFragment = 26, PetRename = 27,
            GetGameEgg = 28, CompleteConquer = 29, TownComplete = 30, EquipmentStrengthen = 31, GetMedal = 32,
            CompleteLord = 33, EnhanceEquipment = 34, UseDivineSkillPoint = 35, OpenDealChestBox = 36, CompletePVP = 37,
            GetAllCup = 38, ReachPVPRank = 39, GetPVPBox = 40, FinishTownCount = 41, PetStrengthenLevel = 42,
            PetFastSeekCount = 43, EntryWashingCount = 44, EveryDayTaskPoint = 45, EveryBossPoint = 46,
            KillMonsterGetPoint = 47);

// Has the same names and numbers as HardMode but is a type of its own: Normal is 1 in both, yet a
// change to one does not carry over to the other.
TORVEX_ENUM(TaskHard, Easy = 0, Normal = 1, Hard = 2);

/// What hands out a branch task.
TORVEX_ENUM(BranchType, None = 0, PassLevel = 1, KillMonster = 2, CompleteGuide = 3, RankUp = 4);

// Zero is a real category, Fighting; there is no member for an achievement without one.
TORVEX_ENUM(AchievementType, Fighting = 0, Collect = 1, Travel = 2);

/// A member's name is the achievement's class.
TORVEX_ENUM(AchievementSubType, AchievementCollectItems = 0, AchievementKillAllMonsters = 1,
            AchievementKillTypeMonsters = 2, AchievementClearanceHellArea = 3, AchievementCollectMaterial = 4,
            AchievementCollectCurrencyType = 5, AchievementUpgrade = 6, AchievementGetQualitys = 7,
            AchievementGetPets = 8, AchievementKillWayMonsters = 9, AchievementCollectQuaityItems = 10,
            AchievementClearranceLevel = 11, AchievementCollectSkin = 12, AchievementFinishTask = 13,
            AchievementHaveSkin = 14, AchievementGetGameEgg = 15, AchievementMonthCard = 16,
            AchievementMonthCardBoth = 17, AchievementGetDivineSkillPoint = 18, AchievementPVPRank = 19,
            AchievementOnLineTime = 20, AchievementAdCount = 21, AchievementIapCount = 22);

}  // namespace Game
