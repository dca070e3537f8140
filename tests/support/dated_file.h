#pragma once

#include <filesystem>

/// Dates the file now, its times of modification and of change one and the same, and waits until their second is over,
/// so that its date names its version alone. A file whose time of modification is only set back looks just like one
/// rewritten with its times put back.
void DateItAlone(const std::filesystem::path& file);
