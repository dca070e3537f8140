#pragma once

#include "game/namespace.h"

namespace Torvex {
class DB;
}

namespace Game {

/// Loads every table of the save, creating and seeding those that it lacks, and repairs the rows of older versions.
void InitAllData(DB& save);

}  // namespace Game
