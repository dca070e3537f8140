#pragma once

namespace Torvex {

/// Puts the framework's process-wide state back as a new process has it: the scene and its services, every other
/// service, the event and message centres, the configuration, the timers and the network clock, the label downloaders,
/// the databases and their writer, the texts, the game's log, the guides, the enumerations announced and the back key.
/// For a program that runs one session after another in a single process, such as a test program, between two of
/// them.
void ResetFrameworkState();

}  // namespace Torvex
