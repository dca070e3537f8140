#pragma once

#include "game/items/backpack/backpack_system.h"

namespace Game {

/// The entries in one of the bag screen's orders. The default one goes by kind.
BackpackEntries SortBackpackEntries(BackpackEntries entries, BackPackSortType sortType);

}  // namespace Game
