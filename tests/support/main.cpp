#include <gmock/gmock.h>

#include <cstdlib>
#include <iostream>

#include "engine/base/log.h"
#include "engine/core/background.h"
#include "engine/core/object.h"
#include "engine/io/paths.h"
#include "support/engine_resets.h"
#include "support/resets.h"
#include "support/temp_folder.h"

namespace {

/// Where a run of this program that a test starts again (a death test, a test in a fresh process) makes its folders.
constexpr const char* kChildrensFolder = "TORVEX_TEST_CHILDRENS_FOLDER";

/// Such a run ends by an exit that skips its destructors, or by a kill, so it cannot remove what it made: it makes
/// its folders in one of its parent's, which the parent removes as it ends.
void MakeFoldersInTheParents() {
    if (const char* parents = std::getenv(kChildrensFolder)) setenv("TMPDIR", parents, 1);
}

void FailOnError(Engine::Log::Level level, std::string_view text) {
    if (level == Engine::Log::Level::Error) {
        ADD_FAILURE() << "logged error: " << text;
    } else {
        std::cerr << text << '\n';
    }
}

/// After each test, the engine's reset and then the registered ones put the process back as the next test expects to
/// find it (see resets.h). What the resets let go of is freed then, as at the end of a frame, so that no handle to it
/// is still true when the next test begins. An error logged meanwhile, as what the test left is destroyed, fails that
/// test: it is still the current one, and its result is printed only after this listener, the last added, has run.
class ResetListener : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        Testing::ResetEngine();
        Testing::RunResets();
        Engine::FreeReleasedObjects();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    Engine::Log::SetSink(FailOnError);

    MakeFoldersInTheParents();
    // No test ever sees the player's own data.
    const TempFolder dataDir;
    Engine::Paths::SetDataDir(dataDir.Path());
    const TempFolder childrensFolder;
    setenv(kChildrensFolder, childrensFolder.Path().c_str(), 1);

    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    const int result = RUN_ALL_TESTS();
    Engine::StopBackgroundWorkers();
    return result;
}
