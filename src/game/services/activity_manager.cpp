/*
 * Fetches the list of running activities from the server, keeps an object with a countdown for
 * each known entry, and claims their rewards. TryRequestActivity empties the list and sends the
 * request; ReadList then opens the reply, lets CreateActivity build the objects, and passes the
 * first lord challenge to LordChallengeRewards. Empty replies, replies that are no JSON and
 * replies with another code than 200 are logged and count as failures. The lookups answer from
 * `activities`, so they find nothing between the sending of a request and its reply.
 */
#include "game/services/activity_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/http_helper.h"
#include "framework/core/net/net_util.h"
#include "framework/core/services/async_process.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/player_enums.h"
#include "game/data/event_id.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/html_helper.h"
#include "game/services/lord_challenge_rewards.h"

namespace Game {
namespace {

constexpr char kJsonContent[] = "application/json";
constexpr int kTimeoutSeconds = 10;
// Compared with the `code` field inside the reply's JSON, not with the HTTP status.
constexpr int kSuccessCode = 200;
constexpr char kLordRedDot[] = "RedDotBattleModeLordChallenge";

std::string ListAddress() {
    return Format("{0}/api/v1/activity/list", ConstKey::server_address());
}

std::string RewardAddress() {
    return Format("{0}/api/v1/activity/receiveReward", ConstKey::server_address());
}

std::string SyncAddress() {
    return Format("{0}/api/v1/activity/sync_activity_reward_status", ConstKey::server_address());
}

/// The reply's envelope when its code is 200; otherwise the reason, as the request's error line shows it.
struct Envelope {
    // Set for an accepted reply, in which case `failure` is empty. Callers must test it before
    // they read any data.
    std::optional<Json> json;
    std::string failure;
};

Envelope Open(const std::string& reply) {
    std::optional<Json> json = Json::TryParse(reply);
    if (!json) return {std::nullopt, "the reply is no JSON"};
    // A reply without a code counts as 0 and is refused, with its own message as the reason.
    if ((*json)["code"].IntOr(0) != kSuccessCode) return {std::nullopt, (*json)["msg"].ToText()};
    return {std::move(json), ""};
}

std::vector<int> Chapters(const Json& list) {
    std::vector<int> chapters;
    for (const Json& chapter : list.Items())
        chapters.push_back(chapter.AsInt());
    return chapters;
}

bool Holds(const std::vector<int>& chapters, int chapter) {
    return std::ranges::find(chapters, chapter) != chapters.end();
}

/// The chapters of a list of the round before, up to the player's highest. Throws std::runtime_error for anything but
/// a list of chapter numbers.
std::vector<int> LastRoundChapters(const Json& list) {
    std::vector<int> chapters = LordChallengeRewards::ChapterNumbers(list);
    // With a highest chapter of 3, the list 1, 2, 5 becomes 1, 2.
    std::erase_if(chapters, [](int chapter) { return chapter > PlayerSystem::Instance().maxChapter(); });
    return chapters;
}

/// The entry's round before the running `period`; none when the entry names none, or names it wrongly, which is
/// logged: the running round is read all the same.
std::optional<LordChallengeLastRound> ReadLastRound(const Json& args, std::int64_t period) {
    const Json* last = args.Find("lastRound");
    // An entry without a round before is normal and passes silently; just a malformed one is worth
    // the warning below.
    if (!last) return std::nullopt;
    try {
        if (!last->IsObject()) throw std::runtime_error("no object");
        const Json& start = (*last)["startTime"];
        // The round before must have started earlier than the running one. With a period of 1000,
        // a start of 999 is accepted and 1000 is not.
        if (!start.IsInteger() || start.AsLong() < 0 || start.AsLong() >= period) {
            throw std::runtime_error("no start before the running round's");
        }
        return LordChallengeLastRound{.period = start.AsLong(),
                                      .reward1 = LastRoundChapters((*last)["reward1"]),
                                      .reward2 = LastRoundChapters((*last)["reward2"])};
    } catch (const std::exception& damage) {
        // The checks above and LastRoundChapters all end here. One bad part discards the whole
        // round, so no reward is paid from half of it, while the caller goes on with the running
        // round.
        GameLog::LogWarningFormat(
            "ActivityManager: the lord challenge's round before is named wrongly ({0}); nothing of it is paid",
            damage.what());
        return std::nullopt;
    }
}

}  // namespace

TORVEX_TYPE(ActivityBase, Object);
TORVEX_TYPE(GameActivity_LordChallenge, ActivityBase);
TORVEX_TYPE(GameActivity_Pvp, ActivityBase);
TORVEX_TYPE(GameActivity_Task, ActivityBase);
TORVEX_TYPE(GameActivity_RankList, ActivityBase);

// The activities

Ptr<ActivityBase> ActivityBase::CreateActivity(int activityId, int status, int clockDown, const Json& args) {
    // `args` is the whole entry of the list, from which each InitArgs takes what its kind needs.
    Ptr<ActivityBase> activity;
    switch (static_cast<ActivityType>(activityId)) {
        case ActivityType::LordChallenge:
            activity = New<GameActivity_LordChallenge>();
            break;
        case ActivityType::Pvp:
            activity = New<GameActivity_Pvp>();
            break;
        case ActivityType::Task:
            activity = New<GameActivity_Task>();
            break;
        case ActivityType::RankList:
            activity = New<GameActivity_RankList>();
            break;
        default:
            // An id that this build does not know gives no activity, and the caller has to expect
            // that.
            return nullptr;
    }
    activity->activityType = static_cast<ActivityType>(activityId);
    activity->SetStatus(static_cast<ActivityStatus>(status), clockDown);
    activity->InitArgs(args);
    return activity;
}

void ActivityBase::SetStatus(ActivityStatus value, int seconds) {
    status = value;
    // At least one second is left, so a countdown of 0 or less still ends through the timer, on
    // its first tick, and not inside this call.
    secondsLeft_ = std::max(seconds, 1);
    timeTask_.Repeat(1, Bind(this, [this] {
                         // From 3, the ticks leave 2 and 1, and the third reaches 0 and ends the
                         // countdown.
                         if (--secondsLeft_ > 0) return;
                         // Stopped before the end is announced, so that a new countdown started in
                         // response is not stopped again by this line.
                         timeTask_.Stop();
                         OnCountDownEnd();
                     }));
}

void ActivityBase::OnCountDownEnd() {
    // An open activity closes, and one in any other status opens. The new status travels in the
    // event alone; the activity's own `status` is not changed here.
    const ActivityStatus next = status == ActivityStatus::Open ? ActivityStatus::Close : ActivityStatus::Open;
    EventCenter::SendEvent(EventType::UI, EventID::OnActivityStatusChanged, activityType, next);
}

int ActivityBase::SecondsLeft() const {
    return timeTask_.SecondsLeft() > 0 ? secondsLeft_ : 0;
}

bool ActivityBase::IsActive() const {
    return UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::LordChallenge);
}

void ActivityBase::Dispose() {
    // The timer stops first, so no tick can reach an activity whose own cleanup has begun.
    timeTask_.Stop();
    OnDispose();
}

LordChallengeReward::LordChallengeReward(int chapter, bool isGetReward1, bool isGetReward2)
    : chapter(chapter), isGetReward1(isGetReward1), isGetReward2(isGetReward2) {
    GameLog::LogFormat("领主挑战模式：章节：{0}，一般奖励是否领取：{1}，制霸奖励是否领取：{2}", chapter, isGetReward1,
                       isGetReward2);
}

void GameActivity_LordChallenge::InitArgs(const Json& entry) {
    // The period stays empty unless the start is an integer of 0 or more. It has to be read before
    // the last round, which is checked against it and skipped without it.
    if (const Json& start = entry["startTime"]; start.IsInteger() && start.AsLong() >= 0) period = start.AsLong();
    const Json& args = entry.At("args");
    if (period) lastRound = ReadLastRound(args, *period);
    // Without both lists there are no reward states, but the period and the last round read above
    // remain.
    if (!args.Contains("reward1") || !args.Contains("reward2")) return;

    const std::vector<int> first = Chapters(args.At("reward1"));
    const std::vector<int> second = Chapters(args.At("reward2"));
    // Each chapter that the player has reached gets a state, claimed or not. With a highest
    // chapter of 3, reward1 of 1, 2 and reward2 of 1, chapter 1 has both rewards claimed, chapter
    // 2 the first and chapter 3 none. Listed chapters beyond the highest are ignored.
    for (int chapter = 1; chapter <= PlayerSystem::Instance().maxChapter(); ++chapter) {
        lordChallengeRewards.emplace_back(chapter, Holds(first, chapter), Holds(second, chapter));
    }
}

PVPRoadSeasonInfo PVPRoadSeasonInfo::FromEntry(const Json& entry) {
    // Each field has a fallback of 0 or "", so an incomplete entry still gives a season. The args
    // are kept as unparsed text, and anything but a string becomes "".
    return {.activityId = entry["activityId"].IntOr(0),
            .status = entry["status"].IntOr(0),
            .clockDown = entry["clockDown"].IntOr(0),
            .startTime = entry["startTime"].LongOr(0),
            .endTime = entry["endTime"].LongOr(0),
            .season = entry["season"].IntOr(0),
            .args = entry["args"].IsString() ? entry["args"].AsString() : ""};
}

void GameActivity_RankList::InitArgs(const Json& entry) {
    // Cleared first, because the loop below appends and a second reading would otherwise double
    // the rewards.
    seasonAllRewardCacheData.clear();
    serverSeasonId = entry.At("season").AsInt();
    startTime = entry.At("startTime").AsLong();
    endTime = entry.At("endTime").AsLong();
    for (const Json& reward : entry.At("args").Items()) {
        // The leaderboard is named by its text form, "5:1:1"; an unknown one lands under KeyType 0.
        RankRewardInfo info(reward.At("rankType").ToText(), reward.At("rank").ToText(), reward.At("rewardId").AsInt(),
                            0);
        // Rewards of one leaderboard collect under its type in the order in which the server lists
        // them. The type is read as the key before the push moves the entry away.
        seasonAllRewardCacheData[info.type].push_back(std::move(info));
    }
}

// The manager

Ptr<AsyncProcess> ActivityManager::Init(Ptr<AsyncProcess> process) {
    // This has to come before the request: without a network the callback runs inside
    // TryRequestActivity, and a later reset would undo the completion.
    process->SetCompelete(false);
    // The process completes whether or not the list could be read, so a failed request does not
    // hold up whoever waits for it.
    TryRequestActivity(Bind(this, [process](bool) { process->SetCompelete(true); }));
    return process;
}

void ActivityManager::TryRequestActivity(const Callback<void(bool)>& callback) {
    // Returns before anything is cleared: offline, the activities of the last answer stay, and
    // onActivityRequest is not raised.
    if (!NetUtil::IsNet()) return callback(false);

    // Disposing stops the countdowns, so an activity of the former list cannot announce a change
    // of status after it has been replaced.
    for (const Ptr<ActivityBase>& activity : activities)
        activity->Dispose();
    activities.clear();
    HttpHelper::GetAsync(ListAddress(), kJsonContent, kTimeoutSeconds, HtmlHelper::GetServerHeader())
        ->Then(Bind(this, [this, callback](const std::string& reply) {
            const bool ok = ReadList(reply);
            // Set before the callback and the event, so that both find the state of this answer.
            isListRead_ = ok;
            callback(ok);
            // The home screen's activity entry and an open lord page follow every answer.
            onActivityRequest.Raise(ok);
        }));
}

bool ActivityManager::ReadList(const std::string& reply) {
    if (reply.empty()) {
        GameLog::LogError("战斗模式系统--->>>请求活动数据失败，json = null");
        return false;
    }
    Ptr<GameActivity_LordChallenge> lordChallenge;
    try {
        const Envelope envelope = Open(reply);
        // Thrown to share the log line and the result of the catch below with the damaged entries.
        if (!envelope.json) throw std::runtime_error(envelope.failure);
        for (const Json& entry : envelope.json->At("data").At("list").Items()) {
            const Ptr<ActivityBase> activity = ActivityBase::CreateActivity(
                entry.At("activityId").AsInt(), entry.At("status").AsInt(), entry.At("clockDown").AsInt(), entry);
            // An unknown activity is passed over, so it does not spoil the rest of the list.
            if (!activity) continue;
            activities.push_back(activity);
            if (!lordChallenge) lordChallenge = activity.As<GameActivity_LordChallenge>();
        }
    } catch (const std::exception& failure) {
        GameLog::LogErrorFormat("战斗模式系统--->>>请求活动数据失败，exception = {0}", failure.what());
        return false;
    }
    // Refreshed after the loop, when the whole list is in place.
    if (GetActivity(ActivityType::LordChallenge)) RedDotTree::UpdateRedDot(kLordRedDot);
    // Each reply by itself: of overlapping lists the first one's activities answer the lookups.
    if (lordChallenge) LordChallengeRewards::Instance().PayWhatTheServerKept(*lordChallenge);
    return true;
}

// An activity that is not in the list counts as not open.
bool ActivityManager::IsActivityOpen(ActivityType activityType) const {
    const Ptr<ActivityBase> activity = GetActivity(activityType);
    return activity && activity->status == ActivityStatus::Open;
}

// The callback gets the two reward flags as the server states them. Being offline, an empty reply,
// a refusal and a malformed reply all give false for both, so the caller cannot tell them from a
// reply that grants nothing; the reason is in the log at most.
void ActivityManager::TryRequestReward(ActivityType activityType, int chapter, bool isReward2,
                                       const Callback<void(bool, bool)>& callback) {
    if (!NetUtil::IsNet()) return callback(false, false);

    const Json body = Json::Object(
        {{"activityId", static_cast<int>(activityType)}, {"isReward2", isReward2}, {"rewardLevel", chapter}});
    HttpHelper::PostAsync(RewardAddress(), body.Dump(), kJsonContent, kTimeoutSeconds, HtmlHelper::GetServerHeader())
        ->Then(Bind(this, [callback](const std::string& reply) {
            if (reply.empty()) {
                GameLog::LogError("战斗模式系统--->>>请求奖励数据失败，json = null");
                return callback(false, false);
            }
            try {
                const Envelope envelope = Open(reply);
                if (!envelope.json) throw std::runtime_error(envelope.failure);
                const Json& data = envelope.json->At("data");
                // Both flags are read before the callback runs, so it gets a complete answer.
                const bool first = data.At("reward1").AsBool();
                const bool second = data.At("reward2").AsBool();
                callback(first, second);
            } catch (const std::exception& failure) {
                GameLog::LogErrorFormat("战斗模式系统--->>>请求奖励数据失败，exception = {0}", failure.what());
                callback(false, false);
            }
        }));
}

// Nothing is reported to the caller: offline the call does nothing, and a failure shows in the log
// alone.
void ActivityManager::TryResetZBReward(const std::string& oldUid, int level) {
    if (!NetUtil::IsNet()) return;

    const Json body = Json::Object({{"oldUid", oldUid}, {"level", level}});
    HttpHelper::PostAsync(SyncAddress(), body.Dump(), kJsonContent, kTimeoutSeconds, HtmlHelper::GetServerHeader())
        ->Then(Bind(this, [](const std::string& reply) {
            if (reply.empty()) return GameLog::LogError("战斗模式系统--->>>请请求重置制霸奖励失败，json = null");
            const std::optional<Json> json = Json::TryParse(reply);
            if (!json) {
                return GameLog::LogErrorFormat("战斗模式系统--->>>请求重置制霸奖励数失败，exception = {0}",
                                               "the reply is no JSON");
            }
            if ((*json)["code"].IntOr(0) != kSuccessCode) {
                // The line carries the whole reply, where Open would have kept just its message.
                GameLog::LogErrorFormat("战斗模式系统--->>>请请求重置制霸奖励失败 code={0}", reply);
            }
        }));
}

}  // namespace Game
