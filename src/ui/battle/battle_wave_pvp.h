#pragma once

#include "game/namespace.h"

namespace Game::UI {

/// The score strip of a PVP race.
struct BattleWave_PvP {
    /// Seconds left of the running match.
    static inline int timeLong = 0;  // PENDING(BattleWave_PvP)
};

}  // namespace Game::UI
