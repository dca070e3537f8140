/*
 * Checks on which frame coroutines resume and how they stop, pause, fail and end with the object
 * they belong to. Routines append marks to trace as they run, the tests drive frames through Loop,
 * and the resulting string shows both what ran and in which order. Expected frame counts rest on
 * 60 frames a second.
 */
#include "engine/core/routine.h"

#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "support/expected_errors.h"
#include "support/resets.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string trace;
const Testing::ResetAfterEachTest resetTrace([] { trace.clear(); });

template <class Waiting, class... Arguments>
Routine Await(Arguments... arguments) {
    trace += '<';
    co_await Waiting(arguments...);
    trace += '>';
}

int FramesUntilDone(Routine routine) {
    const uint64_t start = Clock::FrameCount();
    const Ptr<RunningRoutine> run = StartRoutine(std::move(routine));
    Loop::StepUntil([&] { return run->IsDone(); });
    return static_cast<int>(Clock::FrameCount() - start);
}

struct Pacer : Object {
    Routine Walk() {
        while (true) {
            trace += 'w';
            co_await NextFrame();
        }
    }

    Routine StopSelf() {
        const std::string local(40, 's');
        co_await NextFrame();
        // Stop does not cut off running code: the s is still written and local is still alive. The
        // routine ends at the next wait, even though that wait's condition is already true.
        run->Stop();
        trace += local[0];
        co_await WaitUntil([] { return true; });
        trace += '!';
    }

    Ptr<RunningRoutine> run;
};

Routine Around(Routine inner) {
    trace += '(';
    co_await inner;
    trace += ')';
}

TEST(Routine, WaitsTakeTheirNumberOfFrames) {
    EXPECT_EQ(FramesUntilDone(Await<NextFrame>()), 1);
    EXPECT_EQ(FramesUntilDone(Await<WaitForSeconds>(0.0f)), 1);
    EXPECT_EQ(FramesUntilDone(Await<WaitForSeconds>(0.1f)), 6);
    EXPECT_EQ(FramesUntilDone(Around(Routine())), 0);

    Clock::SetTimeScale(0.5f);
    // At half speed one second of game time takes two real ones, 120 frames; the real-time wait
    // keeps to 60.
    EXPECT_EQ(FramesUntilDone(Await<WaitForSeconds>(1.0f)), 120);
    EXPECT_EQ(FramesUntilDone(Await<WaitForRealSeconds>(1.0f)), 60);
}

TEST(Routine, EndOfFrameComesInTheSameFrameAndNextFrameDoesNot) {
    StartRoutine([]() -> Routine {
        co_await NextFrame();
        StartRoutine(Await<NextFrame>());
        co_await EndOfFrame();
        trace += 'e';
        // A wait for the end of the frame that is made at the end of a frame means the next one,
        // so f follows the > of the second step.
        co_await EndOfFrame();
        trace += 'f';
    }());
    Loop::Step();
    EXPECT_EQ(trace, "<e");
    Loop::Step();
    EXPECT_EQ(trace, "<e>f");
}

TEST(Routine, AwaitsARequestAndGetsItsResult) {
    const auto take = [](Ptr<Reply<std::string>> reply) -> Routine { trace += co_await reply; };
    const Ptr<Reply<std::string>> reply = New<Reply<std::string>>();
    StartRoutine(take(reply));
    Loop::Step();
    reply->Complete("a");
    Loop::Step();
    EXPECT_EQ(trace, "a");

    StartRoutine(take(reply));
    EXPECT_EQ(trace, "aa");
}

TEST(Routine, StopsItselfAtItsNextWait) {
    Pacer pacer;
    pacer.run = StartRoutine(Around(pacer.StopSelf()));
    Loop::Advance(0.1f);
    EXPECT_EQ(trace, "(s");
    EXPECT_TRUE(pacer.run->IsDone());
    EXPECT_FALSE(pacer.run->HasEnded());
}

TEST(Routine, EndsWithItsObjectAndLetsItsCallerGoOn) {
    auto pacer = std::make_unique<Pacer>();
    const Ptr<RunningRoutine> alone = StartRoutine(pacer->Walk());
    const Ptr<RunningRoutine> caller = StartRoutine(Around(pacer->Walk()));
    pacer.reset();
    Loop::Step();
    // The first w is from alone and (w from caller. Destroying the pacer ends both walks, but
    // Around goes on and writes its closing mark.
    EXPECT_EQ(trace, "w(w)");
    EXPECT_TRUE(alone->IsDone());
    EXPECT_TRUE(caller->HasEnded());
}

TEST(Routine, PauseHoldsItOnceItsWaitIsOver) {
    const Ptr<RunningRoutine> run = StartRoutine(Around(Await<WaitForSeconds>(0.5f)));
    run->SetPaused(true);
    Loop::Advance(1);
    EXPECT_EQ(trace, "(<>");
    run->SetPaused(false);
    Loop::Step();
    EXPECT_EQ(trace, "(<>)");
}

TEST(Routine, AnExceptionPassesThroughItsCallersAndIsLogged) {
    Testing::ExpectedErrors errors;
    const Ptr<RunningRoutine> run = StartRoutine(Around([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("lost");
    }()));
    StartRoutine(Await<NextFrame>());
    Loop::Step();
    // The bracket is from Around, the other two marks from the second routine, which still gets
    // its turn. Around does not write its closing bracket, as the exception skips it.
    EXPECT_EQ(trace, "(<>");
    EXPECT_TRUE(run->IsDone());
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("lost")));
}

TEST(Clock, TheWallClockMovesWithTheFrames) {
    Clock::SetUtcNow(DateTime(2030, 1, 1, 4, 59, 59));
    // A scale of 0 stops game time, while the wall clock moves on two seconds from 4:59:59 to
    // 5:00:01.
    Clock::SetTimeScale(0);
    Loop::Advance(2);
    EXPECT_EQ(Clock::UtcNow(), DateTime(2030, 1, 1, 5, 0, 1));
    EXPECT_EQ(Clock::Time(), 0);
}

}  // namespace
}  // namespace Engine
