/*
 * Checks the services that live as long as the program: singletons and their start-up chain, frame
 * callbacks, work passed between threads, logging, configuration and device facts. The small
 * services at the top write to a shared trace, and the tests compare it with the expected order of
 * events. The trace is a plain vector without a lock, so worker threads do not write to it
 * directly but post an action that the main loop runs.
 */
#include <gmock/gmock.h>

#include <latch>
#include <locale>
#include <sstream>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/host/host.h"
#include "engine/host/screen.h"
#include "engine/io/preferences.h"
#include "engine/scene/scene.h"
#include "framework/core/config/device.h"
#include "framework/core/config/game_config.h"
#include "framework/core/files/json_extends.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/threads/thread_system.h"
#include "framework/core/time/time_util.h"
#include "support/expected_errors.h"
#include "support/resets.h"
#include "support/test_assets.h"

namespace Torvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> trace;
// The trace is shared by the tests below, so entries left from one would break the exact
// comparisons of the next.
const Testing::ResetAfterEachTest clearTrace([] { trace.clear(); });

struct QuickService : Singleton<QuickService> {
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(false);
        trace.push_back("quick");
        process->SetCompelete(true);
        return process;
    }
    // The hook asks for Instance() again, so the instance must already be reachable when the hook
    // is called; otherwise this would recurse or lock up.
    void OnSingletonInit() override { Instance().initCount++; }

    int initCount = 0;
};

// Init leaves the process unfinished and keeps it in pending, so whoever awaits it is held until a
// test completes it by hand.
struct LateService : Singleton<LateService> {
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override {
        process->SetCompelete(false);
        trace.push_back("late");
        return pending = process;
    }

    Ptr<AsyncProcess> pending;
};

// This one inherits Init unchanged, which leaves the process just as it was passed in.
struct SilentService : Singleton<SilentService> {};

struct SceneService : MonoSingleton<SceneService> {
    void OnSingletonInit() override { trace.push_back("init"); }
    void OnSingletonDispose() override { trace.push_back("dispose"); }

    int source = 0;
};
// Registering the type and its source field lets a template create the component and set the field
// from an attribute.
TORVEX_TYPE(SceneService, Component, source);

class HiddenService : public Object, public ISingleton {
    // The constructor is private, so the creator has to be a friend to make an instance.
    friend class Torvex::SingletonCreator;
    HiddenService() = default;
    void OnSingletonInit() override { trace.push_back("init"); }
};

// One process is passed along the whole chain. SilentService does not touch it and is passed at
// once because QuickService has left it done; with a fresh process as the first link, it would
// hold the chain forever.
Routine StartUp(Ptr<AsyncProcess> process) {
    co_await QuickService::Instance().Init(process);
    co_await SilentService::Instance().Init(process);
    co_await LateService::Instance().Init(process);
    co_await SceneService::Instance().Init(process);
    trace.push_back("started");
}

TEST(Singleton, ServicesStartInOrderAndALateOneHoldsTheChain) {
    StartRoutine(StartUp(New<AsyncProcess>()));
    Loop::Advance(1);
    // A whole second changes nothing: the chain stands at LateService.
    EXPECT_THAT(trace, ElementsAre("quick", "late"));

    LateService::Instance().pending->SetCompelete(true);
    Loop::Step();
    EXPECT_THAT(trace, ElementsAre("quick", "late", "init", "started"));
    EXPECT_FALSE(SilentService::Instance().Init(New<AsyncProcess>())->IsDone());
}

TEST(Singleton, TwoThreadsGetOneInstance) {
    // The latch releases both threads together, to make them ask for the instance at nearly the
    // same moment.
    std::latch together(2);
    const auto use = [&](QuickService** seen) {
        together.arrive_and_wait();
        *seen = &QuickService::Instance();
    };
    QuickService* seen[2] = {};
    std::thread other(use, &seen[0]);
    use(&seen[1]);
    // The join has to come before the comparison, since the other thread writes seen[0].
    other.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0]->initCount, 1);
}

TEST(Singleton, APropertyForgetsItsInstance) {
    const Ref<HiddenService> first = SingletonProperty<HiddenService>::Instance();
    SingletonProperty<HiddenService>::Dispose();
    EXPECT_NE(&SingletonProperty<HiddenService>::Instance(), first.Get());
    Loop::Step();
    // Checked after a step, which gives a deferred destruction the time to happen.
    EXPECT_FALSE(first);
    EXPECT_THAT(trace, ElementsAre("init", "init"));
}

TEST(MonoSingleton, TakesTheComponentInTheSceneAndIsDisposedTwiceOnQuit) {
    const Ref<SceneService> placed = SceneObject::Create("Boot")->AddComponent<SceneService>();
    EXPECT_EQ(&SceneService::Instance(), placed.Get());
    Loop::Quit();
    // OnSingletonDispose has to bear being called twice for one instance.
    EXPECT_THAT(trace, ElementsAre("init", "dispose", "dispose"));
}

TEST(MonoSingleton, PrefersTheFrameworksTemplateAndNamesItsObjectAfterTheClass) {
    Testing::MountAssets({{"MonoSingleton/SceneService.xml", R"(<SceneService source="1"/>)"}});
    Testing::MountAssets({{"MonoSingleton/TorvexMonoSingleton/SceneService.xml", R"(<SceneService source="2"/>)"}});
    // Both folders offer a template, and the source value tells which one was used.
    EXPECT_EQ(SceneService::Instance().source, 2);
    EXPECT_EQ(SceneService::Instance().Owner().Name(), "SceneService");
}

TEST(FrameworkMgr, CallbacksSurviveASceneChangeUntilTheyAreRemoved) {
    // A plain function pointer can be compared, so RemoveUpdate finds the very callback that was
    // added.
    void (*const onFrame)() = [] { trace.push_back("frame"); };
    FrameworkMgr::AddUpdate(onFrame);
    Scene::Clear();
    // The callback runs in this step although the scene was cleared; the step after the removal
    // must add nothing.
    Loop::Step();
    FrameworkMgr::RemoveUpdate(onFrame);
    Loop::Step();
    EXPECT_THAT(trace, ElementsAre("frame"));
}

TEST(MainThread, RunsPlainActionsFirstAndDelayedOnesAtTheirAbsoluteTime) {
    // Moves the clock on so that half a second before now is still a valid time.
    Loop::Advance(1);
    const float now = TimeUtil::CurTime();
    MainThread::Run([] { trace.push_back("past"); }, now - 0.5f);
    MainThread::Run([] { trace.push_back("future"); }, now + 0.5f);
    MainThread::Run([] { throw std::runtime_error("broken"); });
    std::thread([] {
        MainThread::Run([] {
            trace.push_back("worker");
            // An action posted by a running action waits for the next frame, so "nested" is
            // missing from the first comparison.
            MainThread::Run([] { trace.push_back("nested"); });
        });
    }).join();

    Testing::ExpectedErrors errors;
    Loop::Step();
    EXPECT_THAT(errors.Take(), ElementsAre("broken"));
    // "past" was queued first and is already due, but actions without a time go ahead of it. The
    // one that throws is reported and stops neither.
    EXPECT_THAT(trace, ElementsAre("worker", "past"));
    Loop::Advance(0.4f);
    EXPECT_EQ(trace.back(), "nested");
    Loop::Advance(0.1f);
    // The time given is a point on the clock and not a delay: now + 0.5 is reached after the step,
    // 0.4 and 0.1 seconds.
    EXPECT_EQ(trace.back(), "future");
}

TEST(ThreadSystem, ANameKeepsItsFirstBodyWhichStopsOnRequest) {
    ThreadSystem& system = ThreadSystem::Instance();
    std::latch ended(1);
    // Allocate prepares the thread without starting it, so the second call below can still compare
    // the two before the body runs.
    const auto thread = system.Allocate(ThreadName::ReciveThread, [&ended](std::stop_token stop) {
        while (!stop.stop_requested()) {
            std::this_thread::yield();
        }
        // Posted before the latch is counted down, so "stopped" is in the queue by the time the
        // main thread goes on.
        ThreadSystem::Instance().CallInMain([] { trace.push_back("stopped"); });
        ended.count_down();
    });
    EXPECT_EQ(system.Allocate(ThreadName::ReciveThread, [](std::stop_token) { ADD_FAILURE(); }), thread);
    EXPECT_EQ(system.GetThread("unknown"), nullptr);

    thread->Start();
    system.DisposeAllThread();
    // Fixes the order of "stopped" and "later", and keeps the latch alive until the body has used
    // it.
    ended.wait();
    // Despite its name, the call has the action run by the main loop: the trace is still empty
    // here and filled by the step.
    system.DoActionInNewThread([] { trace.push_back("later"); });
    EXPECT_THAT(trace, IsEmpty());
    Loop::Step();
    EXPECT_THAT(trace, ElementsAre("stopped", "later"));
}

/// The number conventions of a language that writes a decimal comma.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(ThreadSystem, InitWritesNumbersWithADecimalPointWhateverTheLanguage) {
    // The new locale takes ownership of the facet, so nothing has to delete it.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    const Ptr<AsyncProcess> process = New<AsyncProcess>();

    EXPECT_EQ(ThreadSystem::Instance().Init(process), process);
    // A stream takes the global locale when it is constructed, so it must be made after Init and
    // before the old locale is put back.
    std::ostringstream text;
    text << 1.5;
    std::locale::global(before);
    EXPECT_EQ(text.str(), "1.5");
    EXPECT_TRUE(process->IsDone());
}

TEST(GameLog, IsSilentUntilEnabledAndThenCarriesFrameAndClass) {
    GameLog::LogError("an error line would fail this test");

    Testing::GameLogCapture log;
    Loop::Advance(2);
    // Without arguments the text is not treated as a format, so the braces come out as they are.
    // The expected line doubles them only because it goes through Format itself.
    GameLog::LogWarning("{0}");
    GameLog::LogFormat<QuickService>("{0}/{1}", 1.5f, true);
    // No frame passes between logging and this line, so the number is the one the lines carry.
    const uint64_t frame = Clock::FrameCount();
    EXPECT_THAT(log.lines, ElementsAre(Format("<color=yellow>[{0}]</color> --->> {{0}}", frame),
                                       Format("<color=yellow>[{0} QuickService]</color> --->> 1.5/True", frame)));
}

TEST(GameConfig, AddressesFollowTheServerAndPackageKinds) {
    EXPECT_THROW(GameConfig::ServerAdress(), std::logic_error);
    GameConfig::SetConfig(StringEx::ToObject<GameConfigInfo>(R"({
        "packType": "Release", "serverType": 0, "serverUrlDebug": "D", "serverUrlRelease": "R",
        "gameVersionReleaseURL": "B", "gameVersionServerFolder": "F", "gameVersionFile": "V",
        "hotUpdateDebugServerUrl": "H"})"));
    // The server type picks the address and the package type does not: type 0 gives the debug
    // server even in a release package.
    EXPECT_EQ(GameConfig::ServerAdress(), "D");
    // The parts B, F and V come from the configuration, while the segments between them are added
    // by the code.
    EXPECT_EQ(GameConfig::GameVersionURL(), "B/Wz/Release/F/Android/V");
    EXPECT_EQ(GameConfig::HotUpdateServerUrl(), "");
}

TEST(Device, KeepsItsIdAcrossRestarts) {
    const std::string id = Device::DeviceId();
    EXPECT_EQ(id.size(), 24u);
    // Reading the preferences again stands for a restart, so the id must have been stored when it
    // was first asked for.
    Preferences::Reload();
    EXPECT_EQ(Device::DeviceId(), id);
    Preferences::DeleteAll();
    EXPECT_NE(Device::DeviceId(), id);
}

TEST(Device, GetsTheBestTierItMeetsAndTellsPadsFromPhones) {
    // With no tiers configured the answer is the lowest.
    EXPECT_EQ(Device::GetDeviceType(), DeviceType::Low);
    Device::DeviceConfig() = {
        {DeviceType::Low, {1, 1000, 2}}, {DeviceType::Mid, {4, 2000, 4}}, {DeviceType::High, {8, 2400, 8}}};
    EXPECT_EQ(Device::GetDeviceType(), DeviceType::High);
    // The third number of a tier is memory in gigabytes: 8 * 1024 = 8192, so 8191 misses the high
    // tier by one megabyte.
    Host::Facts().memoryMegabytes = 8191;
    EXPECT_EQ(Device::GetDeviceType(), DeviceType::Mid);

    // Both screens measure about 2570 pixels across the diagonal, but at their densities that is
    // 9.7 inches here and 6.4 inches for the phone.
    Screen::SetSize(2048, 1536);
    Screen::SetDpi(264);
    EXPECT_TRUE(Device::IsPad());
    Screen::SetSize(1080, 2340);
    Screen::SetDpi(400);
    EXPECT_FALSE(Device::IsPad());
    // 2340 / 1080 = 2.1667, given as a whole percentage and cut off, not rounded to 217.
    EXPECT_EQ(Device::CurrentScreenRatio(), 216);
}

}  // namespace
}  // namespace Torvex
