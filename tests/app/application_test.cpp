/*
 * Runs the whole application headless on a small boot scene written to a temporary folder, and
 * checks how it starts and stops. BootProbe sits in that scene and reports through static fields,
 * which the tests read after App::Run has returned.
 */
#include "app/application.h"

#include <gmock/gmock.h>

#include <csignal>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/io/file_lock.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/scene/component.h"
#include "support/expected_errors.h"
#include "support/temp_folder.h"

namespace App {

/// Counts its frames, and sends the process a signal in one of them.
class BootProbe : public Engine::Component {
public:
    // Static, because the tests have no handle on the probe that the scene creates. The fixture
    // resets both fields so that one test's counts do not leak into the next.
    static inline int frames = 0;
    static inline bool sawQuit = false;
    int signalFrame = 0;

private:
    void OnFrame() override {
        // The count rises before the comparison, so 3 signals in the third frame and the default 0
        // never matches.
        if (++frames == signalFrame) std::raise(SIGTERM);
    }
    void OnAppQuit() override { sawQuit = true; }
};
// Registering signalFrame lets the scene's XML set it as an attribute.
TORVEX_TYPE(BootProbe, Engine::Component, signalFrame);

namespace {

using namespace Engine;

class ApplicationTest : public testing::Test {
protected:
    ApplicationTest() {
        BootProbe::frames = 0;
        BootProbe::sawQuit = false;
    }

    void RunHeadless(std::string_view bootScene) {
        Files::Write(folder / "package/assets/Boot.xml", bootScene);
        Paths::SetPackageDir(folder / "package");
        App::Run({.dataDir = folder / "data", .headless = true, .frames = 20});
    }

    TempFolder folder;
};

TEST_F(ApplicationTest, RunsTheBootSceneForTheGivenFrames) {
    RunHeadless("<BootProbe/>");
    EXPECT_EQ(BootProbe::frames, 20);
    EXPECT_TRUE(BootProbe::sawQuit);
    EXPECT_EQ(Paths::DataDir(), folder / "data");
}

TEST_F(ApplicationTest, QuitsInGoodOrderOnASignal) {
    RunHeadless(R"(<BootProbe signalFrame="3"/>)");
    // The limit is 20 frames, so a count of 3 shows that the signal ended the run and that no
    // further frame followed.
    EXPECT_EQ(BootProbe::frames, 3);
    EXPECT_TRUE(BootProbe::sawQuit);
}

TEST_F(ApplicationTest, RefusesADamagedBootScene) {
    const Testing::ExpectedErrors errors;
    // Compared afterwards to prove that the failure came before any frame ran.
    const uint64_t framesBefore = Clock::FrameCount();
    EXPECT_THROW(RunHeadless("<NoSuchTag/>"), std::runtime_error);
    EXPECT_EQ(Clock::FrameCount(), framesBefore);
}

TEST_F(ApplicationTest, ASecondCopyOnTheSameDataStopsBeforeTouchingIt) {
    auto otherCopy = FileLock::TryTakeFolder(folder / "data");
    ASSERT_TRUE(otherCopy);
    EXPECT_THAT([this] { RunHeadless("<BootProbe/>"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("already running on the data folder")));
    EXPECT_EQ(BootProbe::frames, 0);
    // An empty folder shows that the lock is tested before anything is written there.
    EXPECT_TRUE(Files::List(folder / "data", Files::Depth::Recursive).empty());

    // Once the lock is released the same folder works, so the refusal came from the lock alone.
    otherCopy.reset();
    RunHeadless("<BootProbe/>");
    EXPECT_EQ(BootProbe::frames, 20);
}

}  // namespace
}  // namespace App
