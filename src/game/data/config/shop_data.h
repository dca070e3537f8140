#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/config/item_data.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/role_enums.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"

namespace Game {

/// A product of the store.
struct IapData : SQLData {
    IapType type = IapType::Iap_Free;
    std::string name;      // text key
    std::string skuName;   // analytics name
    std::string describe;  // text key; for month cards one for each line, joined by "|"
    std::string icon;
    std::string sku;  // the store's id
    int rmbPrice = 0;
    double usPrice = 0;               // US dollars
    std::string args;                 // the product class's own values joined by "_"
    std::string funDes;               // text key
    bool isFree = false;              // taking it is not recorded as a payment
    int vipCount = 0;                 // VIP points for a purchase
    int limiteCount = 0;              // purchases allowed; 0 for any number
    bool isResetLimiteCount = false;  // the purchases are counted anew each day
    int limiteTime = 0;               // how long it is offered; 0 for ever
    float priceOff = 0;               // the discount shown, as a fraction
    float originalPrice = 0;
    std::string unlockRule;  // "chapter_level passed_product bought"; "0_0_-1" offers it at once
    bool isLastShow = false;
    bool canBuyOnUpPanel = false;           // offered in the level-up pop-up
    RoleRank roleRank = RoleRank::Soldier;  // the rank left by the rank-up that a compensation raises
    int dnaReward = 0;                      // RewardData id shown as the DNA bonus
    bool isDeleted = false;
    bool isShowInShop = false;
    std::string otherIapIds;  // products joined by "_"; buying any of them hides this one
    int itemRank = 0;         // sort key
    Quality quality = Quality::Gray;
    int flag = 0;               // groups products
    std::string freeTrialSkin;  // month cards: skin ids lent for the trial, joined by "_"
};

/// Nothing reads this table.
struct PurchaseData : SQLData {
    PurchaseType purchaseType = PurchaseType::Item;
    int purchaseId = 0;  // not "id", which SQL would take for the key ID
};

/// A VIP level.
struct VipData : SQLData {
    std::string describe;  // a text key for each benefit, joined by "|"
    int level = 0;
    int needCount = 0;                 // VIP points to reach it
    float goldAddPercent = 0;          // fraction
    float expAddPercent = 0;           // fraction
    float madeAddPercent = 0;          // fraction added to medals
    float conquerCountAddPercent = 0;  // fraction
    float petSeekAddPercent = 0;
    float dealShopOff = 0;     // the merchant's discount as shown
    int everyDayRewardID = 0;  // RewardData id
    int vipUpRewardID = 0;     // RewardData id
    int rebronMaxCount = 0;    // extra revives
};

/// An advert placement.
struct AdData : SQLData {
    ADType adType = ADType::AD_Main;
    ADTypeSub adSubType = ADTypeSub::RewardedVideo;
    std::string adPoint;  // the placement's key
    int rewardID = 0;     // RewardData id
    int rewardCount = 0;  // times that the reward is granted for one advert
    std::string args;     // the placement's own value
    int adID = 0;         // copied into the player's row
};

/// A chest of the merchant, the conquer mode or PVP. ID is its item id.
struct DealChestData : QualityableData {
    DealChestType type = DealChestType::Normal;
    std::string dropPackage;   // DropPackageData ids joined by "@"
    std::string dealGold;      // "min_max", the maximum excluded
    std::string soulFragment;  // "min_max", the maximum excluded
    std::string describe;      // the item ids listed as its contents, joined by "@"
    int chapter = 0;
    std::string args1;  // "weight_icon", for PVP followed by "_hours to open_soul to open at once"
    std::string args2;  // "rank_min level_max level|weighted choice list of rewards", joined by "#"
    std::string args3;  // "1" puts it into the PVP chest draw
    std::string args4;
    std::string probability;  // the odds as shown
};

/// A good of the merchant.
struct DealShopData : SQLData {
    DealShopItemEnum itemEnum = DealShopItemEnum::NormalItem;
    int itemId = 0;
    int price = 0;  // gold
    int count = 0;  // items in one purchase
    int soulPrice = 0;
    int mithrilOrePrice = 0;      // for each item
    int medalPrice = 0;           // for each item
    std::string sdkItem;          // the key of the player's rows
    bool isVipPriceItem = false;  // a month card lowers its gold and soul prices
    int chapter = 0;              // hidden until the player reaches it
    int tab = 0;
    std::string icon;
    int priceOff = 0;          // the discount shown
    bool isShowAd = false;     // an advert is offered with it
    bool canAdPopBuy = false;  // offered in the pop-up for missing materials
    bool isFree = false;
    int updateHour = 0;   // hour at which free, daily and weekly goods are restocked
    int itemRank = 0;     // sort key
    int limiteCount = 0;  // purchases allowed; 0 for any number
};

/// The gift for reaching a player level.
struct LevelGiftPackageData : SQLData {
    int level = 0;
    int reward = 0;  // RewardData id
};

}  // namespace Game
