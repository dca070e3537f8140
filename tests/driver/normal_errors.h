#pragma once

#include <string_view>

namespace Driver {

/// Whether the game's log line is one of the errors that the game writes in a normal run, on purpose.
bool IsNormalError(std::string_view line);

}  // namespace Driver
