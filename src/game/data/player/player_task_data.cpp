/*
 * Lists for reflection the fields of the task, achievement, recruit calendar and unlocked function
 * rows.
 */
#include "game/data/player/player_task_data.h"

#include "engine/core/reflection.h"

namespace Game {

// Only SQLData is named as a base, so redDotState, inherited from IRedDotData, is listed among the
// row's own fields.
TORVEX_TYPE(PlayerTaskData, SQLData, taskId, isDone, isGetReward, args, completeCount, redDotState, getTime,
            curRefreshItemID, points, rewardID);

TORVEX_TYPE(PlayerAchievementData, SQLData, achievementId, isGet, isReward, getTime, args, redDotState);

TORVEX_TYPE(PlayerRecruitTaskData, SQLData, recruitTaskId, taskResult, isDone, isReward);

TORVEX_TYPE(PlayerUnlockFunctionData, SQLData, unlockType, args, functionName, isPlayAni, functionNameNew);

}  // namespace Game
