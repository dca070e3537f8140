#pragma once

#include "engine/core/object.h"

namespace Game {
struct PVPMatchData;
}

namespace Testing {

/// One match asked of the PVP system and waited for, after which it stops matching. Empty when none was found; fails
/// the test when no answer came.
Engine::Ptr<Game::PVPMatchData> MatchOnce();

}  // namespace Testing
