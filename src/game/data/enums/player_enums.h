#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// The installation's group, which selects the configuration database.
TORVEX_ENUM(DataTag, A = 0, B = 1, C = 2);

/// The kinds of PlayerCacheData rows.
TORVEX_ENUM(PlayerCacheType, BattleModeCache = 0, PopGradeCache = 1, SkinCheskCache = 2, IapCache = 3,
            DivineSkillCache = 4, ShowWeaponUnlock = 5, AlloyChestCache = 6, DailyBoss = 7, OpenGiftFreeTrial = 8,
            RankListDayOrWeekReward = 9, AD_LevelUnlock = 10, PVPRoadUnlockHigh = 11, RankListPaidPeriods = 12,
            LordChallengeRewards = 13);

TORVEX_ENUM(MailType, MailMessage = 0, MailAppurtenance = 1, MailDeposit = 2, VipReward = 3, MessageCompensation = 4,
            RankReward = 5);

/// The kind of condition that unlocks a function.
TORVEX_ENUM(UnlockType, PassLevel = 0, GetVipCount = 1, PlayerLevel = 2, GetItem = 3, CompleteTask = 4,
            CompleteGuide = 5, RankUp = 6);

/// The functions of the lobby that have to be unlocked.
TORVEX_ENUM(FunctionName, DealShop = 0, Vip = 1, Shop = 2, Sign = 3, RecruitTask = 4, DevilGuide = 5, DivineSkill = 6,
            HellWay = 7, SavingPot = 8, Rank = 9, LordChallenge = 10, GiftPack = 11, Enhance = 12, RankUp = 13,
            Pet = 14, Task = 15, PvP = 16, EntryWashing = 17);

/// Whose name the renaming window changes.
TORVEX_ENUM(ReName, PlayerReName = 0, PetReName = 1);

}  // namespace Game
