#pragma once

#include "engine/core/callback.h"
#include "framework/namespace.h"

namespace Torvex {

class TimeTask;

/// Holds at most one running timer: starting another stops it, and so does the end of the slot's owner.
class TimerSlot {
public:
    TimerSlot() = default;
    TimerSlot(const TimerSlot&) = delete;
    TimerSlot& operator=(const TimerSlot&) = delete;
    ~TimerSlot() { Stop(); }

    /// Runs once. With no time at all it ends on its first tick.
    TimeTask& Start(float seconds, const Action& onEnd = nullptr);
    /// Calls back at the end of every period until it is stopped.
    TimeTask& Repeat(float seconds, const Action& onPeriod);
    void Stop();

    // These two leave a timer that has ended alone.
    void Pause();
    void UnPause();

    /// 0 when none is running or paused.
    float SecondsLeft() const;

private:
    TimeTask& Replace(float seconds, int repeatCount, const Action& onEnd);

    Ptr<TimeTask> task_;
    bool isPaused_ = false;
};

}  // namespace Torvex
