/*
 * Runs countdowns from one shared list that is walked once a frame. Activating a timer appends it,
 * `Tick` lowers its time, and at 0 `EndCycle` takes it out, raises the end signals and either
 * restarts or stops it. A timer that leaves only empties its slot, so indices stay valid during
 * the walk, and `CloseGaps` compacts the list afterwards. Network-time timers that start too early
 * wait in a second list until `ActiveWaitTimeTask` starts them.
 */
#include "framework/core/time/time_task.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/core/time/time_util.h"

namespace Torvex {
namespace {

/// Keeps a cycle of a whole number of frames from taking one more through rounding.
constexpr float kTimeSlack = 1e-4f;

struct Timers {
    /// A timer that leaves makes a gap, so that the list can change while it is walked. Each pass closes the gaps.
    std::vector<Ptr<TimeTask>> running;
    /// Where the first gap is since the last pass closed them; the size of the list when there is none.
    std::size_t firstGap = 0;
    // Timers in here are not active, so neither form of `KillAll` reaches them.
    std::vector<Ptr<TimeTask>> waitingForNetTime;
    std::optional<float> focusLostAt;
};

// Initialised at compile time, so a timer started while other statics are being built finds the
// lists ready.
constinit Timers timers;

}  // namespace

Ptr<TimeTask> TimeTask::Allocate(float time, int repeatCount, bool isNetTime) {
    // The second argument picks the overload: a float means interval and duration, an int means
    // time and repeat count.
    const Ptr<TimeTask> timer = Allocate(0.0f, time, isNetTime);
    timer->repeatCount = repeatCount;
    return timer;
}

Ptr<TimeTask> TimeTask::Allocate(float interval, float duration, bool isNetTime) {
    const Ptr<TimeTask> timer = New<TimeTask>();
    timer->interval = interval;
    timer->targetTime = duration;
    timer->isNetTime = isNetTime;
    // Comes after the lengths are set, because it copies them into the countdown fields.
    timer->Rewind();
    return timer;
}

void TimeTask::Update() {
    // Nothing that a listener may call changes the frame's time steps, so they are read once for the whole pass.
    const Steps steps{.scaled = TimeUtil::DeltaTime(), .unscaled = TimeUtil::UnscaledDeltaTime()};

    // A timer that starts or restarts during the pass is appended, and so waits for the next one.
    for (std::size_t i = 0, count = timers.running.size(); i < count; ++i) {
        // Looked up by index each time, since a listener may append a timer and move the vector's
        // storage.
        TimeTask* timer = timers.running[i].Get();
        if (!timer) continue;

        const ActingScope acting(timer->Identity());
        // An exception ends only this timer's tick; the rest of the list still runs and the gaps
        // are still closed.
        try {
            timer->Tick(steps);
        } catch (...) {
            ReportException(timer);
        }
    }
    CloseGaps();
}

// Example: in A, B, C, D the timer B leaves, so `firstGap` is 1. The list becomes A, C, D, then C
// gets position 1 and D position 2, and `firstGap` becomes 3. Positions must match the slots
// again, because `SetActive` uses them to empty the right one.
void TimeTask::CloseGaps() {
    // The timers before the first gap keep their places, so a pass in which none left touches no timer.
    std::vector<Ptr<TimeTask>>& running = timers.running;
    const std::size_t firstGap = std::min(timers.firstGap, running.size());
    running.erase(
        std::remove_if(running.begin() + static_cast<std::ptrdiff_t>(firstGap), running.end(), std::logical_not()),
        running.end());
    for (std::size_t position = firstGap; position < running.size(); ++position) {
        running[position]->position_ = static_cast<int>(position);
    }
    timers.firstGap = running.size();
}

void TimeTask::OnApplicationFocus(bool focus) {
    if (!focus) {
        timers.focusLostAt = TimeUtil::RealTimeSinceStartup();
        return;
    }
    if (!timers.focusLostAt) return;

    // The exchange uses up the stored time, so gaining focus twice in a row credits the absence
    // once.
    const float away = TimeUtil::RealTimeSinceStartup() - *std::exchange(timers.focusLostAt, std::nullopt);
    for (const Ptr<TimeTask>& timer : timers.running) {
        if (timer && timer->isFocusReset) timer->CreditTimeAway(away);
    }
}

// After 90.7 seconds away, a single or endless timer loses 90.7 seconds but stops at 0, so an
// endless one ends at most one cycle for the whole absence. A counted timer gains 90 cycles and
// drops the fraction. Its count may pass `repeatCount`; the next end of a cycle is then the last.
void TimeTask::CreditTimeAway(float seconds) {
    if (repeatCount == 1 || repeatCount == kForever) {
        Subtract(seconds);
    } else {
        // Such countdowns run in cycles of one second.
        currentCount += static_cast<int>(seconds);
    }
}

void TimeTask::ActiveWaitTimeTask() {
    // The list is taken out first, because `Start` would append to it again if the network time
    // were still missing.
    for (const Ptr<TimeTask>& timer : std::exchange(timers.waitingForNetTime, {})) {
        timer->Start();
    }
}

void TimeTask::KillAll() {
    for (const Ptr<TimeTask>& timer : timers.running) {
        // This only empties slots and never resizes the list, so walking it directly works.
        if (timer) timer->SetActive(false);
    }
}

void TimeTask::KillAll(std::string_view key) {
    // Walks a copy, because `Stop` raises listeners that may append timers. The check for activity
    // skips those that an earlier listener has already stopped.
    for (const Ptr<TimeTask>& timer : std::vector(timers.running)) {
        if (timer && timer->isActive() && timer->Key == key) timer->Stop();
    }
}

void TimeTask::ForgetAll() {
    // Resets each running timer's position first; one that is still held elsewhere would otherwise
    // keep an index into the discarded list.
    KillAll();
    timers = Timers();
}

// Finds the first match among running timers; a paused or waiting one is not found.
Ptr<TimeTask> TimeTask::GetTimeTaskByKey(std::string_view key) {
    for (const Ptr<TimeTask>& timer : timers.running) {
        if (timer && timer->Key == key) return timer;
    }
    return nullptr;
}

TimeTask& TimeTask::AddStartListener(const Action& listener) {
    onStart.Add(listener);
    return *this;
}

TimeTask& TimeTask::AddEndListener(const Action& listener) {
    onComplete.Add(listener);
    return *this;
}

TimeTask& TimeTask::AddAllCountEndListener(const Action& listener) {
    onAllCountComplete.Add(listener);
    return *this;
}

TimeTask& TimeTask::AddRunningListener(const Callback<void(TimeTask&)>& listener) {
    onUpdate.Add(listener);
    return *this;
}

TimeTask& TimeTask::AddInterval(const Action& listener) {
    onInterval.Add(listener);
    return *this;
}

TimeTask& TimeTask::AddResetListener(const Action& listener) {
    onReset.Add(listener);
    return *this;
}

TimeTask& TimeTask::AddPauseListener(const Action& listener) {
    onPause.Add(listener);
    return *this;
}

TimeTask& TimeTask::AddUnPauseListener(const Action& listener) {
    onUnPause.Add(listener);
    return *this;
}

TimeTask& TimeTask::SetIgnoreTimeScale(bool value) {
    isIgnoreTimeScale = value;
    return *this;
}

TimeTask& TimeTask::SetFocusReset(bool value) {
    isFocusReset = value;
    return *this;
}

TimeTask& TimeTask::SetKey(std::string_view key) {
    Key = key;
    return *this;
}

void TimeTask::SetStopPredicate(Predicate predicate) {
    stopCondition = std::move(predicate);
}

TimeTask& TimeTask::Start() {
    if (isNetTime && !TimeUtil::isGetNetTime) {
        // `onStart` is not raised yet: that happens when `ActiveWaitTimeTask` calls `Start` again.
        timers.waitingForNetTime.push_back(this);
        return *this;
    }
    SetActive(true);
    onStart.Raise();
    return *this;
}

void TimeTask::Stop() {
    SetActive(false);
    Reset();
    // Raised after the rewind and before the signals are cleared, so its listeners still run and
    // see a full `currentTime`.
    onStop.Raise();
    for (Signal<>* signal : {&onStart, &onRestart, &onPause, &onComplete, &onAllCountComplete, &onStop, &onInterval}) {
        signal->Clear();
    }
    onUpdate.Clear();
}

void TimeTask::Pause() {
    SetActive(false);
    onPause.Raise();
}

void TimeTask::UnPause() {
    SetActive(true);
    onUnPause.Raise();
}

void TimeTask::Reset() {
    Rewind();
    onReset.Raise();
}

void TimeTask::Restart() {
    Reset();
    SetActive(true);
    onRestart.Raise();
}

void TimeTask::Rewind() {
    currentTime = targetTime;
    curInterval = interval;
    // `Lower` trusts a carry when the field equals the value it last wrote. A refilled field could
    // match by chance, so the carries are dropped too.
    timeCarry_ = {};
    intervalCarry_ = {};
}

void TimeTask::SetActive(bool active) {
    // Without this, activating a running timer would list it twice and tick it twice a frame.
    if (active == isActive()) return;
    if (active) {
        position_ = static_cast<int>(timers.running.size());
        timers.running.push_back(this);
    } else {
        const auto position = static_cast<std::size_t>(std::exchange(position_, kInactive));
        timers.running[position] = nullptr;
        timers.firstGap = std::min(timers.firstGap, position);
    }
}

void TimeTask::Subtract(float value) {
    if (currentTime > 0) currentTime = std::max(currentTime - value, 0.0f);
    timeCarry_ = {};
}

// With 2.5 of 10 seconds left this gives 0.75. It divides by `targetTime`, which must not be 0.
float TimeTask::CurrentPosition() const {
    return (targetTime - std::max(currentTime, 0.0f)) / targetTime;
}

float TimeTask::LeftPercent() const {
    return std::max(currentTime, 0.0f) / targetTime;
}

// A credit for time away can push the count past `repeatCount`, hence the floor of 0. A timer of
// one cycle keeps giving 1, since its cycles are not counted.
int TimeTask::LeftCount() const {
    return std::max(repeatCount - currentCount, 0);
}

void TimeTask::Tick(const Steps& steps) {
    // Lets through a timer that `Subtract` brought to 0, because its `targetTime` is still above
    // 0.
    if (currentTime <= 0 && targetTime <= 0) return;

    const float delta = isIgnoreTimeScale ? steps.unscaled : steps.scaled;
    timeCarry_.Lower(currentTime, delta, kTimeSlack);
    // Most timers have no beat and nobody who follows each tick: they only count down.
    if (intervalCarry_.Lower(curInterval, delta, kTimeSlack)) {
        // The overshoot is dropped: a beat of 0.3 seconds with frames of 0.25 comes every second
        // frame.
        curInterval = interval;
        if (!onInterval.IsEmpty()) onInterval.Raise();
    }

    // Asked before the end of the cycle, so a timer that meets its condition on the last tick
    // stops without `onComplete`.
    if (stopCondition()) {
        Stop();
    } else if (currentTime <= 0) {
        EndCycle();
    } else if (delta != 0 && !onUpdate.IsEmpty()) {
        onUpdate.Raise(*this);
    }
}

bool TimeTask::Carry::Lower(float& value, float delta, double slack) {
    double left = value;
    // Near 3600 a float moves in steps of about 0.00024, so each tick can lose up to half of that.
    // The loss counts only while the field still holds what was written here.
    if (value == written) left += lost;
    left -= delta;
    // As a float, 0.02 is slightly too small, so fifty such steps leave about 0.00000002 of one
    // second. The slack ends the cycle on step 50, not 51.
    if (left <= slack) left = 0;
    value = static_cast<float>(left);
    lost = left - value;
    written = value;
    return left == 0;
}

// Ends one cycle per tick at most: a frame of 2.5 seconds finishes a single cycle of 1 second, and
// the rest is dropped. With a `repeatCount` of 3, counts 1 and 2 restart the timer and count 3
// ends it.
void TimeTask::EndCycle() {
    SetActive(false);
    if (repeatCount > 1) ++currentCount;
    onComplete.Raise();
    onInterval.Raise();

    // Read after the listeners have run, so one that sets `repeatCount` to 1 ends a repeating
    // timer here.
    if (repeatCount == kForever || (repeatCount > 1 && currentCount < repeatCount)) {
        Restart();
    } else {
        onAllCountComplete.Raise();
        Stop();
    }
}

}  // namespace Torvex
