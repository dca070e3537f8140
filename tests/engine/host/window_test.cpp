#include "engine/host/window.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/host/screen.h"
#include "engine/render/gl_internal.h"
#include "engine/render/graphics.h"
#include "support/fresh_process.h"
#include "support/virtual_display.h"

namespace Engine {
namespace {

using Kind = WindowEvent::Kind;

/// A window makes the process's GL context and loads the drivers, once; each test that opens one runs in a process of
/// its own.
class WindowTest : public testing::Test {
protected:
    WindowTest() {
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            unsetenv(variable);
        }
    }

    /// Runs xdotool on the window, and returns the first event of that kind to follow. xdotool is given 10 seconds to
    /// find the window.
    static WindowEvent Provoke(Window& window, const std::string& commands, Kind kind) {
        EXPECT_EQ(std::system(("timeout 10 xdotool search --sync --name Test " + commands).c_str()), 0) << commands;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            for (const WindowEvent& event : window.PollEvents()) {
                if (event.kind == kind) return event;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "no answer to " << commands;
        return {};
    }
};

TEST_F(WindowTest, SaysWhenThereIsNoDisplay) {
    EXPECT_THAT([] { Window window("Test"); },
                testing::ThrowsMessage<DisplayError>("There is no display to open a window on."));
}

TEST_F(WindowTest, AnswersTheMouseKeysAndResizing) {
    Testing::InFreshProcess([] {
        ASSERT_NO_FATAL_FAILURE(Testing::StartVirtualDisplay());
        Window window("Test");
        Graphics::DrawFrame();
        Graphics::CopyFrameToWindow();
        window.SwapBuffers();

        const WindowEvent click =
            Provoke(window, "windowfocus --sync mousemove --window %1 100 76 click 3", Kind::MouseUp);
        EXPECT_EQ(click.position, Vector2(100, 500));
        EXPECT_EQ(click.button, MouseButton::Right);
        EXPECT_EQ(Provoke(window, "click 4", Kind::Wheel).delta.y, 1);
        EXPECT_EQ(Provoke(window, "key --window 0 Shift_L", Kind::KeyDown).key, "LeftShift");

        WindowEvents::SetTextInput(true);
        EXPECT_EQ(Provoke(window, "key --window 0 a", Kind::Text).text, "a");

        const WindowEvent later =
            Provoke(window, "windowsize --sync 800 600 mousemove --window %1 5 10 click 1", Kind::MouseUp);
        EXPECT_EQ(Screen::Size(), Vector2(800, 600));
        EXPECT_EQ(later.position, Vector2(5, 590));

        WindowEvents::SetMouseCaptured(true);
        Provoke(window, "key --window 0 b", Kind::KeyUp);
        EXPECT_EQ(Provoke(window, "mousemove_relative -- -300 -20", Kind::MouseMove).delta, Vector2(-300, 20));
    });
}

/// The threads of this process whose names begin or end so.
int ThreadsNamed(std::string_view prefix, std::string_view suffix = {}) {
    int count = 0;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream file(thread.path() / "comm");
        std::string name;
        count += std::getline(file, name) && name.starts_with(prefix) && name.ends_with(suffix);
    }
    return count;
}

/// What the game sets while it makes its context, and takes away again.
constexpr const char* kDriverSettings[] = {"LP_NUM_THREADS", "mesa_glthread", "MESA_DEBUG"};

std::string_view Renderer() {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

/// The software rasteriser draws with four threads, and on a machine without a graphics device the driver's work
/// runs on a GL thread of its own.
void ExpectSoftwareDriverThreads() {
    EXPECT_EQ(ThreadsNamed("llvmpipe-"), std::min<int>(4, std::thread::hardware_concurrency()));
    if (!std::filesystem::exists("/dev/dri")) EXPECT_EQ(ThreadsNamed("", ":gl0"), 1);
    for (const char* name : kDriverSettings) {
        EXPECT_EQ(std::getenv(name), nullptr) << name;
    }
}

TEST_F(WindowTest, TheSoftwareDriverGetsItsSettingsAndKeepsNoneOfThem) {
    Testing::InFreshProcess([] {
        ASSERT_NO_FATAL_FAILURE(Testing::StartVirtualDisplay());
        for (const char* name : kDriverSettings) {
            ASSERT_EQ(std::getenv(name), nullptr) << name;
        }
        Window window("Test");
        Graphics::DrawFrame();
        if (Renderer().find("llvmpipe") == std::string_view::npos) GTEST_SKIP() << "the driver is " << Renderer();
        ExpectSoftwareDriverThreads();
    });
}

TEST(SurfacelessContextTest, TheSoftwareDriverGetsItsSettingsAndKeepsNoneOfThem) {
    Testing::InFreshProcess([] {
        for (const char* name : kDriverSettings) {
            ASSERT_EQ(std::getenv(name), nullptr) << name;
        }
        RequireGlContext();
        Graphics::DrawFrame();
        if (Renderer().find("llvmpipe") == std::string_view::npos) GTEST_SKIP() << "the driver is " << Renderer();
        ExpectSoftwareDriverThreads();
    });
}

}  // namespace
}  // namespace Engine
