#include <gmock/gmock.h>

#include <iostream>

#include "engine/base/log.h"
#include "engine/core/background.h"
#include "engine/core/object.h"
#include "engine/io/paths.h"
#include "support/engine_resets.h"
#include "support/resets.h"
#include "support/temp_folder.h"

namespace {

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

    // No test ever sees the player's own data.
    const TempFolder dataDir;
    Engine::Paths::SetDataDir(dataDir.Path());

    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    const int result = RUN_ALL_TESTS();
    Engine::StopBackgroundWorkers();
    return result;
}
