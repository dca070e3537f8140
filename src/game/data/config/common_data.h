#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/namespace.h"

namespace Game {

/// The tuning values that many systems share. Only the first row is read.
struct CommonData : SQLData {
    int dailyRefreshTime = 0;  // hour of the daily reset
    int dailySeasonRefreshTime = 0;
    int everyDayTaskCount = 0;  // daily tasks dealt at each reset
    float jumpSpeedEffect = 0;
    float waterSpeedEffect = 0;
    int vigorRecoverInterval = 0;  // seconds between recovery steps
    int vigorRecoverCount = 0;     // vigor for each step
    int vigorMaxCount = 0;         // recovery stops here
    int levelUpVigorAddCount = 0;
    std::string unlockPetBoxPrice;  // price of the third pet slot; it doubles with each further one
    std::string unlockBagBoxPrice;  // price of a backpack slot
    std::string merchantTalk;  // parts joined by "@"; parts 2 to 5 are "chance|key#key..." for those idle animations
    int reliveCost = 0;        // price of a revive
    int maxLayer = 0;          // the highest tower layer that can be recorded
    std::string recordLayerRewardCount;  // one number for each tower layer, joined by "_"
    int vigorPrice = 0;
    int nameLength = 0;        // the longest player name, in characters
    int mailMaxItemCount = 0;  // items in one mail
    int mailMaxCount = 0;      // mails in the mailbox
    int reNamePrice = 0;       // soul fragments
    int petReNamePrice = 0;
    std::string playerRandomName;          // text keys joined by "_"
    int dealChestEquipmentBaseWeight = 0;  // starting weight of each drop package of a chest
    int petNameLength = 0;
    int maxGoodsCount = 0;           // the highest count that can be selected
    float serialKillInterval = 0;    // seconds within which kills form a series
    int laterSignBasePrice = 0;      // base price of a late sign-in
    int weeklyTaskCount = 0;         // weekly tasks dealt at each reset
    int petIntensifyFaildCount = 0;  // failures in a row after which an enhancement is sure to succeed
    std::string petUpUseGoldAddExp;  // "gold_experience" for levelling a pet with gold
    int defaultBagCount = 0;         // a new player's backpack slots
    int resectRolePointCd = 0;       // seconds between uses of the reset-position button
    int skinChestCount = 0;          // openings of the skin chest until its best reward is sure
    bool isInterstitialAd = false;   // interstitial adverts are on
    float skinConvertRate = 0;
    int maxFractureFragmentsCount = 0;
    bool isCostVigor = false;   // levels cost vigor
    float klokProbability = 0;  // chance that a wave which can hold the gold goblin spawns it
    bool unenforceable = false;
    int pvpRoadCount = 0;       // road points for a PVP battle
    float pvpRoadFac = 0;       // factor on road points with the paid track
    int maxPVPRoadCount = 0;    // road points in a week
    int pvpRoadHighReward = 0;  // RewardData id for unlocking the paid track
    std::string giftTicketStr;  // "payment_payment...|item_item...": the highest total payment reached picks the item
    int mainStarLimit = 0;      // stars for a main-story star box
    int maxDivineSkillPoint = 0;
    std::string rankDivineRewards;  // RewardData ids joined by "_", one for each RankType
    int taskRefreshSoul = 0;        // price of refreshing a task
    int petSeekGoldTime = 0;        // seconds for each yield of gold and experience
    int petSeekItemTime = 0;        // hours for each yield of items
    int fastSeekTime = 0;
    int petSeekCount = 0;           // fast explorations a day, before bonuses
    int fastSeekNeedSoulCount = 0;  // price of a fast exploration
    int limitAlloyChestCount = 0;   // openings of the alloy chest until a red piece is sure
    int costAlloyCount = 0;         // alloy for each opening
    float adProbability = 0;        // chance of offering the battle-end advert
    int reviveCount = 0;            // revives in a battle, before the VIP bonus
    int openGiftFreeTrialId = 0;    // the level whose clear offers the free trial
};

}  // namespace Game
