/*
 * Tests the torvex-drive program from outside: Drive writes a journey file, runs the program on it
 * in a shell and returns its success and its printed output. The tests then look for expected
 * messages in that output, so they depend on the program's exact wording.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "support/temp_folder.h"
#include "support/test_assets.h"

namespace {

using namespace Engine;
using testing::HasSubstr;

struct Outcome {
    bool hasPassed;
    std::string output;
};

// Needs torvex-drive beside the test program. Each call gets its own folder, so journeys cannot
// affect one another through files.
Outcome Drive(const std::string& journey, const std::string& scene = "Gallery") {
    const TempFolder folder;
    Files::Write(folder / "test.journey", journey);
    // A scroll view without content throws in its first frame.
    Files::Write(folder / "Faulty.xml", "<Canvas><Widget script='ScrollView'/></Canvas>");
    // Changing into the folder keeps the journey's path short, so messages begin with
    // "test.journey:" and not a temporary path. It also makes "--assets ." find Faulty.xml. Both
    // output streams go to one file.
    const std::string command = fmt::format(
        "cd '{}' && '{}/torvex-drive' --scene {} --assets '{}' --assets '{}' --assets . "
        "test.journey >output 2>&1",
        folder.Path().string(), Paths::ProgramDir().string(), scene, Testing::ContentDir().string(),
        (Testing::ContentDir() / "../tests/gallery").string());
    // The commands are joined by &&, so a failed change of folder counts as a failed journey too.
    const bool hasPassed = std::system(command.c_str()) == 0;
    return {hasPassed, Files::Read(folder / "output")};
}

TEST(DriverTest, AFailedStepIsNamedByItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"# a comment\n\nfly away", "test.journey:3: fly away: there is no such command"},
        {"drag missions 10", "test.journey:1: drag missions 10: expected: drag NAME DX DY"},
        {"tap missions/playBtn", "test.journey:1: tap missions/playBtn: there is no 'missions/playBtn'"},
        {"tap mission19", "'mission19' is hidden"},
        {"tap dialogBtn\ntap playBtn", "test.journey:2: tap playBtn: 'playBtn' is covered by Gallery/"},
        {"restart\nexpect-text playBtn Stop", "test.journey:2: expect-text playBtn Stop: it shows \"Play\""},
        {"wait-gone playBtn 0.1\nrestart", "'playBtn' is still there after 0.1 s"},
    };
    for (const auto& [journey, message] : cases) {
        const Outcome outcome = Drive(journey);
        EXPECT_FALSE(outcome.hasPassed) << journey;
        EXPECT_THAT(outcome.output, HasSubstr(message));
    }
}

TEST(DriverTest, AMissingSceneOrAnExceptionInTheGameFailsTheJourney) {
    const std::pair<std::string, std::string> cases[] = {
        {"Nowhere", "while starting: The scene Nowhere cannot be loaded."},
        {"Faulty", "while starting: the game logged an error"},
    };
    for (const auto& [scene, message] : cases) {
        // The journey itself is a plain valid step, so the failure has to come from starting the
        // scene.
        const Outcome outcome = Drive("advance 1", scene);
        EXPECT_FALSE(outcome.hasPassed) << scene;
        EXPECT_THAT(outcome.output, HasSubstr(message));
    }
}

TEST(DriverTest, DumpsWhatIsVisibleAndTheMonkeyRepeatsItself) {
    const Outcome outcome = Drive("dump-ui\nmonkey 2");
    EXPECT_TRUE(outcome.hasPassed);
    EXPECT_THAT(outcome.output, HasSubstr("lockedBtn [Button, disabled]"));
    EXPECT_THAT(outcome.output, HasSubstr("\"Defeat 5 demons\""));
    EXPECT_THAT(outcome.output, testing::Not(HasSubstr("Leave the battle?")));
    EXPECT_THAT(outcome.output, HasSubstr("monkey: Gallery/"));
    // Compares the complete output of two separate runs, so the monkey's choices and everything
    // else printed must be repeatable.
    EXPECT_EQ(Drive("dump-ui\nmonkey 2").output, outcome.output);
}

TEST(DriverTest, TheMonkeyStopsOnceTheGameAsksToQuit) {
    // The start's failure offers one control, its quit button.
    const Outcome outcome = Drive("monkey 2", "StartFailure");
    EXPECT_TRUE(outcome.hasPassed) << outcome.output;
    EXPECT_THAT(outcome.output, HasSubstr("monkey: the game asks to quit"));
    std::size_t taps = 0;
    // Counts each "monkey: " in the output. The stop message carries the same prefix, so one tap
    // and one stop make 2.
    for (std::size_t at = outcome.output.find("monkey: "); at != std::string::npos;
         at = outcome.output.find("monkey: ", at + 1)) {
        ++taps;
    }
    EXPECT_EQ(taps, 2u) << "one tap on the quit button, then the stop:\n" << outcome.output;
}

}  // namespace
