#include <gmock/gmock.h>

#include "app/application.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "engine/host/window_events.h"
#include "support/fresh_process.h"
#include "support/player.h"
#include "support/temp_folder.h"
#include "support/test_assets.h"
#include "support/virtual_display.h"

namespace {

using namespace Engine;
using namespace Testing;

constexpr int kFrameLimit = 30 * Clock::kFramesPerSecond;

/// The scene has a text field, and a menu that covers a look pad until it is switched off; M brings it back.
constexpr const char* kScene = R"(
    <Canvas>
      <HitArea script="LookBinding"/>
      <Widget script="Toggle" isOn="true">
        <Image script="KeyBinding" keys="M" anchor="top-left" size="96"/>
        <Dialog name="menu" script="ToggleMark">
          <InputField name="field"/>
          <Button name="resume" control="" literal="Resume"/>
        </Dialog>
      </Widget>
    </Canvas>)";

/// xdotool is given 10 seconds to find the window.
void Xdotool(const std::string& commands) {
    EXPECT_EQ(std::system(("timeout 10 xdotool search --sync --name Torvex " + commands).c_str()), 0) << commands;
}

void Click(std::string_view name) {
    const glm::ivec2 point = TouchPointOf(name);
    Xdotool(fmt::format("mousemove --window %1 {} {} click 1", point.x, Screen::Height() - point.y));
}

Routine PlayWithXdotool(std::string* progress) {
    co_await NextFrame();
    Xdotool("windowfocus --sync");

    *progress = "clicking the field";
    Click("field");
    co_await WaitUntil(WindowEvents::IsTextInput);
    // The window starts its text input when it is next polled, and several frames may run between two polls.
    co_await WaitForRealSeconds(0.5f);

    *progress = "typing";
    Xdotool("key --window 0 H i m BackSpace Return");
    co_await WaitUntil([] { return !WindowEvents::IsTextInput(); });
    EXPECT_THAT(TextsOf("field"), testing::ElementsAre("Hi"));

    *progress = "closing the menu";
    Click("resume");
    co_await WaitUntil([] { return !IsVisible("menu") && WindowEvents::IsMouseCaptured(); });

    *progress = "opening the menu by its key";
    Xdotool("key --window 0 m");
    co_await WaitUntil([] { return IsVisible("menu") && !WindowEvents::IsMouseCaptured(); });

    *progress = "done";
    Loop::RequestQuit();
}

// A process opens its window and its GL context once.
TEST(DesktopTest, ARealWindowAnswersClicksAndKeys) {
    InFreshProcess([] {
        ASSERT_NO_FATAL_FAILURE(StartVirtualDisplay());
        setenv("ALSOFT_DRIVERS", "null", 1);
        MountContent();
        MountAssets({{"Desktop.xml", kScene}});

        const TempFolder data;
        std::string progress;
        StartRoutine(PlayWithXdotool(&progress));
        App::Run({.dataDir = data.Path(), .frames = kFrameLimit, .scene = "Desktop"});
        EXPECT_EQ(progress, "done");
    });
}

}  // namespace
