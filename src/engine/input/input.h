#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// A finger, the mouse with its left button down, or a key that is bound to a control. It begins and ends in different
/// frames. Positions are screen pixels from the bottom left.
struct Touch {
    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

    /// The lowest number from 0 up that no other touch had when this one began.
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 startPosition;
    Vector2 position;
    /// The movement in this frame.
    Vector2 delta;
    /// Made by a binding. Such a touch does not tremble, so any movement is a drag.
    bool isVirtual = false;
};

/// One step of typing: either some text, or a key that went down or repeated.
struct Keystroke {
    std::string text;
    std::string key;
    bool control = false;
};

/// What the player is doing in this frame. Keys are named by their place on a US keyboard ("W", "1", "Space",
/// "LeftShift", "Up", "F1"), and the mouse buttons count as keys.
namespace Input {

inline constexpr std::string_view kMouseLeft = "MouseLeft";
inline constexpr std::string_view kMouseRight = "MouseRight";
inline constexpr std::string_view kMouseMiddle = "MouseMiddle";

/// The oldest first. A touch is still listed in the frame in which it ends.
std::span<const Touch> Touches();
bool HasTouchBegun();

bool IsKeyName(std::string_view name);
bool IsKeyHeld(std::string_view key);
bool WasKeyPressed(std::string_view key);
bool WasKeyReleased(std::string_view key);
/// Escape went down, other than to leave an input field.
bool WasBackPressed();
/// Empty unless an input field is being edited.
std::span<const Keystroke> Keystrokes();

Vector2 MousePosition();
Vector2 MouseDelta();
/// In notches; up and right are positive.
Vector2 WheelDelta();

/// Forgets every key, touch and event, lets the pointers go and takes the mouse and typing back to the start; between
/// tests.
void Reset();

}  // namespace Input
}  // namespace Engine
