#pragma once

#include <string>

// Columns that several tables have, so that their rows can be read alike.

namespace Game {

struct ICombatScoreData {
    float combatScore = 0;
};

struct IIconData {
    std::string icon;
};

}  // namespace Game
