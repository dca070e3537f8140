#include "framework/core/time/timer_slot.h"

#include <algorithm>

#include "framework/core/time/time_task.h"

namespace Torvex {
namespace {

/// A TimeTask of 0 seconds would never end.
constexpr float kShortestTime = 1e-6f;

}  // namespace

TimeTask& TimerSlot::Start(float seconds, const Action& onEnd) {
    return Replace(seconds, 1, onEnd);
}

TimeTask& TimerSlot::Repeat(float seconds, const Action& onPeriod) {
    return Replace(seconds, TimeTask::kForever, onPeriod);
}

TimeTask& TimerSlot::Replace(float seconds, int repeatCount, const Action& onEnd) {
    Stop();
    task_ = TimeTask::Allocate(std::max(seconds, kShortestTime), repeatCount);
    if (onEnd) task_->AddEndListener(onEnd);
    return task_->Start();
}

void TimerSlot::Stop() {
    if (!task_) return;

    // A repeating timer that is stopped from its own listener would otherwise begin another cycle.
    task_->repeatCount = 1;
    task_->Stop();
    task_ = nullptr;
    isPaused_ = false;
}

void TimerSlot::Pause() {
    if (!task_ || !task_->isActive()) return;

    task_->Pause();
    isPaused_ = true;
}

void TimerSlot::UnPause() {
    if (!isPaused_) return;

    task_->UnPause();
    isPaused_ = false;
}

float TimerSlot::SecondsLeft() const {
    return task_ && (task_->isActive() || isPaused_) ? task_->currentTime : 0;
}

}  // namespace Torvex
