/*
 * Checks object lifetime, callback identity, signal delivery and the frame on which background
 * results arrive. The lifetime tests release a handle, look, call Loop::Step and look again,
 * because a released object is expected to stay until the frame ends. Counter is the common
 * subject, serving as owner, owned child and callback target. The last test works through two
 * globals and a frame task that runs inside the Input phase.
 */
#include <gmock/gmock.h>

#include "engine/core/background.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "support/expected_errors.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// This interface does not derive from Object, so Ref<Named> and Ptr<Named> must work through a
// base that knows nothing of the object system.
struct Named {
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};

struct Counter : Named, Object {
    std::string Name() const override { return "counter"; }
    void Add(int amount) { total += amount; }
    void Subtract(int amount) { total -= amount; }

    int total = 0;
    Ptr<Counter> owned;
};

TEST(Lifetime, AReleasedObjectLastsUntilTheFrameEndsAndTakesWhatItOwns) {
    Ptr<Counter> counter = New<Counter>();
    counter->owned = New<Counter>();
    const Ref<Named> inner = counter->owned;

    counter = nullptr;
    EXPECT_EQ(inner->Name(), "counter");
    EXPECT_EQ(CountLiveObjects()["Engine.Counter"], 2);

    Loop::Step();
    EXPECT_FALSE(inner);
    EXPECT_TRUE(inner.WasSet());
    EXPECT_EQ(CountLiveObjects()["Engine.Counter"], 0);

    // The slots are used again, but not the identities.
    const Ptr<Counter> successors[] = {New<Counter>(), New<Counter>()};
    // The two successors may sit where the old counters were, so the stale Ref has to throw rather
    // than reach one of them.
    EXPECT_THROW(inner->Name(), std::logic_error);
}

TEST(Lifetime, AnObjectOwnedAgainWithinTheFrameSurvives) {
    // The Ptr that New returns dies with this statement, leaving the counter without an owner
    // until kept takes it on the next line.
    const Ref<Counter> seen = New<Counter>();
    const Ptr<Named> kept = seen;
    Loop::Step();
    EXPECT_TRUE(seen);
    EXPECT_EQ(kept.As<Counter>(), seen);
}

TEST(Lifetime, MisuseThrows) {
    EXPECT_FALSE(Ref<Counter>().WasSet());
    EXPECT_THROW(Ref<Counter>()->Add(1), std::logic_error);
    EXPECT_THROW(Ptr<Counter>()->Add(1), std::logic_error);

    Counter onStack;
    EXPECT_THROW(Ptr<Counter>{&onStack}, std::logic_error);
}

TEST(Callback, IsEqualByObjectAndMethod) {
    Counter a;
    Counter b;
    EXPECT_EQ(Bind(&a, &Counter::Add), Bind(&a, &Counter::Add));
    EXPECT_NE(Bind(&a, &Counter::Add), Bind(&b, &Counter::Add));
    EXPECT_NE(Bind(&a, &Counter::Add), Bind(&a, &Counter::Subtract));
    EXPECT_EQ(Callback<void(const int&)>(Bind(&a, &Counter::Add)), Bind(&a, &Counter::Add));

    const auto closure = [&a] { a.Add(1); };
    const Action bound = Bind(&a, closure);
    EXPECT_EQ(bound, Action(bound));
    EXPECT_NE(bound, Bind(&a, closure));
    static_assert(!std::is_convertible_v<decltype(closure), Action>);
}

TEST(Callback, MayReplaceItselfWhileItRuns) {
    std::string seen;
    Action action;
    // Forty characters are too many for the usual in-place string buffer, so the captured text has
    // a heap block. Reading it after the assignment works only if the running closure outlives its
    // removal from action.
    action = Unowned([&, text = std::string(40, 'x')] {
        action = nullptr;
        seen = text;
    });
    action();
    EXPECT_EQ(seen.size(), 40u);
}

TEST(Signal, KeepsDuplicatesAndRemovesOneAtATime) {
    Counter counter;
    Signal<int> signal;
    signal.Add(Bind(&counter, &Counter::Add));
    signal.Add(Bind(&counter, &Counter::Add));
    signal.Raise(1);
    signal.Remove(Bind(&counter, &Counter::Add));
    signal.Raise(10);
    // Two entries add 1 each, then the one left after Remove adds 10: 1 + 1 + 10 = 12.
    EXPECT_EQ(counter.total, 12);
}

TEST(Signal, SurvivesChangeDestructionAndExceptionsWhileRaised) {
    Testing::ExpectedErrors errors;
    std::string order;
    auto signal = std::make_unique<Signal<>>();
    // The signal is destroyed during its own raise, yet b must still run; the listener added
    // meanwhile must not, so no x appears.
    signal->Add(Unowned([&] {
        order += 'a';
        signal->Add(Unowned([&] { order += 'x'; }));
        signal.reset();
    }));
    signal->Add([] { throw std::runtime_error("broken listener"); });
    signal->Add(Unowned([&] { order += 'b'; }));

    signal->Raise();
    EXPECT_EQ(order, "ab");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("broken listener")));
}

TEST(ActingObject, IsTheOwnerOfWhatRunsAndOutlastsCodeOfNoObject) {
    const Ptr<Counter> outer = New<Counter>();
    const Ptr<Counter> inner = New<Counter>();
    std::vector<const Object*> seen;
    const auto note = [&] { seen.push_back(ActingObject()); };
    const Callback<void()> byInner = Bind(inner.Get(), [&] { note(); });
    const Callback<void()> byOuter = Bind(outer.Get(), [&] {
        note();
        byInner();
        Unowned([&] { note(); })();
        // Without an object of its own, guarded code keeps the acting object around it, here
        // outer.
        RunGuarded(nullptr, note);
        RunGuarded(inner.Get(), note);
        note();
    });

    note();
    byOuter();
    note();
    EXPECT_THAT(seen, ElementsAre(nullptr, outer.Get(), inner.Get(), outer.Get(), outer.Get(), inner.Get(), outer.Get(),
                                  nullptr));
}

TEST(Background, ResultsArriveInOrderNextFrameAndSkipDeadOwners) {
    std::vector<int> results;
    Counter living;
    auto dead = std::make_unique<Counter>();
    for (int i = 0; i < 20; ++i) {
        // Only job 1 belongs to the dead counter, so 19 of 20 results come and the second is 2 * 2
        // = 4.
        const auto collect = Bind(i == 1 ? dead.get() : &living, [&](int square) { results.push_back(square); });
        ComputeOnWorker([i] { return i * i; })->Then(collect);
    }
    dead.reset();
    EXPECT_TRUE(results.empty());

    Loop::Step();
    ASSERT_EQ(results.size(), 19u);
    EXPECT_EQ(results[1], 4);
    EXPECT_TRUE(std::is_sorted(results.begin(), results.end()));
}

/// A tap's handler of the test below: it asks for work and, as a quick worker may, sees it finish within the phase.
bool startsWorkOnInput = false;
uint64_t workArrivedOnFrame = 0;

void StartWorkOnInput() {
    // The frame task runs in other tests' frames too; the exchange makes it act once for each time
    // the flag is set.
    if (!std::exchange(startsWorkOnInput, false)) return;
    RunOnWorker([] {}, Unowned([] { workArrivedOnFrame = Clock::FrameCount(); }));
    // Waiting here makes the work finish while Input is still running, the case in which its
    // result could arrive a frame too early.
    WaitForBackgroundWork();
}
const FrameTask kStartWorkOnInput(FramePhase::Input, StartWorkOnInput);

TEST(Background, WorkAskedForByInputArrivesNextFrameHoweverSoonItFinishes) {
    workArrivedOnFrame = 0;
    startsWorkOnInput = true;
    Loop::Step();
    const uint64_t asked = Clock::FrameCount();
    EXPECT_EQ(workArrivedOnFrame, 0u);

    Loop::Step();
    EXPECT_EQ(workArrivedOnFrame, asked + 1);
}

}  // namespace
}  // namespace Engine
