#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/host/window_events.h"

namespace Engine {

/// There is no display or no OpenGL ES 3.0. The message is one sentence, meant for the player.
class DisplayError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The game's resizable window and its GL context. It keeps `Screen` up to date, and goes full screen on F11.
class Window {
public:
    /// Throws DisplayError.
    explicit Window(const std::string& title);
    ~Window();

    /// What has happened since the last call.
    std::vector<WindowEvent> PollEvents();
    bool IsMinimized() const;
    /// Shows what was drawn to the default frame buffer.
    void SwapBuffers();
    /// Whether the desktop may have lost what the window showed, because it was uncovered, restored or resized, since
    /// the last call. A frame that is not drawn again must then still be shown again.
    bool TakeExposed();

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

/// Makes sure that GL can be used, by making a context that needs no display if there is none. Throws DisplayError.
void RequireGlContext();
bool HasGlContext();

/// Whether a `WindowEvent` can carry this key.
bool IsKeyboardKey(std::string_view name);

}  // namespace Engine
