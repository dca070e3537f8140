/*
 * Drives the engine frame by frame: systems register tasks for a phase, and Step runs the phases
 * in a fixed order with routines, background results and the freeing of objects slotted between
 * them. All of it works on one shared state, which also holds the focus, pause and quit flags and
 * their signals. Advance and StepUntil only repeat Step, so game time passes in whole frames.
 */
#include "engine/core/loop.h"

#include <array>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/background.h"
#include "engine/core/clock.h"
#include "engine/core/routine.h"

namespace Engine {
namespace {

// Cleanup has to remain the last enumerator, because the size of the task table is derived from
// it.
constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::Cleanup) + 1;

struct LoopState {
    std::array<std::vector<void (*)()>, kPhaseCount> tasks;
    Signal<bool> onFocus;
    Signal<bool> onPause;
    Signal<> onQuit;
    Signal<> onShutdown;
    bool isHeadless = true;
    bool hasFocus = true;
    bool isPaused = false;
    bool isInFrame = false;
    bool hasQuit = false;
};

// Constant initialization makes the table usable before any dynamic initializer runs, so FrameTask
// objects at namespace scope in other files can register in whatever order they are constructed.
constinit LoopState loop;
// Kept apart from the loop state and atomic, because a signal handler may set it at any moment.
constinit std::atomic<bool> isQuitRequested = false;

void RunPhase(FramePhase phase) {
    for (void (*task)() : loop.tasks[static_cast<size_t>(phase)]) {
        // Each task is guarded separately: one that throws is logged and the remaining tasks of
        // the phase still run.
        RunGuarded(nullptr, task);
    }
}

void RunFixedSteps() {
    while (Clock::BeginFixedStep()) {
        RunPhase(FramePhase::FixedStep);
        RunPhase(FramePhase::Physics);
        ResumeRoutines(WaitPoint::FixedStep);
    }
}

int FramesIn(float seconds) {
    // Rounding absorbs the error of float input. At 60 frames a second 0.7f comes to about
    // 41.9999993, which truncation would turn into 41 frames instead of 42.
    return static_cast<int>(std::lround(static_cast<double>(seconds) * Clock::kFramesPerSecond));
}

}  // namespace

FrameTask::FrameTask(FramePhase phase, void (*task)()) {
    loop.tasks[static_cast<size_t>(phase)].push_back(task);
}

namespace Loop {

void Step() {
    if (std::exchange(loop.isInFrame, true)) throw std::logic_error("a frame cannot be run from inside a frame");
    if (loop.isHeadless) WaitForBackgroundWork();

    Clock::BeginFrame();
    // Before the input, whose handlers start work of their own: a worker quick enough to finish within the phase
    // would otherwise hand its result to this frame on one run and to the next on another.
    DeliverBackgroundResults();
    RunPhase(FramePhase::Input);
    RunFixedSteps();
    RunPhase(FramePhase::Update);
    ResumeRoutines(WaitPoint::Update);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Navigation);
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Presentation);
    ResumeRoutines(WaitPoint::EndOfFrame);
    RunPhase(FramePhase::Cleanup);
    // Comes after the last phase and the last routines, so plain references taken during the frame
    // hold until here.
    FreeReleasedObjects();
    loop.isInFrame = false;
}

void Advance(float seconds) {
    for (int frames = FramesIn(seconds); frames > 0; --frames) {
        Step();
    }
}

bool StepUntil(const std::function<bool()>& condition, float timeLimit) {
    // The condition is tested before the first frame and again after the last one allowed. A limit
    // of 0 therefore tests it once and runs nothing.
    for (int frames = FramesIn(timeLimit); !condition(); --frames) {
        if (frames == 0) return false;
        Step();
    }
    return true;
}

bool IsHeadless() {
    return loop.isHeadless;
}

void SetHeadless(bool isHeadless) {
    loop.isHeadless = isHeadless;
}

bool HasFocus() {
    return loop.hasFocus;
}

void SetFocus(bool hasFocus) {
    // Listeners hear only real changes, and the new value is already stored when they run.
    if (std::exchange(loop.hasFocus, hasFocus) != hasFocus) loop.onFocus.Raise(hasFocus);
}

void SetPaused(bool isPaused) {
    if (std::exchange(loop.isPaused, isPaused) != isPaused) loop.onPause.Raise(isPaused);
}

void RequestQuit() {
    isQuitRequested = true;
}

bool IsQuitRequested() {
    return isQuitRequested;
}

void Quit() {
    // The flag is set before the signals are raised, so a listener that calls Quit again returns
    // at once.
    if (std::exchange(loop.hasQuit, true)) return;
    loop.onQuit.Raise();
    loop.onShutdown.Raise();
    StopBackgroundWorkers();
}

void Reset() {
    loop.isHeadless = true;
    loop.hasFocus = true;
    loop.isPaused = false;
    loop.hasQuit = false;
    isQuitRequested = false;
    ResumeBackgroundWorkers();
}

Signal<bool>& OnFocus() {
    return loop.onFocus;
}

Signal<bool>& OnPause() {
    return loop.onPause;
}

Signal<>& OnQuit() {
    return loop.onQuit;
}

Signal<>& OnShutdown() {
    return loop.onShutdown;
}

}  // namespace Loop
}  // namespace Engine
