// The activities that the server runs, from the package's activities.json, and the lord challenge's rewards.
//
// An activity opens at its `start` for `openDays`, stays closed for `closedDays`, and then begins again: each round is
// a period of its own (a PVP season's number counts them from 1), and the lord rewards are granted once a period.

#include <cmath>
#include <optional>

#include "engine/io/files.h"
#include "engine/io/sql.h"
#include "server/accounts.h"
#include "server/activities.h"

namespace Server {
namespace {

using Engine::DateTime;

constexpr int kLordChallenge = 1;
constexpr int kMaxChapter = 99;
constexpr std::int64_t kSecondsPerDay = std::int64_t{24} * 60 * 60;
constexpr int kOpen = 1;
constexpr int kClosed = 0;

}  // namespace

std::int64_t UnixSeconds(DateTime time) {
    return time.ToUnixMilliseconds() / 1000;
}

Round RoundAt(const Json& activity, DateTime now) {
    const std::optional<DateTime> start = DateTime::Parse(activity.At("start").AsString());
    if (!start) throw std::runtime_error("activities.json: a start is no date");
    const std::int64_t open = activity.At("openDays").AsLong() * kSecondsPerDay;
    const std::int64_t length = open + activity["closedDays"].LongOr(0) * kSecondsPerDay;
    if (open <= 0) throw std::runtime_error("activities.json: an activity is open for no time");

    Round round{.activityId = activity.At("activityId").AsInt(), .length = length};
    const std::int64_t first = UnixSeconds(*start);
    const std::int64_t at = UnixSeconds(now);
    if (at < first) {
        round.clockDown = first - at;
        round.startTime = first;
        round.endTime = first + open;
        return round;
    }
    round.period = (at - first) / length;
    round.startTime = first + round.period * length;
    round.endTime = round.startTime + open;
    round.status = at < round.endTime ? kOpen : kClosed;
    round.clockDown = (round.status == kOpen ? round.endTime : round.startTime + length) - at;
    return round;
}

std::vector<Json> Announced(const Call& call) {
    const Engine::Files::Path file = call.packageFolder / "activities.json";
    if (!Engine::Files::Exists(file)) return {};
    return Json::Load(file).At("activities").Items();
}

std::optional<Json> AnnouncedActivity(const Call& call, int activityId) {
    for (const Json& activity : Announced(call)) {
        if (activity.At("activityId").AsInt() == activityId) return activity;
    }
    return std::nullopt;
}

namespace {

const Schema kSchema(R"(
    CREATE TABLE IF NOT EXISTS lordRewards (
        userId TEXT REFERENCES users ON DELETE CASCADE, period INTEGER, chapter INTEGER, reward INTEGER,
        PRIMARY KEY (userId, period, chapter, reward));
)");

std::optional<Round> LordRound(const Call& call) {
    const std::optional<Json> activity = AnnouncedActivity(call, kLordChallenge);
    return activity ? std::optional(RoundAt(*activity, call.now)) : std::nullopt;
}

/// The leaderboard season's rewards by place: {"rankType": "5:1:1", "rank": "4", "rewardId": 7624}, ...
Json SeasonRewardTable(const Json& activity) {
    Json table = Json::Array();
    const Json* rewards = activity.Find("rewards");
    if (!rewards) return table;
    for (const auto& [board, ids] : rewards->Members()) {
        for (std::size_t band = 0; band < ids.Size() && band < std::size(kRankBands); ++band) {
            table.Add(
                Json::Object({{"rankType", board}, {"rank", kRankBands[band]}, {"rewardId", ids.At(band).AsInt()}}));
        }
    }
    return table;
}

/// The chapters whose reward of that kind the player has had in the period.
Json RewardedChapters(const Call& call, std::int64_t period, int reward) {
    Json chapters = Json::Array();
    const auto rows = call.db.Query("SELECT chapter FROM lordRewards WHERE userId = ? AND period = ? AND reward = ?",
                                    {call.userId, period, reward});
    for (const Engine::SqlRow& row : rows.rows)
        chapters.Add(row.at(0).AsInt());
    return chapters;
}

/// The lord challenge's args: `reward1` and `reward2` name the chapters granted in the entry's round, and `lastRound`
/// those of the round before it, with that round's start, so that a grant whose answer was lost at a round's end can
/// still be paid in the next. The first round has none before it.
Json LordArgs(const Call& call, const Round& round) {
    Json args = Json::Object(
        {{"reward1", RewardedChapters(call, round.period, 1)}, {"reward2", RewardedChapters(call, round.period, 2)}});
    if (round.period < 1) return args;
    const std::int64_t last = round.period - 1;
    args["lastRound"] = Json::Object({{"startTime", round.startTime - round.length},
                                      {"reward1", RewardedChapters(call, last, 1)},
                                      {"reward2", RewardedChapters(call, last, 2)}});
    return args;
}

Json Entry(const Call& call, const Json& activity, const Round& round) {
    Json entry = Json::Object({{"activityId", round.activityId},
                               {"status", round.status},
                               {"clockDown", static_cast<std::int64_t>(round.clockDown)},
                               {"startTime", round.startTime},
                               {"endTime", round.endTime},
                               {"season", static_cast<std::int64_t>(round.period + 1)}});
    if (round.activityId == kLordChallenge) entry["args"] = LordArgs(call, round);
    if (round.activityId == kRankList) entry["args"] = SeasonRewardTable(activity);
    return entry;
}

Json ListActivities(const Call& call) {
    Json list = Json::Array();
    for (const Json& activity : Announced(call))
        list.Add(Entry(call, activity, RoundAt(activity, call.now)));
    return Success(Json::Object({{"list", list}}));
}

/// True when the reward was not had yet this period, and is now.
bool Grant(const Call& call, const Round& round, int chapter, int reward) {
    return call.db.Run("INSERT OR IGNORE INTO lordRewards VALUES (?, ?, ?, ?)",
                       {call.userId, round.period, chapter, reward}) == 1;
}

Json ReceiveReward(const Call& call) {
    const Json* chapterValue = call.body.Find("rewardLevel");
    if (!chapterValue || !chapterValue->IsInteger()) throw Refusal(Refusal::kBadRequest, "rewardLevel is no chapter");
    const int chapter = chapterValue->AsInt();
    if (chapter < 1 || chapter > kMaxChapter) throw Refusal(Refusal::kBadRequest, "rewardLevel is no chapter");
    if (call.body["activityId"].IntOr(0) != kLordChallenge) throw Refusal(Refusal::kBadRequest, "no such activity");
    const bool isReward2 = call.body["isReward2"].BoolOr(false);

    const std::optional<Round> round = LordRound(call);
    const bool isOpen = round && round->status == kOpen;
    const bool first = isOpen && Grant(call, *round, chapter, 1);
    const bool second = isOpen && isReward2 && Grant(call, *round, chapter, 2);
    return Success(Json::Object({{"reward1", first}, {"reward2", second}}));
}

/// What the old id has had this period counts as had by the new one too; nothing is granted by it. A fresh save has
/// no old id, and so nothing to carry over.
Json SyncRewardStatus(const Call& call) {
    const std::string oldUid = call.Text("oldUid");
    if (oldUid.empty()) return Success();
    if (!IsLinked(call, call.userId, oldUid))
        throw Refusal(Refusal::kForbidden, "that user was never linked to this one");
    call.db.Run("INSERT OR IGNORE INTO lordRewards SELECT ?, period, chapter, reward FROM lordRewards WHERE userId = ?",
                {call.userId, oldUid});
    return Success();
}

const Route kList("GET", "/api/v1/activity/list", Access::LoggedIn, ListActivities, Storage::Reads);
const Route kReward("POST", "/api/v1/activity/receiveReward", Access::LoggedIn, ReceiveReward);
const Route kSync("POST", "/api/v1/activity/sync_activity_reward_status", Access::LoggedIn, SyncRewardStatus);

}  // namespace
}  // namespace Server
