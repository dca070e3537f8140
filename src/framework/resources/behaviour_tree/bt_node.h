#pragma once

#include <string>
#include <vector>

#include "engine/core/value.h"
#include "framework/namespace.h"

namespace Torvex {

class BTNode_Condition;
class BTNode_Selector;
class BTNodeBase;
class BTTree;

TORVEX_ENUM(BTNodeResult, Success = 0, Failed = 1, Running = 2, Paused = 3);

/// One node of a running tree. In a step it gets `OnStart`, then `OnUpdate` up to twice a frame until that gives
/// `Success` or `Failed`, then `OnEnd`. The tree moves by the stored `result`, not by what `OnUpdate` returned.
class BTNodeRunTime : public Object {
public:
    /// Copies the graph node's settings.
    void TakeSettings(BTNodeBase& graphNode);

    /// The arguments are those that the tree's owner gave to `BTTree::Init`.
    virtual void Init(const Args& args) {}
    virtual void OnStart() { isRunning = true; }
    virtual void OnPause() { isRunning = false; }
    virtual void OnUnPause() { isRunning = true; }
    virtual BTNodeResult OnUpdate() = 0;
    virtual void OnEnd() { isRunning = false; }

    /// `Paused` for a node that is not running.
    BTNodeResult Update() { return isRunning ? OnUpdate() : BTNodeResult::Paused; }

    /// Where the tree goes after a success.
    virtual Ref<BTNodeRunTime> nextNode() const;
    void AddNextNodes(Ref<BTNodeRunTime> item) { nodes.push_back(item); }

    /// Sets `preNode`, and with it the nearest selector and condition above, which an action asks for at every
    /// update. The tree links a parent before its children, and the links stay as they are once it is built.
    void LinkTo(Ref<BTNodeRunTime> parent);

    // The nearest such ancestor.
    Ref<BTNode_Selector> selectNode() const { return selectNode_; }
    Ref<BTNode_Condition> conditionNode() const { return conditionNode_; }
    bool isPreNodeIsSelectNode() const { return isPreNodeSelector_; }
    /// This node as a condition, if it is one: cheaper than a cast through the conditions' other bases.
    virtual BTNode_Condition* AsCondition() { return nullptr; }

    Ref<BTTree> btTree;
    Ref<BTNodeBase> nodeBase;
    std::string name;
    int id = 0;
    int priority = 0;
    int exitID = -1;
    /// The children in ascending priority; for a leaf, its exit target if it has one.
    std::vector<Ref<BTNodeRunTime>> nodes;
    Ref<BTNodeRunTime> preNode;
    BTNodeResult result = BTNodeResult::Success;
    bool isRunning = false;

protected:
    /// Stores the result and gives it back: `return Report(BTNodeResult::Running);`.
    BTNodeResult Report(BTNodeResult outcome) { return result = outcome; }

private:
    Ref<BTNode_Selector> selectNode_;
    Ref<BTNode_Condition> conditionNode_;
    bool isPreNodeSelector_ = false;
};

/// Every node is a `BTNodeRunTime`, so callers need no interface beside it.
using IBTNode = BTNodeRunTime;

/// The base of the game's actions. An override of `OnUpdate` calls this one first, and so gives way to a branch with a
/// lower priority number.
class BTNode_Action : public BTNodeRunTime {
public:
    BTNodeResult OnUpdate() override;

private:
    Ref<BTNodeRunTime> FindInterrupter() const;
};

/// The base of the game's conditions, which report `Success` or `Failed`.
class BTNode_Condition : public BTNodeRunTime {
public:
    BTNode_Condition* AsCondition() final { return this; }
};

/// A node that only passes on to its first child.
class BTNode_Passing : public BTNodeRunTime {
public:
    BTNodeResult OnUpdate() override { return Report(BTNodeResult::Success); }
};

class BTNode_Enter final : public BTNode_Passing {};
class BTNode_Exit final : public BTNode_Passing {};
/// Its further children are reached through exit links or `BTTree::ForceNode`.
class BTNode_Sequence final : public BTNode_Passing {};

/// Goes on to its first child that succeeds.
class BTNode_Selector final : public BTNodeRunTime {
public:
    void OnStart() override;
    BTNodeResult OnUpdate() override;
    void OnEnd() override;
    Ref<BTNodeRunTime> nextNode() const override { return next_; }

private:
    Ref<BTNodeRunTime> next_;
};

}  // namespace Torvex
