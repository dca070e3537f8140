#pragma once

// One-shot timers for the role and its parts.

#include "framework/core/time/time_task.h"
#include "game/namespace.h"

namespace Game {

/// In game time. A timer of no length never ends.
inline Ptr<TimeTask> RunAfter(float seconds, const Action& action) {
    return TimeTask::Allocate(seconds, 1)->AddEndListener(action).Start();
}

inline Ptr<TimeTask> RunAfterRealTime(float seconds, const Action& action) {
    return TimeTask::Allocate(seconds, 1)->SetIgnoreTimeScale(true).AddEndListener(action).Start();
}

/// Stops the timer if there is one, and forgets it.
inline void CancelTimer(Ptr<TimeTask>& timer) {
    if (timer) timer->Stop();
    timer = nullptr;
}

}  // namespace Game
