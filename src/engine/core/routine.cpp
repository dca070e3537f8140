#include "engine/core/routine.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/core/clock.h"

namespace Engine {
namespace {

/// Keeps a wait of a whole number of frames from taking one more through rounding.
constexpr double kTimeSlack = 1e-5;

struct Schedule {
    std::vector<Ptr<RunningRoutine>> runs;
    std::array<int, 3> waiterCounts{};
    std::array<uint64_t, 3> passCounts{};
    bool hasFinishedRuns = false;

    int& WaiterCount(WaitPoint point) { return waiterCounts[static_cast<size_t>(point)]; }

    /// Update passes are numbered by frame, so that a wait begun early in a frame does not end in the same frame.
    uint64_t CurrentPass(WaitPoint point) const {
        return point == WaitPoint::Update ? Clock::FrameCount() : passCounts[static_cast<size_t>(point)];
    }
};

constinit Schedule schedule;

}  // namespace

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Routine& Routine::operator=(Routine other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle caller) {
    promise_type& promise = handle_.promise();
    promise.caller = caller;
    promise.run = caller.promise().run;
    promise.run->current_ = handle_;
    promise.run->isIdling_ = false;
}

void Routine::await_resume() {
    const Routine finished = std::move(*this);
    if (finished && finished.handle_.promise().error) std::rethrow_exception(finished.handle_.promise().error);
}

void Wait::await_suspend(Routine::Handle routine) {
    RunningRoutine* run = routine.promise().run;
    waiter_ = run;
    run->BeginWait(*this);
    OnWaiting();
}

WaitForSeconds::WaitForSeconds(float seconds)
    : Wait(FirstLook::NextFrame), end_(Clock::Time() + seconds - kTimeSlack) {}

bool WaitForSeconds::IsOver() {
    return Clock::Time() >= end_;
}

WaitForRealSeconds::WaitForRealSeconds(float seconds)
    : Wait(FirstLook::NextFrame), end_(Clock::RealTime() + seconds - kTimeSlack) {}

bool WaitForRealSeconds::IsOver() {
    return Clock::RealTime() >= end_;
}

RunningRoutine::RunningRoutine(Routine routine) : current_(routine.handle_), root_(std::move(routine)) {
    if (!current_) return;
    current_.promise().run = this;
    owner_ = current_.promise().owner;
}

void RunningRoutine::Begin() {
    if (IsDone()) return;

    hasEnded_ = !root_;
    schedule.runs.emplace_back(this);
    Poll();
}

void RunningRoutine::BeginWait(Wait& wait) {
    isIdling_ = false;
    wait_ = &wait;
    point_ = wait.point_;
    firstPass_ = schedule.CurrentPass(point_) + 1;
    ++schedule.WaiterCount(point_);
}

void RunningRoutine::EndWait() {
    if (!std::exchange(wait_, nullptr)) return;
    --schedule.WaiterCount(point_);
    point_ = WaitPoint::Update;
    firstPass_ = 0;
}

/// Abandons the outermost routine whose object has died, with all it had called. False when that is the root.
bool RunningRoutine::DropOrphans() {
    for (Routine::Handle routine = current_; routine; routine = routine.promise().caller) {
        const ObjectId owner = routine.promise().owner;
        if (!owner.IsSet() || owner.IsAlive()) continue;
        EndWait();
        current_ = routine.promise().caller;
    }
    return static_cast<bool>(current_);
}

bool RunningRoutine::MayStep() {
    if (isStopping_ || !DropOrphans()) {
        isStopping_ = true;
        return false;
    }
    if (wait_ && !wait_->IsOver()) return false;
    EndWait();
    return !isStopping_ && !(isPaused_ && current_ == root_.handle_);
}

/// Looks at why `stepped` suspended. True when there is more to do in this frame.
bool RunningRoutine::AfterStep(Routine::Handle stepped) {
    if (wait_) return wait_->firstLook_ == Wait::FirstLook::AtOnce;
    if (current_ != stepped) return true;

    if (!stepped.done()) {
        firstPass_ = Clock::FrameCount() + 1;
        isIdling_ = stepped == root_.handle_ && !isPaused_;
        return false;
    }
    if (stepped != root_.handle_) {
        current_ = stepped.promise().caller;
        return true;
    }
    if (stepped.promise().error) std::rethrow_exception(stepped.promise().error);
    hasEnded_ = !std::exchange(isStopping_, true);
    return false;
}

/// Steps until the routine has to wait. `stepped` is null unless a step has just been taken.
void RunningRoutine::KeepStepping(Routine::Handle stepped) {
    isIdling_ = false;
    isStepping_ = true;
    const ActingScope acting(owner_);
    try {
        while ((!stepped || AfterStep(stepped)) && MayStep()) {
            stepped = current_;
            stepped.resume();
        }
    } catch (...) {
        ReportException(owner_.Resolve());
        isStopping_ = true;
    }
    isStepping_ = false;
    if (isStopping_) Finish();
}

void RunningRoutine::Poll() {
    if (!isStepping_ && !IsDone()) KeepStepping(nullptr);
}

inline void RunningRoutine::TakeTurn() {
    if (!isIdling_ || (owner_.IsSet() && !owner_.IsAlive())) return Poll();

    // Whatever the step does besides waiting for another frame clears `isIdling_`, or ends the routine.
    const Routine::Handle routine = current_;
    isStepping_ = true;
    routine.resume();
    if (!isIdling_ || routine.done()) return KeepStepping(routine);
    isStepping_ = false;
}

void RunningRoutine::SetPaused(bool isPaused) {
    isPaused_ = isPaused;
    isIdling_ = false;
}

void RunningRoutine::Stop() {
    isIdling_ = false;
    if (std::exchange(isStopping_, true)) return;
    if (!isStepping_) Finish();
}

void RunningRoutine::Finish() {
    EndWait();
    isIdling_ = false;
    current_ = nullptr;
    root_ = Routine();
    schedule.hasFinishedRuns = true;
    Complete();
}

void RunningRoutine::Abandon() {
    EndWait();
    isIdling_ = false;
    isStopping_ = true;
    current_ = nullptr;
    root_ = Routine();
}

Ptr<RunningRoutine> StartRoutine(Routine routine) {
    const Ptr<RunningRoutine> run = New<RunningRoutine>(std::move(routine));
    run->Begin();
    return run;
}

void ResumeRoutines(WaitPoint point) {
    ++schedule.passCounts[static_cast<size_t>(point)];
    if (point != WaitPoint::Update && schedule.WaiterCount(point) == 0) return;

    // Routines started during the pass are appended, and wait for the next one.
    const uint64_t pass = schedule.CurrentPass(point);
    for (size_t i = 0, count = schedule.runs.size(); i < count; ++i) {
        RunningRoutine& run = *schedule.runs[i];
        if (run.point_ == point && run.firstPass_ <= pass) run.TakeTurn();
    }
    if (std::exchange(schedule.hasFinishedRuns, false)) {
        std::erase_if(schedule.runs, [](const Ptr<RunningRoutine>& run) { return run->IsDone(); });
    }
}

void AbandonRoutines() {
    // What a routine's locals release as it goes may start another.
    while (!schedule.runs.empty()) {
        for (const Ptr<RunningRoutine>& run : std::exchange(schedule.runs, {})) {
            run->Abandon();
        }
    }
    schedule.hasFinishedRuns = false;
}

}  // namespace Engine
