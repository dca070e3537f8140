#pragma once

#include <vector>

#include "game/battle/level/level_info.h"
#include "game/battle/tasks/task_success_condition.h"

namespace Game {

/// What `EventID::TaskStart` carries.
using TaskConditions = std::vector<Ptr<TaskSuccessCondition>>;

/// The task of one node: its conditions, and how they combine.
class BattleFlow_TaskCtrl final : public Object {
public:
    void StartNewTask(const NodeInfo& node);
    /// Without conditions, And is met at once and Or never.
    bool IsTaskSuccess() const;
    void DisposeTaskCondition();

    LogicalType curLogicalType = LogicalType::And;
    TaskConditions curTaskSuccessConditions;
};

}  // namespace Game
