#pragma once

#include <string>

#include "engine/core/enumeration.h"
#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

TORVEX_ENUM(ActivityType, LordChallenge = 1, Pvp = 2, Task = 3, RankList = 4);
TORVEX_ENUM(ActivityStatus, Close = 0, Open = 1);

/// One activity of the server's list.
class GameActivity : public Object {
public:
    ActivityType activityType = ActivityType::LordChallenge;  // PENDING(ActivityManager)
    ActivityStatus status = ActivityStatus::Close;            // PENDING(ActivityManager)
};

/// The server's activities.
class ActivityManager final : public Singleton<ActivityManager> {
public:
    /// Carries the rewards already taken over to the player's new id.
    void TryResetZBReward(const std::string& oldUid, int level) {}  // PENDING(ActivityManager)
    /// Reads the list anew; the callback hears whether it could.
    void TryRequestActivity(const Callback<void(bool)>& callback) { callback(false); }  // PENDING(ActivityManager)
    /// The first activity of that kind, when it is a `T`.
    template <class T = GameActivity>
    Ptr<T> GetActivity(ActivityType activityType) const {
        return nullptr;  // PENDING(ActivityManager)
    }
    Signal<bool> onActivityRequest;  // PENDING(ActivityManager)
};

}  // namespace Game
