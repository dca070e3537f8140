#pragma once

#include <functional>

namespace Testing {

/// Puts a piece of process-wide state (a global, a singleton, a registry) back as the process started with it, after
/// every test, so that a test binary run whole or shuffled behaves as one process per test does. Declare one at
/// namespace scope in a source of the test binary that touches the state:
///
///     const Testing::ResetAfterEachTest resetEvents([] { EventCenter::Clear(); });
///
/// The resets run after each test's fixture is torn down and the engine's own state is put back (the scene emptied
/// first, so that no object's hooks write to state that is put back already), the last registered first.
class ResetAfterEachTest {
public:
    explicit ResetAfterEachTest(std::function<void()> reset);
};

/// Runs every registered reset; the test main calls it after each test.
void RunResets();

}  // namespace Testing
