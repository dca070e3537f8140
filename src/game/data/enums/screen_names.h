#pragma once

#include "engine/core/enumeration.h"
#include "game/namespace.h"

namespace Game {

/// The screens. A member's name is its template's and, followed by "Panel", its class's. LordChallenge has no screen.
TORVEX_ENUM(UIName, Main = 0, TopMenu = 1, Player = 2, Deal = 3, PlayerUpGrade = 4, Pet = 5, Task = 6, Mall = 7,
            HellWay = 8, Summary = 9, Mail = 10, LevelChose = 11, ModeChose = 12, LevelInfo = 13, PlayerRank = 14,
            VipPanel = 15, BattleMode_Adversarial = 16, DivineSkill = 17, LordChallenge = 18, BattleModeLord = 19,
            SignIn = 20, DevilGuide = 21, DevilInfo = 22, PVPRoad = 23, PvpCupRoad = 24, IapInfo = 25,
            SkinFragment = 26, Battle = 27, BattleEnd = 28);

/// The pages within screens.
TORVEX_ENUM(UISubPage, None = 0, BattleLevelChose_LordChallenge = 4, Iap_GiftPackage = 5, Iap_Currency = 7,
            Material = 8, PetEgg = 9, GoldPackage = 10, PlayerSummary = 12, PlayerAchievement = 13,
            PlayerDataStatistics = 14, DealChest = 18, Activity = 19, Month = 20, levelReward = 21, Vip = 22,
            BattleModeLord_EveryDayBoss = 23, BattleMode_Lord = 24, Weekly = 25, Gift = 26);

/// The pop-ups. A member's name is its template's and its class's, and guide files refer to it.
/// PopSignIn and PopBattleDIY have no window.
TORVEX_ENUM(PopName, PopRevive = 0, PopItemInfo = 1, PopUnLock = 2, PopSelect = 3, PopCountSelect = 4,
            PopItemBaseInfo = 5, PopTip = 6, PopGetItems = 7, PopUpGrade = 8, PopBuyVigorShow = 9, PopSignIn = 10,
            PopCountInfoShow = 11, PopChapterInfoShow = 12, PopHigherPriceShow = 13, PopBuyCurrencyShow = 14,
            PopBuyCurrencyMonthlyShow = 15, PopVipShow = 16, PopGoodsInfoShow = 17, PopSetting = 18, PopBuyItem = 19,
            PopPlayerSkill = 20, PopPlayerUpGrade = 21, PopPetInformtion = 22, PopPetUnClock = 23, PopReName = 24,
            PopPlayerInfo = 25, PopBattleDIY = 26, PopSkipWindow = 27, PopBuffCultivate = 28, PopPlayerLevelUp = 29,
            PopDropItemInfo = 30, PopShowGetBuff = 31, PopFinishTip = 32, PopAccountContrast = 33, PopSpDesc = 34,
            PopGrade = 35, PopThank = 36, PopMonthCode = 37, PopPlayerRankUp = 38, PopExit = 39, PopSeek = 40,
            PopPlayerRankInfo = 41, PopDownload = 42, PopTeach = 43, PopNewGiftPackage = 44, PopVipLevelUp = 45,
            PopVipChange = 46, PopBuyGiftShow = 47, PopAnnouncement = 48, PopRankGetReward = 49, PopUpCombatScore = 50,
            PopLoading = 51, PopSkipBuyItem = 52, PopRecruitTask = 53, PopOpenBackChest = 54, PopUsePropertyDNA = 55,
            PopHellWayReward = 56, PopUseSoulFragment = 57, PopItemUnlock = 58, PopNeedMaterial = 59, PopUseGold = 60,
            PopPvpLoading = 61, PopSelective = 62, PopSavingPot = 63, PopOpenActivity = 64, PopAD = 65,
            PopUseAdItem = 66, PopPetLevelUp = 67, PopEnhance = 68, PopVigorAndTalent = 69, PopGuidReward = 70,
            PopShowDismantleItem = 71, PopUnlockHandBook = 72, PopUseItem = 73, PopRankUpAgain = 74,
            PopPVPRoadTask = 75, PopShowPvpChest = 76, PopPVPRoad = 77, PopShowGetItem = 78, PopRankShow = 79,
            PopRankShow2 = 80, PopSkinFragmentExchange = 81, PopPetSeek = 82, PopDescInfo = 83, PopGiftFreeTrial = 84,
            PopSkillPreview = 85, PopSkillPreviewInMall = 86, PopCounquerSweep = 87);

}  // namespace Game
