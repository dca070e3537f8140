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
    std::vector<Ptr<TimeTask>> waitingForNetTime;
    std::optional<float> focusLostAt;
};

constinit Timers timers;

}  // namespace

Ptr<TimeTask> TimeTask::Allocate(float time, int repeatCount, bool isNetTime) {
    const Ptr<TimeTask> timer = Allocate(0.0f, time, isNetTime);
    timer->repeatCount = repeatCount;
    return timer;
}

Ptr<TimeTask> TimeTask::Allocate(float interval, float duration, bool isNetTime) {
    const Ptr<TimeTask> timer = New<TimeTask>();
    timer->interval = interval;
    timer->targetTime = duration;
    timer->isNetTime = isNetTime;
    timer->Rewind();
    return timer;
}

void TimeTask::Update() {
    // A timer that starts or restarts during the pass is appended, and so waits for the next one.
    for (std::size_t i = 0, count = timers.running.size(); i < count; ++i) {
        if (TimeTask* timer = timers.running[i].Get()) RunGuarded(timer, [timer] { timer->Tick(); });
    }
    CloseGaps();
}

void TimeTask::CloseGaps() {
    std::erase_if(timers.running, std::logical_not());
    for (int position = 0; const Ptr<TimeTask>& timer : timers.running) {
        timer->position_ = position++;
    }
}

void TimeTask::OnApplicationFocus(bool focus) {
    if (!focus) {
        timers.focusLostAt = TimeUtil::RealTimeSinceStartup();
        return;
    }
    if (!timers.focusLostAt) return;

    const float away = TimeUtil::RealTimeSinceStartup() - *std::exchange(timers.focusLostAt, std::nullopt);
    for (const Ptr<TimeTask>& timer : timers.running) {
        if (timer && timer->isFocusReset) timer->CreditTimeAway(away);
    }
}

void TimeTask::CreditTimeAway(float seconds) {
    if (repeatCount == 1 || repeatCount == kForever) {
        Subtract(seconds);
    } else {
        // Such countdowns run in cycles of one second.
        currentCount += static_cast<int>(seconds);
    }
}

void TimeTask::ActiveWaitTimeTask() {
    for (const Ptr<TimeTask>& timer : std::exchange(timers.waitingForNetTime, {})) {
        timer->Start();
    }
}

void TimeTask::KillAll() {
    for (const Ptr<TimeTask>& timer : timers.running) {
        if (timer) timer->SetActive(false);
    }
}

void TimeTask::KillAll(std::string_view key) {
    for (const Ptr<TimeTask>& timer : std::vector(timers.running)) {
        if (timer && timer->isActive() && timer->Key == key) timer->Stop();
    }
}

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
    timeCarry_ = {};
    intervalCarry_ = {};
}

void TimeTask::SetActive(bool active) {
    if (active == isActive()) return;
    if (active) {
        position_ = static_cast<int>(timers.running.size());
        timers.running.push_back(this);
    } else {
        timers.running[std::exchange(position_, kInactive)] = nullptr;
    }
}

void TimeTask::Subtract(float value) {
    if (currentTime > 0) currentTime = std::max(currentTime - value, 0.0f);
    timeCarry_ = {};
}

float TimeTask::CurrentPosition() const {
    return (targetTime - std::max(currentTime, 0.0f)) / targetTime;
}

float TimeTask::LeftPercent() const {
    return std::max(currentTime, 0.0f) / targetTime;
}

int TimeTask::LeftCount() const {
    return std::max(repeatCount - currentCount, 0);
}

void TimeTask::Tick() {
    if (currentTime <= 0 && targetTime <= 0) return;

    const float delta = isIgnoreTimeScale ? TimeUtil::UnscaledDeltaTime() : TimeUtil::DeltaTime();
    timeCarry_.Lower(currentTime, delta, kTimeSlack);
    // Most timers have no beat and nobody who follows each tick: they only count down.
    if (intervalCarry_.Lower(curInterval, delta, kTimeSlack)) {
        curInterval = interval;
        if (!onInterval.IsEmpty()) onInterval.Raise();
    }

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
    if (value == written) left += lost;
    left -= delta;
    if (left <= slack) left = 0;
    value = static_cast<float>(left);
    lost = left - value;
    written = value;
    return left == 0;
}

void TimeTask::EndCycle() {
    SetActive(false);
    if (repeatCount > 1) ++currentCount;
    onComplete.Raise();
    onInterval.Raise();

    if (repeatCount == kForever || (repeatCount > 1 && currentCount < repeatCount)) {
        Restart();
    } else {
        onAllCountComplete.Raise();
        Stop();
    }
}

}  // namespace Torvex
