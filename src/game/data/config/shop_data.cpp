/*
 * Registers the columns of the shop tables: store products, VIP levels, adverts, merchant chests
 * and goods, and level gifts.
 */
#include "game/data/config/shop_data.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(IapData, SQLData, type, name, skuName, describe, icon, sku, rmbPrice, usPrice, args, funDes, isFree,
            vipCount, limiteCount, isResetLimiteCount, limiteTime, priceOff, originalPrice, unlockRule, isLastShow,
            canBuyOnUpPanel, dnaReward, isDeleted, isShowInShop, otherIapIds, itemRank, quality, flag, freeTrialSkin,
            roleRank);

TORVEX_TYPE(PurchaseData, SQLData, purchaseType, purchaseId);

TORVEX_TYPE(VipData, SQLData, describe, level, needCount, goldAddPercent, expAddPercent, madeAddPercent,
            conquerCountAddPercent, petSeekAddPercent, dealShopOff, everyDayRewardID, vipUpRewardID, rebronMaxCount);

TORVEX_TYPE(AdData, SQLData, adType, adSubType, adPoint, rewardID, rewardCount, args, adID);

// The base is QualityableData, so its columns are not repeated here. A dealGold of "100_200"
// yields 100 to 199, as the maximum is excluded.
TORVEX_TYPE(DealChestData, QualityableData, type, dropPackage, dealGold, soulFragment, describe, chapter, args1, args2,
            args3, args4, probability);

// Mithril and medal prices are for one item, so a count of 5 at a medalPrice of 2 costs 10 medals.
TORVEX_TYPE(DealShopData, SQLData, itemEnum, itemId, price, count, soulPrice, mithrilOrePrice, medalPrice, sdkItem,
            isVipPriceItem, chapter, tab, icon, priceOff, isShowAd, canAdPopBuy, isFree, updateHour, itemRank,
            limiteCount);

TORVEX_TYPE(LevelGiftPackageData, SQLData, level, reward);

}  // namespace Game
