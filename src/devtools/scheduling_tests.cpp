/*
 * Scene components that exercise routines, timed tasks, awaitables and events, with results shown
 * in the log or on labels. Those that need the scheduler start a chain first and create their work
 * once it has finished; the frame methods poll keys and, where needed, tick the library under
 * test. In the event component the asynchronous handlers run off the main thread and hand their
 * label changes back to it.
 */
#include "devtools/scheduling_tests.h"

#include <chrono>
#include <thread>

#include "devtools/start_up_chain.h"
#include "engine/base/number_text.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "framework/core/events/async_event_center.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/tasks/async.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/core/threads/main_thread.h"
#include "framework/core/time/time_task.h"
#include "framework/core/types/enum_cacher.h"
#include "game/startup/app_starter.h"

namespace Game::Devtools {

namespace {

/// The start-up chain of the scheduler's scenes.
Routine StartScheduler() {
    // Not a coroutine itself: it hands the chain's routine to the caller, who has to await it.
    return StartUpChain({InitOf<CoroutineManager>});
}

}  // namespace

TORVEX_TYPE(CoroutineTest, Component, flag);
TORVEX_TYPE(TimeTaskTest, Component);
TORVEX_TYPE(AsyncTest, Component);
TORVEX_TYPE(QueueInstantTest, Component);
TORVEX_TYPE(TimeLineTest, Component);

void AsyncTest::OnFrame() {
    // Ticked each frame so that the waits in `Start1` can advance. Each press of B starts a
    // further run, independent of one still waiting.
    Async::Update();
    if (Input::WasKeyPressed("B")) StartRoutine(Start1());
}

// Compares a fixed wait with a wait on a condition. Started at time 10, it logs 10, then about 11
// after the fixed wait, about 11 again beside `startMark`, and about 12 once the difference
// reaches 1.
Routine AsyncTest::Start1() {
    GameLog::SetEnable(true);
    GameLog::LogError(NumberText(Clock::Time()));
    co_await Async::WaitSeconds(1);
    GameLog::LogError(NumberText(Clock::Time()));
    const double startMark = Clock::Time();
    GameLog::LogError(NumberText(Clock::Time()));
    co_await Async::WaitUntil([startMark] { return Clock::Time() - startMark >= 1; });
    GameLog::LogError(NumberText(Clock::Time()));
}

void CoroutineTest::OnStarted() {
    StartRoutine(StartUp());
}

Routine CoroutineTest::StartUp() {
    // The routines below are created only after the chain has finished. Until then `cm`, `cm1` and
    // `cm2` are unset, which is why `OnFrame` checks them before use.
    co_await StartScheduler();
    GameLog::SetEnable(true);
    cm = CoroutineMgr::CreatCoroutine(Test(), CoroutinePriority::Queue);
    cm1 = CoroutineMgr::CreatCoroutine(Test1(), CoroutinePriority::Queue);
    cm2 = CoroutineMgr::CreatCoroutine(Test2(), CoroutinePriority::Queue);
}

// Never ends by itself; it logs about once a second, plus the extra frame. Only the pointer `line`
// is kept across the waits, so the text must outlive the routine, as the literals passed below do.
Routine CoroutineTest::Repeat(const char* line) {
    for (;;) {
        GameLog::LogError(line);
        co_await WaitForSeconds(1);
        co_await NextFrame();
    }
}

Routine CoroutineTest::Test() {
    return Repeat("run...");
}
Routine CoroutineTest::Test1() {
    return Repeat("run1...");
}
Routine CoroutineTest::Test2() {
    return Repeat("run2...");
}

Routine CoroutineTest::TTT() {
    for (;;) {
        // Nothing in the loop clears `flag`. While it stays set, "1" and "2" repeat a second
        // apart; if it is cleared during the pause, "2" is still logged and the loop then holds
        // here.
        co_await WaitUntil([this] { return flag; });
        GameLog::LogError("1");
        co_await WaitForSeconds(1);
        GameLog::LogError("2");
    }
}

Routine CoroutineTest::Func() {
    // Twenty waits of one second: the routine ends by itself after about 20 seconds, unlike the
    // `Repeat` loops.
    constexpr int kWaits = 20;
    for (int i = 0; i < kWaits; ++i)
        co_await WaitForSeconds(1);
}

bool CoroutineTest::AAA::Update() {
    GameLog::Log("Update");
    return false;
}

void CoroutineTest::OnStartCallBack() {
    GameLog::Log("测试协程开始回调");
}

void CoroutineTest::OnRunningCallBack(const Args& inParams) {
    GameLog::Log("测试协程运行中回调");
}

void CoroutineTest::OnBreakCallBack() {
    GameLog::Log("测试协程运行中断回调");
}

void CoroutineTest::OnCompelteCallBack(CoroutineModel& task, const Args& inParams) {
    // Pads a short argument list with empty values, so that the three placeholders can be filled
    // without reading past the end. With one argument, {0} gets it and {1} and {2} get empty
    // values.
    const auto argument = [&inParams](size_t index) { return index < inParams.size() ? inParams[index] : Value(); };
    GameLog::LogFormat("测试协程运行结束回调:  {0},{1},{2}", argument(0), argument(1), argument(2));
}

void CoroutineTest::OnFrame() {
    // A and B act on `cm2` and C on `cm`; `cm1` has no key, so its "run1..." lines serve as a
    // comparison.
    if (Input::WasKeyPressed("A") && cm2) cm2->Pause();
    if (Input::WasKeyPressed("B") && cm2) cm2->UnPause();
    if (Input::WasKeyPressed("C") && cm) cm->Dispose();
}

void TimeTaskTest::OnStarted() {
    GameLog::SetEnable(true);
    StartRoutine(StartUp());
}

Routine TimeTaskTest::StartUp() {
    co_await StartScheduler();
    // Set again after the chain, so that logging is on whatever the start-up steps left it at.
    GameLog::SetEnable(true);
}

void TimeTaskTest::OnFrame() {
    // Runs before the keys are read, so a task started below gets its first tick from this method
    // in a later frame.
    TimeTask::Update();
    if (Input::WasKeyPressed("A")) {
        timeTask = TimeTask::Allocate(1, -1, false);
        timeTask->AddEndListener(Unowned([] { GameLog::Log("111"); }));
        // The predicate reads `aaa` afresh when it is called, so B can stop a task that is already
        // running. No method here sets `aaa` back: a task started after B has its stop condition
        // met from the start.
        timeTask->SetStopPredicate(Bind(this, [this] { return aaa; }));
        timeTask->Start();
    }
    if (Input::WasKeyPressed("B")) aaa = true;
    if (Input::WasKeyPressed("C")) {
        // Allocates, starts and at once stops a task, but still returns the pointer to it, so that
        // the three results can be compared.
        const auto take = [] {
            const Ptr<TimeTask> task = TimeTask::Allocate(1, 1, false);
            task->Start();
            task->Stop();
            return task;
        };
        const Ptr<TimeTask> t1 = take();
        const Ptr<TimeTask> t2 = take();
        const Ptr<TimeTask> t3 = take();
        // Compares which object is pointed to, not its contents: "True" means that `Allocate`
        // handed out the same task again after it was stopped.
        const auto same = [](const Ptr<TimeTask>& a, const Ptr<TimeTask>& b) { return a == b ? "True" : "False"; };
        GameLog::LogFormat("t1=t2 {0}", same(t1, t2));
        GameLog::LogFormat("t2=t3 {0}", same(t2, t3));
        GameLog::LogFormat("t1=t3 {0}", same(t1, t3));
    }
}

void TimeTaskTest::OnDestroyed() {
    // The task's predicate is bound to this component, so the task is stopped along with it. It is
    // null if A was never pressed.
    if (timeTask) timeTask->Stop();
}

void TimeLineTest::OnStarted() {
    StartRoutine(StartUpChain({InitOf<CoroutineManager>, InitOf<APPStarter>}));
}

namespace EventKitTest {

TORVEX_TYPE(EventKitTest, Component, text1, text2, text3);

void EventKitTest::OnStarted() {
    EnumCacher::InitEnum<EventType>();
    EnumCacher::InitEnum<EventID>();
    // Obtained before the listeners are added, so it has been asked for once before a handler can
    // call `MainThread::Run`.
    MainThread::Instance();
    // Three listeners share one type and ID, so a single press of A is meant for all of them, each
    // taking the 90 as its `int`.
    AsyncEventCenter::AddListener(EventType::T1, EventID::ID1, {this, &EventKitTest::AsyncTest4});
    AsyncEventCenter::AddListener(EventType::T1, EventID::ID1, {this, &EventKitTest::AsyncTest5});
    AsyncEventCenter::AddListener(EventType::T1, EventID::ID1, {this, &EventKitTest::AsyncTest6});
}

void EventKitTest::OnFrame() {
    if (Input::WasKeyPressed("A")) AsyncEventCenter::SendEvent(EventType::T1, EventID::ID1, 90);
    // From here to G the argument types match the parameters of `Test2` to `Test7` in turn: 5.6F
    // is a `float`, 6.666 a `double`, and the texts are wrapped as `std::string` rather than
    // passed as character pointers.
    if (Input::WasKeyPressed("B")) EventCenter::SendEvent(EventType::T2, EventID::ID2, 5);
    if (Input::WasKeyPressed("C")) EventCenter::SendEvent(EventType::T3, EventID::ID3, 5, 5.6F);
    if (Input::WasKeyPressed("D")) EventCenter::SendEvent(EventType::T4, EventID::ID4, 5, 5.6F, std::string("STRING"));
    if (Input::WasKeyPressed("E")) {
        EventCenter::SendEvent(EventType::T5, EventID::ID5, 5, 5.6F, std::string("HAHAH"), 6.666);
    }
    if (Input::WasKeyPressed("F")) {
        EventCenter::SendEvent(EventType::T6, EventID::ID6, 5, 5.6F, std::string("HAHAH"), 6.666, std::string("NINI"));
    }
    if (Input::WasKeyPressed("G")) {
        EventCenter::SendEvent(EventType::T7, EventID::ID7, 5, 5.6F, std::string("HAHAH"), 6.666, std::string("NINI"),
                               999);
    }
    // The same type and ID as for A, but sent through the other event center and without an
    // argument.
    if (Input::WasKeyPressed("H")) EventCenter::SendEvent(EventType::T1, EventID::ID1);
}

void EventKitTest::Test1() {
    GameLog::Log("Test1");
}
void EventKitTest::Test2(int a) {
    GameLog::LogFormat("Test2：{0}", a);
}
void EventKitTest::Test3(int a, float b) {
    GameLog::LogFormat("Test3:{0},{1}", a, b);
}
void EventKitTest::Test4(int a, float b, std::string c) {
    GameLog::LogFormat("Test4:{0},{1},{2}", a, b, c);
}
void EventKitTest::Test5(int a, float b, std::string c, double d) {
    GameLog::LogFormat("Test5:{0},{1},{2},{3}", a, b, c, d);
}
void EventKitTest::Test6(int a, float b, std::string c, double d, std::string e) {
    GameLog::LogFormat("Test6:{0},{1},{2},{3},{4}", a, b, c, d, e);
}
void EventKitTest::Test7(int a, float b, std::string c, double d, std::string e, int f) {
    GameLog::LogFormat("Test7:{0},{1},{2},{3},{4},{5}", a, b, c, d, e, f);
}

// These run on worker threads: they reach the labels only through the main thread, and only while this component
// lives, since the scene may be left before the main thread gets to them.

void EventKitTest::AsyncTest1(int value) {
    MainThread::Run(*this, [this] { text1->SetText("AsyncTest1"); }, 0);
}
void EventKitTest::AsyncTest2(int value) {
    MainThread::Run(*this, [this] { text2->SetText("AsyncTest2"); }, 3);
}
void EventKitTest::AsyncTest3(int value) {
    MainThread::Run(*this, [this] { text3->SetText("AsyncTest3"); }, 2);
}
void EventKitTest::AsyncTest4(int value) {
    GameLog::Log("AsyncTest4");
    // `value` is captured by copy because the handler may have returned before the main thread
    // runs the lambda. For the event sent by A, the label becomes "90".
    MainThread::Run(*this, [this, value] { text3->SetText(std::to_string(value)); }, 0);
}
void EventKitTest::AsyncTest5(int value) {
    GameLog::Log("AsyncTest5");
    MainThread::Run(*this, [this, value] { text2->SetText(std::to_string(value)); }, 0);
}
void EventKitTest::AsyncTest6(int value) {
    // Holds up the worker thread and not the frame: `text1` changes at least three seconds after
    // this handler starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    GameLog::Log("AsyncTest6");
    MainThread::Run(*this, [this, value] { text1->SetText(std::to_string(value)); }, 0);
}

}  // namespace EventKitTest
}  // namespace Game::Devtools
