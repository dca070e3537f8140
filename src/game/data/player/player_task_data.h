#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "framework/data/sql_data.h"
#include "framework/ui/red_dot/red_dot_data.h"
#include "game/data/enums/player_enums.h"
#include "game/namespace.h"

namespace Game {

/// A task that has been handed out.
struct PlayerTaskData : SQLData, IRedDotData {
    int taskId = 0;
    bool isDone = false;
    bool isGetReward = false;
    std::string args;  // the kind's own progress
    int completeCount = 0;
    DateTime getTime;  // network time at which it was handed out
    int curRefreshItemID = 0;
    int points = 0;
    int rewardID = 0;  // the reward drawn for it; 0 until drawn
};

/// The progress of an achievement.
struct PlayerAchievementData : SQLData, IRedDotData {
    int achievementId = 0;
    bool isGet = false;     // completed
    bool isReward = false;  // its reward has been taken
    std::string getTime;    // device time of completion
    std::string args;       // the kind's own progress
};

/// A day of the new player's task calendar.
struct PlayerRecruitTaskData : SQLData {
    int recruitTaskId = 0;
    std::string taskResult;  // a digit for each task: "0" open, "1" done
    bool isDone = false;
    bool isReward = false;
};

/// A function that has been unlocked.
struct PlayerUnlockFunctionData : SQLData {
    UnlockType unlockType = UnlockType::PassLevel;
    std::string args;  // the condition's argument
    std::string functionName;
    bool isPlayAni = false;                                 // its unlock animation has been played, or is not needed
    FunctionName functionNameNew = FunctionName::DealShop;  // the function
};

}  // namespace Game
