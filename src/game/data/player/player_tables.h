#pragma once

#include <set>
#include <string>

#include "game/namespace.h"

namespace Torvex {
class DB;
}

namespace Game {

/// Loads every table of the save, creating and seeding those that it lacks, and repairs the rows of older versions.
void InitAllData(DB& save);

/// The tables of the save that hold one row, the player's own.
std::set<std::string> SingleRowTables();

/// The tables of the save that stay on the device, out of the cloud save.
std::set<std::string> DeviceTables();

}  // namespace Game
