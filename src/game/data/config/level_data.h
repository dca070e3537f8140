#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/enums/level_enums.h"
#include "game/namespace.h"

namespace Game {

/// A level of any mode. ID is also the id of its level file.
struct LevelData : SQLData {
    BattleMode mode = BattleMode::BattleMode_Main;
    HardMode hardMode = HardMode::Easy;  // conquer levels only
    int pvpHard = 0;                     // the difficulty for which a PVP battle draws it
    int index = 0;                       // its number within the chapter
    std::string name;                    // text key
    std::string levelType;               // the task type of the battle's result
    std::string describe;                // text key
    std::string args;                    // conquer levels: handed to the sweep pop-up
    int costVit = 0;                     // vigor spent to enter
    int chapter = 0;
    std::string starTask;  // up to three StarTaskData ids joined by "_"
    std::string icon;
    int reward1 = 0;      // RewardData id of the first clear
    int reward2 = 0;      // RewardData id of later clears
    int rewardLord1 = 0;  // RewardData id of a lord challenge
    int rewardLord2 = 0;  // RewardData id of a lord challenge
    int rewardTips = 0;   // RewardData id shown as the possible drops
    float recommendBattlePower = 0;
    int roleSkillId = 0;
    std::string unlockMode;  // BattleMode names joined by "_", unlocked by passing it
    int growthCount = 0;
    bool isBoss = false;
    int challengeTicketCount = 0;  // tickets spent to enter
    std::string dropItemstr;       // text key of the drop hint
    int dominateTime = 0;          // lord challenge: the time limit shown
    std::string describe2;         // lord challenge: a second text key
    bool isAbandon = false;        // retired: the level system skips the row
    bool isGiftTicket = false;     // the first clear may grant a gift ticket (CommonData::giftTicketStr)
    bool isFollowLevel = false;    // daily boss: never drawn at random
    int followLevel = 0;           // daily boss: the level that follows it; 0 for none
};

/// A tip of the loading screen or of the death screen.
struct LevelLoadingTipsData : SQLData {
    LevelLoadingTipsType type = LevelLoadingTipsType::Common;
    int chapter = 0;
    std::string tips;  // text key
};

/// A chapter of one mode. ID is also the chapter's number.
struct ChapterData : SQLData {
    std::string name;  // text key
    std::string icon;
    int unlockPrice = 0;   // soul fragments for the paid track of its hell way
    std::string describe;  // text key
    BattleMode battleMode = BattleMode::BattleMode_Main;
    std::string bossId;  // MonsterBaseData id
    std::string bossIcon;
    std::string starReward;   // RewardData ids joined by "_", one for each star box
    int starRewardCount = 0;  // stars for each box
    int maxConquerCount = 0;  // medals at which it counts as fully conquered
    // Four counts joined by "_": those that open stages 2 and 3, then the two stage maxima
    std::string conquerUnlockStr;
    int needConquerCount = 0;
    std::string dropTipText;      // text keys joined by "_", one for each conquer stage
    bool isOpen = false;          // playable
    int maxLevel = 0;             // the player's level cap while it is the last open chapter
    std::string needOpenLevelId;  // level ids joined by "_": clearing the k-th opens conquer stage k
};

/// A task for which a level awards a star.
struct StarTaskData : SQLData {
    StarTaskType type = StarTaskType::StarTask_DontUseWeapon;
    // By type: "weapon", "deadMode_count", "count_monsterLevel", "weapon_count", seconds or a count
    std::string args;
    std::string describe;  // text key
    int reward = 0;        // RewardData id
};

/// A star box of the main story.
struct MainStarRewardData : SQLData {
    int index = 0;   // the box's number
    int reward = 0;  // RewardData id
};

/// A step of a chapter's hell-way reward road. The steps follow in table order.
struct HellWayData : SQLData {
    int chapter = 0;
    int level = 0;    // the step's number
    int reward1 = 0;  // RewardData id of the free track
    int reward2 = 0;  // RewardData id of the paid track
    int needPassCount = 0;
};

/// An entry of the monster handbook.
struct HandbookData : SQLData {
    int handbookId = 0;  // the key of the player's rows
    int baseId = 0;      // MonsterBaseData id; kills of that row's model count
    std::string icon;
    std::string describe;  // text key
    std::string args;      // the kill counts of the three stages, joined by "_"
    std::string reward;    // the RewardData ids of the three stages, joined by "_"
    int levelId = 0;       // the level that reveals it to a player without handbook rows
    std::string icon2;     // for the unlock pop-up and the kill lists
    std::string mode;      // analytics name
    int sortIndex = 0;
};

}  // namespace Game
