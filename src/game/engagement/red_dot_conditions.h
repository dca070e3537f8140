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

}  // namespace Game
