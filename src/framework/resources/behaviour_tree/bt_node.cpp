/*
 * Holds the links between running nodes, the choice that a selector makes and the way an action
 * gives way to a more urgent branch. `LinkTo` stores the nearest selector and condition above a
 * node. At each update an action polls those selectors again through `FindInterrupter`, and on a
 * better choice makes the tree jump there.
 */
#include "framework/resources/behaviour_tree/bt_node.h"

#include "framework/core/log/game_log.h"
#include "framework/resources/behaviour_tree/bt_graph.h"
#include "framework/resources/behaviour_tree/bt_tree.h"

namespace Torvex {
void BTNodeRunTime::TakeSettings(BTNodeBase& graphNode) {
    nodeBase = graphNode;
    name = graphNode.name;
    id = graphNode.ID;
    priority = graphNode.priority;
    exitID = graphNode.exitID;
}

Ref<BTNodeRunTime> BTNodeRunTime::nextNode() const {
    // The children are in ascending priority, so the front has the lowest number. Null is a dead
    // end, from which the tree returns to its enter node.
    return nodes.empty() ? nullptr : nodes.front();
}

void BTNodeRunTime::LinkTo(Ref<BTNodeRunTime> parent) {
    preNode = parent;
    const Ref<BTNode_Selector> selector = parent.As<BTNode_Selector>();
    BTNode_Condition* const condition = parent ? parent->AsCondition() : nullptr;
    // Looks only one step up and takes over what the parent has stored, so the parent must be
    // linked first. A selector stores the one above it, never itself.
    selectNode_ = selector ? selector : (parent ? parent->selectNode_ : nullptr);
    conditionNode_ = condition ? Ref<BTNode_Condition>(condition) : (parent ? parent->conditionNode_ : nullptr);
    isPreNodeSelector_ = static_cast<bool>(selector);
}

BTNodeResult BTNode_Action::OnUpdate() {
    const Ref<BTNodeRunTime> interrupter = FindInterrupter();
    if (interrupter && interrupter->id != id) {
        if (btTree->isOpen) GameLog::LogFormat("id={0}的节点被id={1}的节点中断", id, interrupter->id);
        btTree->ForceNode(interrupter->id);
        // With the base `OnEnd` this node no longer runs, so a second `Update` in the same frame
        // gives `Paused`.
        OnEnd();
    }
    return Report(BTNodeResult::Success);
}

// Asks the selectors from the nearest upwards; the first that does not fail decides. In the
// header's example of `BTGragh`, Game.Chase runs under Game.SeesRole with priority 1: once
// Game.IsHurt succeeds, the selector chooses it with priority 0, and 0 < 1 interrupts. While
// Game.Flee runs, the choice is its own condition, so nothing happens.
Ref<BTNodeRunTime> BTNode_Action::FindInterrupter() const {
    const Ref<BTNode_Condition> condition = conditionNode();
    Ref<BTNode_Selector> selector = selectNode();
    if (!condition || !selector) return nullptr;

    // A selector directly above chose this action itself, so the search starts at the one beyond
    // it.
    if (isPreNodeIsSelectNode()) selector = selector->selectNode();
    for (; selector; selector = selector->selectNode()) {
        const BTNodeResult outcome = selector->OnUpdate();
        if (outcome == BTNodeResult::Failed) continue;
        if (outcome != BTNodeResult::Success) return nullptr;

        const Ref<BTNodeRunTime> choice = selector->nextNode();
        return choice->id != condition->id && choice->priority < condition->priority ? choice : nullptr;
    }
    return nullptr;
}

void BTNode_Selector::OnStart() {
    next_ = nullptr;
    isRunning = true;
    for (const Ref<BTNodeRunTime>& child : nodes) {
        if (child->OnUpdate() == BTNodeResult::Success) return;
        child->OnStart();
    }
}

BTNodeResult BTNode_Selector::OnUpdate() {
    for (const Ref<BTNodeRunTime>& child : nodes) {
        const BTNodeResult outcome = child->OnUpdate();
        // `next_` changes only on a success, so read `nextNode` only after this has returned
        // `Success`.
        if (outcome == BTNodeResult::Success) next_ = child;
        if (outcome == BTNodeResult::Success || outcome == BTNodeResult::Running) return Report(outcome);
    }
    return Report(BTNodeResult::Failed);
}

void BTNode_Selector::OnEnd() {
    for (const Ref<BTNodeRunTime>& child : nodes) {
        child->OnEnd();
    }
}

}  // namespace Torvex
