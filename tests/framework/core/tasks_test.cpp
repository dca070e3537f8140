/*
 * Checks the task scheduler, the action nodes that run on it and the awaitable waits of Async.
 * Coroutines and callbacks append letters to one shared trace, so a string comparison shows both
 * what ran and in what order. New tasks wait in a queue until a frame admits them, then take part
 * in each frame until they finish, are stopped or lose their owner. The Async waits are polled
 * separately, which is why their fixture registers Async::Update as a frame callback.
 */
#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "framework/core/actions/node.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/tasks/async.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "support/expected_errors.h"
#include "support/resets.h"
#include "support/test_http_server.h"

namespace Torvex {
namespace {

using CoroutineMgr::CreatCoroutine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

/// What has happened, one letter for each step.
std::string trace;
const Testing::ResetAfterEachTest clearTrace([] { trace.clear(); });

Action Note(char letter) {
    return Unowned([letter] { trace += letter; });
}

// The action is a parameter by value, so it is kept in the coroutine's frame and is still there
// when the task starts in a later frame.
Routine Do(Action action) {
    action();
    co_return;
}

Routine Last(float seconds) {
    co_await WaitForSeconds(seconds);
}

Routine Repeat(char letter) {
    while (true) {
        trace += letter;
        co_await NextFrame();
    }
}

void Fail() {
    throw std::runtime_error("broken");
}

// Its routines are members and read the object, so they must not go on once the object is gone.
// Tests drop the last owner to see that they end.
struct Actor : Object {
    Routine Idle() { co_await WaitForSeconds(100); }

    Routine AwaitFlag() {
        co_await Async::WaitUntil([this] { return flag; });
        trace += 'f';
    }

    bool flag = false;
};

TEST(Scheduler, StartsTasksInALaterFrameAndTheFrontOneLast) {
    CreatCoroutine(Do(Note('a')))->SetOnCompleteCallBack([](CoroutineModel&, const Args&) { trace += '!'; });
    // Pausing a task that still waits does not keep it from starting: its b is in the trace after
    // one step.
    CreatCoroutine(Do(Note('b')))->Pause();
    CreatCoroutine(Do(Note('h')), CoroutinePriority::High);
    EXPECT_EQ(trace, "");
    Loop::Step();
    // The high task goes to the front of the queue, giving h, a, b, and admission works from the
    // back. The exclamation mark follows the a directly because the task completes as soon as it
    // has started.
    EXPECT_EQ(trace, "ba!h");
    // With no task left, the scheduler stops its own update.
    EXPECT_FALSE(CoroutineManager::Instance().IsRuningUpdate());
}

TEST(Scheduler, TheFiftyFirstStartsInTheFrameAfterOneEnds) {
    const Ptr<CoroutineModel> shortest = CreatCoroutine(Last(0.5f));
    // Together with the short task this makes 50, the most that may run at once, so the repeating
    // one has to wait.
    for (int i = 1; i < 50; ++i) {
        CreatCoroutine(Last(100));
    }
    CreatCoroutine(Repeat('x'));

    ASSERT_TRUE(Loop::StepUntil([&] { return shortest->isStop(); }));
    // The slot is free, but it is filled in the following frame and not in the one in which the
    // task ended.
    EXPECT_EQ(trace, "");
    Loop::Step();
    EXPECT_EQ(trace, "x");
}

TEST(Scheduler, ATaskEndedWhileWaitingNeverStarts) {
    CreatCoroutine(Do(Note('a')))->Dispose();
    CreatCoroutine(Do(Note('b')))->SetOnBreakCallBack(Note('!')).Break();
    const Ptr<CoroutineModel> victim = CreatCoroutine(Do(Note('c')));
    // Queued last and therefore admitted first, this task disposes the victim in the same frame,
    // just before its turn would come.
    CreatCoroutine(Do(Unowned([victim] { victim->Dispose(); })));
    Loop::Advance(0.1f);
    EXPECT_EQ(trace, "!");
}

TEST(Scheduler, AHighTaskMadeDuringAdmissionDisplacesNoOther) {
    CreatCoroutine(Do(Note('a')));
    // Starts first and puts a high task at the front of the queue while the queue is being worked
    // through. The shift must not make the scheduler pass over the task that writes a.
    CreatCoroutine(Do([] { CreatCoroutine(Do(Note('h')), CoroutinePriority::High); }));
    Loop::Advance(0.1f);
    EXPECT_EQ(trace, "ah");
}

TEST(Scheduler, AThrowingOrOrphanedRoutineGivesItsSlotBack) {
    Ptr<Actor> actor = New<Actor>();
    const auto complete = [](CoroutineModel&, const Args&) { trace += '!'; };
    CreatCoroutine(Do(Fail))->SetOnCompleteCallBack(complete);
    CreatCoroutine(actor->Idle())->SetOnCompleteCallBack(complete);

    Testing::ExpectedErrors errors;
    Loop::Step();
    EXPECT_THAT(errors.Take(), SizeIs(1));
    // The task that threw is gone and the idle one still runs.
    EXPECT_EQ(CoroutineManager::Instance().RunningCount(), 1);
    actor = nullptr;
    Loop::Advance(0.1f);
    EXPECT_EQ(CoroutineManager::Instance().RunningCount(), 0);
    // Neither an exception nor the loss of the owner counts as completion, so the callback is
    // called for neither.
    EXPECT_EQ(trace, "");
}

TEST(Scheduler, APausedTaskHoldsButIsStillWatched) {
    // The condition needs two w in a row, which cannot happen while the routine writes an r
    // between them. It is met only because the pause holds the routine while the callback and the
    // condition go on.
    const Ptr<CoroutineModel> task = CreatCoroutine(Repeat('r'), [] { return trace.ends_with("ww"); })
                                         ->SetOnStartCallBack(Note('s'))
                                         .SetOnRunningCallBack([](const Args&) { trace += 'w'; })
                                         .SetOnBreakCallBack(Note('b'));
    Loop::Step();
    task->Pause();
    Loop::Advance(0.1f);
    // The r comes before the s: the routine runs to its first wait before the start callback is
    // called.
    EXPECT_EQ(trace, "rswwb");
    EXPECT_TRUE(task->isStop());
}

TEST(Scheduler, ARunningCallbackSetOnARunningTaskIsCalledFromTheNextFrame) {
    const Ptr<CoroutineModel> task = CreatCoroutine(Repeat('r'));
    Loop::Step();
    task->SetOnRunningCallBack([](const Args&) { trace += 'w'; });
    EXPECT_EQ(trace, "r");
    Loop::Step();
    Loop::Step();
    // In each later frame the routine takes its step before the callback is called, hence rw twice
    // after the first r.
    EXPECT_EQ(trace, "rrwrw");
}

TEST(Scheduler, AStopConditionSetOnARunningTaskIsAskedFromTheNextFrame) {
    const Ptr<CoroutineModel> task = CreatCoroutine(Repeat('r'));
    Loop::Step();
    task->StopWhen([] { return true; });
    Loop::Advance(0.1f);
    // The second r shows that the routine still takes its step in that frame before the condition
    // is asked and ends it.
    EXPECT_EQ(trace, "rr");
    EXPECT_TRUE(task->isStop());
}

TEST(Scheduler, APauseEndsMWaitUntil) {
    // Static, so that the lambda can use it without a capture. The closure is gone after this
    // statement, and a coroutine that read a capture later would read freed memory.
    static Ptr<CoroutineModel> task;
    task = CreatCoroutine([]() -> Routine {
        co_await MWaitUntil([] { return false; }, task);
        trace += 'x';
    }());
    Loop::Advance(0.1f);
    task->Pause();
    Loop::Advance(0.1f);
    // The pause has ended the wait, but a paused routine is not resumed, so x comes only after
    // UnPause.
    EXPECT_EQ(trace, "");
    task->UnPause();
    Loop::Step();
    EXPECT_EQ(trace, "x");
}

TEST(Scheduler, DisposingAllEndsEveryTaskUntilTheNextInit) {
    CreatCoroutine(Repeat('a'));
    Loop::Step();
    CreatCoroutine(Repeat('b'));
    CoroutineMgr::DisposeAllCoroutine();
    // After disposing all, the scheduler takes no new task until Init is called again.
    EXPECT_THROW(CreatCoroutine(Routine()), std::logic_error);

    CoroutineManager::Instance().Init(New<AsyncProcess>());
    // An empty routine is accepted and completes like one that has run to its end.
    CreatCoroutine(Routine())->SetOnCompleteCallBack([](CoroutineModel&, const Args&) { trace += '!'; });
    Loop::Advance(0.1f);
    EXPECT_EQ(trace, "a!");
}

Ptr<NodeAction> Noting(char letter) {
    return CustomAction::Allocate(Note(letter));
}

TEST(ActionNodes, ARepeatedQueueStartsItsActionsOverAndThenFreesItself) {
    // The result is a reference that does not own the node, so it can show at the end that the
    // node has freed itself.
    const Ref<Node> node = ActionExecuter::QueueNode()
                               ->Append({Noting('a'), DelayAction::Allocate(0.5f), Noting('b')})
                               .SetBegin(Note('<'))
                               .SetFinish(Note('>'))
                               .SetFinish(Note('.'))
                               .SetRepeat(2)
                               .Run();
    Loop::Advance(0.4f);
    EXPECT_EQ(trace, "<a");
    Loop::Advance(0.4f);
    // At 0.8 seconds the first delay ended 0.3 seconds ago and the second round has begun. The
    // begin callback is not repeated.
    EXPECT_EQ(trace, "<aba");
    Loop::Advance(0.4f);
    // Both finish callbacks run, in the order they were set, and only after the last round.
    EXPECT_EQ(trace, "<abab>.");
    EXPECT_FALSE(node);
}

TEST(ActionNodes, AQueueDisposedByItsOwnActionGoesNoFurther) {
    const Ptr<QueueNode> node = ActionExecuter::QueueNode();
    // The first action disposes the queue while the queue is running it; neither the next action
    // nor the finish callback may follow.
    node->Append(CustomAction::Allocate(Bind(node, &Node::Dispose))).Append(Noting('a')).SetFinish(Note('>')).Run();
    Loop::Advance(0.1f);
    EXPECT_EQ(trace, "");
    EXPECT_EQ(CoroutineManager::Instance().RunningCount(), 0);
}

TEST(ActionNodes, APausedQueueFinishesItsCurrentActionAndHolds) {
    const Ptr<Node> node =
        ActionExecuter::QueueNode()->Append(DelayAction::Allocate(0.2f, nullptr, Note('d'))).Append(Noting('a')).Run();
    Loop::Step();
    node->Pause();
    Loop::Advance(1);
    // The delay that was under way runs out and calls back, but the queue does not move on to the
    // next action.
    EXPECT_EQ(trace, "d");
    node->UnPause();
    Loop::Step();
    EXPECT_EQ(trace, "da");
}

TEST(ActionNodes, ParallelWaitsForAllAndSingleRunsOnlyTheFirst) {
    ActionExecuter::ParallelNode()
        ->Append(UntilAction::Allocate([] { return Clock::Time() > 1; }, Note('u')))
        .Append(DelayAction::Allocate(0.5f, nullptr, Note('d')))
        .SetFinish(Note('P'))
        .Run();
    ActionExecuter::SingleNode()->Append({Noting('a'), Noting('b')}).SetFinish(Note('S')).Run();
    Loop::Advance(2);
    // The single node finishes right after a and never runs b. The parallel node lets d at 0.5 and
    // u just past 1 second come as they fall due, and finishes after the later one.
    EXPECT_EQ(trace, "aSduP");
}

TEST(ActionNodes, ATimeLineCountsRealTimeFromItsStart) {
    Clock::SetTimeScale(0);
    // The entries are added out of order, and their times decide: b at 0.2, then a at 1. With the
    // time scale at zero, just a real clock can bring them about.
    ActionExecuter::TimeLineNode()->Append(1, Noting('a')).Append(0.2f, Noting('b')).SetFinish(Note('>')).Run();
    Loop::Advance(0.9f);
    EXPECT_EQ(trace, "b");
    Loop::Advance(0.2f);
    EXPECT_EQ(trace, "ba>");
}

class AsyncKit : public testing::Test {
protected:
    AsyncKit() { FrameworkMgr::AddUpdate(Async::Update); }

    static Routine AfterSeconds(float seconds, char letter) {
        co_await Async::WaitSeconds(seconds);
        trace += letter;
    }
};

TEST_F(AsyncKit, ResumesOneUpdateAfterTheConditionAndTheLatestFirst) {
    for (const char letter : {'a', 'b', 'c'}) {
        StartRoutine(AfterSeconds(1, letter));
    }
    Loop::Advance(1);
    // The second is over, but an update only notices that the wait has ended; the routine goes on
    // in the next one.
    EXPECT_EQ(trace, "");
    Loop::Step();
    EXPECT_EQ(trace, "cba");

    StartRoutine(AfterSeconds(0, 'd'));
    // Even a wait of zero seconds takes the same two updates.
    Loop::Step();
    EXPECT_EQ(trace, "cba");
    Loop::Step();
    EXPECT_EQ(trace, "cbad");
}

TEST_F(AsyncKit, ClearingThePoolsEndsPendingWaitsButNotThoseBegunMeanwhile) {
    StartRoutine([]() -> Routine {
        co_await Async::WaitUntil([] { return false; });
        trace += 'a';
        co_await Async::WaitUntil([] { return Clock::Time() > 1; });
        trace += 'b';
    }());
    // The clear resumes the routine on the spot, so a is written within the call. The routine then
    // begins its second wait during the clear, and that one must be left to run its course.
    PoolableUtil::ClearPools();
    EXPECT_EQ(trace, "a");
    Loop::Advance(1.1f);
    EXPECT_EQ(trace, "ab");
}

TEST_F(AsyncKit, NeverAsksThePredicateOfADeadObject) {
    Ptr<Actor> actor = New<Actor>();
    const Ptr<RunningRoutine> run = StartRoutine(actor->AwaitFlag());
    Loop::Step();
    // The predicate reads a member of the actor, so the wait has to end without asking it again.
    actor = nullptr;
    Loop::Advance(0.1f);
    EXPECT_TRUE(run->IsDone());
    EXPECT_EQ(trace, "");
}

TEST_F(AsyncKit, ADownloadGivesItsBytesOrItsError) {
    TestHttpServer server;
    server.Serve("/file", {.body = "bytes"});
    // The address is a parameter, which the coroutine keeps in its own frame; a capture would be
    // lost with the closure.
    const Ptr<RunningRoutine> run = StartRoutine([](std::string url) -> Routine {
        trace += co_await Async::WaitDownload(url + "/file");
        // A failed download does not throw: the await gives the error text, which is appended like
        // the bytes before it.
        trace += co_await Async::WaitDownload(url + "/missing");
    }(server.Url()));
    ASSERT_TRUE(Loop::StepUntil([&] { return run->IsDone(); }));
    EXPECT_THAT(trace, testing::AllOf(testing::StartsWith("bytes"), HasSubstr("404")));
}

TEST_F(AsyncKit, RunAsyncCallsBackUnlessTheFunctionThrows) {
    Testing::ExpectedErrors errors;
    Async::RunAsync([] { return 42; }, Unowned([](int result) { trace += std::to_string(result); }));
    // The exception is reported as an error and the callback is left out, so no exclamation mark
    // joins the 42.
    Async::RunAsync(Fail, Note('!'));
    Loop::Step();
    EXPECT_EQ(trace, "42");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("broken")));
}

}  // namespace
}  // namespace Torvex
