#pragma once

namespace Testing {

/// A private X server that DISPLAY points at. It ends with the test's process, whose connection stays open until then.
void StartVirtualDisplay();

}  // namespace Testing
