#pragma once

#include <string>
#include <vector>

namespace Engine {

/// Runs a program from the search path, without a shell and with its output discarded, and waits for it. True when it
/// exits with 0. Throws IoError when it cannot be started.
bool RunProgram(const std::vector<std::string>& command);

}  // namespace Engine
