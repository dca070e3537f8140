#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace App {

struct Options {
    /// Where the player's data lies; the usual place when empty.
    std::filesystem::path dataDir;
    /// No window: frames run as fast as they can, and nothing is drawn.
    bool headless = false;
    /// Quit after this many frames.
    std::optional<int> frames;
    /// No server and no network.
    bool offline = false;
    /// The address of another game server, in place of the one that runs inside the game.
    std::string server;
    /// Switches the game's log on.
    bool log = false;
    /// Quit as soon as every system is up.
    bool startOnly = false;
    /// The template to start with; the boot scene when empty.
    std::string scene;
    /// The developer's tools: F12 opens the cheat panel, and the test scenes may be started.
    bool dev = false;
};

/// Points the engine at the player's data, mounts the package and loads its boot scene, if it has one. The caller runs
/// the frames, and ends with `Loop::Quit`.
void Start(const Options& options);

/// Starts the game, runs it until it is asked to quit, and shuts it down. Throws `DisplayError` when there can be no
/// window.
void Run(const Options& options);

}  // namespace App
