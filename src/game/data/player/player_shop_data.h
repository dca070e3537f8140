#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/data/sql_data.h"
#include "framework/ui/red_dot/red_dot_data.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"

namespace Game {

/// A product that has been bought.
struct PlayerIapData : SQLData {
    int iapId = 0;
    std::string sku;
    int count = 0;

    /// Finds a missing iapId by the sku.
    bool DataDetection() override;
};

/// A store order that has been delivered, so that it is never delivered again. The token is kept as its digest only.
struct PlayerIapOrderData : SQLData {
    std::string tokenDigest;
    std::string sku;
};

/// A gift code whose rewards have been paid, so that the server's repeat of its answer pays nothing.
struct PlayerRedeemCodeData : SQLData {
    std::string code;
};

/// An advert placement that has been used; skin adverts have a row for each skin.
struct PlayerAdData : SQLData {
    ADType adType = ADType::AD_Main;
    ADTypeSub adSubtype = ADTypeSub::RewardedVideo;
    int count = 0;      // watched in the current period
    std::string point;  // AdData::adPoint
    std::string args;   // the placement's own progress
    DateTime endTime;   // of a time that the advert granted
    int skinId = 0;
    int adID = 0;
};

/// The current weight of one drop package of a merchant chest.
struct PlayerDealChestData : SQLData {
    int dealChestId = 0;
    int dropPackageId = 0;
    int weight = 0;  // halved each time it is drawn, down to 1
};

/// The purchases of one merchant good in one currency.
struct PlayerDealShopData : SQLData {
    std::string sdkItem;   // the good's key
    int buyCount = 0;      // in the current period
    DateTime lastBuyTime;  // network time
    CurrencyType currencyType = CurrencyType::SoulFragment;
    DealShopItemEnum dealShopItemEnum = DealShopItemEnum::NormalItem;
};

/// A gift pack that has been offered.
struct PlayerGiftPackData : SQLData {
    int giftPackId = 0;  // IapData id
    std::string giftPackSku;
    int level = 0;              // the gift level at which it was offered
    int loginOpenCount = 0;     // times shown since the game started
    int everydayOpenCount = 0;  // times shown today
    bool isBuy = false;
    bool isLast = false;  // the one offered last
};

/// A level gift that has been reached.
struct PlayerLevelGiftPackageData : SQLData {
    int levelGiftPackageId = 0;
    int level = 0;
    bool isGetReward = false;
};

/// An active month card.
struct PlayerMonthCardData : SQLData {
    MonthCardType type = MonthCardType::Gold;
    DateTime targetTime;       // network time at which it ends
    bool isGetReward = false;  // today's reward has been taken
};

/// The player's VIP progress. The save holds one row.
struct PlayerVipData : SQLData {
    int vipId = 0;  // VipData id
    int vipLevel = 0;
    int vipCount = 0;  // points
    int curGetRewardLevel = 0;
    RedDotState redDotState = RedDotState::None;
    bool canGetEveryDayReward = false;

    static std::vector<Ptr<PlayerVipData>> Default();
};

/// The saving pot, while there is one.
struct PlayerSavingPotData : SQLData {
    SavingPotType curType = SavingPotType::T1;
    std::int64_t curSoul = 0;
    DateTime resetTime;
    bool isShow = false;
};

}  // namespace Game
