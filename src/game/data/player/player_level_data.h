#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/data/sql_data.h"
#include "framework/ui/red_dot/red_dot_data.h"
#include "game/data/enums/level_enums.h"
#include "game/namespace.h"

namespace Game {

/// A level that is open or has been passed.
struct PlayerLevelData : SQLData {
    int levelId = 0;
    int chapter = 0;
    std::string star;  // the StarTaskData ids met, in that order, joined by "_"
    bool isPass = false;
    BattleMode mode = BattleMode::BattleMode_Main;
    int playTimes = 0;

    static std::vector<Ptr<PlayerLevelData>> Default();
};

/// A chapter that is open.
struct PlayerChapterData : SQLData {
    int chapterId = 0;
    int curStarRewardIndex = 0;  // star boxes taken
    int curConquerCount = 0;
    int curUnlockHardMode = 0;
    int curRecordNodeInTower = 0;       // the node at which the next tower run starts
    int curRecordNodeCountInTower = 0;  // the record step of that node, which picks the starting growth
    int maxWinLayer = 0;
    int mainModeMaxLevelIndex = 0;
    int passCount = 0;                // tower runs cleared
    bool isFullConquerCount = false;  // curChapterMedal has reached what its hell way needs
    int totalGetConquerCount = 0;
    int totalStar = 0;
    int curChapterMedal = 0;  // conquer points

    static std::vector<Ptr<PlayerChapterData>> Default();
    void Init(int id);
};

/// A step of a chapter's hell way.
struct PlayerHellWayData : SQLData, IRedDotData {
    int chapter = 0;
    int level = 0;  // the step's number
    bool isGetReward1 = false;
    bool isUnlock = false;  // the paid track is unlocked
    bool isGetReward2 = false;
};

/// The progress of a handbook entry.
struct PlayerHandbookData : SQLData {
    int handbookId = 0;
    int killCount = 0;
    int completeCount = 0;  // stages completed
    int rewardCount = 0;    // stage rewards taken
    std::string rewardStr;  // three flags joined by "_"
    bool isShow = false;    // revealed
    RedDotState state = RedDotState::None;
};

/// The player's vigor (stamina). The save holds one row.
struct PlayerVigorData : SQLData {
    int maxVigor = 0;
    int curVigor = 0;
    DateTime lastTime;  // network time of the last recovery step

    static std::vector<Ptr<PlayerVigorData>> Default();
};

}  // namespace Game
