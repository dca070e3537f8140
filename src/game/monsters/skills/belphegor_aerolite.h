#pragma once

#include "engine/core/signal.h"

namespace Game {

/// Belphegor's skill that leaves the arena while an aerolite falls, and lands again at the world's origin.
class BelphegorAerolite {
public:
    /// Raised when the aerolite starts to fall and when the boss is back.
    static inline Signal<> onBelphegorAeroliteStart;  // PENDING(BelphegorAerolite)
    static inline Signal<> onBelphegorAeroliteStop;   // PENDING(BelphegorAerolite)
};

}  // namespace Game
