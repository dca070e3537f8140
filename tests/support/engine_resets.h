#pragma once

namespace Testing {

/// Puts back what every test binary shares: the engine's scene, loop, input, clocks, screen, graphics settings,
/// mounted assets, layers and physics. The test main calls it after each test, before the registered resets.
void ResetEngine();

}  // namespace Testing
