/*
 * Runs the activity manager against a local HTTP server that returns canned JSON, and checks what
 * it stores, announces and reports back. A test first sets the reply for a path, then sends a
 * request and steps the loop until the callback has fired, because answers arrive through the
 * loop. Assertions then read the shared manager instance or the values that the callbacks and
 * listeners recorded.
 */
#include "game/services/activity_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "game/data/event_id.h"
#include "game/startup/frame_drivers.h"
#include "game/support/player_world.h"
#include "support/test_http_server.h"

namespace Game {
namespace {

constexpr char kList[] = "/api/v1/activity/list";
constexpr char kReward[] = "/api/v1/activity/receiveReward";

/// A lord challenge whose chapters 1 and 3 have had their first reward and 3 its second, a season, the task window,
/// and a kind that this game does not know.
constexpr char kFourActivities[] = R"({"code": 200, "msg": "", "data": {"list": [
    {"activityId": 1, "status": 1, "clockDown": 0, "args": {"reward1": [1, 3], "reward2": [3]}},
    {"activityId": 5, "status": 1, "clockDown": 100},
    {"activityId": 2, "status": 0, "clockDown": 7200, "startTime": 1700000000, "endTime": 1702419200, "season": 3},
    {"activityId": 3, "status": 1, "clockDown": 60, "startTime": 1700000000, "endTime": 1700604800, "season": 1}]}})";

class ActivityManagerTest : public Testing::PlayerWorld {
protected:
    // The server address is set before Start. The highest chapter of 4 decides how many reward
    // records the lord challenge is expected to hold.
    ActivityManagerTest() {
        Testing::GameData::UseServer(server.Url());
        Start();
        GameUpdater::Instance();
        player.playerData()->maxChapter = 4;
    }

    // Turns the asynchronous call into a blocking one. The optional tells "no answer yet" from an
    // answer of false, and the callback writes to this local by reference, so the loop has to run
    // before returning.
    bool Request() {
        std::optional<bool> answer;
        activities.TryRequestActivity(Unowned([&](bool ok) { answer = ok; }));
        EXPECT_TRUE(Loop::StepUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }

    std::pair<bool, bool> Claim(int chapter, bool isReward2) {
        std::optional<std::pair<bool, bool>> answer;
        activities.TryRequestReward(ActivityType::LordChallenge, chapter, isReward2,
                                    Unowned([&](bool first, bool second) { answer.emplace(first, second); }));
        EXPECT_TRUE(Loop::StepUntil([&] { return answer.has_value(); }));
        // With no answer this yields two trues, a pair no test here expects, so silence can't pass
        // for a refusal, which is two falses.
        return answer.value_or(std::pair(true, true));
    }

    TestHttpServer server;
    ActivityManager& activities = ActivityManager::Instance();
};

TEST_F(ActivityManagerTest, BuildsAnActivityForEachKnownEntryAndAnswersByKind) {
    server.Serve(kList, {.body = kFourActivities});
    ASSERT_TRUE(Request());
    // Four entries are served, but id 5 matches no known kind and is skipped without failing the
    // list.
    EXPECT_EQ(activities.activities.size(), 3u);

    const auto lord = activities.GetActivity<GameActivity_LordChallenge>(ActivityType::LordChallenge);
    ASSERT_TRUE(lord);
    std::vector<std::tuple<int, bool, bool>> records;
    for (const LordChallengeReward& reward : lord->lordChallengeRewards) {
        records.emplace_back(reward.chapter, reward.isGetReward1, reward.isGetReward2);
    }
    // One record is expected per chapter up to 4, not just for those in the reply: chapter 3 is in
    // both reward arrays, chapter 1 only in the first, and 2 and 4 in neither.
    EXPECT_EQ(records, (std::vector<std::tuple<int, bool, bool>>{
                           {1, true, false}, {2, false, false}, {3, true, true}, {4, false, false}}));

    const auto season = activities.GetActivity<GameActivity_Pvp>(ActivityType::Pvp);
    ASSERT_TRUE(season);
    EXPECT_EQ(season->seasonInfo.season, 3);
    EXPECT_EQ(season->seasonInfo.endTime, 1702419200);
    // Openness follows the served status: 0 for the season, 1 for the task window.
    EXPECT_FALSE(activities.IsActivityOpen(ActivityType::Pvp));
    EXPECT_TRUE(activities.IsActivityOpen(ActivityType::Task));
    EXPECT_FALSE(activities.GetActivity(ActivityType::RankList));
    EXPECT_FALSE(activities.GetActivity<GameActivity_Pvp>(ActivityType::LordChallenge)) << "the first is no season";
}

TEST_F(ActivityManagerTest, ACountDownAnnouncesTheOppositeStateOnceAndADroppedActivityAnnouncesNothing) {
    std::vector<std::pair<ActivityType, ActivityStatus>> changes;
    const Ptr<Object> listener = New<Object>();
    EventCenter::AddListener(
        EventType::UI, EventID::OnActivityStatusChanged,
        Bind(listener, [&](ActivityType type, ActivityStatus status) { changes.emplace_back(type, status); }));
    server.Serve(kList, {.body = kFourActivities});
    ASSERT_TRUE(Request());
    // Only the lord challenge, with a countdown of 0, runs out within 1.1 seconds; the others have
    // 60 and 7200 left. It was open, so Close is announced.
    Loop::Advance(1.1f);
    EXPECT_EQ(changes, (std::vector{std::pair(ActivityType::LordChallenge, ActivityStatus::Close)}));
    EXPECT_TRUE(activities.IsActivityOpen(ActivityType::LordChallenge)) << "the state waits for the next list";

    // The task window's minute runs out after the list that dropped it: nothing more may be heard of it.
    server.Serve(kList, {.body = R"({"code": 200, "msg": "", "data": {"list": []}})"});
    ASSERT_TRUE(Request());
    Loop::Advance(61);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ActivityManagerTest, EveryAnswerIsAnnouncedAfterItsCallback) {
    std::vector<std::string> heard;
    const Ptr<Object> listener = New<Object>();
    activities.onActivityRequest.Add(Bind(listener, [&](bool ok) { heard.push_back(ok ? "announced" : "failed"); }));
    server.Serve(kList, {.body = kFourActivities});
    activities.TryRequestActivity(Unowned([&](bool ok) { heard.push_back(ok ? "read" : "unread"); }));
    // Waits for both entries, since the announcement follows the request's own callback.
    ASSERT_TRUE(Loop::StepUntil([&] { return heard.size() == 2; }));
    server.Serve(kList, {.body = "<html>"});
    EXPECT_FALSE(Request());
    // Request returns once its callback has answered, so one more step lets the announcement that
    // follows arrive. Its callback adds nothing to the heard list, which therefore gains only
    // "failed".
    Loop::Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"read", "announced", "failed"}));
}

TEST_F(ActivityManagerTest, ABadListOrAClaimRefusedGrantsNothing) {
    // In turn: an error code, success without data, a body that isn't JSON, and a lord challenge
    // entry that has no args, in a reply without msg.
    for (const char* reply : {R"({"code": 500, "msg": "down"})", R"({"code": 200, "msg": ""})", "<html>",
                              R"({"code": 200, "data": {"list": [{"activityId": 1, "status": 1, "clockDown": 5}]}})"}) {
        SCOPED_TRACE(reply);
        server.Serve(kList, {.body = reply});
        EXPECT_FALSE(Request());
    }

    server.Serve(kReward, {.body = R"({"code": 200, "msg": "", "data": {"reward1": true, "reward2": false}})"});
    // The pair mirrors the reply's reward1 and reward2 flags, not the reward asked for: the second
    // was requested, yet the first comes back true.
    EXPECT_EQ(Claim(2, true), std::pair(true, false));
    const Json sent = Json::Parse(server.Requests().back().body);
    // The chapter travels as rewardLevel, and the lord challenge kind as activityId 1.
    EXPECT_EQ(sent, Json::Object({{"activityId", 1}, {"isReward2", true}, {"rewardLevel", 2}}));

    server.Serve(kReward, {.body = R"({"code": 403, "msg": "no"})"});
    EXPECT_EQ(Claim(2, true), std::pair(false, false));
}

}  // namespace
}  // namespace Game
