#pragma once

namespace Game {

/// Puts the framework's process-wide state back (see `Torvex::ResetFrameworkState`), and then the game's own: the
/// loaded levels, what the parts of the last battle knew of each other, the sound tables and music players, the levels
/// that the PVP, conquer and tower battles drew, the materials of the monsters' drops, the retired monsters kept for
/// reuse, and the flags and signals that the red dots, the bosses' skills and a few other classes keep. For a program
/// that runs one session after another in a single process, such as a test program, between two of them.
void ResetGameState();

}  // namespace Game
