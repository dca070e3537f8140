#pragma once

#include <gtest/gtest.h>

#include "game/startup/game_entry.h"
#include "game/support/passed_levels.h"
#include "game/support/started_game.h"
#include "support/player.h"

namespace Testing {

/// A returning player who has finished the tutorial, on the home screen with the top bar over it. One who has come
/// through chapter 1 up to `passedLevel` finds the functions that it opened open.
class ReturningPlayer : public testing::Test {
protected:
    explicit ReturningPlayer(int passedLevel = 0) {
        game_.SkipTutorial();
        game_.Start();
        if (passedLevel != 0) HaveComeThrough(passedLevel);
        Game::GameEntry::StartGame();
        WaitFor("levelText");
        // The open lord challenge is announced at the start.
        Testing::TapIfShown("PopOpenActivity/closeBtn", 3);
    }

    StartedGame game_;
};

}  // namespace Testing
