/*
 * Runs the season's reward road: levels reached by points, each with a basic reward and a second
 * one that needs the high unlock. Season info comes from the Pvp activity; once it is read,
 * SetUpSeason settles the former season, creates the missing player rows and rebuilds roadList.
 * The config rows say what a level needs and pays, while the player rows say what was unlocked and
 * taken. Most look-ups go by level within the season in seasonInfo, so that must be filled in
 * first.
 */
#include "game/engagement/pvp_road_system.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/core/format.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/data/table.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_cache_data.h"
#include "game/items/rewards/reward.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/services/analytics.h"
#include "game/services/net_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

// Kept in value1 of a waiting unlock; any other value there means the ticket without the bonus
// bundle.
constexpr char kBestTicket[] = "1";

// Counts seconds from the Unix epoch: 86400 is midnight of 2 January 1970.
DateTime FromServerSeconds(std::int64_t seconds) {
    return DateTime::UnixEpoch() + TimeSpan::FromTicks(seconds * TimeSpan::kTicksPerSecond);
}

std::vector<Ptr<PlayerCacheData>> PendingUnlocks() {
    return PlayerCacheData::GetItems(
        [](const PlayerCacheData& row) { return row.type == PlayerCacheType::PVPRoadUnlockHigh; });
}

}  // namespace

PVPRoadReward::PVPRoadReward(int season, int level, bool isHigh, int rewardId)
    : season(season), level(level), isHigh(isHigh), reward(Reward::CreateReward(rewardId, RewardFrom::PVPRoad)) {
    // The taken flag is copied from the player row once, here. The rows of the season therefore
    // have to exist before the road is built.
    if (const Ptr<PlayerPVPRoadData> row = PVPRoadSystem::Instance().GetPlayerPVPRoadData(level))
        isReward = isHigh ? row->isReward2 : row->isReward1;
}

void PVPRoadReward::GetReward() {
    // Without a row there is nowhere to record that the reward was taken, so it is not paid at
    // all.
    if (!PVPRoadSystem::Instance().GetPlayerPVPRoadData(level)) {
        Log::Error(Format("PVP road level {0} has no player row: its reward is not paid", level));
        return;
    }
    // The reward and the flag that marks it taken reach the save together.
    const TableWriteGroup takenOnce;
    // Raised before the payout, so code that runs during it and asks CanGetReward1 or
    // CanGetReward2 already finds the reward taken.
    isReward = true;
    if (reward) reward->GetReward();
    // Marks the player row; the flag above belongs only to this object and is lost when the road
    // is rebuilt.
    PVPRoadSystem::Instance().GetReward(season, level, isHigh);
    // What is reported as reward_id is the level, not the id of the reward.
    Analytics::Report("season_pass",
                      {{"reward_id", std::to_string(level)}, {"road_type", isHigh ? "jinjie" : "jichu"}});
}

PVPRoad::PVPRoad(const Ptr<PVPRoadData>& data) : data(data) {
    // Id 0 means that the level has no such reward. The pointer then stays null, which the methods
    // below test for.
    if (data->reward1 != 0) reward1 = New<PVPRoadReward>(data->season, data->level, false, data->reward1);
    if (data->reward2 != 0) reward2 = New<PVPRoadReward>(data->season, data->level, true, data->reward2);
}

// Reaching the exact number is enough: a level that needs 100 points opens at 100.
bool PVPRoad::isReach() const {
    return PlayerSystem::Instance().pvpRoadCount() >= data->needCount;
}

bool PVPRoad::isUnlockHigh() const {
    // Read from the row at each call, so UnlockHigh takes effect without rebuilding the road.
    const Ptr<PlayerPVPRoadData> row = PVPRoadSystem::Instance().GetPlayerPVPRoadData(data->level);
    return row && row->isUnlockHigh;
}

bool PVPRoad::CanGetReward1() const {
    return isReach() && reward1 && !reward1->isReward;
}

bool PVPRoad::CanGetReward2() const {
    return isReach() && isUnlockHigh() && reward2 && !reward2->isReward;
}

// Pays without looking at points, unlock or the taken flag; those conditions are in CanGetReward1
// and CanGetReward2, for the caller to ask first.
void PVPRoad::GetReward(bool isHigh) {
    const Ptr<PVPRoadReward>& target = isHigh ? reward2 : reward1;
    if (target) target->GetReward();
}

// The caller checks isReach first, as PVPRoadSystem::GetAllReward does; only the unlock and the
// taken flags are tested here.
void PVPRoad::GetAllReward() {
    if (reward1 && !reward1->isReward) reward1->GetReward();
    if (isUnlockHigh() && reward2 && !reward2->isReward) reward2->GetReward();
}

Ptr<AsyncProcess> PVPRoadSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    dataTable_ = DataSystem::GetConfigTable<PVPRoadData>();
    playerTable_ = DataSystem::GetPlayerTable<PlayerPVPRoadData>();
    dataList = dataTable_->All();
    playerList = playerTable_->All();
    roadList.clear();
    InitSeason(Bind(this, [this, process](bool isOk) {
        if (isOk) {
            SetUpSeason();
        } else if (!isListening_) {
            // Remembers the subscription, so another Init that fails does not add a second
            // listener.
            isListening_ = true;
            NetSystem::Instance().AddOnNetChangedListener(Bind(this, &PVPRoadSystem::OnNetChanged));
        }
        // Completed on failure too: the game starts without a season, and OnNetChanged sets it up
        // later.
        process->SetCompelete(true);
    }));
    return process;
}

void PVPRoadSystem::InitSeason(const Callback<void(bool)>& callback) {
    // The request's own result is ignored. What counts is whether a Pvp activity is there
    // afterwards; if not, seasonInfo keeps its former values and the callback hears false.
    ActivityManager::Instance().TryRequestActivity(Bind(this, [this, callback](bool) {
        const Ptr<GameActivity_Pvp> activity =
            ActivityManager::Instance().GetActivity<GameActivity_Pvp>(ActivityType::Pvp);
        if (activity) seasonInfo = activity->seasonInfo;
        if (callback) callback(activity != nullptr);
    }));
}

void PVPRoadSystem::OnNetChanged(bool isOk) {
    // Once a set-up has been done, regained connections are ignored here; later checks go through
    // CheckSeasonInfo.
    if (!isOk || isRefreshSeasonInfo) return;
    InitSeason(Bind(this, [this](bool read) {
        if (read) SetUpSeason();
    }));
}

// Reads the season again even after a successful set-up, which is how a season that changes while
// the game runs is noticed.
void PVPRoadSystem::CheckSeasonInfo(const Callback<void(bool)>& callBack) {
    InitSeason(Bind(this, [this, callBack](bool read) {
        if (read) SetUpSeason();
        if (callBack) callBack(read);
    }));
}

DateTime PVPRoadSystem::GetSeasonStartTime() const {
    return FromServerSeconds(seasonInfo.startTime);
}

DateTime PVPRoadSystem::GetSeasonEndTime() const {
    return FromServerSeconds(seasonInfo.endTime);
}

void PVPRoadSystem::SetUpSeason() {
    isRefreshSeasonInfo = true;
    // The old season is paid with the points it ended with, before they are reset.
    if (IsNewSeason()) {
        PVPSystem::Instance().DoSeasonEnd();
        EventCenter::SendEvent(EventType::Battle, EventID::PVPSeasonNew);
        ReceiveOldSeasonReward();
        PlayerSystem::Instance().ResetPVPRoadCount();
    }
    // The order matters: the road's rewards copy their flags from the player rows, and a waiting
    // unlock needs those rows to write to.
    InitPlayerData();
    InitRoadList();
    ApplyPendingUnlock();
}

bool PVPRoadSystem::IsNewSeason() {
    const int season = seasonInfo.season;
    // Without a numbered season in status 1 nothing is settled or reset.
    if (season < 1 || seasonInfo.status != 1) return false;
    // A season without road rows leaves no row behind, so the season last paid also tells that it was set up.
    if (PlayerSystem::Instance().lastLogInSeason() == season) {
        isNewSeason = false;
        return false;
    }
    // A player without any road rows enters the season as new. Otherwise a row of this season
    // shows that it was set up before.
    if (playerList.empty()) return true;
    isNewSeason = !HasSeasonRows(season);
    return isNewSeason;
}

bool PVPRoadSystem::HasSeasonRows(int season) const {
    return std::ranges::any_of(playerList,
                               [season](const Ptr<PlayerPVPRoadData>& row) { return row->season == season; });
}

// Pays what the player reached last season but did not take. With last season 3 and 250 points,
// levels of season 3 that need 100 and 200 are paid, and one that needs 300 is not.
void PVPRoadSystem::ReceiveOldSeasonReward() {
    PlayerSystem& player = PlayerSystem::Instance();
    const int last = player.lastLogInSeason();
    if (last == seasonInfo.season) return;
    const int points = player.pvpRoadCount();
    // Grants a bundle and collects its contents in oldSeasonRewardList; an id that yields no
    // bundle adds nothing.
    const auto pay = [this](int rewardId) {
        const Ptr<Reward> bundle = Reward::CreateReward(rewardId, RewardFrom::PVPRoad);
        if (!bundle) return;
        bundle->GetReward();
        const ItemShows shows = bundle->GetAllItemShow();
        oldSeasonRewardList.insert(oldSeasonRewardList.end(), shows.begin(), shows.end());
    };
    // A last season of 0 means there is no former one: nothing is paid, but the season is still
    // recorded below.
    for (const Ptr<PVPRoadData>& data : last > 0 ? dataList : std::vector<Ptr<PVPRoadData>>{}) {
        if (data->season != last || data->needCount > points) continue;
        for (const Ptr<PlayerPVPRoadData>& row : playerList) {
            if (row->season != last || row->level != data->level) continue;
            bool changed = false;
            if (!row->isReward1 && data->reward1 >= 1) {
                pay(data->reward1);
                row->isReward1 = changed = true;
            }
            // The second reward also needs the unlock that was bought for that season, which is
            // kept on the old row.
            if (row->isUnlockHigh && !row->isReward2 && data->reward2 > 0) {
                pay(data->reward2);
                row->isReward2 = changed = true;
            }
            // Written once per row, and only when something was paid, with both flags together.
            if (changed) playerTable_->Update(row);
        }
    }
    GameLog::LogFormat("PVP通行证：赛季{0}--->>>{1}，补发奖励{2}条", last, seasonInfo.season,
                       oldSeasonRewardList.size());
    // From here on IsNewSeason answers false for this season, so the payment and the reset of the
    // points are not repeated.
    player.SetLastLogInSeason(seasonInfo.season);
}

void PVPRoadSystem::InitPlayerData() {
    const int season = seasonInfo.season;
    for (const Ptr<PVPRoadData>& data : dataList) {
        // Levels that already have a row keep it with its flags, so repeated set-ups add only what
        // is missing.
        if (data->season != season || GetPlayerPVPRoadData(data->level)) continue;
        auto row = New<PlayerPVPRoadData>();
        row->season = season;
        row->level = data->level;
        playerTable_->Insert(row);
        // GetPlayerPVPRoadData searches this list, so the new row must be in it at once: two
        // config rows for one level then still make one player row.
        playerList.push_back(row);
    }
    playerList = playerTable_->All();
}

void PVPRoadSystem::InitRoadList() {
    // Set-ups may overlap (the network coming back while a screen asks); each rebuilds the road.
    roadList.clear();
    for (const Ptr<PVPRoadData>& data : dataList) {
        if (data->season == seasonInfo.season) roadList.push_back(New<PVPRoad>(data));
    }
}

void PVPRoadSystem::ApplyPendingUnlock() {
    // Without rows, UnlockHigh would only put each ticket back into the cache, so they are left
    // waiting there.
    if (!HasSeasonRows(seasonInfo.season)) return;
    for (const Ptr<PlayerCacheData>& pending : PendingUnlocks()) {
        // Removed before it is applied, so the same ticket is not found again by the next set-up.
        PlayerCacheData::Delete(pending);
        UnlockHigh(pending->value1 == kBestTicket);
    }
}

bool PVPRoadSystem::isUnlockHigh(int seasonId) const {
    const auto row =
        std::ranges::find_if(playerList, [seasonId](const Ptr<PlayerPVPRoadData>& r) { return r->season == seasonId; });
    // The first row found speaks for its whole season, because UnlockHigh sets the flag on all of
    // that season's rows.
    return row != playerList.end() && (*row)->isUnlockHigh;
}

Ptr<PlayerPVPRoadData> PVPRoadSystem::GetPlayerPVPRoadData(int level) const {
    const int season = seasonInfo.season;
    for (const Ptr<PlayerPVPRoadData>& row : playerList) {
        if (row->season == season && row->level == level) return row;
    }
    return nullptr;
}

// The config counterpart of GetPlayerPVPRoadData; null when the running season has no such level.
Ptr<PVPRoadData> PVPRoadSystem::GetPVPRoadData(int level) const {
    const int season = seasonInfo.season;
    for (const Ptr<PVPRoadData>& row : dataList) {
        if (row->season == season && row->level == level) return row;
    }
    return nullptr;
}

// Only records that the reward was taken; the payout itself is in PVPRoadReward::GetReward. The
// row is found by level in the running season, and the season passed in is not used.
void PVPRoadSystem::GetReward(int /*season*/, int level, bool isHigh) {
    const Ptr<PlayerPVPRoadData> row = GetPlayerPVPRoadData(level);
    if (!row) return;
    (isHigh ? row->isReward2 : row->isReward1) = true;
    playerTable_->Update(row);
}

void PVPRoadSystem::UnlockHigh(bool isBest) {
    // A ticket bought before the season's rows exist is paid for: it waits for the next set-up.
    if (!HasSeasonRows(seasonInfo.season)) {
        auto pending = New<PlayerCacheData>();
        pending->type = PlayerCacheType::PVPRoadUnlockHigh;
        pending->value1 = isBest ? kBestTicket : "0";
        PlayerCacheData::Insert(pending);
        GameLog::LogFormat("PVP通行证：赛季{0}尚无数据，解锁待设置", seasonInfo.season);
        return;
    }
    // Rows of other seasons keep their own unlock, which ReceiveOldSeasonReward still reads.
    for (const Ptr<PlayerPVPRoadData>& row : playerList) {
        if (row->season != seasonInfo.season) continue;
        row->isUnlockHigh = true;
        playerTable_->Update(row);
    }
    // The better ticket adds one bundle at once; without common data the id asked for is 0, and a
    // null bundle pays nothing.
    if (isBest) {
        const Ptr<CommonData> common = CommonSystem::Instance().commonData;
        if (const Ptr<Reward> bundle =
                Reward::CreateReward(common ? common->pvpRoadHighReward : 0, RewardFrom::PVPRoadUnlockHigh)) {
            bundle->GetReward();
        }
    }
    // Raised only when the unlock is really applied; for a waiting ticket that is at the later
    // set-up.
    onUnlockHigh.Raise(isBest);
}

void PVPRoadSystem::GetAllReward(const Callback<void(const ItemShows&)>& callBack) {
    ItemShows shows;
    const auto collect = [&shows](const Ptr<PVPRoadReward>& reward) {
        if (!reward->reward) return;
        const ItemShows rows = reward->reward->GetAllItemShow();
        shows.insert(shows.end(), rows.begin(), rows.end());
    };
    // Walks over a copy, since a set-up that happens during a payout would clear and refill
    // roadList.
    for (const Ptr<PVPRoad>& road : std::vector(roadList)) {
        if (!road->isReach()) continue;
        // Collected before paying, because GetAllReward on the road raises the taken flags. The
        // conditions match the ones it uses, so the list shows what is about to be paid.
        if (road->reward1 && !road->reward1->isReward) collect(road->reward1);
        if (road->isUnlockHigh() && road->reward2 && !road->reward2->isReward) collect(road->reward2);
        road->GetAllReward();
    }
    // Called with an empty list too, when nothing was due.
    if (callBack) callBack(shows);
}

}  // namespace Game
