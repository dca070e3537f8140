#pragma once

// Plays the game as a player would: by looking at the screen and by posting window events. Each action runs the frames
// that it takes, and throws `PlayError` when it cannot be done.
//
// A name is an object's name, after the names of any of its ancestors where that is needed: "Main/startBtn". Where
// several visible objects match, the first that is not covered is meant.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Testing {

struct PlayError : std::runtime_error {
    using runtime_error::runtime_error;
};

inline constexpr float kDefaultWaitSeconds = 10;

/// A widget is visible while something of it is drawn on the screen, and any other object while it is active.
bool IsVisible(std::string_view name);
Engine::SceneObject& VisibleObject(std::string_view name);
/// The visible texts on and below the widget, without their colour tags.
std::vector<std::string> TextsOf(std::string_view name);
/// Every visible text on the screen, without its colour tags.
std::vector<std::string> VisibleTexts();
/// The tree of the visible widgets, with their texts and states.
std::string DumpUi();
void SaveScreenshot(const std::filesystem::path& file);

void WaitFor(std::string_view name, float seconds = kDefaultWaitSeconds);
/// For what threads of their own bring, which a headless frame does not wait for (the TCP client, unawaited
/// downloads): runs frames until `condition` holds, for at most `seconds` of real time, and tells whether it came.
/// The frames are the usual ones; the threads are only given time between them.
bool StepUntilInRealTime(const std::function<bool()>& condition, float seconds = kDefaultWaitSeconds);
void WaitGone(std::string_view name, float seconds = kDefaultWaitSeconds);

/// The centre of the widget, in screen pixels. Throws when a finger there would not reach it.
Engine::Vector2 TouchPointOf(std::string_view name);
void Tap(std::string_view name, float holdSeconds = 0);
/// Whether a finger on the widget would reach it.
bool TakesTouch(std::string_view name);
/// For a window that comes only now and then: taps it when it can be touched within `seconds`.
void TapIfShown(std::string_view name, float seconds);
void TapAt(Engine::Vector2 screenPoint, float holdSeconds = 0);
/// By `distance` in canvas units, y up. The finger comes to rest before it lifts, so a list is not flung.
void Drag(std::string_view name, Engine::Vector2 distance);

// For gestures of several fingers. Each of these takes one frame.
void FingerDown(Engine::Vector2 screenPoint, int finger = 0);
void FingerMove(Engine::Vector2 screenPoint, int finger = 0);
void FingerUp(Engine::Vector2 screenPoint, int finger = 0);

/// The mouse buttons are keys too: see `Engine::Input`.
void PressKey(const std::string& key, float holdSeconds = 0);
void KeyDown(const std::string& key);
void KeyUp(const std::string& key);
/// By `distance` in screen pixels.
void MoveMouse(Engine::Vector2 distance);
/// Into the input field that is being edited.
void TypeText(const std::string& text);

}  // namespace Testing
