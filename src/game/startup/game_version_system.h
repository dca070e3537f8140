#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// Asks the version server what is current, and fetches newer configuration databases.
class GameVersionSystem final : public Singleton<GameVersionSystem> {
public:
    /// The configuration databases were replaced during this start.
    bool isDataHotupdate = false;  // PENDING(GameVersionSystem)
};

}  // namespace Game
