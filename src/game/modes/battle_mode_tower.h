#pragma once

#include "game/modes/battle_mode_base.h"
#include "game/namespace.h"

namespace Game {

/// The survival mode.
class BattleMode_Tower : public BattleModeBase {
public:
    void AddGrowthCount(int value) {}  // PENDING(BattleMode_Tower)
};

}  // namespace Game
