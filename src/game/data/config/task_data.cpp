/*
 * Declares to the reflection system the record classes for tasks, achievements and sign-in days,
 * each with its base class and fields.
 */
#include "game/data/config/task_data.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(TaskData, SQLData, type, subType, taskHard, name, preTaskId, reward, passCount, describe, require, args,
            isCheck, chapterId, conquerCount, isAlwaysExist, startTime, endTime, canRandom, branchType, branchArgs,
            canReset, points);

// Here reward is an int, while TaskData holds its own as a string.
TORVEX_TYPE(RecruitTaskData, SQLData, taskIds, reward);

TORVEX_TYPE(AchievementData, SQLData, type, subType, name, icon, describe, reward, processDesc, args, sortCount,
            isAbandon, preAchievementId);

TORVEX_TYPE(SignForActivityData, SQLData, signId, index, reward);

TORVEX_TYPE(SignForMonthData, SQLData, signId, index, reward);

TORVEX_TYPE(SignInData, SQLData, reward);

}  // namespace Game
