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
};

/// The lines that the game of this leg has logged, from the one of that index on.
std::vector<std::string> LoggedLines(size_t from = 0);

/// The errors logged since the last call; they no longer fail the step under way.
std::vector<std::string> TakeErrors();

/// Kills the process of this leg at once, as the system kills a game, without letting it quit. The journey goes on
/// with the next leg.
[[noreturn]] void KillGame();

/// Plays each leg in a process of its own, on the same data and the same wall clock. It stops, having said why, at the
/// first step that fails or during which an error is logged. The engine must not have been started in this process.
bool Play(const std::vector<Leg>& legs, Settings settings);

}  // namespace Driver
