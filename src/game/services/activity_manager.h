#pragma once

#include <string>

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The server's activities.
class ActivityManager final : public Singleton<ActivityManager> {
public:
    /// Carries the rewards already taken over to the player's new id.
    void TryResetZBReward(const std::string& oldUid, int level) {}  // PENDING(ActivityManager)
};

}  // namespace Game
