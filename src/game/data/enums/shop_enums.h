#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// A member's name is the product's class, except for gift packs, which go by their GiftPackageType.
TORVEX_ENUM(IapType, Iap_Free = 0, Iap_Currency = 1, Iap_GiftPackage = 2, Iap_MonthCard = 3, Iap_SavingPot = 4,
            Iap_RankUpCompensate = 5, Iap_PVPRoad = 6, Iap_Item = 7);

/// The paid track of the season's reward road that a ticket unlocks.
TORVEX_ENUM(HighType, Normal = 0, Best = 1);

TORVEX_ENUM(GiftPackageType, New = 0, Normal = 1, Vip = 2, BattleWin = 3, BattleFail = 4, AD = 5);

/// The occasion on which a gift pack is offered.
TORVEX_ENUM(PushTime, None = 0, BattleResult = 1, P1 = 2, P2 = 3, P3 = 4, P4 = 5, P5 = 6, P7 = 7);

TORVEX_ENUM(PurchaseType, Item = 0, Weapon = 1);

TORVEX_ENUM(MonthCardType, Gold = 0, Superior = 1, YearCard = 2, GoldFreeTrial = 3);

TORVEX_ENUM(SavingPotType, T1 = 0, T2 = 1, T3 = 2, T4 = 3);

/// The advert placements. A member's name, None apart, is the placement's class.
TORVEX_ENUM(ADType, AD_Main = 0, AD_Rename = 1, AD_SkinSecretKey = 2, AD_LevelUp = 3, AD_Sign = 4, AD_Unlock = 5,
            AD_StarChest = 6, AD_Revive = 7, AD_GetStarTask = 8, AD_GetSkin = 9, AD_NeedGold = 10, AD_GetMaterial = 11,
            AD_PetSeek = 12, AD_BattleEnd = 13, None = 14, AD_PetFastSeek = 15, AD_BattleEndReward = 16,
            AD_BattleEndFail = 17, AD_LevelGift = 18, AD_ActivitySigin = 19, AD_TaskRefresh = 20,
            AD_BattleEndInter = 21, AD_StarChestInter = 22, AD_LevelUnlock = 23, AD_SweepConquer = 24, AD_DealGold = 25,
            AD_PvpChest = 26);

TORVEX_ENUM(ADTypeSub, RewardedVideo = 0, InterstitialAd = 1);

TORVEX_ENUM(DealChestType, Normal = 0, CurrencyChest = 1, Core = 2, Weapon = 3, Skin = 4, PVP = 5, Alloy = 6,
            Conquer = 7);

/// Medal goods are restocked daily (DayMedalItem) or weekly (WeakMedalItem).
TORVEX_ENUM(DealShopItemEnum, NormalItem = 0, DayMedalItem = 1, WeakMedalItem = 2);

}  // namespace Game
