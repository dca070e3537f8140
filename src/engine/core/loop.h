#pragma once

#include "engine/core/signal.h"

namespace Engine {

/// The parts of a frame, in order.
enum class FramePhase {
    Input,
    /// With `Physics`, as often as fixed steps are due; routines that wait for a fixed step follow.
    FixedStep,
    Physics,
    /// Routines follow.
    Update,
    Tweens,
    Navigation,
    Animation,
    LateUpdate,
    /// Layout, particles, sound: whatever reads the frame's final placements. End-of-frame routines follow.
    Presentation,
    /// Deferred destruction. Released objects are freed after it.
    Cleanup,
};

/// Gives an engine system its place in the frame: `const FrameTask kStepWorld(FramePhase::Physics, StepWorld);`.
/// The order of tasks within one phase is not defined.
struct FrameTask {
    FrameTask(FramePhase phase, void (*task)());
};

namespace Loop {

/// Runs one frame of 1/60 s. It draws nothing.
void Step();
/// Runs the frames that make up `seconds` of real time.
void Advance(float seconds);
/// Runs frames until `condition` holds; false when `timeLimit` seconds of frames did not bring it about.
bool StepUntil(const std::function<bool()>& condition, float timeLimit = 10);

/// Headless, each frame first waits for outstanding background work, so that a run can be repeated exactly. The loop
/// is headless until it is told otherwise.
bool IsHeadless();
void SetHeadless(bool isHeadless);

bool HasFocus();
void SetFocus(bool hasFocus);
void SetPaused(bool isPaused);

/// Asks whoever runs the frames to call `Quit`. Safe in a signal handler.
void RequestQuit();
bool IsQuitRequested();
/// Raises `OnQuit`, on which the scene ends, and then `OnShutdown`. Only the first call acts.
void Quit();

Signal<bool>& OnFocus();
Signal<bool>& OnPause();
Signal<>& OnQuit();
/// After the last game code has run: the moment to flush and close.
Signal<>& OnShutdown();

/// Takes back a quit, with the stop of the background work, and puts the focus, the pause and the headless setting
/// back as at the start, keeping the listeners; between tests.
void Reset();

}  // namespace Loop
}  // namespace Engine
