/*
 * Turns elapsed time into fixed simulation steps, and steps into draws. TakeDueSteps counts the
 * steps that TakeDraw later spends as credit.
 */
#include "engine/host/frame_pacer.h"

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"

namespace Engine {
namespace {

constexpr std::chrono::nanoseconds kStepTime =
    std::chrono::nanoseconds(std::chrono::seconds(1)) / Clock::kFramesPerSecond;

}  // namespace

int FramePacer::TakeDueSteps(TimePoint now) {
    if (now < nextStep_) return 0;
    // The step due exactly now counts, hence the 1.
    const auto due = (now - nextStep_) / kStepTime + 1;
    // Advances by all due steps, even those dropped below.
    nextStep_ += due * kStepTime;

    const int steps = static_cast<int>(std::min<int64_t>(due, kMostStepsAtOnce));
    stepsSinceAsked_ = std::min(stepsSinceAsked_ + steps, Clock::kFramesPerSecond);
    return steps;
}

bool FramePacer::TakeDraw(int targetFrameRate) {
    const int rate = targetFrameRate > 0 ? std::min(targetFrameRate, Clock::kFramesPerSecond) : Clock::kFramesPerSecond;
    drawCredit_ += std::exchange(stepsSinceAsked_, 0) * rate;
    if (drawCredit_ < Clock::kFramesPerSecond) return false;
    // Keeping the remainder spaces draws evenly: at half the step rate, every second step draws.
    drawCredit_ %= Clock::kFramesPerSecond;
    return true;
}

}  // namespace Engine
