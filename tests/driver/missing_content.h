#pragma once

#include <string_view>

namespace Driver {

/// Whether the game's log line reports content that the game asked for and lacks: an effect, a sprite, a text, a
/// sound, a video, a template, a scene object or a table row. Such a line is a fault at whatever level it is logged.
bool ReportsMissingContent(std::string_view line);

}  // namespace Driver
