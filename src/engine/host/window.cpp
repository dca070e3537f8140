#include "engine/host/window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/host/screen.h"
#include "engine/host/sdl_internal.h"

namespace Engine {
namespace {

using Kind = WindowEvent::Kind;

constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 270;

bool hasGlContext = false;

/// The most threads that the software rasteriser draws with, unless the player's environment says otherwise.
constexpr const char* kSoftwareRasteriserThreads = "4";
constexpr EGLint kContextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};

EGLDisplay SurfacelessDisplay() {
    return eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

/// A context made current on a display that has been initialised, or none.
EGLContext MakeCurrentContext(EGLDisplay display) {
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return EGL_NO_CONTEXT;
    const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kContextAttributes);
    if (context == EGL_NO_CONTEXT || eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) return context;
    eglDestroyContext(display, context);
    return EGL_NO_CONTEXT;
}

/// A setting of the environment that holds while the game opens its display and makes its context, which is when the
/// driver reads it, unless the player's environment sets it. It goes again afterwards, so that the programs the game
/// starts, such as a browser, do not inherit it.
class DriverSetting {
public:
    /// Sets nothing when `value` is null.
    DriverSetting(const char* name, const char* value)
        : name_(name), isSet_(value && !std::getenv(name) && setenv(name, value, 0) == 0) {}
    ~DriverSetting() {
        if (isSet_) unsetenv(name_);
    }
    DriverSetting(const DriverSetting&) = delete;
    DriverSetting& operator=(const DriverSetting&) = delete;

    bool IsSet() const { return isSet_; }

private:
    const char* name_;
    bool isSet_;
};

/// Mesa draws with its software driver when the machine has no graphics device node to give it a hardware one.
bool HasGraphicsDevice() {
    std::error_code error;
    for (std::filesystem::directory_iterator node("/dev/dri", error), end; !error && node != end;
         node.increment(error)) {
        if (node->path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

/// How the game would have Mesa's software driver work, set while the game opens its own display.
/// - The rasteriser spreads each frame over a thread for every core, at several times the processor time that the
///   same work takes on a few. No other driver reads its setting.
/// - The driver's own GL thread takes the driver's work, which is most of a frame's, off the game's thread; the work
///   is moved, not removed. Every Mesa driver reads that setting, so it is given only where no hardware one can be
///   chosen: on a graphics device, the driver keeps its own default.
///   Mesa names on the standard error each of its options that the environment sets, unless its debugging output is
///   silenced, as a release of Mesa has it by default; so it is silenced while the game's own setting is read.
class SoftwareDriverSettings {
public:
    SoftwareDriverSettings()
        : glThread_("mesa_glthread", HasGraphicsDevice() ? nullptr : "true"),
          quiet_("MESA_DEBUG", glThread_.IsSet() ? "silent" : nullptr) {}

private:
    DriverSetting threads_{"LP_NUM_THREADS", kSoftwareRasteriserThreads};
    DriverSetting glThread_;
    DriverSetting quiet_;
};

/// Left to itself, SDL ends up with a driver that shows nothing when there is no display. SDL_VIDEODRIVER still wins.
const char* DesktopDrivers() {
    return Sdl().SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11";
}

std::string KeyName(SDL_Scancode code) {
    std::string name = Sdl().SDL_GetScancodeName(code);
    std::erase(name, ' ');
    return name;
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return MouseButton::Left;
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return std::nullopt;
}

WindowEvent TouchEvent(Kind kind, const SDL_TouchFingerEvent& touch) {
    return {.kind = kind,
            .position = Vector2(touch.x, 1 - touch.y) * Screen::Size(),
            .delta = Vector2(touch.dx, -touch.dy) * Screen::Size(),
            .finger = static_cast<int>(touch.fingerId)};
}

WindowEvent KeyEvent(Kind kind, const SDL_KeyboardEvent& key) {
    return {.kind = kind,
            .key = KeyName(key.keysym.scancode),
            .repeat = key.repeat != 0,
            .control = (key.keysym.mod & KMOD_CTRL) != 0};
}

}  // namespace

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    float pixelsPerPoint = 1;
    Vector2 mouse;
    bool isExposed = true;

    ~Native() {
        if (context) {
            Sdl().SDL_GL_DeleteContext(context);
            hasGlContext = false;
        }
        if (window) Sdl().SDL_DestroyWindow(window);
    }

    void MeasureScreen() {
        int width = 0;
        int height = 0;
        int widthInPoints = 0;
        Sdl().SDL_GL_GetDrawableSize(window, &width, &height);
        Sdl().SDL_GetWindowSize(window, &widthInPoints, nullptr);
        Screen::SetSize(width, height);
        pixelsPerPoint = static_cast<float>(width) / static_cast<float>(std::max(widthInPoints, 1));
    }

    void ApplyInputModes() {
        const SDL_bool captured = WindowEvents::IsMouseCaptured() ? SDL_TRUE : SDL_FALSE;
        if (captured != Sdl().SDL_GetRelativeMouseMode()) Sdl().SDL_SetRelativeMouseMode(captured);

        if (WindowEvents::IsTextInput() == static_cast<bool>(Sdl().SDL_IsTextInputActive())) return;
        WindowEvents::IsTextInput() ? Sdl().SDL_StartTextInput() : Sdl().SDL_StopTextInput();
    }

    void ApplySleep() {
        const bool maySleep = !Screen::NeverSleeps();
        if (maySleep == static_cast<bool>(Sdl().SDL_IsScreenSaverEnabled())) return;
        maySleep ? Sdl().SDL_EnableScreenSaver() : Sdl().SDL_DisableScreenSaver();
    }

    void ToggleFullScreen() {
        const bool isFullScreen = Sdl().SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
        Sdl().SDL_SetWindowFullscreen(window, isFullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    Vector2 MoveMouseTo(int x, int y) {
        mouse = {static_cast<float>(x) * pixelsPerPoint, Screen::Size().y - static_cast<float>(y) * pixelsPerPoint};
        return mouse;
    }

    std::optional<WindowEvent> ButtonEvent(Kind kind, const SDL_MouseButtonEvent& event) {
        const std::optional<MouseButton> button = ButtonOf(event.button);
        if (!button) return std::nullopt;
        return WindowEvent{.kind = kind, .position = MoveMouseTo(event.x, event.y), .button = *button};
    }

    std::optional<WindowEvent> Translate(const SDL_Event& event) {
        switch (event.type) {
            case SDL_MOUSEMOTION:
                return WindowEvent{.kind = Kind::MouseMove,
                                   .position = MoveMouseTo(event.motion.x, event.motion.y),
                                   .delta = Vector2(event.motion.xrel, -event.motion.yrel) * pixelsPerPoint};
            case SDL_MOUSEBUTTONDOWN:
                return ButtonEvent(Kind::MouseDown, event.button);
            case SDL_MOUSEBUTTONUP:
                return ButtonEvent(Kind::MouseUp, event.button);
            case SDL_MOUSEWHEEL:
                return WindowEvent{
                    .kind = Kind::Wheel, .position = mouse, .delta = {event.wheel.preciseX, event.wheel.preciseY}};
            case SDL_KEYDOWN:
                return KeyEvent(Kind::KeyDown, event.key);
            case SDL_KEYUP:
                return KeyEvent(Kind::KeyUp, event.key);
            case SDL_TEXTINPUT:
                return WindowEvent{.kind = Kind::Text, .text = event.text.text};
            case SDL_FINGERDOWN:
                return TouchEvent(Kind::TouchDown, event.tfinger);
            case SDL_FINGERMOTION:
                return TouchEvent(Kind::TouchMove, event.tfinger);
            case SDL_FINGERUP:
                return TouchEvent(Kind::TouchUp, event.tfinger);
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return WindowEvent{.kind = Kind::FocusGained};
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return WindowEvent{.kind = Kind::FocusLost};
                return std::nullopt;
            case SDL_QUIT:
                return WindowEvent{.kind = Kind::Close};
            default:
                return std::nullopt;
        }
    }
};

Window::Window(const std::string& title) : native_(std::make_unique<Native>()) {
    try {
        Sdl();
    } catch (const std::runtime_error& error) {
        throw DisplayError(error.what());
    }
    Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Sdl().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Sdl().SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    Sdl().SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    Sdl().SDL_SetHint(SDL_HINT_VIDEODRIVER, DesktopDrivers());
    if (Sdl().SDL_Init(SDL_INIT_VIDEO) != 0) throw DisplayError("There is no display to open a window on.");

    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        Sdl().SDL_GL_SetAttribute(channel, 8);
    }
    {
        const SoftwareDriverSettings settings;
        // SDL and the GL driver stay until the process ends: both leak when they are unloaded.
        Sdl().SDL_GL_LoadLibrary(nullptr);
        native_->window = Sdl().SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                 Screen::Width(), Screen::Height(),
                                                 SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (native_->window) native_->context = Sdl().SDL_GL_CreateContext(native_->window);
    }
    if (!native_->context) {
        throw DisplayError(fmt::format("This display does not offer OpenGL ES 3.0 ({}).", Sdl().SDL_GetError()));
    }
    hasGlContext = true;

    Sdl().SDL_SetWindowMinimumSize(native_->window, kMinimumWidth, kMinimumHeight);
    Sdl().SDL_GL_SetSwapInterval(1);
    native_->MeasureScreen();
    if (float dpi = 0; Sdl().SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) Screen::SetDpi(dpi);
}

Window::~Window() = default;

std::vector<WindowEvent> Window::PollEvents() {
    native_->ApplyInputModes();
    native_->ApplySleep();
    std::vector<WindowEvent> events;
    for (SDL_Event event; Sdl().SDL_PollEvent(&event);) {
        if (event.type == SDL_WINDOWEVENT) {
            native_->MeasureScreen();
            native_->isExposed |=
                event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11) {
            if (!event.key.repeat) native_->ToggleFullScreen();
        } else if (std::optional<WindowEvent> translated = native_->Translate(event)) {
            events.push_back(std::move(*translated));
        }
    }
    return events;
}

bool Window::IsMinimized() const {
    return Sdl().SDL_GetWindowFlags(native_->window) & SDL_WINDOW_MINIMIZED;
}

void Window::SwapBuffers() {
    Sdl().SDL_GL_SwapWindow(native_->window);
}

bool Window::TakeExposed() {
    return std::exchange(native_->isExposed, false);
}

void RequireGlContext() {
    if (hasGlContext) return;

    // The context lasts as long as the process.
    const SoftwareDriverSettings settings;
    const EGLDisplay display = SurfacelessDisplay();
    if (!eglInitialize(display, nullptr, nullptr) || MakeCurrentContext(display) == EGL_NO_CONTEXT) {
        throw DisplayError("This machine cannot draw with OpenGL ES 3.0.");
    }
    hasGlContext = true;
}

bool HasGlContext() {
    return hasGlContext;
}

bool IsKeyboardKey(std::string_view name) {
    for (int code = 0; code < SDL_NUM_SCANCODES && !name.empty(); ++code) {
        if (KeyName(static_cast<SDL_Scancode>(code)) == name) return true;
    }
    return false;
}

}  // namespace Engine

#if __has_feature(address_sanitizer)
// The D-Bus library leaks when SDL asks it for a session bus and there is none.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
