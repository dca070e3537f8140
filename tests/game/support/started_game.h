#pragma once

#include <string>

#include "game/support/scripted_device.h"

namespace Testing {

/// The packed game, brought up by its real start sequence as far as `StartGame`: every system is up and the loading
/// screen is still open. It is offline and seeded, and both clocks begin at `GameData::kStartTime`.
///
///     Testing::StartedGame game;
///     game.SkipTutorial();
///     game.Start();
///     GameEntry::StartGame();  // or start a battle, or open a screen
class StartedGame {
public:
    /// Starts nothing, so that the test can first prepare files and preferences.
    StartedGame();
    /// Quits the game, as the app does.
    ~StartedGame();

    /// Marks every guide as done, so that the start brings up the lobby's systems too.
    void SkipTutorial();
    /// Runs the game's own server on a loopback port, as the app does unless it is offline.
    void UseBuiltInServer();

    /// Throws when the start does not get to its end.
    void Start();
    /// Loads the boot scene, for a test that runs the frames itself.
    void Boot();
    bool IsStarted() const { return isStarted_; }

    /// Holds the analytics that were sent.
    const Engine::Ptr<ScriptedDevice> device = Engine::New<ScriptedDevice>();

private:
    bool skipsTutorial_ = false;
    bool isOnline_ = false;
    bool isStarted_ = false;
};

}  // namespace Testing
