#pragma once

#include <cstddef>

#include "engine/core/object.h"

namespace Game {
struct PVPMatchData;
}

namespace Testing {

/// An opponent seeded in the package, decoded as a match would.
Engine::Ptr<Game::PVPMatchData> SeededOpponent(std::size_t index = 0);

}  // namespace Testing
