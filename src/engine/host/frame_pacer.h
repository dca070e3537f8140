#pragma once

#include <chrono>

namespace Engine {

/// Keeps the simulation at its fixed rate in real time, however many frames are drawn.
class FramePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// After a longer stall than this, the rest of the time is dropped rather than caught up with.
    static constexpr int kMostStepsAtOnce = 15;

    explicit FramePacer(TimePoint start) : nextStep_(start) {}

    TimePoint NextStepTime() const { return nextStep_; }
    int TakeDueSteps(TimePoint now);
    /// Whether the steps taken so far have earned a drawn frame. A rate of zero or less draws after every step.
    bool TakeDraw(int targetFrameRate);

private:
    TimePoint nextStep_;
    int stepsSinceAsked_ = 0;
    int drawCredit_ = 0;
};

}  // namespace Engine
