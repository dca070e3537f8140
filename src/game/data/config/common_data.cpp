/*
 * Describes the single row of shared tuning values to reflection, as one flat list of columns.
 */
#include "game/data/config/common_data.h"

#include "engine/core/reflection.h"

namespace Game {

// An unlockPetBoxPrice of 100 makes the third pet slot cost 100, the fourth 200 and the fifth 400.
// With giftTicketStr "6_30|11_12", a total payment of 20 has reached only 6 and picks item 11,
// while 30 picks item 12.
TORVEX_TYPE(CommonData, SQLData, dailyRefreshTime, dailySeasonRefreshTime, everyDayTaskCount, jumpSpeedEffect,
            waterSpeedEffect, vigorRecoverInterval, vigorRecoverCount, vigorMaxCount, levelUpVigorAddCount,
            unlockPetBoxPrice, unlockBagBoxPrice, merchantTalk, reliveCost, maxLayer, recordLayerRewardCount,
            vigorPrice, nameLength, mailMaxItemCount, mailMaxCount, reNamePrice, petReNamePrice, playerRandomName,
            dealChestEquipmentBaseWeight, petNameLength, maxGoodsCount, serialKillInterval, laterSignBasePrice,
            weeklyTaskCount, petIntensifyFaildCount, petUpUseGoldAddExp, defaultBagCount, resectRolePointCd,
            skinChestCount, isInterstitialAd, skinConvertRate, maxFractureFragmentsCount, isCostVigor, klokProbability,
            unenforceable, pvpRoadCount, pvpRoadFac, maxPVPRoadCount, pvpRoadHighReward, giftTicketStr, mainStarLimit,
            maxDivineSkillPoint, rankDivineRewards, taskRefreshSoul, petSeekGoldTime, petSeekItemTime, fastSeekTime,
            petSeekCount, fastSeekNeedSoulCount, limitAlloyChestCount, costAlloyCount, adProbability, reviveCount,
            openGiftFreeTrialId);

}  // namespace Game
