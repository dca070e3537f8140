#pragma once

namespace Game::UI {

/// Puts back what the screens keep for the whole run as a new process has it: the lists of a screen's cells and boxes
/// by which other screens reach them, the marks of which window is open, the chapters' downloaders and the preview
/// downloads' listeners. Every screen of the kind that is made afterwards starts from none of the objects of those
/// before it. For a program that runs one session after another in a single process, such as a test program, between
/// two of them, once the screens' objects are gone.
void ResetScreensState();

}  // namespace Game::UI
