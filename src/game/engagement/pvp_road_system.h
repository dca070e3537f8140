#pragma once

#include "engine/base/date_time.h"
#include "framework/core/services/singleton.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Game {

/// The season's reward road, with its free and its paid track.
class PVPRoadSystem final : public Singleton<PVPRoadSystem> {
public:
    int GetSeasonId() const { return 0; }               // PENDING(PVPRoadSystem)
    bool IsInPVPRoadTime() const { return false; }      // PENDING(PVPRoadSystem)
    DateTime GetSeasonStartTime() const { return {}; }  // PENDING(PVPRoadSystem)
    DateTime GetSeasonEndTime() const { return {}; }    // PENDING(PVPRoadSystem)
    /// The last set-up found a new season; false through a player's very first one.
    bool isNewSeason = false;                                    // PENDING(PVPRoadSystem)
    bool isUnlockHigh(int /*seasonId*/) const { return false; }  // PENDING(PVPRoadSystem)
    /// Unlocks the paid track; `isBest` for the better of the two tickets.
    void UnlockHigh(bool /*isBest*/) {}  // PENDING(PVPRoadSystem)
    /// The rewards of the last season, still to be shown.
    ItemShows oldSeasonRewardList;  // PENDING(PVPRoadSystem)
    /// The season's information has been fetched.
    bool isRefreshSeasonInfo = false;  // PENDING(PVPRoadSystem)
    /// Fetches the season's information; the answer says whether it came.
    void CheckSeasonInfo(const Callback<void(bool)>& callBack) { callBack(false); }  // PENDING(PVPRoadSystem)
};

}  // namespace Game
