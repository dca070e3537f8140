#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/enums/task_enums.h"
#include "game/namespace.h"

namespace Game {

/// A task.
struct TaskData : SQLData {
    TaskType type = TaskType::Main;
    TaskSubType subType = TaskSubType::TalkWithNPC;
    TaskHard taskHard = TaskHard::Easy;
    std::string name;    // text key
    int preTaskId = 0;   // the task whose completion hands it out; 0 for none
    std::string reward;  // RewardData id; for daily and weekly tasks a weighted choice list of them
    int passCount = 0;
    std::string describe;  // text key, or "title_description"
    std::string require;   // text key
    std::string args;      // the kind's own values joined by "_"
    bool isCheck = false;
    int chapterId = 0;
    int conquerCount = 0;
    bool isAlwaysExist = false;  // dealt at every reset, besides those drawn
    std::string startTime;
    std::string endTime;
    bool canRandom = false;
    BranchType branchType = BranchType::None;
    std::string branchArgs;  // the level, monster, guide or rank that branchType refers to
    bool canReset = false;   // starts again once its reward is taken
    int points = 0;          // daily-task points
};

/// A day of the new player's task calendar. ID is the day's number.
struct RecruitTaskData : SQLData {
    std::string taskIds;  // TaskData ids joined by "_"
    int reward = 0;       // RewardData id
};

/// An achievement.
struct AchievementData : SQLData {
    AchievementType type = AchievementType::Fighting;
    AchievementSubType subType = AchievementSubType::AchievementCollectItems;
    std::string name;  // text key
    std::string icon;
    std::string describe;     // text key
    int reward = 0;           // RewardData id
    std::string processDesc;  // text key of the progress
    std::string args;         // a count, or "filter_count"
    int sortCount = 0;
    bool isAbandon = false;    // retired: neither listed nor counted
    int preAchievementId = 0;  // must be achieved before this one is listed; 0 for none
};

/// A day of the seven-day sign-in.
struct SignForActivityData : SQLData {
    int signId = 0;  // the day
    int index = 0;
    int reward = 0;  // RewardData id
};

/// A day of the monthly sign-in.
struct SignForMonthData : SQLData {
    int signId = 0;  // the day
    int index = 0;
    int reward = 0;  // RewardData id
};

/// Nothing reads this table.
struct SignInData : SQLData {
    int reward = 0;
};

}  // namespace Game
