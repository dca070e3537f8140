#pragma once

#include <string>
#include <vector>

#include "game/namespace.h"

namespace Game {
struct EntryData;
}

namespace Game::UI {

/// The first `count` values of a "_"-joined list; 0 where a value is missing or not a number.
std::vector<float> SplitShowValues(const std::string& joined, size_t count = 4);

/// An entry's description filled with the up to four values of its `showCount`.
std::string EntryDescription(const EntryData& entryData);

}  // namespace Game::UI
