#pragma once

#include <cstdint>

#include "engine/base/date_time.h"

/// Every clock the game reads. They move by whole frames, so a slow machine and a headless test see the same times.
namespace Engine::Clock {

inline constexpr int kFramesPerSecond = 60;
/// The usual length of a fixed step.
inline constexpr float kFixedDeltaTime = 0.02f;

/// The number of the frame under way; 0 before the first.
uint64_t FrameCount();

/// Game seconds that this frame covers; inside a fixed step, those of the step.
float DeltaTime();
float UnscaledDeltaTime();

/// Seconds of game time since the start.
double Time();
/// Seconds since the start, whatever the time scale.
double RealTime();

float TimeScale();
/// Takes effect from the next frame. At 0 game time stands still and there are no fixed steps.
void SetTimeScale(float scale);

float FixedDeltaTime();
/// Shorter steps keep slow motion smooth. The length is held at a ten-thousandth of a second or more.
void SetFixedDeltaTime(float seconds);

/// The wall clock: the system's in a window; headless it moves with the frames.
DateTime UtcNow();
DateTime Now();
/// Sets the wall clock, which runs on from there.
void SetUtcNow(DateTime now);

/// Puts the frames, game time and real time back to 0, and the time scale, the fixed step and the wall clock as they
/// were at the start, as a new process has them. Between tests.
void Reset();

// The loop's part.
void BeginFrame();
/// True while a fixed step is due; `DeltaTime` is the step's until it answers false.
bool BeginFixedStep();

}  // namespace Engine::Clock
