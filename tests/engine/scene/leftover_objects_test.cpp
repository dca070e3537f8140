// What a test leaves is destroyed after it, and an error logged then is that test's failure; nothing that it left runs
// in the next test.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/io/files.h"
#include "engine/scene/scene_object.h"
#include "support/temp_folder.h"

extern char** environ;

namespace Engine {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char kLeftoverError[] = "the leftover failed as it was destroyed";
constexpr char kLeavingTest[] = "LeftoverObject.DISABLED_LogsAnErrorAsItIsDestroyed";

class NoisyLeftover final : public Component {
    void OnDestroyed() override { Log::Error(kLeftoverError); }
};
TORVEX_TYPE(NoisyLeftover, Component);

struct ChildRun {
    int exitCode = -1;
    std::string output;
};

int leftRoutineSteps = 0;

Routine CountFrames() {
    while (true) {
        ++leftRoutineSteps;
        co_await NextFrame{};
    }
}

/// This program again, running only the tests of `filter`, with its output and not the shards of the run that started
/// it.
ChildRun RunThisProgram(const std::string& filter) {
    const TempFolder folder;
    const std::string outputFile = (folder / "output.txt").string();
    std::vector<std::string> words{std::filesystem::read_symlink("/proc/self/exe").string(),
                                   "--gtest_also_run_disabled_tests", "--gtest_filter=" + filter};
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with("GTEST_")) environment.push_back(*variable);
    }
    environment.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot run the test program again");

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Files::ReadText(outputFile)};
}

// Run only by the test below, in a process of its own: it fails once its body is over.
TEST(LeftoverObject, DISABLED_LogsAnErrorAsItIsDestroyed) {
    SceneObject::Create("Leftover")->AddComponent<NoisyLeftover>();
}

// These two run in that order, in a process of their own, for the test further below.
TEST(LeftoverObject, DISABLED_1_LeavesARoutineWaitingForTheNextFrame) {
    StartRoutine(CountFrames());
    EXPECT_EQ(leftRoutineSteps, 1);
}

TEST(LeftoverObject, DISABLED_2_RunsFrames) {
    leftRoutineSteps = 0;
    Loop::Advance(0.1f);
    EXPECT_EQ(leftRoutineSteps, 0);
}

TEST(LeftoverObject, ARoutineThatATestLeavesDoesNotRunInTheNext) {
    const ChildRun run = RunThisProgram("LeftoverObject.DISABLED_1_*:LeftoverObject.DISABLED_2_*");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("[  PASSED  ] 2 tests.")) << run.output;
}

TEST(LeftoverObject, AnErrorLoggedAsItIsDestroyedFailsTheTestThatLeftIt) {
    const ChildRun run = RunThisProgram(kLeavingTest);

    EXPECT_NE(run.exitCode, 0) << run.output;
    const std::string failed = std::string("[  FAILED  ] ") + kLeavingTest + " (";
    EXPECT_THAT(run.output, HasSubstr(failed));
    EXPECT_THAT(run.output, Not(HasSubstr(std::string("[       OK ] ") + kLeavingTest)));
    // The error is told with the test, before its result.
    const size_t errorAt = run.output.find(std::string("logged error: ") + kLeftoverError);
    ASSERT_NE(errorAt, std::string::npos) << run.output;
    EXPECT_LT(errorAt, run.output.find(failed)) << run.output;
}

}  // namespace
}  // namespace Engine
