#pragma once

#include <string_view>

namespace Game::Devtools {

/// Developer mode, which the `--dev` option switches on: F12 opens and closes the cheat panel, and the test scenes
/// load. Without it both are refused.
void EnableDevMode();
bool IsDevMode();
/// Switches developer mode off and forgets that the data folder was given, as before the start.
void ResetDevMode();

/// The game runs on a data folder that it was given (`--data-dir`), and not on the player's own.
void SetOwnDataFolder(bool isOwn);
/// Whether a test scene that wipes the player's data may run. When not, it is refused with a line in the log that says
/// so, and names what it would wipe.
bool MayWipeData(std::string_view scene, std::string_view wiped = "every saved preference");

}  // namespace Game::Devtools
