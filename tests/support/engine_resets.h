#pragma once

namespace Testing {

/// Puts back what every test binary shares: the engine's scene, loop, input, clocks, graphics settings, mounted
/// assets and physics. The test main calls it after each test, before the registered resets.
void ResetEngine();

}  // namespace Testing
