#pragma once

#include <vector>

#include "engine/base/date_time.h"
#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "game/data/config/pvp_data.h"
#include "game/data/player/player_pvp_data.h"
#include "game/items/item_show.h"
#include "game/namespace.h"
#include "game/services/activity_manager.h"

namespace Torvex {
template <class T>
class Table;
}  // namespace Torvex

namespace Game {

class Reward;

/// One reward of one track of one road level of the running season.
class PVPRoadReward final : public Object {
public:
    PVPRoadReward(int season, int level, bool isHigh, int rewardId);

    /// Marks it claimed, grants it, records the claim and reports it. The screens check that it may be claimed.
    void GetReward();

    int season = 0;
    int level = 0;
    /// On the paid track.
    bool isHigh = false;
    bool isReward = false;
    /// Null when the id has no bundle.
    Ptr<Reward> reward;
};

/// A level of the running season's road, with its free and its paid reward.
class PVPRoad final : public Object {
public:
    explicit PVPRoad(const Ptr<PVPRoadData>& data);

    /// The player's road points reach the level.
    bool isReach() const;
    /// The paid track of the level is unlocked.
    bool isUnlockHigh() const;
    /// Something of the level can be claimed now.
    bool CanGetReward1() const;
    bool CanGetReward2() const;

    void GetReward(bool isHigh);
    /// Claims the free reward and, with the track unlocked, the paid one, where unclaimed. Does not check the level.
    void GetAllReward();

    Ptr<PVPRoadData> data;
    /// Null when the level has none.
    Ptr<PVPRoadReward> reward1;
    Ptr<PVPRoadReward> reward2;
};

/// The season's reward road, with its free and its paid track: reads the season from the server's PVP activity,
/// starts a new season once, pays what the last one left unclaimed and keeps the claims of each level.
class PVPRoadSystem final : public Singleton<PVPRoadSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Reads the activity list; the callback hears whether it held the PVP season.
    void InitSeason(const Callback<void(bool)>& callback);
    void OnNetChanged(bool isOk);
    /// Fetches the season's information and sets the road up; the answer says whether it came.
    void CheckSeasonInfo(const Callback<void(bool)>& callBack);

    int GetSeasonId() const { return seasonInfo.season; }
    bool IsInPVPRoadTime() const { return seasonInfo.status == 1; }
    const PVPRoadSeasonInfo& GetCurPVPSeasonInfo() const { return seasonInfo; }
    /// The server's seconds since 1970 as the same wall-clock time in every time zone.
    DateTime GetSeasonStartTime() const;
    DateTime GetSeasonEndTime() const;

    /// The server reports the season open and the player has not set it up yet.
    bool IsNewSeason();
    bool isUnlockHigh(int seasonId) const;
    Ptr<PlayerPVPRoadData> GetPlayerPVPRoadData(int level) const;
    Ptr<PVPRoadData> GetPVPRoadData(int level) const;
    /// Records a claim on the running season's row of that level; nothing without the row.
    void GetReward(int season, int level, bool isHigh);
    /// Unlocks the paid track; `isBest` for the better of the two tickets. Bought before the season's rows exist,
    /// the unlock waits in the save for the next set-up.
    void UnlockHigh(bool isBest);
    /// Claims every claimable reward of the road; the callback, which may be null, gets what was granted.
    void GetAllReward(const Callback<void(const ItemShows&)>& callBack);

    std::vector<Ptr<PVPRoadData>> dataList;
    std::vector<Ptr<PlayerPVPRoadData>> playerList;
    /// The season's information has been fetched and the road set up in this run.
    bool isRefreshSeasonInfo = false;
    /// All zero until the server's PVP activity was read.
    PVPRoadSeasonInfo seasonInfo;
    /// The running season's levels, in table order.
    std::vector<Ptr<PVPRoad>> roadList;
    Signal<bool> onUnlockHigh;
    /// The last set-up found a new season; false through a player's very first one.
    bool isNewSeason = false;
    /// The rewards of the last season paid at its end, still to be shown.
    ItemShows oldSeasonRewardList;

private:
    void SetUpSeason();
    void ReceiveOldSeasonReward();
    void InitPlayerData();
    void InitRoadList();
    void ApplyPendingUnlock();
    bool HasSeasonRows(int season) const;

    Ptr<Table<PVPRoadData>> dataTable_;
    Ptr<Table<PlayerPVPRoadData>> playerTable_;
    bool isListening_ = false;
};

}  // namespace Game
