/*
 * Runs the task of one battle node. Starting a task disposes the previous conditions, creates each
 * new one from its class name, initialises it and announces the whole list. Success is then worked
 * out afresh from the conditions whenever it is asked for, and disposal empties the list.
 */
#include "game/battle/tasks/battle_flow_task_ctrl.h"

#include <algorithm>

#include "framework/core/time/time_task.h"
#include "game/data/event_id.h"
#include "game/startup/wz_type_util.h"

namespace Game {

void BattleFlow_TaskCtrl::StartNewTask(const NodeInfo& node) {
    // Comes before the early return, so a node without tasks also drops the conditions of the node
    // before.
    DisposeTaskCondition();
    curLogicalType = node.logicalType;
    if (node.taskInfos.empty()) return;

    for (const TaskInfo& task : node.taskInfos) {
        const auto condition = WzTypeUtil::CreateInstance<TaskSuccessCondition>(EnumName(task.condition), {task.args});
        condition->Init(node);
        // Asked only after `Init`, because timed conditions create their timer there.
        if (const Ptr<TimeTask> timer = condition->ShownTimer()) {
            EventCenter::SendEvent(EventType::Battle, EventID::ShowTaskSeconds, timer);
        }
        curTaskSuccessConditions.push_back(condition);
    }
    EventCenter::SendEvent(EventType::Battle, EventID::TaskStart, curTaskSuccessConditions);
}

bool BattleFlow_TaskCtrl::IsTaskSuccess() const {
    const auto isDone = [](const Ptr<TaskSuccessCondition>& condition) { return condition->IsDone(); };
    if (curLogicalType == LogicalType::And) return std::ranges::all_of(curTaskSuccessConditions, isDone);

    // Or needs a single condition: with the first unmet and the second met it succeeds, where And
    // would fail. The one found first is logged.
    const auto done = std::ranges::find_if(curTaskSuccessConditions, isDone);
    if (done == curTaskSuccessConditions.end()) return false;
    GameLog::LogFormat("任务完成：{0}", (*done)->ToString());
    return true;
}

void BattleFlow_TaskCtrl::DisposeTaskCondition() {
    for (const Ptr<TaskSuccessCondition>& condition : std::exchange(curTaskSuccessConditions, {})) {
        condition->Dispose();
    }
}

}  // namespace Game
