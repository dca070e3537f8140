#pragma once

#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "framework/namespace.h"

namespace Torvex {

/// A countdown that is ticked once a frame. A running timer keeps itself alive.
///
///     coolDown_ = TimeTask::Allocate(2.5f, 1, false)->AddEndListener(Bind(this, &Skill::OnReady)).Start();
class TimeTask final : public Object {
public:
    static constexpr int kForever = -1;

    /// `repeatCount` cycles of `time` seconds. A timer of 0 seconds never ticks.
    static Ptr<TimeTask> Allocate(float time, int repeatCount, bool isNetTime = false);
    /// One cycle of `duration` seconds, with a beat every `interval` seconds.
    static Ptr<TimeTask> Allocate(float interval, float duration, bool isNetTime = false);

    /// Ticks every running timer; the game calls it once a frame.
    static void Update();
    /// Credits the time spent in the background to the timers that ask for it.
    static void OnApplicationFocus(bool focus);
    /// Starts the timers that waited for the network clock.
    static void ActiveWaitTimeTask();
    /// Empties the running list; no listener fires.
    static void KillAll();
    /// Stops every running timer with that key.
    static void KillAll(std::string_view key);
    /// Kills every timer, running or waiting for the network time, and forgets a lost focus; no listener fires.
    static void ForgetAll();
    static Ptr<TimeTask> GetTimeTaskByKey(std::string_view key);

    TimeTask() = default;
    TimeTask(const TimeTask&) = delete;

    /// Lets a chain of calls be stored.
    operator Ptr<TimeTask>() { return this; }

    TimeTask& AddStartListener(const Action& listener);
    /// At the end of every cycle.
    TimeTask& AddEndListener(const Action& listener);
    /// At the end of the last cycle.
    TimeTask& AddAllCountEndListener(const Action& listener);
    /// On each tick that takes time and does not end the cycle.
    TimeTask& AddRunningListener(const Callback<void(TimeTask&)>& listener);
    /// On each beat, and once more at the end of every cycle.
    TimeTask& AddInterval(const Action& listener);
    TimeTask& AddResetListener(const Action& listener);
    TimeTask& AddPauseListener(const Action& listener);
    TimeTask& AddUnPauseListener(const Action& listener);

    TimeTask& SetIgnoreTimeScale(bool value);
    TimeTask& SetFocusReset(bool value);
    TimeTask& SetKey(std::string_view key);
    void SetStopPredicate(Predicate predicate);

    /// Resets neither the time nor the count. A network-time timer waits until that clock has been obtained.
    TimeTask& Start();
    /// Resets the time and drops every listener but those of `onReset` and `onUnPause`; `currentCount` stays.
    void Stop();
    void Pause();
    void UnPause();
    void Reset();
    void Restart();
    /// Joins or leaves the running list without a listener firing.
    void SetActive(bool active);
    /// Brought to 0, the timer ends its cycle on the next tick.
    void Subtract(float value);

    bool isActive() const { return position_ != kInactive; }
    bool isComplete() const { return currentTime <= 0; }
    /// Rises from 0 to 1 over a cycle.
    float CurrentPosition() const;
    /// Falls from 1 to 0 over a cycle.
    float LeftPercent() const;
    /// 0 for a timer that runs forever.
    int LeftCount() const;

    Signal<> onStart;
    Signal<> onRestart;
    Signal<> onReset;
    Signal<> onPause;
    Signal<> onUnPause;
    Signal<> onComplete;
    Signal<> onAllCountComplete;
    Signal<> onStop;
    Signal<> onInterval;
    Signal<TimeTask&> onUpdate;

    std::string Key;
    /// Seconds left in this cycle.
    float currentTime = 0;
    /// The length of a cycle.
    float targetTime = 0;
    int repeatCount = 1;
    /// Cycles finished; counted only when `repeatCount` is above 1.
    int currentCount = 0;
    float interval = 0;
    /// Seconds left in this beat.
    float curInterval = 0;
    bool isNetTime = false;
    bool isIgnoreTimeScale = false;
    bool isFocusReset = false;
    Predicate stopCondition;

private:
    static constexpr int kInactive = -1;

    /// Single precision cannot take a frame's time from an hour exactly; over a long countdown the rounding adds up
    /// to seconds. The rounding of each tick is carried into the next, as long as nobody else has written the field.
    struct Carry {
        double lost = 0;
        float written = 0;

        /// Lowers `value` by `delta`, to exactly 0 when it comes within `slack` of it; true at 0.
        bool Lower(float& value, float delta, double slack);
    };

    /// The frame's time steps, with and without the time scale.
    struct Steps {
        float scaled = 0;
        float unscaled = 0;
    };

    static void CloseGaps();

    void Tick(const Steps& steps);
    void EndCycle();
    void Rewind();
    void CreditTimeAway(float seconds);

    /// The timer's place in the running list.
    int position_ = kInactive;
    Carry timeCarry_;
    Carry intervalCarry_;
};

}  // namespace Torvex
