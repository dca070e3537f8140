#pragma once

#include "engine/core/value.h"
#include "framework/core/services/singleton.h"
#include "game/data/config/task_data.h"
#include "game/data/enums/task_enums.h"

namespace Game {

/// Holds the player's tasks, and counts the game's events towards them.
class TaskSystem final : public Singleton<TaskSystem> {
public:
    void TryGetBranchTaskOnPassLevel() {}                          // PENDING(TaskSystem)
    void ResetEveryDayOrWeekTask(TaskType type) {}                 // PENDING(TaskSystem)
    void TryGetActivityTask() {}                                   // PENDING(TaskSystem)
    void TryRemoveActivityTask() {}                                // PENDING(TaskSystem)
    void UpdateTask(TaskSubType, const Args& = {}) {}              // PENDING(TaskSystem)
    void TryGetBranchTask(BranchType, const Args&) {}              // PENDING(TaskSystem)
    void TryAddNewChapterTaskByTypeAndHard(TaskType, TaskHard) {}  // PENDING(TaskSystem)

    /// The completion messages that wait to be shown, first first.
    std::vector<std::string> showMsgList;  // PENDING(TaskSystem)
    /// The tasks in progress.
    std::vector<Ptr<TaskData>> doingTaskList;  // PENDING(TaskSystem)
};

}  // namespace Game
