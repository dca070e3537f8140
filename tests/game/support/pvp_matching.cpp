/*
 * Turns the callback-driven PVP match into a plain call by running frames until the answer is in.
 */
#include "game/support/pvp_matching.h"

#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "game/modes/pvp/pvp_system.h"

namespace Testing {

Engine::Ptr<Game::PVPMatchData> MatchOnce() {
    using namespace Engine;
    Game::PVPSystem& pvp = Game::PVPSystem::Instance();
    Ptr<Game::PVPMatchData> opponent;
    bool called = false;
    pvp.StartMatch(Unowned([&](Ptr<Game::PVPMatchData> match) {
        opponent = match;
        called = true;
    }));
    // An `EXPECT`, so a failure still goes on to `StopMatch`.
    EXPECT_TRUE(Loop::StepUntil([&] { return called; })) << "the match never answered";
    pvp.StopMatch();
    return opponent;
}

}  // namespace Testing
