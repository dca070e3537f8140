#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/application.h"
#include "driver/journey.h"

namespace Driver {

struct Settings {
    App::Options game;
    /// Folders that are mounted besides the package.
    std::vector<std::filesystem::path> assets;
    /// Folders that are mounted over the package, once the game has started.
    std::vector<std::filesystem::path> overrides;
    std::uint64_t seed = 1;
    /// Print every line of the game's own log; its errors are printed in any case.
    bool printsGameLog = false;
    /// Ends of errors that the journey logs: they fail no step in any leg, and the journey fails if one never came.
    std::vector<std::string> expectedErrors;
};

/// The lines that the game of this leg has logged, from the one of that index on.
std::vector<std::string> LoggedLines(size_t from = 0);

/// From now to the end of the leg, errors ending in `end` fail no step; the leg fails if none is logged.
void ExpectErrors(std::string end);

/// Kills the process of this leg at once, as the system kills a game, without letting it quit. The journey goes on
/// with the next leg.
[[noreturn]] void KillGame();

/// Plays each leg in a process of its own, on the same data and the same wall clock, with the game's log switched on.
/// It stops, having said why, at the first step that fails or during which an error, or a line that reports missing
/// content, is logged that is neither normal nor provoked by the leg, or at the end of a leg that has not logged each
/// of the errors that it expects. The engine must not have been started in this process.
bool Play(const std::vector<Leg>& legs, Settings settings);

}  // namespace Driver
