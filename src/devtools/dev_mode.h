#pragma once

namespace Game::Devtools {

/// Developer mode, which the `--dev` option switches on: F12 opens and closes the cheat panel, and the test scenes
/// load. Without it both are refused.
void EnableDevMode();
bool IsDevMode();

}  // namespace Game::Devtools
