#pragma once

namespace Testing {

/// Every main level of `last`'s chapter up to `last` is unlocked and passed, as by wins that paid nothing, and the
/// next one is unlocked; the functions that they open unlock with them, their animations still to play. False when
/// `last` is no main level.
bool PassMainLevels(int last);

/// As `PassMainLevels`, for a player who has come so far before this start: the unlock animations have been shown.
void HaveComeThrough(int last);

}  // namespace Testing
