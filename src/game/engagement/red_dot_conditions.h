#pragma once

#include "game/namespace.h"

namespace Game {

// The badges of the three ways to rank up.

struct RedDotUpGrade1 {
    static inline bool isWatched = false;  // PENDING(RedDotUpGrade1)
};

struct RedDotUpGrade2 {
    static inline bool isWatched = false;  // PENDING(RedDotUpGrade2)
};

struct RedDotUpGrade3 {
    static inline bool isWatched = false;  // PENDING(RedDotUpGrade3)
};

struct RedDotDivineSkill {
    static inline bool isFunctionUnlock = false;  // PENDING(RedDotDivineSkill)
    /// A new tree has opened since the player last looked.
    static inline bool isTreeUnlock = false;
};

struct RedDotSavingPot {
    static inline bool isUnlockWatch = false;  // PENDING(RedDotSavingPot)
    /// The pot is full.
    static inline bool isFullWatch = false;  // PENDING(RedDotSavingPot)
};

struct RedDotRankList {
    static inline bool isPassShow = false;  // PENDING(RedDotRankList)
};

}  // namespace Game
