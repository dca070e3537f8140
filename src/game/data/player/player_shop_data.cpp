/*
 * Lists for reflection the fields of the save rows for purchases, adverts, merchants, gift packs
 * and VIP. Bought products can also fill in a lost config id, and the VIP table supplies its own
 * first row.
 */
#include "game/data/player/player_shop_data.h"

#include "engine/core/reflection.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"

namespace Game {

TORVEX_TYPE(PlayerIapData, SQLData, iapId, sku, count);

// An iapId of 0 marks a row known only by its sku. The lookup needs the config tables, so they
// must be available before the save is repaired. When no product matches, iapId stays 0 and the
// next call searches again.
bool PlayerIapData::DataDetection() {
    if (iapId != 0) return false;
    const auto product =
        DataSystem::GetConfigTable<IapData>()->Where([&](const IapData& row) { return row.sku == sku; });
    if (product) iapId = product->ID;
    return true;
}

TORVEX_TYPE(PlayerIapOrderData, SQLData, tokenDigest, sku);

TORVEX_TYPE(PlayerRedeemCodeData, SQLData, code);

TORVEX_TYPE(PlayerAdData, SQLData, adType, adSubtype, count, point, args, endTime, skinId, adID);

TORVEX_TYPE(PlayerDealChestData, SQLData, dealChestId, dropPackageId, weight);

TORVEX_TYPE(PlayerDealShopData, SQLData, sdkItem, buyCount, lastBuyTime, currencyType, dealShopItemEnum);

TORVEX_TYPE(PlayerGiftPackData, SQLData, giftPackId, giftPackSku, level, loginOpenCount, everydayOpenCount, isBuy,
            isLast);

TORVEX_TYPE(PlayerLevelGiftPackageData, SQLData, levelGiftPackageId, level, isGetReward);

TORVEX_TYPE(PlayerMonthCardData, SQLData, type, targetTime, isGetReward);

TORVEX_TYPE(PlayerVipData, SQLData, vipId, vipLevel, vipCount, curGetRewardLevel, redDotState, canGetEveryDayReward);

std::vector<Ptr<PlayerVipData>> PlayerVipData::Default() {
    return {New<PlayerVipData>()};
}

TORVEX_TYPE(PlayerSavingPotData, SQLData, curType, curSoul, resetTime, isShow);

}  // namespace Game
