/*
 * Runs a seasonal ranking: it opens and settles seasons, downloads lists, uploads the player's
 * entry and pays day, week and season rewards. InitSeason takes the server's season from the
 * activity list and compares it with the newest local season row; while it has failed, the list
 * getters refuse to work. Replies arrive later in callbacks and fill the caches that the getters
 * read. A reward goes from a reply into PeriodPlaces, is dropped there if its period has been
 * paid, and otherwise reaches PayOnce, which grants and records it. The row found by RewardFlags
 * carries fetched flags, a season debt and the last paid periods across restarts.
 */
#include "game/services/rank_list_system.h"

#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/io/json_binding.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/compress_tools.h"
#include "framework/core/net/http_helper.h"
#include "framework/core/net/net_util.h"
#include "framework/core/services/async_process.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "game/data/config/common_data.h"
#include "game/data/config/pvp_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_pvp_data.h"
#include "game/data/player/player_statistics_data.h"
#include "game/engagement/pvp_road_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/rewards/reward.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/services/activity_manager.h"
#include "game/services/html_helper.h"
#include "game/services/paid_periods.h"
#include "game/services/statistics_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/vip_system.h"
#include "game/startup/common_system.h"

namespace Game {

// These lists name the fields of the structs that FromJson and ToJson convert below: the rows and
// the player's own entry of a list reply, and the player entry that is uploaded and also read back
// for other players.
TORVEX_STRUCT(RankListInfo, playerId, rank, playerHead, playerHeadFrame, playerNick, value, playerNum, classNum,
              companyNum, groupNum, boothId, battleEndAnimation, level, curPendant, backFrame, curBack);
TORVEX_STRUCT(MySelfInfo, id, rank, value, playerHead, playerHeadFrame, playerNick, curPendant, backFrame, curBack);
TORVEX_STRUCT(RankListStatisticsInfo, killMonsterCount, killMonsterCountS, fightTime, gameTime, achievementCount,
              headKillCount, spikeKillCount, continuousKillCount, petCount, towerSuccessCount);
TORVEX_STRUCT(RankListPlayerInfo, season, playerId, playerHead, playerHeadFrame, playerNick, playerLevel, vipCount,
              vipLevel, roleRank, rankType, combat, equipWeapons, equipArmorCore, petId, petSkin, skinId,
              meleeWeaponSkin, survivalModeMaxScore, pvpScore, boothId, battleEndAnimation, playerStatisticsInfo,
              pvpSeason, cup, battlePoints, totalSession, score, curPendant, backFrame, curBack);

namespace {

constexpr char kJsonContent[] = "application/json";
constexpr int kTimeoutSeconds = 10;
// A code inside the JSON of an upload reply, compared with its "code" field. It is the one outcome
// of an upload that leaves isUploading set.
constexpr int kUnavailable = 503;
constexpr char kDailyKey[] = "RankListSystem";
// The wait before a list is requested again: 5 seconds when the player stands on it, 120 when not.
// Within it GetRankListInfo answers from the cache.
constexpr float kOnListRefreshSeconds = 5;
constexpr float kOffListRefreshSeconds = 120;
// The least gap between uploads caused by a change of combat score. Uploads with other causes
// don't look at it.
constexpr float kCombatUploadSeconds = 5;
/// A list shows no more rows than this, and the game server sends no more.
constexpr std::size_t kMaxListRows = 200;
/// Far more than a list of kMaxListRows takes; a longer reply is refused unread.
constexpr std::size_t kMaxListReplyBytes = std::size_t{1024} * 1024;
// The texts of the flag columns. In value3 the same "1" has another sense: there it marks a season
// whose rewards are still owed.
constexpr char kFetched[] = "1";
constexpr char kNotFetched[] = "0";
/// The server's name of a period, such as "day-20453", is kept in the save.
constexpr std::size_t kMaxPeriodBytes = 64;

struct KeyParts {
    KeyType key;
    RankListType rankType;
    TeamType teamType;
    RangeType rangeType;
};

// The one place that ties a key to its three parts. The order matters twice:
// GetAllRankListInfoFrom walks the table by index, and the first entry is what PartsOf falls back
// to.
constexpr KeyParts kKeys[] = {
    {KeyType::Score_Person_Class, RankListType::Score, TeamType::Person, RangeType::Class},
    {KeyType::Score_Person_Company, RankListType::Score, TeamType::Person, RangeType::Company},
    {KeyType::Score_Person_Group, RankListType::Score, TeamType::Person, RangeType::Group},
    {KeyType::PVPCup_Person_Class, RankListType::PVPCup, TeamType::Person, RangeType::Class},
    {KeyType::PVPCup_Person_Company, RankListType::PVPCup, TeamType::Person, RangeType::Company},
    {KeyType::PVPCup_Person_Group, RankListType::PVPCup, TeamType::Person, RangeType::Group},
    {KeyType::Score_Team_Class, RankListType::Score, TeamType::Team, RangeType::Class},
    {KeyType::Score_Team_Company, RankListType::Score, TeamType::Team, RangeType::Company},
    {KeyType::Score_Team_Group, RankListType::Score, TeamType::Team, RangeType::Group},
    {KeyType::Combat_Team_Class, RankListType::Combat, TeamType::Team, RangeType::Class},
    {KeyType::Combat_Team_Company, RankListType::Combat, TeamType::Team, RangeType::Company},
    {KeyType::Combat_Team_Group, RankListType::Combat, TeamType::Team, RangeType::Group},
};

// The result refers into the static table, so it stays valid for the whole run. A key that is not
// in the table gets the parts of Score_Person_Class instead of an error.
const KeyParts& PartsOf(KeyType keyType) {
    for (const KeyParts& parts : kKeys) {
        if (parts.key == keyType) return parts;
    }
    return kKeys[0];
}

/// Made at each request, so that the server's address may be set after the system was first used.
std::string Address(std::string_view format) {
    return Format(format, ConstKey::server_address());
}

/// The reply as JSON when its code is 200; otherwise throws with the reason.
Json OpenReply(const std::string& reply) {
    // Only the JSON form is checked here. Each caller reads "code" itself and compares it with
    // kServerSuccess, because what a refusal means differs between them.
    std::optional<Json> json = Json::TryParse(reply);
    if (!json) throw std::runtime_error("the reply is no JSON");
    return std::move(*json);
}

/// The band's reward id of a place: 1 to 3 by their exact text, all others by number.
int BandReward(const RankListData& row, const std::string& rank) {
    if (rank == "1") return row.reward1;
    if (rank == "2") return row.reward2;
    if (rank == "3") return row.reward3;
    // The bands include both ends: "50" takes reward4, "51" and "100" take reward5, and "101"
    // takes reward6. What falls in no band, such as "0" or "201", ends at reward7.
    const int place = TypeCastEx::ToInt(Value(rank));
    if (place >= 4 && place <= 50) return row.reward4;
    if (place >= 51 && place <= 100) return row.reward5;
    if (place >= 101 && place <= 200) return row.reward6;
    return row.reward7;
}

/// The rows of a list reply that are shown, in the server's order.
std::vector<RankListInfo> ShownRows(const Json& list) {
    std::vector<RankListInfo> rows;
    for (const Json& row : list.Items()) {
        // The limit is tested before a row is converted, so with 250 rows the last 50 are not read
        // at all.
        if (rows.size() == kMaxListRows) break;
        rows.push_back(FromJson<RankListInfo>(row));
    }
    return rows;
}

/// "weapon id_entry id_entry|weapon id" in the order the role keeps them.
template <class T>
std::string EquipmentText() {
    std::string text;
    for (const Ptr<T>& item : RoleSystem::Instance().GetEquippedItems<T>()) {
        std::string part = std::to_string(item->basicData->ID);
        // Entries without data are left out and leave no gap, so the position of an id doesn't
        // tell which slot it came from. An item 101 with the entries 7 and 9, followed by a bare
        // item 205, gives "101_7_9|205".
        for (const Ptr<EntryInfo>& entry : item->entries) {
            if (entry && entry->entryData) part += SpliteKey::splite1 + std::to_string(entry->entryData->ID);
        }
        text += text.empty() ? part : SpliteKey::splite2 + part;
    }
    return text;
}

// Looks the row up anew at each call. It gives null as long as the row doesn't exist, which is why
// callers test the result; Init inserts the row before it asks the server for anything.
Ptr<PlayerCacheData> RewardFlags() {
    return PlayerCacheData::GetItem(
        [](const PlayerCacheData& row) { return row.type == PlayerCacheType::RankListDayOrWeekReward; });
}

void GrantAll(const RankListRewards& rewards) {
    for (const auto& [type, places] : rewards) {
        for (const RankListRewardInfo& place : places) {
            // A place can stand in the list with a null reward, since BandRewards adds whatever
            // GetReward returns; such a place grants nothing.
            if (place.reward) place.reward->GetReward();
        }
    }
}

// The cache row of type 9: value1 and value2 are the day flags, which the player's daily reset sets back, value3 the
// season still to be paid, and value4 to value6 the last day, week and season paid, as the server names them. The row
// of type 12 keeps in the same columns every day, week and season paid (PaidPeriods), so that a period paid before the
// last one, as a clock moved back brings it again, is not paid twice. A save whose rows name no period paid, as one of
// the earlier build, pays as before.

using CacheValue = std::string PlayerCacheData::*;

/// Where one kind of period is recorded, and the name of its kind in the server's names of periods.
struct PeriodRecord {
    // A member pointer lets PaidOf and RecordPaid apply one record to two rows. With kPaidDays,
    // value4 of the flag row reads "day-20453", while value4 of the other row holds the JSON text
    // whose "paid" list contains 20453.
    CacheValue column;
    std::string_view kind;
};

constexpr PeriodRecord kPaidDays{&PlayerCacheData::value4, "day"};
constexpr PeriodRecord kPaidWeeks{&PlayerCacheData::value5, "week"};
constexpr PeriodRecord kPaidSeasons{&PlayerCacheData::value6, "season"};

const PeriodRecord& PaidPeriodOf(RewardType rewardType) {
    // Anything but DailyReward is taken as weekly. Seasons don't pass through here: their code
    // names kPaidSeasons directly.
    return rewardType == RewardType::DailyReward ? kPaidDays : kPaidWeeks;
}

/// The period that all places of a reply name, "" when they name none. Throws for a name that is not of the record's
/// kind and number, and for places that name different periods.
std::string PeriodOf(const Json& places, const PeriodRecord& record) {
    // The optional tells "no place read yet" from "a place that names no period". A first place
    // without a period followed by one with "day-5" therefore compares "" with "day-5" and throws,
    // while a reply in which no place names a period gives "".
    std::optional<std::string> period;
    for (const Json& place : places.Items()) {
        const Json* name = place.Find("period");
        // The order of the tests counts: the type comes first because the other two read the value
        // as text, and the length comes before the name is taken apart.
        if (name && (!name->IsString() || name->AsString().size() > kMaxPeriodBytes ||
                     !PeriodNumber(name->AsString(), record.kind))) {
            throw std::runtime_error(Format("a place names its period by no text of the form {0}-N", record.kind));
        }
        const std::string named = name ? name->AsString() : "";
        if (period && *period != named) throw std::runtime_error("the places name more than one period");
        period = named;
    }
    return period.value_or("");
}

Ptr<PlayerCacheData> PaidPeriodsRow() {
    return PlayerCacheData::GetItem(
        [](const PlayerCacheData& row) { return row.type == PlayerCacheType::RankListPaidPeriods; });
}

/// Every period of the kind that has been paid. A damaged record is taken to have paid every period up to the last
/// one paid, so that nothing is paid twice.
PaidPeriods PaidOf(const PeriodRecord& record) {
    const Ptr<PlayerCacheData> flags = RewardFlags();
    // None when the flag row is missing or its column names no period of this kind, as before the
    // first payment.
    const std::optional<std::int64_t> last = flags ? PeriodNumber((*flags).*record.column, record.kind) : std::nullopt;
    PaidPeriods paid;
    if (const Ptr<PlayerCacheData> row = PaidPeriodsRow()) {
        try {
            paid = PaidPeriods::Parse((*row).*record.column);
        } catch (const std::exception& damage) {
            GameLog::LogWarningFormat(
                "RankListSystem: the record of the {0}s paid is damaged ({1}); every {0} up to "
                "the last one paid counts as paid",
                record.kind, damage.what());
            // If the record can't be read and the last day paid is day-20453, every day up to
            // 20453 counts as paid and day-20454 can still be paid. Without a last one, UpTo(-1)
            // gives an empty set.
            paid = PaidPeriods::UpTo(last.value_or(-1));
        }
    }
    // Added after a good parse as well: a save can name its last period in the flag row while it
    // has no record row yet, and that period must count too.
    if (last) paid.Add(*last);
    return paid;
}

/// Places that name no period are never taken for paid.
bool IsPaid(const PeriodRecord& record, const std::string& period) {
    if (period.empty()) return false;
    const Ptr<PlayerCacheData> flags = RewardFlags();
    // The plain comparison of names settles the common repeat, the period paid last, without
    // reading the record row. An older period is then looked up by its number.
    if (flags && (*flags).*record.column == period) return true;
    const std::optional<std::int64_t> number = PeriodNumber(period, record.kind);
    return number && PaidOf(record).Contains(*number);
}

/// Leaves out the places of a period that has been paid, so that they are neither paid nor shown again.
void LeaveOutIfPaid(const PeriodRecord& record, PeriodPlaces& fetched) {
    // Only the places are emptied. The period's name stays in fetched, so the code that pays can
    // still recognise it and leave the record alone.
    if (!IsPaid(record, fetched.period)) return;
    GameLog::LogFormat("RankListSystem: the places of {0} have been paid; nothing is paid again", fetched.period);
    fetched.places = {};
}

/// Records the period as the last one paid of its kind and among all those paid.
void RecordPaid(const PeriodRecord& record, const std::string& period, PlayerCacheData& flags) {
    // Must be read before flags gets the new name. PaidOf adds the last period named in that
    // column, and with no record row yet that name stands nowhere else, so overwriting it first
    // would drop that period from the set.
    PaidPeriods paid = PaidOf(record);
    if (const std::optional<std::int64_t> number = PeriodNumber(period, record.kind)) paid.Add(*number);
    Ptr<PlayerCacheData> row = PaidPeriodsRow();
    // Remembered here because row is filled in below, and the choice between Insert and Update
    // depends on whether it existed before.
    const bool isNew = !row;
    if (isNew) {
        row = New<PlayerCacheData>();
        row->type = PlayerCacheType::RankListPaidPeriods;
    }
    (*row).*record.column = paid.ToText();
    isNew ? PlayerCacheData::Insert(row) : PlayerCacheData::Update(row);
    // This changes the row without storing it. The caller has to call Update on flags, as PayOnce
    // does right after.
    flags.*record.column = period;
}

/// Grants the rewards and records their period in one write group, so that a kill leaves both or neither. A period
/// paid before has had its places left out, and stays recorded as it was.
void PayOnce(const PeriodRecord& record, const std::string& period, const RankListRewards& rewards) {
    // Opened before the first grant, so that the items and the record fall into the same group.
    // Rewards of places that name no period are granted too, but nothing is recorded for them,
    // since there is no name to recognise them by later.
    const TableWriteGroup group;
    GrantAll(rewards);
    const Ptr<PlayerCacheData> flags = RewardFlags();
    // The last test keeps an older period from replacing a later one. If day-20 was paid last and
    // a reply brings day-18, also paid, its rewards are already empty, and recording it would set
    // the column back to day-18.
    if (period.empty() || !flags || IsPaid(record, period)) return;
    RecordPaid(record, period, *flags);
    PlayerCacheData::Update(flags);
}

}  // namespace

RankListType GetRankListType(KeyType keyType) {
    return PartsOf(keyType).rankType;
}

TeamType GetTeamType(KeyType keyType) {
    return PartsOf(keyType).teamType;
}

RangeType GetRangeType(KeyType keyType) {
    return PartsOf(keyType).rangeType;
}

std::string KeyTypeText(KeyType keyType) {
    // Reward replies name a list by such a text, and RankRewardInfo turns it back into a key. List
    // requests send the same three numbers, so the values of these enums are part of what is
    // exchanged with the server and can't be renumbered on one side alone.
    const KeyParts& parts = PartsOf(keyType);
    return Format("{0}:{1}:{2}", static_cast<int>(parts.rankType), static_cast<int>(parts.teamType),
                  static_cast<int>(parts.rangeType));
}

KeyType KeyTypeOfText(const std::string& text) {
    for (const KeyParts& parts : kKeys) {
        if (KeyTypeText(parts.key) == text) return parts.key;
    }
    // A text that matches no entry gives the key with the value 0, without an error or a log line.
    return KeyType{};
}

// Day and week replies are built with 0 for both numbers, and FetchPlaces fills them in once the
// band has been looked up. Season replies bring their own reward id and pass it here.
RankRewardInfo::RankRewardInfo(const std::string& rankType, std::string rank, int rewardId, int seasonId)
    : type(KeyTypeOfText(rankType)), rank(std::move(rank)), rewardId(rewardId), seasonId(seasonId) {}

ItemShows RankRewardInfo::GetAllItemShow() const {
    // Builds a reward just to list its items for display; nothing is granted. An id for which no
    // reward can be made shows an empty list.
    const Ptr<Reward> reward = Reward::CreateReward(rewardId, RewardFrom::RankList);
    return reward ? reward->GetAllItemShow() : ItemShows{};
}

RankListSystem::RankListSystem() = default;

// Seasons

Ptr<AsyncProcess> RankListSystem::Init(Ptr<AsyncProcess> process) {
    // Everything downloaded is dropped, along with the refresh countdowns: a countdown that
    // outlived its list would make GetRankListInfo answer from an empty cache instead of asking
    // the server.
    rankListCacheData.clear();
    dailyRewardCacheData.reset();
    weeklyRewardCacheData.reset();
    seasonRewardCacheData.reset();
    playerTeamInfoCacheData.clear();
    updateDataTimeTasks_.clear();
    playerRankListTable_ = DataSystem::GetPlayerTable<PlayerRankListData>();
    rankListDataTable_ = DataSystem::GetConfigTable<RankListData>();
    const std::vector<Ptr<PlayerRankListData>> seasons =
        playerRankListTable_ ? playerRankListTable_->All() : std::vector<Ptr<PlayerRankListData>>{};
    // The last row counts as the current season, which relies on InsertNewSeason adding a row each
    // time a season is opened. Null means that this player has had no season yet.
    curRankListData = seasons.empty() ? nullptr : seasons.back();

    // The row has to exist before any request goes out. Without it SetRewardFlag and
    // SetSeasonUnpaid do nothing, and PayOnce would grant rewards without recording their period.
    if (!RewardFlags()) {
        const Ptr<PlayerCacheData> row = New<PlayerCacheData>();
        row->type = PlayerCacheType::RankListDayOrWeekReward;
        row->value1 = kNotFetched;
        row->value2 = kNotFetched;
        PlayerCacheData::Insert(row);
    }

    // Being offline doesn't hold up the start: the process is completed and the season is left for
    // a later call to read.
    if (!NetUtil::IsNet()) {
        GameLog::LogError("排行榜系统--->>>初始化赛季数据失败 没有联网");
        process->SetCompelete(true);
        return process;
    }
    // The start goes on without waiting for the server: the ranking button asks again through IsSeasonStart, and
    // uploads wait for the season row.
    InitSeason(Bind(this, [this](bool ok) {
        if (!ok) {
            // In this state GetRankListInfo and GetAllRankListInfo answer with a failure without
            // sending a request, until a later InitSeason succeeds.
            state = RankListSystemState::Uninitialized;
            return;
        }
        // Init runs after every battle; the daily reset is registered once.
        if (!daily_) {
            const Ptr<CommonData> common = CommonSystem::Instance().commonData;
            daily_ = DailySystem::Instance().AddDaily(DailyUpdateType::Always, kDailyKey,
                                                      common ? common->dailyRefreshTime : 0,
                                                      Bind(this, &RankListSystem::OnDaily));
        }
        // Since Init runs repeatedly, the flags keep it from asking again for what has been
        // answered. As long as no reply was taken the flag stays down, and each further Init asks
        // once more.
        if (!IsRewardFetched(RewardType::DailyReward)) GetRankListReward(RewardType::DailyReward);
        if (!IsRewardFetched(RewardType::WeeklyReward)) GetRankListReward(RewardType::WeeklyReward);
    }));
    process->SetCompelete(true);
    return process;
}

Ptr<AsyncProcess> RankListSystem::InitFinally(Ptr<AsyncProcess> process) {
    // There is work here only when the server's season is known and the local row belongs to
    // another season that isn't marked as done. Otherwise the process is completed at once.
    if (!NetUtil::IsNet() || serverSeasonId <= 0 || !isNeedClearCurSeason()) {
        process->SetCompelete(true);
        return process;
    }
    // Keeps the process open until the lists have been answered. The callback completes it for a
    // failed download as well, so a failure doesn't block the start.
    process->SetCompelete(false);
    // Has to be set before the call below, because GetAllRankListInfo refuses to work while the
    // state is Uninitialized.
    state = RankListSystemState::Unsettled;
    GetAllRankListInfo(Bind(this, [this, process](bool ok) {
        if (ok) {
            // Asks the cache that the call above has just filled, across all lists. A player who
            // stands on none has nothing to settle, so the new season opens directly.
            if (IsPlayerInRankList()) {
                GameLog::Log("排行榜系统--->>>排行榜有上榜数据,需要结算当前赛季");
            } else {
                GameLog::Log("排行榜系统--->>>排行榜没有上榜数据,不需要结算当前赛季,直接开启新赛季");
                InsertNewSeason(nullptr);
            }
        }
        process->SetCompelete(true);
    }));
    return process;
}

void RankListSystem::IsSeasonStart(const Callback<void(bool)>& callBack) {
    // Offline, callBack is not called at all, so a caller can't rely on an answer to end a wait.
    if (!NetUtil::IsNet()) return;
    InitSeason(callBack);
}

bool RankListSystem::isNeedClearCurSeason() const {
    // The null test comes first because a new player has no row. The result means something only
    // once serverSeasonId has been read, which InitFinally checks beforehand.
    return curRankListData && curRankListData->seasonId != serverSeasonId && !curRankListData->isDone;
}

void RankListSystem::InitSeason(const Callback<void(bool)>& callback) {
    ActivityManager::Instance().TryRequestActivity(Bind(this, [this, callback](bool ok) {
        const Ptr<GameActivity_RankList> activity =
            ok ? ActivityManager::Instance().GetActivity<GameActivity_RankList>(ActivityType::RankList) : nullptr;
        // Without the activity nothing below runs, so the season id and times stay as they were,
        // and callers learn of it through false.
        if (!activity) {
            if (callback) callback(false);
            return;
        }
        // Copied before any comparison: the branches below and InsertNewSeason read serverSeasonId
        // from the member, not from the activity.
        seasonAllRewardCacheData = activity->seasonAllRewardCacheData;
        serverSeasonId = activity->serverSeasonId;
        startTime = activity->startTime;
        endTime = activity->endTime;
        // A settlement whose reply never came is asked for again until one does.
        if (IsSeasonUnpaid()) GetSeasonReward();
        // Remembers whether a debt from an earlier settlement was open, since the flag is set for
        // this settlement further down and can't tell the two apart any more.
        const bool wasUnpaid = IsSeasonUnpaid();

        // On the first run there is no earlier season, so nothing is settled or reset; a row for
        // the server's season is enough.
        if (!curRankListData) {
            InsertNewSeason(nullptr);
            GameLog::LogFormat("排行榜系统--->>>首次进行排行榜,直接开启最新赛季:{0}", serverSeasonId);
            if (callback) callback(true);
            return;
        }
        if (curRankListData->seasonId == serverSeasonId) {
            state = RankListSystemState::Normal;
            GameLog::LogFormat("排行榜系统--->>>本地赛季id={0}和服务器赛季id={1}一致", curRankListData->seasonId,
                               serverSeasonId);
            if (callback) callback(true);
            return;
        }

        GameLog::LogFormat("排行榜系统--->>>开始尝试结算赛季奖励,直接开启最新赛季:{0}", serverSeasonId);
        // The row is settled now; its rewards stay owed in the cache row until a reply pays them.
        SetSeasonUnpaid(true);
        // If a debt was open on entry, the request has already been tried above and a second one
        // would only repeat it. Otherwise the debt just recorded is asked for now.
        if (!wasUnpaid) GetSeasonReward();
        // The debt recorded above has to come before the new season's row. Once that row exists,
        // the next start finds equal season ids and takes the branch above, so a debt not yet
        // stored by then would be lost.
        curRankListData->isDone = true;
        playerRankListTable_->Update(curRankListData);
        // The score counts per season, so it goes back to 0 before the new row is opened, and the
        // shop's limited counts are renewed along with it.
        ClearRankListSorce();
        IapSystem::Instance().UpdateLimiteCountOnNewSeason();
        GameLog::LogFormat("排行榜系统--->>>上个赛季已经结算过,直接开启最新赛季:{0}", serverSeasonId);
        InsertNewSeason(Bind(this, [callback] {
            if (callback) callback(true);
        }));
        // Comes after InsertNewSeason, which has set the state to Normal by now; with the state
        // still Uninitialized this request would be refused. No callback is needed, as the result
        // goes into the cache.
        GetRankListInfo(KeyType::Score_Person_Class, nullptr);
    }));
}

void RankListSystem::InsertNewSeason(const Action& callBack) {
    const Ptr<PlayerRankListData> row = New<PlayerRankListData>();
    // Takes the id from the member, so InitSeason must have read the server's season before this
    // is called.
    row->seasonId = serverSeasonId;
    row->isDone = false;
    // Without the table the season is held in memory and not stored, so the next start would again
    // find no row for it.
    if (playerRankListTable_) playerRankListTable_->Insert(row);
    curRankListData = row;
    state = RankListSystemState::Normal;
    if (callBack) callBack();
    GameLog::LogFormat("排行榜系统--->>>开启赛季:{0}成功", serverSeasonId);
}

void RankListSystem::ClearRankListSorce() {
    PlayerSystem::Instance().SetRankListScore(0);
}

DateTime RankListSystem::GetSeasonStartTime() const {
    // startTime counts seconds from the beginning of 1970, so 86400 gives 2 January 1970. The end
    // time is worked out the same way.
    return DateTime(1970, 1, 1).AddSeconds(static_cast<double>(startTime));
}

DateTime RankListSystem::GetSeasonEndTime() const {
    return DateTime(1970, 1, 1).AddSeconds(static_cast<double>(endTime));
}

// Lists

void RankListSystem::GetRankListInfo(KeyType keyType,
                                     const Callback<void(const std::map<KeyType, RankListCacheData>*)>& callBack) {
    // callBack gets null for a failure and otherwise a pointer to the live cache of all lists, not
    // a copy, so its contents change with later replies. Offline and outside the countdown it is
    // not called.
    if (state == RankListSystemState::Uninitialized) {
        if (callBack) callBack(nullptr);
        GameLog::LogError("排行榜系统--->>>赛季没有初始化成功  无法获取排行榜数据");
        return;
    }
    if (IsCountingdown(keyType)) {
        GameLog::Log("排行榜系统--->>>时间限制间隔内,不再刷新排行榜数据");
        if (callBack) callBack(&rankListCacheData);
        return;
    }
    if (!NetUtil::IsNet()) return;
    UpdateRankListInfo(keyType, Bind(this, [this, keyType, callBack](bool ok) {
                           if (!ok) {
                               if (callBack) callBack(nullptr);
                               return;
                           }
                           if (callBack) callBack(&rankListCacheData);
                           // The countdown starts after a success alone, so a failed download may
                           // be tried again at once.
                           CutdownTimeTask(keyType);
                       }));
}

void RankListSystem::TryEnterRanklistSystem(
    const Callback<void(const RankListRewards*)>& /*callBack1*/,
    const Callback<void(const std::map<KeyType, RankListCacheData>*)>& callBack2) {
    GetRankListInfo(KeyType::Score_Person_Class,
                    Bind(this, [callBack2](const std::map<KeyType, RankListCacheData>* cache) {
                        // An empty cache is turned into null, so callBack2 has one case to test
                        // for "nothing to show".
                        if (callBack2) callBack2(cache && !cache->empty() ? cache : nullptr);
                    }));
}

bool RankListSystem::IsCountingdown(KeyType keyType) const {
    const auto found = updateDataTimeTasks_.find(keyType);
    // A list without a countdown, such as one not yet requested, counts as free to be requested.
    return found != updateDataTimeTasks_.end() && found->second.SecondsLeft() > 0;
}

void RankListSystem::CutdownTimeTask(KeyType keyType) {
    // Reads the rows that the reply has just put into the cache, so it must run after
    // UpdateRankListInfo has succeeded. Before that, the player would seem to be off the list and
    // get the long wait.
    const float seconds = IsPlayerInRankList(keyType) ? kOnListRefreshSeconds : kOffListRefreshSeconds;
    updateDataTimeTasks_[keyType].Start(seconds);
}

bool RankListSystem::IsPlayerInRankList(KeyType type) const {
    // Looks at cached rows and sends no request. A list that wasn't downloaded counts as one
    // without the player, and so does a place beyond the rows that ShownRows kept.
    const auto found = rankListCacheData.find(type);
    if (found == rankListCacheData.end()) return false;
    const std::string self = PlayerSystem::Instance().playerId();
    for (const RankListInfo& row : found->second.cacheDatas) {
        if (row.playerId == self) return true;
    }
    return false;
}

bool RankListSystem::IsPlayerInRankList() const {
    // Gives a full answer only after GetAllRankListInfo has loaded every list; InitFinally calls
    // it in that order.
    for (const KeyParts& parts : kKeys) {
        if (IsPlayerInRankList(parts.key)) return true;
    }
    return false;
}

void RankListSystem::UpdateSelfRankListInfo(const std::vector<RankListInfo>& list, RankListType type,
                                            RankListInfo& self) const {
    const PlayerSystem& player = PlayerSystem::Instance();
    const std::string id = player.playerId();
    // The server's row wins when there is one, with its rank and value. Local data is used just
    // for a player who isn't among the shown rows.
    for (const RankListInfo& row : list) {
        if (row.playerId == id) {
            self = row;
            return;
        }
    }
    // Rank -1 marks a player who is not on the list, and UpdateRankListInfo tests for it. The
    // value is then filled in for Score and Combat below; for another type it keeps its default.
    self = RankListInfo{.playerId = id,
                        .rank = -1,
                        .playerHead = player.headPicture(),
                        .playerHeadFrame = player.headFrame(),
                        .playerNick = player.name(),
                        .curPendant = player.pendant(),
                        .backFrame = player.backFrame(),
                        .curBack = player.curBack()};
    if (type == RankListType::Score) self.value = std::to_string(player.rankListScore());
    if (type == RankListType::Combat) {
        self.value = std::to_string(TypeCastEx::ToInt(RoleSystem::Instance().GetRoleCombatScore()));
    }
}

void RankListSystem::UpdateRankListInfo(KeyType keyType, const Callback<void(bool)>& callBack) {
    const KeyParts& parts = PartsOf(keyType);
    GameLog::LogFormat("排行榜系统--->>>尝试请求榜单类型={0} 团队类型={1} 比较范围={2}的赛季数据",
                       EnumName(parts.rankType), EnumName(parts.teamType), EnumName(parts.rangeType));
    const Json body = Json::Object({{"rankType", static_cast<int>(parts.rankType)},
                                    {"teamType", static_cast<int>(parts.teamType)},
                                    {"rangeType", static_cast<int>(parts.rangeType)}});
    HttpHelper::PostAsync(Address("{0}/api/v1/activity/rank/list"), body.Dump(), kJsonContent, kTimeoutSeconds,
                          HtmlHelper::GetServerHeader())
        ->Then(Bind(this, [this, keyType, callBack](const std::string& reply) {
            const KeyParts& parts = PartsOf(keyType);
            // Every way out of the reply goes through this helper, which also covers a caller that
            // passed no callback.
            const auto answer = [&callBack](bool ok) {
                if (callBack) callBack(ok);
            };
            if (reply.empty()) {
                GameLog::LogError("排行榜系统--->>>下载排行榜数据失败，json = null or empty");
                return answer(false);
            }
            GameLog::LogFormat("排行榜系统--->>>id={0} 榜单类型={1} 团队类型={2} 比较范围={3}的赛季数据json={4}",
                               serverSeasonId, EnumName(parts.rankType), EnumName(parts.teamType),
                               EnumName(parts.rangeType), GameLog::Excerpt(reply));
            try {
                if (reply.size() > kMaxListReplyBytes) {
                    throw std::length_error(
                        Format("the reply holds {0} bytes, more than {1}", reply.size(), kMaxListReplyBytes));
                }
                const Json json = OpenReply(reply);
                if (json.At("code").AsInt() != kServerSuccess) {
                    GameLog::LogErrorFormat("排行榜系统--->>>获取排行榜失败：{0}", json["msg"].ToText());
                    return answer(false);
                }
                const Json& list = json.At("data")["list"];
                if (list.IsNull()) {
                    GameLog::LogFormat("排行榜系统--->>>查询到 榜单类型={0} 团队类型={1} 比较范围={2}的赛季数据为null",
                                       EnumName(parts.rankType), EnumName(parts.teamType), EnumName(parts.rangeType));
                    return answer(false);
                }
                // The list is put together in a local and moved into rankListCacheData as the last
                // step. A reply that fails halfway therefore leaves the list downloaded before it
                // in place.
                RankListCacheData cache{.cacheDatas = ShownRows(list)};
                // For a personal list the player's entry is found among the rows or made from
                // local data. For a team list the own entry is the team's, which the client can't
                // work out, so it is read from "myself".
                if (parts.teamType == TeamType::Person) {
                    UpdateSelfRankListInfo(cache.cacheDatas, parts.rankType, cache.cacheSelfData);
                } else {
                    const auto own = FromJson<MySelfInfo>(json.At("data").At("myself"));
                    cache.cacheSelfData = RankListInfo{.playerId = own.id,
                                                       .rank = own.rank,
                                                       .playerHead = own.playerHead,
                                                       .playerHeadFrame = own.playerHeadFrame,
                                                       .playerNick = own.playerNick,
                                                       .value = own.value,
                                                       .curPendant = own.curPendant,
                                                       .backFrame = own.backFrame,
                                                       .curBack = own.curBack};
                }
                const RankListInfo& self = cache.cacheSelfData;
                if (self.rank == 0) {
                    GameLog::LogFormat("排行榜系统--->>>查询到{0}上榜数据异常,value:{1},排名:{2}", EnumName(keyType),
                                       self.value, self.rank);
                }
                if (self.rank != -1) {
                    GameLog::LogFormat("排行榜系统--->>>查询到{0}上榜,value:{1},排名:{2}", EnumName(keyType),
                                       self.value, self.rank);
                }
                rankListCacheData[keyType] = std::move(cache);
            } catch (const std::exception& failure) {
                GameLog::LogErrorFormat("排行榜系统--->>>下载排行榜数据失败，exception = {0}", failure.what());
                return answer(false);
            }
            // Stands outside the try block, so an exception thrown by the callback isn't logged as
            // a failed download and doesn't lead to a second answer.
            answer(true);
        }));
}

void RankListSystem::GetAllRankListInfo(const Callback<void(bool)>& callBack) {
    if (state == RankListSystemState::Uninitialized) {
        GameLog::LogError("排行榜系统--->>>赛季没有初始化成功  无法获取排行榜数据");
        if (callBack) callBack(false);
        return;
    }
    if (!NetUtil::IsNet()) {
        if (callBack) callBack(false);
        return;
    }
    // Emptied first, so that IsPlayerInRankList afterwards judges by the lists of this pass and
    // not by older ones. The countdowns have no say here, because UpdateRankListInfo is called
    // directly.
    rankListCacheData.clear();
    GetAllRankListInfoFrom(0, callBack);
}

void RankListSystem::GetAllRankListInfoFrom(int next, const Callback<void(bool)>& callBack) {
    // The lists are requested one after another: each reply starts the next request, until index
    // 12 is past the end and the answer is true. The first failure ends the chain with false, and
    // lists loaded up to then stay in the cache.
    if (next >= static_cast<int>(std::size(kKeys))) {
        if (callBack) callBack(true);
        return;
    }
    UpdateRankListInfo(kKeys[next].key, Bind(this, [this, next, callBack](bool ok) {
                           if (!ok) {
                               if (callBack) callBack(false);
                               return;
                           }
                           GetAllRankListInfoFrom(next + 1, callBack);
                       }));
}

// The player's entry, other players and teams

void RankListSystem::UploadPlayerInfo2Server(const Callback<void(bool)>& callBack) {
    // The checks for a running upload and for the season return without calling callBack; being
    // offline answers false. A caller that needs an answer has to allow for both.
    if (isUploading) return GameLog::Log("排行榜系统上传玩家数据--->>>正在上传排行榜玩家数据");
    if (!curRankListData) {
        return GameLog::LogWarning("排行榜系统上传玩家数据--->>>赛季信息初始化失败  无法上传排行榜玩家数据");
    }
    if (curRankListData->seasonId == 0 || serverSeasonId == 0) {
        return GameLog::LogWarningFormat(
            "排行榜系统--->>>当前赛季id={0}，服务器赛季id={1} ，赛季数据异常,无法上传排行榜玩家数据",
            curRankListData->seasonId, serverSeasonId);
    }
    // The score belongs to the local season. Between the server's change of season and the local
    // settlement it must not be sent, or the old score would enter the new season.
    if (curRankListData->seasonId != serverSeasonId) {
        return GameLog::LogWarningFormat(
            "排行榜系统上传玩家数据--->>>当前赛季id={0}，服务器赛季id={1} ，赛季数据异常,无法上传排行榜玩家数据",
            curRankListData->seasonId, serverSeasonId);
    }
    if (!NetUtil::IsNet()) {
        GameLog::LogError("排行榜系统上传玩家数据--->>>上传玩家数据失败，请检查网络是否正常");
        if (callBack) callBack(false);
        return;
    }

    // Set after all the checks, so an early return can't leave it set. From here on the reply is
    // what clears it.
    isUploading = true;
    const PlayerSystem& player = PlayerSystem::Instance();
    const Ptr<PlayerData> row = player.playerData();
    RankListPlayerInfo info{.season = curRankListData->seasonId,
                            .playerId = row->playerId,
                            .playerHead = row->curHeadPicture,
                            .playerHeadFrame = row->curHeadFrame,
                            .playerNick = row->nickName,
                            .playerLevel = row->curLevel,
                            .vipCount = VipSystem::Instance().curVipCount(),
                            .vipLevel = VipSystem::Instance().curVipLevel(),
                            .roleRank = static_cast<int>(row->curRank),
                            .rankType = static_cast<int>(row->curRankType),
                            .combat = std::to_string(TypeCastEx::ToInt(RoleSystem::Instance().GetRoleCombatScore())),
                            .equipWeapons = EquipmentText<WeaponInfo>(),
                            .equipArmorCore = EquipmentText<ArmorCoreInfo>(),
                            .skinId = row->curSkinId,
                            .meleeWeaponSkin = player.curMeleeWeaponSkin(),
                            .survivalModeMaxScore = player.SurvivalModeMaxScore(),
                            .boothId = row->curBoothId,
                            .battleEndAnimation = row->curAnimation,
                            .pvpSeason = PVPRoadSystem::Instance().GetSeasonId(),
                            .score = player.rankListScore(),
                            .curPendant = player.pendant(),
                            .backFrame = player.backFrame(),
                            .curBack = player.curBack()};
    // Pet, statistics and PVP data are optional. Where one is missing, its fields keep their
    // defaults and the entry is uploaded all the same.
    if (const Ptr<Pet> pet = PetSystem::Instance().curBattlePet) {
        if (const Ptr<PlayerPetData> petRow = pet->GetPetInfo()->playerPetData) {
            info.petId = petRow->petId;
            info.petSkin = petRow->petSkin;
        }
    }
    if (const Ptr<PlayerStatisticsData> stats = StatisticsSystem::Instance().playerStatisticsData()) {
        info.playerStatisticsInfo = RankListStatisticsInfo{.killMonsterCount = stats->killMonsterCount,
                                                           .killMonsterCountS = stats->killMonsterCountS,
                                                           .fightTime = stats->fightTime,
                                                           .gameTime = stats->gameTime,
                                                           .achievementCount = stats->achievementCount,
                                                           .headKillCount = stats->headKillCount,
                                                           .spikeKillCount = stats->spikeKillCount,
                                                           .continuousKillCount = stats->continuousKillCount,
                                                           .petCount = stats->petCount,
                                                           .towerSuccessCount = stats->towerSuccessCount};
    }
    if (const Ptr<PlayerP2PData> pvp = PVPSystem::Instance().pvpPlayerData) {
        info.cup = pvp->cup;
        info.battlePoints = pvp->battlePoints;
        info.totalSession = pvp->totalSession;
    }

    // The entry is turned into JSON, compressed and sent as a single text field, so the request
    // body itself stays a small JSON object.
    const Json body = Json::Object({{"content", CompressTools::CompressString(ToJson(info).Dump())}});
    HttpHelper::PostAsync(Address("{0}/api/v1/activity/rank"), body.Dump(), kJsonContent, kTimeoutSeconds,
                          HtmlHelper::GetServerHeader())
        ->Then(Bind(this, [this, callBack](const std::string& reply) {
            const auto answer = [&callBack](bool ok) {
                if (callBack) callBack(ok);
            };
            if (reply.empty()) {
                isUploading = false;
                GameLog::LogError("排行榜系统上传玩家数据--->>>上传排行榜数据给服务器异常");
                return answer(false);
            }
            GameLog::LogFormat("排行榜系统上传玩家数据--->>>上传排行榜数据给服务器结果：{0}", GameLog::Excerpt(reply));
            try {
                const Json json = OpenReply(reply);
                const int code = json.At("code").AsInt();
                if (code == kServerSuccess) {
                    // Cleared before the callback runs, so that the callback may start another
                    // upload.
                    isUploading = false;
                    return answer(true);
                }
                // This branch leaves isUploading set, and that is how it works: while the flag
                // stands, the first check of UploadPlayerInfo2Server turns every later call away.
                if (code == kUnavailable) {
                    // The server wants no more entries from this run.
                    GameLog::LogError(json["msg"].ToText());
                    return answer(false);
                }
                isUploading = false;
                answer(false);
                GameLog::LogErrorFormat("排行榜系统上传玩家数据--->>>上传排行榜数据给服务器异常 msg = {0}",
                                        json["msg"].ToText());
            } catch (const std::exception& failure) {
                isUploading = false;
                GameLog::LogErrorFormat("排行榜系统上传玩家数据--->>>上传排行榜数据给服务器异常：{0}", failure.what());
                answer(false);
            }
        }));
}

void RankListSystem::TryUploadPlayerInfo2ServerOnCombatChanged() {
    const float now = TimeUtil::CurTime();
    // A change within the gap is dropped and not queued. After an upload at second 10, a change at
    // 13 sends nothing and one at 15 does. Nothing is lost for good, since each upload reads the
    // current combat score.
    if (now - lastUploadCombatScoreTime < kCombatUploadSeconds) return;
    GameLog::Log("排行榜系统上传玩家数据--->>>玩家战力发生变化");
    UploadPlayerInfo2Server(nullptr);
    // The time is noted even when the upload was turned away by one of its checks, so the next try
    // waits out the gap as well.
    lastUploadCombatScoreTime = now;
}

void RankListSystem::OnMaxScoreChanged(int) {
    // The new value in the parameter isn't needed, because the upload reads the score from
    // PlayerSystem itself. The same holds for the VIP count below.
    UploadPlayerInfo2Server(nullptr);
}

void RankListSystem::OnVipCountChanged(int) {
    UploadPlayerInfo2Server(nullptr);
}

void RankListSystem::GetPlayerInfo(RankListType type, const std::string& playerId,
                                   const Callback<void(const RankListPlayerInfo*)>& callBack) {
    if (!NetUtil::IsNet()) {
        GameLog::LogError("排行榜系统--->>>下载玩家数据失败，请检查网络是否正常");
        if (callBack) callBack(nullptr);
        return;
    }
    const Json body = Json::Object({{"playerId", playerId}, {"rankListType", static_cast<int>(type)}});
    HttpHelper::PostAsync(Address("{0}/api/v1/activity/rank/player"), body.Dump(), kJsonContent, kTimeoutSeconds,
                          HtmlHelper::GetServerHeader())
        ->Then(Bind(this, [callBack](const std::string& reply) {
            if (reply.empty()) {
                GameLog::LogError("排行榜系统--->>>下载玩家数据失败，json = null");
                if (callBack) callBack(nullptr);
                return;
            }
            try {
                const Json json = OpenReply(reply);
                if (json.At("code").AsInt() != kServerSuccess) {
                    GameLog::LogErrorFormat("排行榜系统--->>>下载玩家数据失败，exception = {0}", json["msg"].ToText());
                    if (callBack) callBack(nullptr);
                    return;
                }
                const auto info = FromJson<RankListPlayerInfo>(json.At("data"));
                // The pointer leads to a local of this reply, so it is valid during the call only.
                // A callback that wants to keep the data has to copy it.
                if (callBack) callBack(&info);
            } catch (const std::exception& failure) {
                GameLog::LogErrorFormat("排行榜系统--->>>下载玩家数据失败，exception = {0}", failure.what());
                if (callBack) callBack(nullptr);
            }
        }));
}

void RankListSystem::GetPlayerGroupInfo(
    const Callback<void(const std::map<RangeType, RankListPlayerTeamInfo>*)>& callBack) {
    if (!NetUtil::IsNet()) return;
    RequestGroupInfo(Bind(this, [this, callBack](bool ok) {
        // A success hands out the live map of teams, which later replies change in place.
        if (callBack) callBack(ok ? &playerTeamInfoCacheData : nullptr);
    }));
}

void RankListSystem::RequestGroupInfo(const Callback<void(bool)>& callBack) {
    HttpHelper::GetAsync(Address("{0}/api/v1/activity/rank/group"), kJsonContent, kTimeoutSeconds,
                         HtmlHelper::GetServerHeader())
        ->Then(Bind(this, [this, callBack](const std::string& reply) { ReadGroupInfo(reply, callBack); }));
}

void RankListSystem::ReadGroupInfo(const std::string& reply, const Callback<void(bool)>& callBack) {
    const auto answer = [&callBack](bool ok) {
        if (callBack) callBack(ok);
    };
    if (reply.empty()) {
        GameLog::LogError("排行榜系统--->>>获取玩家所在军团数据失败，json = null or empty");
        return answer(false);
    }
    try {
        const Json json = OpenReply(reply);
        if (json.At("code").AsInt() != kServerSuccess) {
            GameLog::LogErrorFormat("排行榜系统--->>>获取玩家所在军团数据失败：{0}", json["msg"].ToText());
            return answer(false);
        }
        const Json& data = json.At("data");
        if (data.IsNull()) {
            GameLog::Log("排行榜系统--->>>获取玩家所在军团数据为null");
            return answer(false);
        }
        // All teams are read before any replaces the cached ones.
        std::map<RangeType, RankListPlayerTeamInfo> teams;
        for (const Json& element : data.Items()) {
            const std::optional<RangeType> range = ToEnum<RangeType>(element.At("rangeType").AsInt());
            // A range this client doesn't know is passed over, so it doesn't spoil the teams next
            // to it.
            if (!range) continue;
            const Json& champion = element["champion"];
            teams[*range] = {
                .rangeType = *range,
                .Id = element.At("Id").ToText(),
                .rankListInfo = champion.IsNull() ? std::nullopt : std::optional(FromJson<RankListInfo>(champion))};
        }
        // Replaces the ranges that the reply names; a range it leaves out keeps the team cached
        // before.
        for (auto& [range, team] : teams)
            playerTeamInfoCacheData[range] = std::move(team);
    } catch (const std::exception& failure) {
        GameLog::LogErrorFormat("排行榜系统--->>>获取玩家所在军团数据失败，exception = {0}", failure.what());
        return answer(false);
    }
    answer(true);
}

// Rewards

Ptr<Reward> RankListSystem::GetReward(KeyType keyType, const std::string& rank, bool isDailyReward) const {
    // A copy, because an empty rank is logged and replaced by "0". BandReward then puts that in
    // its last band, beside the places above 200.
    std::string place = rank;
    if (place.empty()) {
        GameLog::LogErrorFormat("排行榜系统--->>>{0} 排名异常 排名=0", EnumName(keyType));
        place = "0";
    }
    if (!rankListDataTable_) return nullptr;
    // Each list has separate rows for daily and weekly rewards, so both the key and the flag have
    // to match.
    const Ptr<RankListData> row = rankListDataTable_->Where([keyType, isDailyReward](const RankListData& data) {
        return data.keyType == keyType && data.isDailyReward == isDailyReward;
    });
    if (!row) return nullptr;
    const int rewardId = BandReward(*row, place);
    // An id below 1 means that the band pays nothing, which callers see as null, the same as for a
    // missing table or row.
    return rewardId < 1 ? nullptr : Reward::CreateReward(rewardId, RewardFrom::RankList);
}

void RankListSystem::OnDaily() {
    // Asks without looking at the fetched flags. If a reply brings a period that was already paid,
    // LeaveOutIfPaid empties it, so asking too often pays nothing twice.
    GetRankListReward(RewardType::DailyReward);
    GetRankListReward(RewardType::WeeklyReward);
}

void RankListSystem::GetRankListReward(RewardType rewardType) {
    if (!NetUtil::IsNet()) return;
    FetchPlaces(rewardType, Bind(this, [this, rewardType](bool ok, const PeriodPlaces& fetched) {
                    if (!ok) return;
                    // Runs while FetchPlaces is still inside its reply and holds its write group,
                    // which is how the flag set there and this payment end up together. It uses
                    // the places of this reply and not the shown cache, which may hold those of
                    // other replies.
                    PayOnce(PaidPeriodOf(rewardType), fetched.period,
                            BandRewards(fetched.places, rewardType == RewardType::DailyReward));
                }));
}

void RankListSystem::GetRankListRewardInfo(RewardType rewardType, const Callback<void(bool)>& callBack) {
    // Loads the places for display. Granting isn't part of FetchPlaces; it is done in the callback
    // of GetRankListReward, which this one leaves out.
    FetchPlaces(rewardType, Bind(this, [callBack](bool ok, const PeriodPlaces&) {
                    if (callBack) callBack(ok);
                }));
}

// Empties the shown cache when the request is sent, so that old places don't stay visible
// meanwhile. callBack gets the places by reference to a local of the reply, valid during the call.
void RankListSystem::FetchPlaces(RewardType rewardType, const Callback<void(bool, const PeriodPlaces&)>& callBack) {
    (rewardType == RewardType::DailyReward ? dailyRewardCacheData : weeklyRewardCacheData).emplace();
    GameLog::LogFormat("排行榜系统--->>>尝试请求排行榜 {0} 奖励数据", EnumName(rewardType));
    const std::string url =
        Format("{0}?type={1}", Address("{0}/api/v1/activity/rank/previous"), static_cast<int>(rewardType));
    HttpHelper::GetAsync(url, kJsonContent, kTimeoutSeconds, HtmlHelper::GetServerHeader())
        ->Then(Bind(this, [this, rewardType, callBack](const std::string& reply) {
            // The day flag, the rewards and the record of their period reach the save together, so that a kill
            // neither loses the period nor pays it twice. Only a reply that is taken sets the flag: one refused as
            // damaged leaves the period to be asked for again at the next start.
            const TableWriteGroup group;
            PeriodPlaces fetched;
            RankRewardCache& places = fetched.places;
            const auto answer = [&callBack, &fetched](bool ok) {
                if (callBack) callBack(ok, fetched);
            };
            if (reply.empty()) {
                GameLog::LogError("排行榜系统--->>>下载排行奖励数据失败，json = null or empty");
                return answer(false);
            }
            const bool isDaily = rewardType == RewardType::DailyReward;
            try {
                const Json json = OpenReply(reply);
                if (json.At("code").AsInt() != kServerSuccess) {
                    GameLog::LogFormat("排行榜系统--->>>没有获取排行{0}奖励", EnumName(rewardType));
                    return answer(false);
                }
                const Json& data = json.At("data");
                // Null data is a proper answer that there is nothing to pay. The flag is set so
                // that it isn't asked for again, though callers still get false because there are
                // no places.
                if (data.IsNull()) {
                    GameLog::LogFormat("排行榜系统--->>>查询到排行 {0} 奖励数据为null", EnumName(rewardType));
                    SetRewardFlag(rewardType, true);
                    return answer(false);
                }
                // Read before any place, so that a bad or mixed period name refuses the whole
                // reply before anything is taken from it.
                fetched.period = PeriodOf(data, PaidPeriodOf(rewardType));
                for (const Json& element : data.Items()) {
                    RankRewardInfo info(element.At("rankType").ToText(), element.At("rank").ToText(), 0, 0);
                    const Ptr<Reward> reward = GetReward(info.type, info.rank, isDaily);
                    // A place whose band pays nothing is left out here, so it is neither shown nor
                    // paid.
                    if (!reward) continue;
                    info.rewardId = reward->rewardId;
                    info.seasonId = element["seasonId"].IntOr(0);
                    // There is one place for each list; if a reply names a list twice, the later
                    // entry replaces the earlier one.
                    places[info.type] = std::move(info);
                }
            } catch (const std::exception& failure) {
                GameLog::LogErrorFormat("排行榜系统--->>>下载排行榜{0}奖励数据失败，exception = {1}",
                                        EnumName(rewardType), failure.what());
                // Throws away the places read before the failure, so that half a reply can't be
                // shown or paid.
                fetched = {};
                return answer(false);
            }
            SetRewardFlag(rewardType, true);
            // Has to come before the places are merged into the cache and before the answer, since
            // the one shows them and the other pays them.
            LeaveOutIfPaid(PaidPeriodOf(rewardType), fetched);
            // The shown places gather the replies; each reply pays only its own.
            std::optional<RankRewardCache>& cache = isDaily ? dailyRewardCacheData : weeklyRewardCacheData;
            // Init may have reset the cache while the request was on its way, so it can be missing
            // here although it was made when the request was sent.
            if (!cache) cache.emplace();
            for (const auto& [type, info] : places)
                (*cache)[type] = info;
            answer(true);
        }));
}

RankListRewards RankListSystem::BandRewards(const RankRewardCache& places, bool isDailyReward) const {
    RankListRewards rewards;
    for (const auto& [type, info] : places) {
        // Passing over empty ranks keeps GetReward from treating them as place "0" and paying the
        // last band.
        if (info.rank.empty()) continue;
        // The reward is looked up again from the rank text, so display and payment both follow the
        // config table. It may be null, which GrantAll tests for.
        rewards[type].push_back({info.rank, GetReward(type, info.rank, isDailyReward)});
    }
    return rewards;
}

RankListRewards RankListSystem::GetRewards(RewardType rewardType) const {
    const bool isDaily = rewardType == RewardType::DailyReward;
    const std::optional<RankRewardCache>& cache = isDaily ? dailyRewardCacheData : weeklyRewardCacheData;
    // Works out the rewards from the cache at each call and grants nothing. Before any request the
    // result is empty.
    return cache ? BandRewards(*cache, isDaily) : RankListRewards{};
}

void RankListSystem::GetSeasonReward() {
    if (!NetUtil::IsNet()) return;
    FetchSeasonPlaces(Bind(this, [this](bool ok, const std::string& period) {
        // A second reply of the same settlement pays nothing more.
        if (!ok || !IsSeasonUnpaid()) return;
        GameLog::Log("排行榜系统--->>>开始结算赛季奖励");
        // Reads seasonRewardCacheData, which FetchSeasonPlaces has filled just before it answers.
        // If the season was paid before, its places have been left out and this is empty.
        const RankListRewards rewards = GetSeasonRewards();
        // Joins the payment with the clearing of the debt. Stored apart, a kill between them would
        // leave a paid season still marked as owed.
        const TableWriteGroup group;
        PayOnce(kPaidSeasons, period, rewards);
        // The debt is closed even when there was nothing to grant, since the server has answered.
        // After a failed reply this isn't reached, so the next InitSeason asks again.
        SetSeasonUnpaid(false);
        GameLog::LogFormat("排行榜系统--->>>结算赛季奖励完毕，榜单数量{0}个", rewards.size());
    }));
}

void RankListSystem::GetSeasonRewardInfo(const Callback<void(bool)>& callBack) {
    // Loads the season's places for display and leaves the debt as it is.
    FetchSeasonPlaces(Bind(this, [callBack](bool ok, const std::string&) {
        if (callBack) callBack(ok);
    }));
}

void RankListSystem::FetchSeasonPlaces(const Callback<void(bool, const std::string& period)>& callBack) {
    HttpHelper::GetAsync(Address("{0}/api/v1/activity/rank/previous_season"), kJsonContent, kTimeoutSeconds,
                         HtmlHelper::GetServerHeader())
        ->Then(Bind(this, [this, callBack](const std::string& reply) {
            PeriodPlaces fetched;
            const auto answer = [&callBack, &fetched](bool ok) {
                if (callBack) callBack(ok, fetched.period);
            };
            // Emptied when the reply arrives, whatever it holds, so after a failed one
            // GetSeasonRewards gives an empty result and no older places.
            seasonRewardCacheData.emplace();
            if (reply.empty()) {
                GameLog::LogError("排行榜系统--->>>下载上个赛季奖励数据失败，json = null or empty");
                return answer(false);
            }
            try {
                const Json json = OpenReply(reply);
                const int code = json.At("code").AsInt();
                if (code != kServerSuccess) {
                    GameLog::LogErrorFormat("排行榜系统--->>>获取上个赛季奖励失败：code = {0},失败信息msg = {1}", code,
                                            json["msg"].ToText());
                    return answer(false);
                }
                const Json& data = json.At("data");
                if (data.IsNull()) {
                    GameLog::Log("排行榜系统--->>>查询到上个赛季奖励数据为null");
                    return answer(false);
                }
                fetched.period = PeriodOf(data, kPaidSeasons);
                for (const Json& element : data.Items()) {
                    // Season places bring their reward id from the server, unlike day and week
                    // places, whose reward is found through the bands of the config table.
                    RankRewardInfo info(element.At("rankType").ToText(), element.At("rank").ToText(),
                                        element.At("rewardId").AsInt(), element.At("seasonId").AsInt());
                    fetched.places[info.type] = std::move(info);
                }
            } catch (const std::exception& failure) {
                GameLog::LogErrorFormat("排行榜系统--->>>下载上个赛季奖励数据失败，exception = {0}", failure.what());
                // Clears the period along with the places, so the failed answer carries no name
                // that could be recorded.
                fetched = {};
                return answer(false);
            }
            LeaveOutIfPaid(kPaidSeasons, fetched);
            // Moves out the places alone; fetched.period is still needed for the answer below.
            seasonRewardCacheData = std::move(fetched.places);
            // Tells the listener before the answer, and therefore before GetSeasonReward pays. A
            // season already paid has no places left and raises nothing.
            if (!seasonRewardCacheData->empty() && onSeasonRewardCacheDataChanged) {
                onSeasonRewardCacheDataChanged(*seasonRewardCacheData);
            }
            answer(true);
        }));
}

RankListRewards RankListSystem::GetSeasonRewards() const {
    RankListRewards rewards;
    if (!seasonRewardCacheData) return rewards;
    for (const auto& [type, info] : *seasonRewardCacheData) {
        if (info.rank.empty()) continue;
        // Made from the stored reward id. As with the bands, the result may be null and is still
        // listed beside its rank.
        rewards[type].push_back({info.rank, Reward::CreateReward(info.rewardId, RewardFrom::RankList)});
    }
    return rewards;
}

void RankListSystem::SetRewardFlag(RewardType rewardType, bool isFetched) {
    const Ptr<PlayerCacheData> row = RewardFlags();
    // Without the row nothing is stored, and IsRewardFetched goes on giving false, so the reward
    // is asked for again.
    if (!row) return;
    (rewardType == RewardType::DailyReward ? row->value1 : row->value2) = isFetched ? kFetched : kNotFetched;
    PlayerCacheData::Update(row);
}

bool RankListSystem::IsRewardFetched(RewardType rewardType) const {
    const Ptr<PlayerCacheData> row = RewardFlags();
    // Any text other than "0" counts as fetched, even an empty one, while a missing row counts as
    // not fetched.
    return row && (rewardType == RewardType::DailyReward ? row->value1 : row->value2) != kNotFetched;
}

void RankListSystem::SetSeasonUnpaid(bool isUnpaid) {
    const Ptr<PlayerCacheData> row = RewardFlags();
    if (!row) return;
    // "1" stands for an open debt and the empty text for none, so a row whose value3 was never set
    // owes nothing.
    row->value3 = isUnpaid ? kFetched : "";
    PlayerCacheData::Update(row);
}

bool RankListSystem::IsSeasonUnpaid() const {
    const Ptr<PlayerCacheData> row = RewardFlags();
    // Compares with the exact text, unlike IsRewardFetched: a missing row or any other value means
    // that no season is owed.
    return row && row->value3 == kFetched;
}

}  // namespace Game
