#pragma once

#include <functional>

namespace Testing {

/// Runs `body` in a new run of this test program that runs only the current test, and fails the test with the
/// child's failures. For what a process does only once and cannot take back: the libraries that it loads, the GL
/// context and the driver threads that it makes. Call it as the whole of a test.
void InFreshProcess(const std::function<void()>& body);

}  // namespace Testing
