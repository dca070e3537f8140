#pragma once

#include "game/namespace.h"

namespace Game {

/// The entry that lets the role survive a deadly hit.
class EntryLogic_Survival {
public:
    /// It has been used in this battle.
    static inline bool isEffect = false;  // PENDING(EntryLogic_Survival)
};

}  // namespace Game
