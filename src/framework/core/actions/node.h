#pragma once

#include <vector>

#include "framework/core/actions/node_action.h"
#include "framework/core/tasks/coroutine_model.h"

namespace Torvex {

/// Runs a list of actions over frames, as tasks of the scheduler. It keeps itself alive while it runs, and is used
/// once: at its end it calls its finish callbacks and disposes itself.
///
///     ActionExecuter::QueueNode()->Append(DelayAction::Allocate(0.5f)).Append(CustomAction::Allocate(fire)).Run();
class Node : public Object {
public:
    static constexpr int kForever = -1;

    Node() = default;
    Node(const Node&) = delete;

    /// Lets a chain of calls be stored.
    operator Ptr<Node>() { return this; }

    Node& Append(Ptr<NodeAction> action);
    Node& Append(const std::vector<Ptr<NodeAction>>& actions);
    /// These two add to the earlier callbacks.
    Node& SetBegin(const Action& callBack);
    Node& SetFinish(const Action& callBack);
    /// How many runs in all; 0 and 1 both mean one.
    Node& SetRepeat(int count);

    Node& Run();
    void RunAgain();
    /// Only a QueueNode can pause: its current action runs to its end, and the next one waits.
    virtual void Pause() {}
    virtual void UnPause() {}
    /// Calls the finish callbacks and disposes the node.
    void Finish();
    /// Breaks off: no further action runs, and the finish callbacks are not called.
    void Dispose();

    int RepeatCount() const { return repeatCount_; }
    int CurCount() const { return curCount_; }

protected:
    virtual void OnRun() = 0;

    /// The node kinds call this when a run is over.
    void OnEnd();
    void CreatCoroutine(Routine coroutine);
    /// Gives the action its frame; true when it is done or the node has been disposed.
    bool Step(NodeAction& action) const;
    bool IsDisposed() const { return isDisposed_; }

    std::vector<Ptr<NodeAction>> queue_;
    std::vector<Ref<CoroutineModel>> tasks_;

private:
    Signal<> onBegin_;
    Signal<> onFinish_;
    int repeatCount_ = 0;
    int curCount_ = 0;
    bool isDisposed_ = false;
};

/// Runs only its first action.
class SingleNode final : public Node {
    void OnRun() override;
    Routine RunFirst(Ptr<Node> self);
};

/// Runs its actions one after another, including those appended meanwhile.
class QueueNode final : public Node {
public:
    void Pause() override;
    void UnPause() override;

private:
    void OnRun() override;
    Routine RunInTurn(Ptr<Node> self);
};

/// Runs its actions all at once, and ends when each has finished. Without actions it never ends.
class ParallelNode final : public Node {
    void OnRun() override;
    Routine RunOne(Ptr<Node> self, Ptr<NodeAction> action);

    int finishedCount_ = 0;
};

/// Starts each action after its own delay, in unscaled time from the start of the run.
class TimeLineNode final : public Node {
public:
    TimeLineNode& Append(float time, Ptr<NodeAction> action);
    TimeLineNode& SetRepeat(int count);

private:
    void OnRun() override;
    Routine RunAfter(Ptr<Node> self, float time, Ptr<NodeAction> action);

    std::vector<float> times_;
    int finishedCount_ = 0;
};

/// Each call makes a new, empty node.
namespace ActionExecuter {

Ptr<Torvex::SingleNode> SingleNode();
Ptr<Torvex::QueueNode> QueueNode();
Ptr<Torvex::ParallelNode> ParallelNode();
Ptr<Torvex::TimeLineNode> TimeLineNode();

}  // namespace ActionExecuter
}  // namespace Torvex
