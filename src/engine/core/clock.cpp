/*
 * Derives every time from a count of frames at a fixed rate. The loop calls BeginFrame once per
 * frame, then BeginFixedStep until it answers false; game time runs ahead and fixed time catches
 * up in whole steps.
 */
#include "engine/core/clock.h"

#include <algorithm>

#include "engine/core/loop.h"

namespace Engine::Clock {
namespace {

constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
constexpr float kShortestFixedStep = 1e-4f;

uint64_t frameCount = 0;
double gameTime = 0;
double fixedTime = 0;
float timeScale = 1;
float fixedDeltaTime = kFixedDeltaTime;
float frameDeltaTime = kFrameSeconds;
bool isInFixedStep = false;
TimeSpan wallClockOffset;

/// The wall clock before any setting.
DateTime UnsetUtcNow() {
    if (!Loop::IsHeadless()) return DateTime::SystemUtcNow();

    // Set at the first call and moved back by the frames already run: first read at frame 120, it
    // lies 2 seconds before the system time.
    static const DateTime start = DateTime::SystemUtcNow().AddSeconds(-RealTime());
    return start.AddSeconds(RealTime());
}

}  // namespace

uint64_t FrameCount() {
    return frameCount;
}

float DeltaTime() {
    return isInFixedStep ? fixedDeltaTime : frameDeltaTime;
}

float UnscaledDeltaTime() {
    return kFrameSeconds;
}

double Time() {
    return gameTime;
}

double RealTime() {
    return static_cast<double>(frameCount) / kFramesPerSecond;
}

float TimeScale() {
    return timeScale;
}

void SetTimeScale(float scale) {
    timeScale = std::max(0.0f, scale);
}

float FixedDeltaTime() {
    return fixedDeltaTime;
}

void SetFixedDeltaTime(float seconds) {
    // A step of 0 would never let fixed time catch up, and BeginFixedStep would stay true.
    fixedDeltaTime = std::max(kShortestFixedStep, seconds);
}

DateTime UtcNow() {
    return UnsetUtcNow() + wallClockOffset;
}

DateTime Now() {
    return UtcNow().ToLocalTime();
}

void SetUtcNow(DateTime now) {
    wallClockOffset = now - UnsetUtcNow();
}

void Reset() {
    frameCount = 0;
    frameDeltaTime = kFrameSeconds;
    isInFixedStep = false;
    gameTime = 0;
    fixedTime = 0;
    timeScale = 1;
    fixedDeltaTime = kFixedDeltaTime;
    wallClockOffset = {};
}

void BeginFrame() {
    ++frameCount;
    gameTime += kFrameSeconds * timeScale;
    // Kept for the whole frame, so a later SetTimeScale doesn't change DeltaTime midway.
    frameDeltaTime = static_cast<float>(kFrameSeconds * timeScale);
}

bool BeginFixedStep() {
    constexpr double kRoundingSlack = 1e-5;
    // With steps of 0.02, frame 1 ends at 0.0167 and has none, while frame 2 ends at 0.0333 and
    // has one. The slack keeps a step that falls due exactly at game time, as at 0.1 in frame 6,
    // from slipping a frame through rounding.
    isInFixedStep = frameDeltaTime > 0 && fixedTime + fixedDeltaTime <= gameTime + kRoundingSlack;
    if (isInFixedStep) fixedTime += fixedDeltaTime;
    return isInFixedStep;
}

}  // namespace Engine::Clock
