#pragma once

#include <filesystem>

#include "driver/command.h"

namespace Driver {

struct Step {
    /// "file:line: text"
    std::string source;
    const Command* command = nullptr;
    Arguments arguments;
};

/// The steps that one process plays: those from the start or a `restart` up to the next.
struct Leg {
    std::vector<Step> steps;
    /// After "restart offline": the game has no network, whatever the options say.
    bool isOffline = false;
};

/// One command a line; "restart" or "restart offline" begins the next leg. A comment starts at a "#" that begins a line
/// or stands between blanks. "play FILE" plays the steps of another file, named relative to this one, in its place.
/// Throws, naming the line, for a command that is unknown or has the wrong number of arguments, and for a step that
/// follows one that ends its leg, as `kill` does, before a restart.
std::vector<Leg> ReadJourney(const std::filesystem::path& file);

}  // namespace Driver
