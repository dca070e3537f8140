#pragma once

#include "game/namespace.h"

namespace Game {

/// Holds the overlay that lists changed properties.
namespace WzUIManager {

inline void PreLoadRolePropertyChangedTips() {}  // PENDING(WzUIManager)

}  // namespace WzUIManager

}  // namespace Game
