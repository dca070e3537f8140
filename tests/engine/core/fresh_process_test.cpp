#include "support/fresh_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "support/environment_variable.h"
#include "support/temp_folder.h"

namespace {

/// Stands for the system's folder of temporary files while a child runs, seen by this test alone.
class ChildsFolders : public testing::Test {
protected:
    /// What the child left in the system's folder of temporary files.
    std::vector<std::filesystem::path> LeftBehind() const {
        return {std::filesystem::directory_iterator(system_.Path()), std::filesystem::directory_iterator()};
    }

    const TempFolder system_;
    const Testing::EnvironmentVariable tempFolder_{"TMPDIR", system_.Path().string()};
};

TEST_F(ChildsFolders, AreLeftNowhereByAFreshProcessThatEndsWithoutItsDestructors) {
    Testing::InFreshProcess([] {
        const TempFolder own;
        Engine::Files::Write(own / "note", "made in the child");
    });
    EXPECT_EQ(LeftBehind(), std::vector<std::filesystem::path>());
}

TEST_F(ChildsFolders, AreLeftNowhereByAChildThatIsKilled) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const TempFolder own;
            Engine::Files::Write(own / "note", "made in the child");
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    GTEST_FLAG_SET(death_test_style, style);
    EXPECT_EQ(LeftBehind(), std::vector<std::filesystem::path>());
}

}  // namespace
