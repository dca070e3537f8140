#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/ordered_map.h"
#include "engine/core/callback.h"
#include "framework/core/services/singleton.h"
#include "framework/core/time/timer_slot.h"
#include "game/data/enums/pvp_enums.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Torvex {
class Daily;
template <class T>
class Table;
}  // namespace Torvex

namespace Game {

class Reward;
struct PlayerRankListData;
struct RankListData;

TORVEX_ENUM(RankListSystemState, Uninitialized = 0, Unsettled = 1, Unsynchronized = 2, Normal = 3);
/// The period whose places a reward pays for.
TORVEX_ENUM(RewardType, DailyReward = 1, WeeklyReward = 2);

RankListType GetRankListType(KeyType keyType);
TeamType GetTeamType(KeyType keyType);
RangeType GetRangeType(KeyType keyType);
/// "5:1:1" for `Score_Person_Class`: the numbers of what is ranked, of whom and among whom.
std::string KeyTypeText(KeyType keyType);
/// KeyType 0 for a text that names no leaderboard.
KeyType KeyTypeOfText(const std::string& text);

/// One row of a leaderboard as the server sends it.
struct RankListInfo {
    std::string playerId;
    /// -1: the player is not on the list; 0 is an abnormal reply.
    int rank = 0;
    int playerHead = 0;
    int playerHeadFrame = 0;
    std::string playerNick;
    /// The ranked value, as the server writes it.
    std::string value;
    std::string playerNum;
    std::string classNum;
    std::string companyNum;
    std::string groupNum;
    int boothId = 0;
    int battleEndAnimation = 0;
    int level = 0;
    int curPendant = 0;
    int backFrame = 0;
    int curBack = 0;
};

/// The player's own row of a team list.
struct MySelfInfo {
    std::string id;
    int rank = 0;
    std::string value;
    int playerHead = 0;
    int playerHeadFrame = 0;
    std::string playerNick;
    int curPendant = 0;
    int backFrame = 0;
    int curBack = 0;
};

/// One downloaded list and the player's own row on it.
struct RankListCacheData {
    /// In the server's order.
    std::vector<RankListInfo> cacheDatas;
    RankListInfo cacheSelfData;
};

/// A place on a leaderboard and the reward that it pays.
struct RankRewardInfo {
    RankRewardInfo() = default;
    /// `rankType` is the leaderboard's text form; one that names none leaves `type` 0.
    RankRewardInfo(const std::string& rankType, std::string rank, int rewardId, int seasonId);

    /// The display rows of the reward; none for an unknown reward id.
    ItemShows GetAllItemShow() const;

    KeyType type{};
    /// The place reached, as text.
    std::string rank;
    int rewardId = 0;
    int seasonId = 0;
};
using RankRewardCache = OrderedMap<KeyType, RankRewardInfo>;

/// The places of one finished day, week or season, and that period as the server names it: "" from a server that
/// names none.
struct PeriodPlaces {
    std::string period;
    RankRewardCache places;
};

/// A place that has been paid, with its reward.
struct RankListRewardInfo {
    std::string rank;
    Ptr<Reward> reward;
};
using RankListRewards = std::map<KeyType, std::vector<RankListRewardInfo>>;

/// The player's whole profile, uploaded by the device and sent back for any player.
struct RankListStatisticsInfo {
    int killMonsterCount = 0;
    int killMonsterCountS = 0;
    int fightTime = 0;
    int gameTime = 0;
    int achievementCount = 0;
    int headKillCount = 0;
    int spikeKillCount = 0;
    int continuousKillCount = 0;
    int petCount = 0;
    int towerSuccessCount = 0;
};

struct RankListPlayerInfo {
    int season = 0;
    std::string playerId;
    int playerHead = 0;
    int playerHeadFrame = 0;
    std::string playerNick;
    int playerLevel = 0;
    int vipCount = 0;
    int vipLevel = 0;
    int roleRank = 0;
    int rankType = 0;
    std::string combat;
    /// "weapon id_entry id_entry|weapon id"
    std::string equipWeapons;
    std::string equipArmorCore;
    int petId = 0;
    int petSkin = 0;
    int skinId = 0;
    int meleeWeaponSkin = 0;
    int survivalModeMaxScore = 0;
    int pvpScore = 0;
    int boothId = 0;
    int battleEndAnimation = 0;
    /// None when the server sent no statistics.
    std::optional<RankListStatisticsInfo> playerStatisticsInfo;
    int pvpSeason = 0;
    int cup = 0;
    int battlePoints = 0;
    int totalSession = 0;
    int score = 0;
    int curPendant = 0;
    int backFrame = 0;
    int curBack = 0;
};

/// One of the player's teams and its champion.
struct RankListPlayerTeamInfo {
    RangeType rangeType = RangeType::Class;
    std::string Id;
    /// None without a champion.
    std::optional<RankListInfo> rankListInfo;
};

/// The season leaderboards: the season on the device, the lists and their cache, the player's entry, and the rewards
/// of the places of each finished day, week and season.
class RankListSystem final : public Singleton<RankListSystem> {
public:
    RankListSystem();

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    Ptr<AsyncProcess> InitFinally(Ptr<AsyncProcess> process) override;

    /// Online, sets the season up and tells whether it runs; offline the callback is not called.
    void IsSeasonStart(const Callback<void(bool)>& callBack);
    /// A stored season that differs from the server's and has not been settled.
    bool isNeedClearCurSeason() const;

    /// The whole cache once the list is there, null on a failure; from the cache while the list's refresh interval
    /// runs. Offline outside the interval the callback is not called.
    void GetRankListInfo(KeyType keyType, const Callback<void(const std::map<KeyType, RankListCacheData>*)>& callBack);
    /// Fetches `Score_Person_Class`; `callBack2` gets the cache, or null when it holds no list.
    void TryEnterRanklistSystem(const Callback<void(const RankListRewards*)>& callBack1,
                                const Callback<void(const std::map<KeyType, RankListCacheData>*)>& callBack2);
    bool IsPlayerInRankList(KeyType type) const;
    bool IsPlayerInRankList() const;
    DateTime GetSeasonStartTime() const;
    DateTime GetSeasonEndTime() const;

    /// Does nothing while one runs, or while the stored season is not the server's.
    void UploadPlayerInfo2Server(const Callback<void(bool)>& callBack = nullptr);
    /// Uploads at most once every 5 seconds of game time.
    void TryUploadPlayerInfo2ServerOnCombatChanged();
    void OnMaxScoreChanged(int);
    void OnVipCountChanged(int);
    /// The profile, or null.
    void GetPlayerInfo(RankListType type, const std::string& playerId,
                       const Callback<void(const RankListPlayerInfo*)>& callBack);
    /// Online, refreshes the player's teams and gives them, or null on a failure; offline the callback is not called.
    void GetPlayerGroupInfo(const Callback<void(const std::map<RangeType, RankListPlayerTeamInfo>*)>& callBack);

    /// The band reward of a place; null when the band pays none.
    Ptr<Reward> GetReward(KeyType keyType, const std::string& rank, bool isDailyReward) const;
    /// Online, fetches the places of the previous day or week and grants them. A period that the server names is paid
    /// once, whichever fetch brings it and in whatever order the periods come back.
    void GetRankListReward(RewardType rewardType);
    void GetRankListRewardInfo(RewardType rewardType, const Callback<void(bool)>& callBack);
    RankListRewards GetRewards(RewardType rewardType) const;
    /// Online, fetches the places of the previous season and grants them. The season stays unpaid until a reply
    /// comes, and is asked for again at each set-up until then; a season that the server names is paid once.
    void GetSeasonReward();
    void GetSeasonRewardInfo(const Callback<void(bool)>& callBack);
    RankListRewards GetSeasonRewards() const;

    RankListSystemState state = RankListSystemState::Uninitialized;
    /// The current season row, or null.
    Ptr<PlayerRankListData> curRankListData;
    std::map<KeyType, RankListCacheData> rankListCacheData;
    // The rewards paid out since the lobby last showed them; none before the lists are read.
    std::optional<RankRewardCache> dailyRewardCacheData;
    std::optional<RankRewardCache> weeklyRewardCacheData;
    std::optional<RankRewardCache> seasonRewardCacheData;
    /// The running season's rewards of each leaderboard, by place.
    std::map<KeyType, std::vector<RankRewardInfo>> seasonAllRewardCacheData;
    std::map<RangeType, RankListPlayerTeamInfo> playerTeamInfoCacheData;
    /// Told of the season cache when a season fetch filled it.
    Callback<void(const RankRewardCache&)> onSeasonRewardCacheDataChanged;
    /// 0 until a season set-up succeeded.
    int serverSeasonId = 0;
    bool isUploading = false;
    float lastUploadCombatScoreTime = 0;
    /// Seconds since 1970.
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;

private:
    void InitSeason(const Callback<void(bool)>& callback);
    void InsertNewSeason(const Action& callBack);
    void UpdateRankListInfo(KeyType keyType, const Callback<void(bool)>& callBack);
    void GetAllRankListInfo(const Callback<void(bool)>& callBack);
    void GetAllRankListInfoFrom(int next, const Callback<void(bool)>& callBack);
    void UpdateSelfRankListInfo(const std::vector<RankListInfo>& list, RankListType type, RankListInfo& self) const;
    bool IsCountingdown(KeyType keyType) const;
    void CutdownTimeTask(KeyType keyType);
    void ClearRankListSorce();
    void ReadGroupInfo(const std::string& reply, const Callback<void(bool)>& callBack);
    void RequestGroupInfo(const Callback<void(bool)>& callBack);
    void OnDaily();
    /// The places of the previous day or week that pay a reward, as the reply gave them; none when their period has
    /// been paid. A reply that is taken, or whose data is null, sets the period's day flag in one write with what the
    /// callback pays; one refused as damaged leaves the flag, so that the next start asks again.
    void FetchPlaces(RewardType rewardType, const Callback<void(bool, const PeriodPlaces&)>& callBack);
    /// Fills the season cache with the places of the previous season; none when their period has been paid.
    void FetchSeasonPlaces(const Callback<void(bool, const std::string& period)>& callBack);
    RankListRewards BandRewards(const RankRewardCache& places, bool isDailyReward) const;
    /// The row of the day flags and the unpaid season.
    void SetRewardFlag(RewardType rewardType, bool isFetched);
    bool IsRewardFetched(RewardType rewardType) const;
    void SetSeasonUnpaid(bool isUnpaid);
    bool IsSeasonUnpaid() const;

    Ptr<Daily> daily_;
    Ptr<Table<RankListData>> rankListDataTable_;
    Ptr<Table<PlayerRankListData>> playerRankListTable_;
    std::map<KeyType, TimerSlot> updateDataTimeTasks_;
};

}  // namespace Game
