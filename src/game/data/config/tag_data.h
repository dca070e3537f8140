#pragma once

#include <string>

namespace Game {

/// A tag and the name of its configuration database. It is no table, and the game does not use it.
struct TagData {
    std::string tag;
    std::string tagDB;
};

}  // namespace Game
