/*
 * Runs lists of actions as coroutines. `Run` raises the begin callbacks and lets the node kind
 * start its routines, which poll `Step` until their actions are done. The routine that completes
 * the run calls `OnEnd`, which either resets the actions for another run or finishes and disposes
 * the node. The disposed flag is shared by all of them and stops further steps.
 */
#include "framework/core/actions/node.h"

#include "engine/core/clock.h"
#include "framework/core/tasks/coroutine_mgr.h"

namespace Torvex {

Node& Node::Append(Ptr<NodeAction> action) {
    queue_.push_back(std::move(action));
    return *this;
}

Node& Node::Append(const std::vector<Ptr<NodeAction>>& actions) {
    queue_.insert(queue_.end(), actions.begin(), actions.end());
    return *this;
}

Node& Node::SetBegin(const Action& callBack) {
    onBegin_.Add(callBack);
    return *this;
}

Node& Node::SetFinish(const Action& callBack) {
    onFinish_.Add(callBack);
    return *this;
}

Node& Node::SetRepeat(int count) {
    repeatCount_ = count;
    return *this;
}

Node& Node::Run() {
    // Cleared before the callbacks, so that a `Dispose` made by one of them still prevents the
    // run.
    isDisposed_ = false;
    onBegin_.Raise();
    if (!isDisposed_) OnRun();
    return *this;
}

void Node::RunAgain() {
    for (const Ptr<NodeAction>& action : queue_) {
        // Without the reset each action would still count as finished and the new run would do
        // nothing.
        action->Reset();
    }
    // Dead and stopped tasks go, so that a node repeating forever does not gather them.
    std::erase_if(tasks_, [](const Ref<CoroutineModel>& task) { return !task || task->isStop(); });
    isDisposed_ = false;
    OnRun();
}

void Node::Finish() {
    onFinish_.Raise();
    Dispose();
}

void Node::Dispose() {
    isDisposed_ = true;
    for (const Ptr<NodeAction>& action : queue_) {
        action->Dispose();
    }
    // The list is emptied first, so a nested `Dispose` finds no tasks and cannot disturb this
    // loop.
    for (const Ref<CoroutineModel>& task : std::exchange(tasks_, {})) {
        if (task) task->Dispose();
    }
}

void Node::OnEnd() {
    if (isDisposed_ || repeatCount_ < kForever) return;
    // With a count of 3 the ends bring `curCount_` to 1 and 2, which run again, and to 3, which
    // finishes. A count of 0 finishes at once, and `kForever` never counts.
    if (repeatCount_ > 0) ++curCount_;
    repeatCount_ == kForever || curCount_ < repeatCount_ ? RunAgain() : Finish();
}

void Node::CreatCoroutine(Routine coroutine) {
    tasks_.push_back(CoroutineMgr::CreatCoroutine(std::move(coroutine), CoroutinePriority::Queue));
}

bool Node::Step(NodeAction& action) const {
    // Disposal counts as done, which releases the waiting routine without touching the action.
    return isDisposed_ || action.Execute(Clock::DeltaTime());
}

// Each routine takes its own node as `self`, which is what keeps a running node alive.

void SingleNode::OnRun() {
    CreatCoroutine(RunFirst(this));
}

Routine SingleNode::RunFirst(Ptr<Node> self) {
    if (!queue_.empty()) {
        co_await WaitUntil([this] { return Step(*queue_.front()); });
        // The end comes a frame after the action is done; a `QueueNode` has no such gap.
        co_await NextFrame();
    }
    OnEnd();
}

void QueueNode::Pause() {
    // Each run adds one task, so the last one belongs to the current run.
    if (!tasks_.empty() && tasks_.back()) tasks_.back()->Pause();
}

void QueueNode::UnPause() {
    if (!tasks_.empty() && tasks_.back()) tasks_.back()->UnPause();
}

void QueueNode::OnRun() {
    CreatCoroutine(RunInTurn(this));
}

Routine QueueNode::RunInTurn(Ptr<Node> self) {
    // The size is read anew each round and actions are found by index, so appending during the run
    // is fine even if the vector reallocates.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        co_await WaitUntil([this, i] { return Step(*queue_[i]); });
    }
    OnEnd();
}

void ParallelNode::OnRun() {
    finishedCount_ = 0;
    for (const Ptr<NodeAction>& action : queue_) {
        CreatCoroutine(RunOne(this, action));
    }
}

Routine ParallelNode::RunOne(Ptr<Node> self, Ptr<NodeAction> action) {
    // Capturing by reference works because the parameters live in the coroutine's frame.
    co_await WaitUntil([&] { return Step(*action); });
    // An action disposed without finishing is not counted here, while a `TimeLineNode` counts it.
    if (action->Finished() && ++finishedCount_ == std::ssize(queue_)) OnEnd();
}

TimeLineNode& TimeLineNode::Append(float time, Ptr<NodeAction> action) {
    // Times and actions pair up by index, so each action must be added through this overload, not
    // through a `Node&`.
    times_.push_back(time);
    Node::Append(std::move(action));
    return *this;
}

TimeLineNode& TimeLineNode::SetRepeat(int count) {
    Node::SetRepeat(count);
    return *this;
}

void TimeLineNode::OnRun() {
    finishedCount_ = 0;
    for (std::size_t i = 0; i < times_.size(); ++i) {
        CreatCoroutine(RunAfter(this, times_[i], queue_[i]));
    }
}

Routine TimeLineNode::RunAfter(Ptr<Node> self, float time, Ptr<NodeAction> action) {
    // All delays start together: 1 and 3 begin their actions after 1 and 3 seconds, not after 1
    // and 4.
    co_await WaitForRealSeconds(time);
    co_await WaitUntil([&] { return Step(*action); });
    if (++finishedCount_ == std::ssize(times_)) OnEnd();
}

Ptr<SingleNode> ActionExecuter::SingleNode() {
    return New<Torvex::SingleNode>();
}

Ptr<QueueNode> ActionExecuter::QueueNode() {
    return New<Torvex::QueueNode>();
}

Ptr<ParallelNode> ActionExecuter::ParallelNode() {
    return New<Torvex::ParallelNode>();
}

Ptr<TimeLineNode> ActionExecuter::TimeLineNode() {
    return New<Torvex::TimeLineNode>();
}

}  // namespace Torvex
