#pragma once

namespace Testing {

/// Puts back what every test binary shares: the engine's scene, loop, input, clocks, graphics settings, mounted
/// assets, physics, the machine's facts, the screen and the pulses played. The test main calls it after each test,
/// before the registered resets.
void ResetEngine();

}  // namespace Testing
