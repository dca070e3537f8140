#pragma once

#include "engine/core/object.h"
#include "game/data/config/battle_data.h"
#include "game/namespace.h"

namespace Game {

/// The battle theme drawn for a conquer battle, made from its row; each kind reacts to the monsters' states.
class BattleFun : public Object {
public:
    Ptr<BattleFunData> data;  // PENDING(BattleFun)
};

}  // namespace Game
