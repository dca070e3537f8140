#pragma once

namespace Testing {

/// Points the data folder at a new, empty folder, removes the one before, and reads the preferences from the new one;
/// the package folder goes back to the built package. Between the tests of a program that writes to the data folder,
/// so that no test sees another's files.
void UseFreshDataFolder();

}  // namespace Testing
