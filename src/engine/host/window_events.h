#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace Engine {

enum class MouseButton { Left, Right, Middle };

/// Something the player did to the window. Positions are screen pixels from the bottom left, and y grows upwards.
struct WindowEvent {
    enum class Kind {
        MouseMove,  ///< position, delta. While the mouse is captured only the delta means anything.
        MouseDown,  ///< position, button
        MouseUp,    ///< position, button
        Wheel,      ///< position, delta in notches (up is positive)
        KeyDown,    ///< key, repeat, control
        KeyUp,      ///< key
        Text,       ///< text
        TouchDown,  ///< finger, position
        TouchMove,  ///< finger, position, delta
        TouchUp,    ///< finger, position
        FocusGained,
        FocusLost,
        Close,
    };

    Kind kind = Kind::MouseMove;
    Vector2 position;
    Vector2 delta;
    MouseButton button = MouseButton::Left;
    int finger = 0;
    /// The key's place, named as on a US keyboard: "W", "1", "Space", "Escape", "Return", "Backspace", "LeftShift".
    std::string key;
    bool repeat = false;
    bool control = false;
    std::string text;
};

/// The line between the window and the input system. Without a window, a test or a script posts the events.
namespace WindowEvents {

void Post(WindowEvent event);
/// Everything posted since the last call, in order.
std::vector<WindowEvent> Take();

/// A captured mouse is hidden and cannot leave the window.
void SetMouseCaptured(bool captured);
bool IsMouseCaptured();

/// Text events come only while this is on, so that an input method never swallows the keys that steer.
void SetTextInput(bool enabled);
bool IsTextInput();

/// Drops what was posted, and frees the mouse and stops typing; between tests.
void Reset();

}  // namespace WindowEvents
}  // namespace Engine
