#include "engine/core/routine.h"

#include <array>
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

RunningRoutine::RunningRoutine(Routine routine) : root_(std::move(routine)), current_(root_.handle_) {
    if (current_) current_.promise().run = this;
}

void RunningRoutine::Begin() {
    if (IsDone()) return;

    hasEnded_ = !root_;
    schedule.runs.emplace_back(this);
    Poll();
}

void RunningRoutine::BeginWait(Wait& wait) {
    wait_ = &wait;
    point_ = wait.point_;
    firstPass_ = schedule.CurrentPass(point_) + 1;
    ++schedule.WaiterCount(point_);
}

void RunningRoutine::EndWait() {
    if (!std::exchange(wait_, nullptr)) return;
    --schedule.WaiterCount(point_);
    point_ = WaitPoint::Update;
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

/// Runs to the next `co_await` if it may. True when there is more to do in this call.
bool RunningRoutine::StepOnce() {
    if (!DropOrphans()) {
        isStopping_ = true;
        return false;
    }
    if (wait_ && !wait_->IsOver()) return false;
    EndWait();
    if (isStopping_ || (isPaused_ && current_ == root_.handle_)) return false;

    const Routine::Handle routine = current_;
    routine.resume();
    if (wait_) return wait_->firstLook_ == Wait::FirstLook::AtOnce;
    if (!routine.done()) return true;

    if (routine == root_.handle_) {
        if (routine.promise().error) std::rethrow_exception(routine.promise().error);
        hasEnded_ = !isStopping_;
        isStopping_ = true;
        return false;
    }
    current_ = routine.promise().caller;
    return true;
}

void RunningRoutine::Poll() {
    if (isStepping_ || IsDone()) return;

    isStepping_ = true;
    try {
        while (!isStopping_ && StepOnce()) {
        }
    } catch (...) {
        ReportException(root_.handle_.promise().owner.Resolve());
        isStopping_ = true;
    }
    isStepping_ = false;
    if (isStopping_) Finish();
}

void RunningRoutine::Stop() {
    if (std::exchange(isStopping_, true)) return;
    if (!isStepping_) Finish();
}

void RunningRoutine::Finish() {
    EndWait();
    current_ = nullptr;
    root_ = Routine();
    schedule.hasFinishedRuns = true;
    Complete();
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
        if (run.point_ == point && (!run.wait_ || run.firstPass_ <= pass)) run.Poll();
    }
    if (std::exchange(schedule.hasFinishedRuns, false)) {
        std::erase_if(schedule.runs, [](const Ptr<RunningRoutine>& run) { return run->IsDone(); });
    }
}

}  // namespace Engine
