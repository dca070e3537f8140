#pragma once

#include <gtest/gtest.h>

#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"

namespace Testing {

/// A returning player who has finished the tutorial, on the home screen with the top bar over it.
class ReturningPlayer : public testing::Test {
protected:
    ReturningPlayer() {
        game_.SkipTutorial();
        game_.Start();
        Game::GameEntry::StartGame();
        WaitFor("levelText");
        // The open lord challenge is announced at the start.
        Testing::TapIfShown("PopOpenActivity/closeBtn", 3);
    }

    StartedGame game_;
};

}  // namespace Testing
