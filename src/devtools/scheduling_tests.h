#pragma once

#include <string>

#include "engine/core/enumeration.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class Text;
}

namespace Torvex {
class CoroutineModel;
class TimeTask;
}  // namespace Torvex

namespace Game::Devtools {

/// Tries the task scheduler: three tasks log once a second; A pauses the third, B resumes it, C ends the first for
/// good.
class CoroutineTest final : public Component {
public:
    /// Logs "Update" and answers false.
    class AAA {
    public:
        bool Update();
    };

    AAA a;
    bool flag = false;
    Ptr<CoroutineModel> cm;
    Ptr<CoroutineModel> cm1;
    Ptr<CoroutineModel> cm2;

    Routine Test();
    Routine Test1();
    Routine Test2();

    // Routines and task callbacks that nothing starts or attaches.

    /// Each time `flag` holds: logs "1", and a second later "2".
    Routine TTT();
    /// Waits a second twenty times.
    Routine Func();
    void OnStartCallBack();
    void OnRunningCallBack(const Args& inParams);
    void OnBreakCallBack();
    void OnCompelteCallBack(CoroutineModel& task, const Args& inParams);

private:
    void OnStarted() override;
    void OnFrame() override;
    Routine StartUp();
    Routine Repeat(const char* line);
};

/// Tries the awaitables, which it advances itself: B runs a routine that logs the time four times, about 0, 1, 1 and 2
/// seconds after the key.
class AsyncTest final : public Component {
public:
    Routine Start1();

private:
    void OnFrame() override;
};

/// Tries the pooled timers. A starts a timer of one second without end that logs "111", B stops it at its next tick, C
/// compares three timers taken from the pool one after another. It ticks the timers itself.
class TimeTaskTest final : public Component {
public:
    bool aaa = false;
    Ptr<TimeTask> timeTask;

private:
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;
    Routine StartUp();
};

/// Holds nothing and does nothing: a scene object to hang a queue of instant actions on.
class QueueInstantTest final : public Component {};

/// Brings up the scheduler and the configuration files, for timelines placed in its scene. Its A key does nothing.
class TimeLineTest final : public Component {
private:
    void OnStarted() override;
};

namespace EventKitTest {

TORVEX_ENUM(EventType, T1 = 0, T2 = 1, T3 = 2, T4 = 3, T5 = 4, T6 = 5, T7 = 6);
TORVEX_ENUM(EventID, ID1 = 0, ID2 = 1, ID3 = 2, ID4 = 3, ID5 = 4, ID6 = 5, ID7 = 6);

/// Tries the two event buses and the main-thread dispatcher. A sends 90 to three listeners that run on worker threads
/// and hand the labels' update back to the main thread; B to H send on the synchronous bus, where nothing listens.
class EventKitTest final : public Component {
public:
    Ref<Text> text1;
    Ref<Text> text2;
    Ref<Text> text3;

    void Test1();
    void Test2(int a);
    void Test3(int a, float b);
    void Test4(int a, float b, std::string c);
    void Test5(int a, float b, std::string c, double d);
    void Test6(int a, float b, std::string c, double d, std::string e);
    void Test7(int a, float b, std::string c, double d, std::string e, int f);
    void AsyncTest1(int value);
    void AsyncTest2(int value);
    void AsyncTest3(int value);
    void AsyncTest4(int value);
    void AsyncTest5(int value);
    void AsyncTest6(int value);

private:
    void OnStarted() override;
    void OnFrame() override;
};

}  // namespace EventKitTest
}  // namespace Game::Devtools
