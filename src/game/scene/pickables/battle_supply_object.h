#pragma once

#include "game/scene/pickables/pickable_object.h"

namespace Game {

/// Ammunition or health that a monster has dropped.
class BattleSupplyObject : public PrefabPoolable<BattleSupplyObject>,
                           public IPickableObject {};  // PENDING(BattleSupplyObject)

}  // namespace Game
