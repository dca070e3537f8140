/*
 * Drives the rank list system against a local HTTP server with prepared replies, and judges it by
 * the player's gold, the number of requests and the rows kept in the save. The fixture sets up
 * content, player and harmless default replies; a test then serves its own replies, calls Init or
 * a fetch, and steps the loop until the callbacks have run. Replies must be in place before the
 * call that asks for them. Two derived fixtures go further: one moves the day, week and season
 * back and forth, the other kills the game in a child process during a payment and checks the save
 * it left.
 */
#include "game/services/rank_list_system.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "framework/data/table_handler.h"
#include "game/data/config/pvp_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_pvp_data.h"
#include "game/items/currency_info.h"
#include "game/items/rewards/reward.h"
#include "game/startup/frame_drivers.h"
#include "game/support/player_world.h"
#include "support/expected_errors.h"
#include "support/fresh_process.h"
#include "support/test_http_server.h"

namespace Game {
namespace {

// The server stores replies under these paths, and Count() tallies requests by them. The query is
// not part of the path, so day and week requests both fall under kPrevious.
constexpr char kList[] = "/api/v1/activity/list";
constexpr char kRanks[] = "/api/v1/activity/rank/list";
constexpr char kPrevious[] = "/api/v1/activity/rank/previous";
constexpr char kPreviousSeason[] = "/api/v1/activity/rank/previous_season";
constexpr int kDailyFirst = 901;   // 100 gold
constexpr int kSeasonFirst = 911;  // 1000 gold

// Only the season number varies. Serving this reply again with a higher number is how a test ends
// one season and starts the next.
std::string Season(int season) {
    return R"({"code": 200, "data": {"list": [{"activityId": 4, "status": 1, "clockDown": 100,
        "startTime": 1700000000, "endTime": 1702419200, "season": )" +
           std::to_string(season) + R"(, "args": [{"rankType": "5:1:1", "rank": "1", "rewardId": 911},
        {"rankType": "9:9:9", "rank": "1", "rewardId": 911}]}]}})";
}

// The constructor leaves the system uninitialised, so that a test can store a season or change
// replies before it calls Init(). The server is a member and is therefore running before the
// constructor's body asks for its address.
class RankListSystemTest : public Testing::PlayerWorld {
protected:
    RankListSystemTest() {
        Testing::GameData::UseServer(server.Url());
        // Doubled quotes are how CSV writes a quote inside a quoted cell, so the first reward
        // reads {"gold":100}.
        data.AddRows<RewardData>(R"(ID,reward
            901,"{""gold"":100}"
            902,"{""gold"":50}"
            911,"{""gold"":1000}")");
        // In the daily row rank 1 earns reward 901, worth 100 gold, and rank 2 earns 902, worth
        // 50. Rank 51 falls into a band whose reward is 0 and earns nothing. Other boards have no
        // row at all and so pay no daily reward.
        data.AddRows<RankListData>(R"(ID,keyType,reward1,reward2,reward4,reward7,isDailyReward
            1,Score_Person_Class,901,902,902,0,true
            2,Score_Person_Class,901,0,0,0,false)");
        Start();
        GameUpdater::Instance();
        // Lists served below use this id for the player's own row, which is how the system finds
        // cacheSelfData.
        player.playerData()->playerId = "me";
        // By default season 8 is running and there are no places to pay, so Init() leaves the gold
        // alone unless a test serves something else.
        server.Serve(kList, {.body = Season(8)});
        server.Serve(kPrevious, {.body = R"({"code": 200, "data": []})"});
        server.Serve(kPreviousSeason, {.body = R"({"code": 200, "data": []})"});
    }

    void Init() {
        const Ptr<AsyncProcess> process = ranks.Init(New<AsyncProcess>());
        ASSERT_TRUE(Loop::StepUntil([&] { return process->IsDone(); }));
        // A condition that is never true makes StepUntil run the loop for the whole 0.3 seconds.
        // This gives replies that arrive after the process is done time to be handled.
        Loop::StepUntil([] { return false; }, 0.3f);
    }

    // Gives the callback's answer, or false together with a failed expectation when none comes.
    // The extra 0.3 seconds let payments that follow the answer reach the gold before a test reads
    // it.
    bool SeasonStarts() {
        std::optional<bool> answer;
        ranks.IsSeasonStart(Unowned([&](bool ok) { answer = ok; }));
        EXPECT_TRUE(Loop::StepUntil([&] { return answer.has_value(); }));
        Loop::StepUntil([] { return false; }, 0.3f);
        return answer.value_or(false);
    }

    // Returns a pointer into the map handed to the callback, not a copy, and null when the fetch
    // failed or the key is absent. Read what you need from it before the next fetch, which may
    // replace the entry.
    const RankListCacheData* Fetch(KeyType key) {
        std::optional<const RankListCacheData*> answer;
        ranks.GetRankListInfo(key, Unowned([&](const std::map<KeyType, RankListCacheData>* cache) {
                                  answer = cache && cache->contains(key) ? &cache->at(key) : nullptr;
                              }));
        EXPECT_TRUE(Loop::StepUntil([&] { return answer.has_value(); }));
        return answer.value_or(nullptr);
    }

    // Counts all requests since the server started, so tests compare with an earlier count or know
    // the total from the start.
    int Count(const std::string& path) const {
        int count = 0;
        for (const auto& request : server.Requests())
            count += request.path == path;
        return count;
    }

    // Records the season that the player last took part in. Stored as 7 while the server runs
    // season 8, it makes season 7 due for payment. It has to be in the save before Init() reads
    // it.
    void StoreSeason(int season) {
        const Ptr<PlayerRankListData> row = New<PlayerRankListData>();
        row->seasonId = season;
        DataSystem::GetPlayerTable<PlayerRankListData>()->Insert(row);
    }

    Testing::ExpectedErrors errors;
    TestHttpServer server;
    RankListSystem& ranks = RankListSystem::Instance();
};

TEST_F(RankListSystemTest, AListIsKeptFiveSecondsWithThePlayerOnItElseTwoMinutes) {
    server.Serve(kRanks, {.body = R"({"code": 200, "data": {"list": [
        {"playerId": "s1", "rank": 1, "value": "900", "playerNick": "<color=red>Vexa</color>"},
        {"playerId": "me", "rank": 2, "value": "300"}]}})"});
    Init();
    ASSERT_EQ(ranks.state, RankListSystemState::Normal);

    const RankListCacheData* list = Fetch(KeyType::Score_Person_Class);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->cacheSelfData.rank, 2);
    EXPECT_EQ(list->cacheDatas.at(0).playerNick, "<color=red>Vexa</color>");
    // Taken after the first fetch, so requests made during Init() do not disturb the comparisons.
    const int first = Count(kRanks);
    Fetch(KeyType::Score_Person_Class);
    EXPECT_EQ(Count(kRanks), first);
    // The player is on this list, so it is stale after five seconds and the next fetch asks the
    // server again.
    Loop::Advance(5.1f);
    Fetch(KeyType::Score_Person_Class);
    EXPECT_EQ(Count(kRanks), first + 1);

    // Another board with its own entry and its own time. The player is not on this list, which the
    // own rank of -1 shows.
    server.Serve(kRanks, {.body = R"({"code": 200, "data": {"list": [{"playerId": "s1", "rank": 1}]}})"});
    Fetch(KeyType::Score_Person_Company);
    EXPECT_EQ(ranks.rankListCacheData.at(KeyType::Score_Person_Company).cacheSelfData.rank, -1);
    Loop::Advance(60);
    Fetch(KeyType::Score_Person_Company);
    // One request more than before, for this board's first fetch; the one after 60 seconds came
    // from the cache.
    EXPECT_EQ(Count(kRanks), first + 2);
    // Now 121 seconds have passed since the fetch, just over the two minutes.
    Loop::Advance(61);
    Fetch(KeyType::Score_Person_Company);
    EXPECT_EQ(Count(kRanks), first + 3);
}

TEST_F(RankListSystemTest, AHostileListGivesBlanksOrAFailureAndKeepsTheOlderList) {
    Init();
    // Missing members become empty values and a negative rank is kept as it is; neither fails the
    // list.
    server.Serve(kRanks, {.body = R"({"code": 200, "data": {"list": [{"rank": -5}, {"playerId": "x"}]}})"});
    const RankListCacheData* list = Fetch(KeyType::Score_Person_Class);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->cacheDatas.at(0).rank, -5);
    EXPECT_EQ(list->cacheDatas.at(0).playerId, "");
    EXPECT_EQ(list->cacheDatas.at(1).playerNick, "");
    // This list lacks the player and is therefore kept for two minutes, which have to pass first.
    Loop::Advance(121);

    std::string huge = R"({"code": 200, "data": {"list": [)";
    // Adds rows until the reply exceeds 10 MiB. The JSON stays well formed, so size is the one
    // thing wrong with it.
    while (huge.size() < size_t{10} * 1024 * 1024)
        huge += R"({"playerId": "p", "rank": 3, "value": "1", "playerNick": "n"},)";
    huge += R"({"playerId": "last"}]}})";
    // In turn: a rank of the wrong type, no data, a team list without the player's own part, a
    // page that is not JSON, and the huge reply.
    for (const std::string& reply :
         {std::string(R"({"code": 200, "data": {"list": [{"rank": "high"}]}})"), std::string(R"({"code": 200})"),
          std::string(R"({"code": 200, "data": {"list": [{"playerId": "a"}]}})"), std::string("<html>"), huge}) {
        server.Serve(kRanks, {.body = reply});
        Loop::Advance(121);
        Fetch(KeyType::Score_Team_Class);
    }
    // The team list without "myself" fails, and so does every other bad reply; the big one is too large to read.
    EXPECT_FALSE(ranks.rankListCacheData.contains(KeyType::Score_Team_Class));
    // Long past its two minutes, the person list still has both rows: an outdated entry is
    // replaced by a good reply and not dropped by time or by another board's failures.
    EXPECT_EQ(ranks.rankListCacheData.at(KeyType::Score_Person_Class).cacheDatas.size(), 2u);
}

std::string ListOf(int rows) {
    std::string reply = R"({"code": 200, "data": {"list": [)";
    for (int rank = 1; rank <= rows; ++rank) {
        // Rank 10 is the player; the others are p1, p2 and so on. The value falls as the rank
        // grows, from 99999 at rank 1.
        reply += Format(R"({0}{"playerId": "{1}", "rank": {2}, "value": "{3}", "playerNick": "玩家{2}"})",
                        rank == 1 ? "" : ",", rank == 10 ? "me" : "p" + std::to_string(rank), rank, 100000 - rank);
    }
    return reply + "]}}";
}

TEST_F(RankListSystemTest, AListLongerThanShownIsCutOneTooLargeFailsAndNoLogLineHoldsAWholeReply) {
    Init();
    std::size_t longestLine = 0;
    Engine::Log::Sink previous;
    // SetSink returns the former sink only once the new one is installed, so the lambda captures
    // previous by reference and finds it filled in when the first line arrives. Lines are still
    // passed on.
    previous = Engine::Log::SetSink([&](Engine::Log::Level level, std::string_view line) {
        longestLine = std::max(longestLine, line.size());
        previous(level, line);
    });
    // Switched on so that the game's own log lines pass through the sink and are measured too.
    GameLog::SetEnable(true);

    server.Serve(kRanks, {.body = ListOf(5000)});
    const RankListCacheData* list = Fetch(KeyType::Score_Person_Class);
    ASSERT_TRUE(list);
    // Of 5000 rows 200 are kept. The player's own rank is found at 10, within the part that
    // remains.
    EXPECT_EQ(list->cacheDatas.size(), 200u);
    EXPECT_EQ(list->cacheDatas.back().playerId, "p200");
    EXPECT_EQ(list->cacheSelfData.rank, 10);

    const std::string tooLarge = ListOf(20000);
    // Guards the test itself: if the rows became shorter, the reply might no longer exceed one MiB
    // and the failure below would not be provoked.
    ASSERT_GT(tooLarge.size(), std::size_t{1024} * 1024);
    server.Serve(kRanks, {.body = tooLarge});
    // The player is on the list, so five seconds are enough to make the next fetch go to the
    // server.
    Loop::Advance(5.1f);
    EXPECT_EQ(Fetch(KeyType::Score_Person_Class), nullptr);
    // One failure is reported for the one refused reply. It names the reply's size in bytes
    // instead of quoting its text.
    const std::vector<std::string> failures = errors.Take();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures.front().find(std::to_string(tooLarge.size()) + " bytes"), std::string::npos);
    EXPECT_EQ(ranks.rankListCacheData.at(KeyType::Score_Person_Class).cacheDatas.size(), 200u);

    GameLog::SetEnable(false);
    // The sink refers to local variables, so it has to be taken out before they go out of scope.
    Engine::Log::SetSink(previous);
    // Both replies are many times longer than 4096 bytes, so a line that held one whole would
    // exceed this limit.
    EXPECT_LT(longestLine, std::size_t{4096});
}

TEST_F(RankListSystemTest, AHostileProfileIsReadWithItsGapsOrRefusedWhole) {
    Init();
    // Asks for the same player each time, and each new reply is seen, so a profile read before
    // does not stand in for the next one. The copy in the callback leaves the caller free of the
    // system's own object.
    const auto fetch = [this](const std::string& reply) {
        server.Serve("/api/v1/activity/rank/player", {.body = reply});
        std::optional<std::optional<RankListPlayerInfo>> answer;
        ranks.GetPlayerInfo(RankListType::Vip, "s1", Unowned([&](const RankListPlayerInfo* info) {
                                answer = info ? std::optional(*info) : std::nullopt;
                            }));
        EXPECT_TRUE(Loop::StepUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::nullopt);
    };

    // Negative ranks, pictures and counts that name nothing and a count of a billion are read as they come, for the
    // card to leave out; the missing name and statistics stay empty.
    const std::optional<RankListPlayerInfo> odd = fetch(R"({"code": 200, "data": {"playerId": "s1", "rankType": -2,
        "roleRank": -9, "vipLevel": -1, "playerHead": 999999, "playerHeadFrame": -4, "equipWeapons": "999_1|abc|",
        "cup": 1000000000}})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->rankType, -2);
    EXPECT_EQ(odd->roleRank, -9);
    EXPECT_EQ(odd->cup, 1'000'000'000);
    EXPECT_EQ(odd->playerNick, "");
    EXPECT_FALSE(odd->playerStatisticsInfo);

    // Statistics are read like the profile itself: large or negative counts pass, and members left
    // out do not fail it.
    const std::optional<RankListPlayerInfo> counted = fetch(R"({"code": 200, "data": {"playerId": "s1",
        "playerStatisticsInfo": {"killMonsterCount": 1000000000, "petCount": -3}}})");
    ASSERT_TRUE(counted);
    ASSERT_TRUE(counted->playerStatisticsInfo);
    EXPECT_EQ(counted->playerStatisticsInfo->killMonsterCount, 1'000'000'000);

    // A figure of the wrong kind, or one past what a count holds, fails the whole profile.
    for (const char* reply : {R"({"code": 200, "data": {"playerId": "s1", "rankType": "gold"}})",
                              R"({"code": 200, "data": {"playerId": "s1", "cup": 1e12}})",
                              R"({"code": 200, "data": [1, 2]})", R"({"code": 200})"}) {
        EXPECT_FALSE(fetch(reply)) << reply;
    }
}

TEST_F(RankListSystemTest, ADayOrWeekPaysOnlyThePlacesOfEachReply) {
    // The same reply answers the day's and the week's request. Of its four places the first one
    // alone pays, 100 gold each time, which gives the 200 checked below.
    server.Serve(kPrevious, {.body = R"({"code": 200, "data": [{"rankType": "5:1:1", "rank": "1", "seasonId": 8},
        {"rankType": "5:1:1", "rank": "51"}, {"rankType": "1:1:1", "rank": "1"}, {"rankType": "bad", "rank": "1"}]})"});
    const std::int64_t gold = Gold();
    Init();
    // A place whose band pays nothing, and those of unknown or unrewarded boards, are passed over: the day and the
    // week each pay their rank 1 of 5:1:1 once.
    EXPECT_EQ(Gold(), gold + 200);
    ASSERT_TRUE(ranks.weeklyRewardCacheData);
    // The cache for display keeps the paid place alone and not the three passed over.
    EXPECT_EQ(ranks.weeklyRewardCacheData->size(), 1u);

    // An explicit request for the week that brings no places leaves the gold unchanged.
    server.Serve(kPrevious, {.body = R"({"code": 200, "data": []})"});
    ranks.GetRankListReward(RewardType::WeeklyReward);
    Loop::StepUntil([] { return false; }, 0.5f);
    EXPECT_EQ(Gold(), gold + 200);

    const auto flags = PlayerCacheData::GetItem(
        [](const PlayerCacheData& row) { return row.type == PlayerCacheType::RankListDayOrWeekReward; });
    ASSERT_TRUE(flags);
    // value1 is the flag of the day and value2 that of the week; "1" means that a reply was taken.
    EXPECT_EQ(flags->value1, "1");
    EXPECT_EQ(flags->value2, "1");
}

TEST_F(RankListSystemTest, ADaysFirstStartPaysTheDayAndTheWeekOnceThoughTheStartAndTheDailyResetBothFetchThem) {
    // A route builds its reply for each request. A target that ends in type=1 asks for the day;
    // any other is answered with the week.
    server.Route(kPrevious, [](const TestHttpServer::Request& request) {
        const std::string period = request.target.ends_with("type=1") ? "day-20159" : "week-2879";
        return TestHttpServer::Reply{
            .body = Format(R"({"code": 200, "data": [{"rankType": "5:1:1", "rank": "1", "period": "{0}"}]})", period)};
    });
    const std::int64_t gold = Gold();
    Init();
    // Long enough for the daily reset to send its own two requests after those of the start.
    Loop::StepUntil([] { return false; }, 1.5f);
    // Day and week, each asked by the start and again by the reset. The period names make the
    // second pair pay nothing.
    EXPECT_EQ(Count(kPrevious), 4);
    EXPECT_EQ(Gold(), gold + 200);

    // So at the next start of that day, whose flags the player's daily reset has set back.
    const auto flags = PlayerCacheData::GetItem(
        [](const PlayerCacheData& row) { return row.type == PlayerCacheType::RankListDayOrWeekReward; });
    // With both flags at "0" the next start asks again, which brings the count from 4 to 6. The
    // gold does not move, so the recorded periods and not the flags prevent a second payment.
    flags->value1 = flags->value2 = "0";
    PlayerCacheData::Update(flags);
    Restart();
    Init();
    EXPECT_EQ(Count(kPrevious), 6);
    EXPECT_EQ(Gold(), gold + 200);
}

TEST_F(RankListSystemTest, PlacesThatNameNoPeriodArePaidAtEveryReplyAndAPeriodNamedBadlyFailsItsReply) {
    server.Serve(kPrevious, {.body = R"({"code": 200, "data": [{"rankType": "5:1:1", "rank": "1"}]})"});
    const std::int64_t gold = Gold();
    Init();
    Loop::StepUntil([] { return false; }, 1.5f);
    // Four replies, for day and week at the start and again at the reset, at 100 gold each.
    // Without a period there is nothing by which a repeat could be recognised.
    EXPECT_EQ(Gold(), gold + 400);

    const std::string tooLong(65, 'd');
    // In order: a number instead of text, an empty name, 65 characters, a week in answer to a day
    // request, no number, a negative one, trailing text, a number too large for 64 bits, a second
    // place without a period, and two places of different days.
    const std::vector<std::string> badlyNamed = {
        R"({"rankType": "5:1:1", "rank": "1", "period": 20159})",
        R"({"rankType": "5:1:1", "rank": "1", "period": ""})",
        R"({"rankType": "5:1:1", "rank": "1", "period": ")" + tooLong + R"("})",
        R"({"rankType": "5:1:1", "rank": "1", "period": "week-20159"})",
        R"({"rankType": "5:1:1", "rank": "1", "period": "day-"})",
        R"({"rankType": "5:1:1", "rank": "1", "period": "day--3"})",
        R"({"rankType": "5:1:1", "rank": "1", "period": "day-1x"})",
        R"({"rankType": "5:1:1", "rank": "1", "period": "day-99999999999999999999"})",
        R"({"rankType": "5:1:1", "rank": "1", "period": "day-1"}, {"rankType": "5:2:1", "rank": "1"})",
        R"({"rankType": "5:1:1", "rank": "1", "period": "day-1"}, {"rankType": "5:1:1", "rank": "1",
              "period": "day-2"})"};
    for (const std::string& places : badlyNamed) {
        server.Serve(kPrevious, {.body = R"({"code": 200, "data": [)" + places + "]}"});
        // Asks for the day alone, which is what makes "week-20159" the wrong kind.
        ranks.GetRankListReward(RewardType::DailyReward);
        Loop::StepUntil([] { return false; }, 0.5f);
        // Nothing is paid even where the first place would be valid alone: a reply is taken whole
        // or not at all.
        EXPECT_EQ(Gold(), gold + 400) << places;
    }
}

/// The device's clock moved back and forth: the server names the day, week and season that have just ended by it.
class MovedClock : public RankListSystemTest {
protected:
    // The three amounts differ so that a sum tells what was paid: 50 is a day, 150 a day and a
    // week, 1150 all three.
    static constexpr std::int64_t kDayGold = 50;  // rank 2 of the daily bands
    static constexpr std::int64_t kWeekGold = 100;
    static constexpr std::int64_t kSeasonGold = 1000;

    struct Moment {
        int day;
        int week;
        /// The running season; the places are those of the one before.
        int season;
        // Gold expected to arrive when the game plays this moment.
        std::int64_t paid;
    };

    MovedClock() {
        // The route reads now when a request comes in, so a later MoveTo() changes the replies
        // without setting a new route.
        server.Route(kPrevious, [this](const TestHttpServer::Request& request) {
            const bool isDay = request.target.ends_with("type=1");
            return TestHttpServer::Reply{
                .body = Format(R"({"code": 200, "data": [{"rankType": "5:1:1", "rank": "{0}", "period": "{1}"}]})",
                               isDay ? 2 : 1, isDay ? Format("day-{0}", now.day) : Format("week-{0}", now.week))};
        });
    }

    // Has to run before the fetches it is meant for. With season 9 running, the settlement names
    // season-8, at rank 3 with reward 911.
    void MoveTo(const Moment& moment) {
        now = moment;
        server.Serve(kList, {.body = Season(moment.season)});
        server.Serve(kPreviousSeason, {.body = Format(R"({"code": 200, "data": [{"rankType": "5:1:1", "rank": "3",
            "rewardId": 911, "seasonId": {0}, "period": "season-{0}"}]})",
                                                      moment.season - 1)});
    }

    /// The day's and the week's fetches of the daily reset, and the season's set-up.
    void PlayDay() {
        // Both requests are sent at once and given half a second, and the season follows, so that
        // all payments are in before the caller reads the gold.
        ranks.GetRankListReward(RewardType::DailyReward);
        ranks.GetRankListReward(RewardType::WeeklyReward);
        Loop::StepUntil([] { return false; }, 0.5f);
        SeasonStarts();
    }

    /// Day 0, week 0 and season 8 are paid by the first start.
    Moment now{};
};

TEST_F(MovedClock, EachPeriodIsPaidOnceInWhateverOrderThePeriodsComeBack) {
    // The fourth moment shows the periods apart: day 20813 is new and pays 50, while week 2973 and
    // season 7 were paid at the second moment. The last moment goes back to the same day and pays
    // nothing.
    const std::vector<Moment> moments = {
        {20820, 2974, 9, kDayGold + kWeekGold + kSeasonGold},
        {20819, 2973, 8, kDayGold + kWeekGold + kSeasonGold},  // each period's first payment
        {20820, 2974, 9, 0},
        {20813, 2973, 8, kDayGold},
        {20820, 2974, 9, 0},
        {20827, 2975, 10, kDayGold + kWeekGold + kSeasonGold},
        {20813, 2973, 8, 0},
    };
    // Season 8 is stored while the first moment runs season 9, so season 8 is due at the start.
    StoreSeason(8);
    MoveTo(moments.front());
    std::int64_t gold = Gold();
    Init();
    for (std::size_t step = 0; step < moments.size(); ++step) {
        // Init() has already played the first moment; the later ones need a day of their own.
        if (step > 0) {
            MoveTo(moments[step]);
            PlayDay();
        }
        EXPECT_EQ(Gold() - gold, moments[step].paid) << "at day " << moments[step].day;
        gold = Gold();
    }

    // The last period paid of each kind stays where it was kept, and one that pays nothing does not replace it.
    const auto flags = PlayerCacheData::GetItem(
        [](const PlayerCacheData& row) { return row.type == PlayerCacheType::RankListDayOrWeekReward; });
    ASSERT_TRUE(flags);
    EXPECT_EQ(flags->value4, "day-20827");
    EXPECT_EQ(flags->value5, "week-2975");
    EXPECT_EQ(flags->value6, "season-9");

    // And so it stays in the save.
    Restart();
    for (const Moment& moment : moments) {
        MoveTo(moment);
        PlayDay();
    }
    EXPECT_EQ(Gold(), gold);
}

TEST_F(MovedClock, TheRecordOfYearsOfDaysStaysSmallAndPaysNoneOfThemAgain) {
    Init();
    const std::int64_t gold = Gold();
    const auto payDay = [this](int day) {
        // Week 0 and season 8 stay the same, so the day is the one period that changes.
        MoveTo({day, 0, 8, 0});
        const std::int64_t before = Gold();
        ranks.GetRankListReward(RewardType::DailyReward);
        // Stops as soon as the gold moves, which keeps 400 paid days short. A day that pays
        // nothing runs for the full half second.
        Loop::StepUntil([&] { return Gold() != before; }, 0.5f);
    };
    constexpr int kDays = 400;
    for (int day = 1; day <= kDays; ++day)
        payDay(day);
    EXPECT_EQ(Gold() - gold, kDays * kDayGold);

    Restart();
    // Covers the oldest days, one in the middle and the latest ones, since the record could treat
    // recent days differently from those long past.
    for (int day : {1, 2, 200, kDays - 40, kDays - 1, kDays})
        payDay(day);
    EXPECT_EQ(Gold() - gold, kDays * kDayGold);
    // Takes the longer value4 of the two rows that hold paid periods. The numbers 1 to 400 have
    // 1092 digits in all, so a plain list of the days would not stay below 300 characters.
    const std::size_t stored = data.OpenSave()
                                   .QueryValue("SELECT max(length(value4)) FROM PlayerCacheData WHERE type IN (?, ?)",
                                               {static_cast<int>(PlayerCacheType::RankListDayOrWeekReward),
                                                static_cast<int>(PlayerCacheType::RankListPaidPeriods)})
                                   .AsText()
                                   .size();
    EXPECT_LT(stored, 300u);
}

TEST_F(MovedClock, ASaveThatKeptOnlyTheLastPeriodOrADamagedRecordPaysNothingUpToIt) {
    // An empty entry means that no record is stored at all. The others are cut off, of the wrong
    // shape, or hold a text, a negative number or a fraction; the last one is well formed but has
    // 33 entries, and it is expected to count as damaged too.
    const std::vector<std::string> records = {"",
                                              "{",
                                              "[]",
                                              R"({"paid": "20819"})",
                                              R"({"paid": [-1]})",
                                              R"({"paid": [20819.5]})",
                                              R"({"upTo": "x", "paid": []})",
                                              R"({"paid": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,
                                                  23,24,25,26,27,28,29,30,31,32,33]})"};
    Init();
    for (const std::string& record : records) {
        // The earlier build kept the last day paid alone; a damaged record of the others is put back as one.
        const auto flags = PlayerCacheData::GetItem(
            [](const PlayerCacheData& row) { return row.type == PlayerCacheType::RankListDayOrWeekReward; });
        flags->value4 = "day-20820";
        PlayerCacheData::Update(flags);
        // Removes the record that the previous pass left, so that each pass starts from the one
        // under test.
        if (const auto paid = PlayerCacheData::GetItem(
                [](const PlayerCacheData& row) { return row.type == PlayerCacheType::RankListPaidPeriods; })) {
            PlayerCacheData::Delete(paid);
        }
        if (!record.empty()) {
            const auto paid = New<PlayerCacheData>();
            paid->type = PlayerCacheType::RankListPaidPeriods;
            paid->value4 = record;
            PlayerCacheData::Insert(paid);
        }
        Restart();

        std::int64_t gold = Gold();
        // Day 20820 counts as paid in both cases. Without a record, 20819 and 20821 pay once each,
        // 100 gold together; with a damaged one everything up to 20820 counts as paid and just
        // 20821 pays 50. The repeats show that the record is sound again afterwards.
        for (int day : {20820, 20819, 20820, 20821, 20819}) {
            MoveTo({day, 0, 8, 0});
            ranks.GetRankListReward(RewardType::DailyReward);
            Loop::StepUntil([] { return false; }, 0.5f);
        }
        // A save of the earlier build pays the day before its last; a damaged record pays none up to the last.
        EXPECT_EQ(Gold() - gold, (record.empty() ? 2 : 1) * kDayGold) << record;
    }
}

TEST_F(RankListSystemTest, AFailedOrGarbledDayFetchGrantsNothingAndIsAskedAgainAtTheNextStart) {
    const std::int64_t gold = Gold();
    // Reads the day's flag from the cache table anew at each call, as the row may have changed
    // since.
    const auto dayFlag = [] {
        const auto row = PlayerCacheData::GetItem(
            [](const PlayerCacheData& cache) { return cache.type == PlayerCacheType::RankListDayOrWeekReward; });
        return row ? row->value1 : "";
    };
    int asked = 0;
    for (const TestHttpServer::Reply& reply :
         {TestHttpServer::Reply{.status = 500}, TestHttpServer::Reply{.body = "<html>Down</html>"}}) {
        server.Serve(kPrevious, reply);
        Init();
        // The flag stayed "0" after the failure, so each further Init() sends new requests.
        EXPECT_GT(Count(kPrevious), asked);
        asked = Count(kPrevious);
        EXPECT_EQ(dayFlag(), "0");
    }
    // A reply of no places is taken: the day is not asked for again.
    server.Serve(kPrevious, {.body = R"({"code": 200, "data": null})"});
    // Here data is present but null, which means no places. A reply that lacks data altogether is
    // treated as damaged in the next test.
    Init();
    EXPECT_EQ(dayFlag(), "1");
    EXPECT_EQ(Gold(), gold);
}

TEST_F(RankListSystemTest, ADayWhoseReplyIsRefusedAsDamagedIsAskedAgainAtEachStartAndPaidOnceByAWholeOne) {
    const std::int64_t gold = Gold();
    // Joins the flags of day and week, so "00" means that both are still to be asked and "11" that
    // both are done.
    const auto flags = [] {
        const auto row = PlayerCacheData::GetItem(
            [](const PlayerCacheData& cache) { return cache.type == PlayerCacheType::RankListDayOrWeekReward; });
        return row ? row->value1 + row->value2 : "";
    };
    // In turn: a negative period, no data, data that is a text, and a place without its rankType.
    const std::vector<std::string> damaged = {
        R"({"code": 200, "data": [{"rankType": "5:1:1", "rank": "1", "period": "day--1"}]})", R"({"code": 200})",
        R"({"code": 200, "data": "day-20159"})", R"({"code": 200, "data": [{"rank": "1"}]})"};
    int asked = 0;
    for (const std::string& reply : damaged) {
        server.Serve(kPrevious, {.body = reply});
        Init();
        EXPECT_GT(Count(kPrevious), asked) << reply;
        asked = Count(kPrevious);
        EXPECT_EQ(flags(), "00") << reply;
        // The flags were "00" when the game stopped, so the next pass has to ask again from the
        // save alone.
        Restart();
    }
    EXPECT_EQ(Gold(), gold);

    server.Route(kPrevious, [](const TestHttpServer::Request& request) {
        const std::string period = request.target.ends_with("type=1") ? "day-20159" : "week-2879";
        return TestHttpServer::Reply{
            .body = Format(R"({"code": 200, "data": [{"rankType": "5:1:1", "rank": "1", "period": "{0}"}]})", period)};
    });
    Init();
    EXPECT_EQ(flags(), "11");
    EXPECT_EQ(Gold(), gold + 200) << "the day and the week, once each";
    // A further start finds both periods paid and adds nothing.
    Restart();
    Init();
    EXPECT_EQ(Gold(), gold + 200);
}

TEST_F(RankListSystemTest, ASeasonStaysOwedUntilItsSettlementReplyComes) {
    // Season 7 is stored and season 8 is running, so the places of season 7 are due.
    StoreSeason(7);
    server.Serve(kPreviousSeason, {.status = 500});
    const std::int64_t gold = Gold();
    Init();
    // The current season already reads 8 although season 7 has not been paid, so this number alone
    // does not mark a season as settled.
    EXPECT_EQ(ranks.curRankListData->seasonId, 8);
    EXPECT_EQ(Gold(), gold);

    // The first place pays the 1000 gold of reward 911. Reward 99999 is not in the content; its
    // place adds nothing and does not hold up the other.
    server.Serve(kPreviousSeason, {.body = R"({"code": 200, "data": [
        {"rankType": "5:1:1", "rank": "3", "rewardId": 911, "seasonId": 7},
        {"rankType": "5:1:2", "rank": "9", "rewardId": 99999, "seasonId": 7}]})"});
    EXPECT_TRUE(SeasonStarts());
    EXPECT_EQ(Gold(), gold + 1000);
    ASSERT_TRUE(ranks.seasonRewardCacheData);
    EXPECT_EQ(ranks.seasonRewardCacheData->at(KeyType::Score_Person_Class).seasonId, 7);

    EXPECT_TRUE(SeasonStarts());
    EXPECT_EQ(Gold(), gold + 1000);
    // One failed request and one good one. The last start asked no more, because the season is
    // settled.
    EXPECT_EQ(Count(kPreviousSeason), 2);
    // These rewards come from the args of the activity list and not from the settlement.
    EXPECT_EQ(ranks.seasonAllRewardCacheData.at(KeyType::Score_Person_Class).at(0).rewardId, kSeasonFirst);
    EXPECT_TRUE(ranks.seasonAllRewardCacheData.contains(KeyType{}));
}

TEST_F(RankListSystemTest, TheBandsOfAPlace) {
    Init();
    // Ranks are texts. A leading zero, a rank past 200, a negative one, an empty text and a word
    // all give no reward. Rank "2" also shows that the daily row was used, since the other row has
    // 0 there.
    const std::vector<std::pair<std::string, int>> cases = {
        {"1", kDailyFirst}, {"2", 902}, {"4", 902}, {"50", 902}, {"01", 0}, {"201", 0}, {"-3", 0}, {"", 0}, {"x", 0}};
    for (const auto& [rank, id] : cases) {
        const Ptr<Reward> reward = ranks.GetReward(KeyType::Score_Person_Class, rank, true);
        EXPECT_EQ(reward ? reward->rewardId : 0, id) << rank;
    }
    // No row of the content covers this board, so there is no reward even for rank 1.
    EXPECT_FALSE(ranks.GetReward(KeyType::Combat_Team_Group, "1", true));
}

/// Starts in a child process, each killed just after its first grant, after a delay that the parameter seeds; the
/// moments are shared out over several tests to run side by side. Each round pays a new day, week and season.
class KilledRankPayment : public RankListSystemTest, public testing::WithParamInterface<int> {
protected:
    static constexpr std::int64_t kDayGold = 50;  // rank 2 of the daily bands
    static constexpr std::int64_t kWeekGold = 100;
    static constexpr std::int64_t kSeasonGold = 1000;

    KilledRankPayment() {
        // A shared mapping is needed because fork gives the child a copy of ordinary memory; a
        // flag set there would not be seen by the parent.
        void* shared =
            mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        hasGranted_ = new (shared) std::atomic<bool>(false);
        StoreSeason(7);
        // The child opens the save anew, and starts a writer of its own: a thread does not live on in it.
        data.Stop();
        Torvex::TableHandler::Reset();
    }
    // The mapping does not belong to any smart pointer, so it is released here by hand.
    ~KilledRankPayment() override { munmap(hasGranted_, sizeof(std::atomic<bool>)); }

    /// The places of round `round`'s finished day, week and season, each naming its period. Each round is a day
    /// later, whose first start refreshes the day.
    void ServeRound(int round) {
        const DateTime day = Testing::GameData::kStartTime.AddDays(round);
        Clock::SetUtcNow(day);
        TimeUtil::SetNetTime(day.AddSeconds(-1));
        server.Serve(kList, {.body = Season(8 + round)});
        // Captures round by value, since the route is used long after this function has returned.
        server.Route(kPrevious, [round](const TestHttpServer::Request& request) {
            const bool isDay = request.target.ends_with("type=1");
            return TestHttpServer::Reply{
                .body = Format(R"({"code": 200, "data": [{"rankType": "5:1:1", "rank": "{0}", "period": "{1}-{2}"}]})",
                               isDay ? 2 : 1, isDay ? "day" : "week", round)};
        });
        // Round 0 runs season 8 and pays season-7, round 1 runs season 9 and pays season-8, and so
        // on.
        server.Serve(kPreviousSeason, {.body = Format(R"({"code": 200, "data": [{"rankType": "5:1:1", "rank": "3",
            "rewardId": 911, "seasonId": {0}, "period": "season-{0}"}]})",
                                                      7 + round)});
    }

    /// Plays a start in a child process: until it is killed after `killAfterGrant`, or for three seconds and to its
    /// end.
    void PlayStart(std::optional<std::chrono::microseconds> killAfterGrant) {
        *hasGranted_ = false;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child does not come back from this call; what follows runs in the parent alone.
        if (child == 0) PlayInChild(killAfterGrant.has_value());
        if (killAfterGrant) {
            EXPECT_TRUE(WaitUntil([this] { return hasGranted_->load(); })) << "the start paid nothing";
            std::this_thread::sleep_for(*killAfterGrant);
            // SIGKILL cannot be caught, so the child gets no chance to finish a write or to close
            // its save.
            kill(child, SIGKILL);
        }
        int status = 0;
        // WNOHANG makes waitpid return at once, which lets the wait have a time limit. It also
        // reaps the child when it has ended, so the save is read after its last writer is gone.
        const bool hasEnded = WaitUntil([&] { return waitpid(child, &status, WNOHANG) == child; });
        if (!hasEnded) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        ASSERT_TRUE(hasEnded) << "the start never ended";
        // A killed child has no meaningful exit code; just the undisturbed start must end with
        // success.
        if (!killAfterGrant) ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS) << status;
    }

    /// False when the condition does not hold within a generous while.
    static bool WaitUntil(const std::function<bool()>& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }

    [[noreturn]] void PlayInChild(bool isKilled) {
        // The world is started here, after the fork, so the save and its writer belong to the
        // child.
        Start();
        player.playerData()->playerId = "me";
        const Ptr<Object> listener = New<Object>();
        // Raises the shared flag at the first grant, which is the moment the parent waits for. The
        // listener object stays alive because this function never returns.
        EventCenter::AddListener(EventType::UI, EventID::CurrencyAdd,
                                 Bind(listener, [this](Ptr<CurrencyInfo>, std::int64_t, std::int64_t, std::int64_t,
                                                       std::int64_t) { *hasGranted_ = true; }));
        const Ptr<AsyncProcess> process = ranks.Init(New<AsyncProcess>());
        // A child that is to be killed runs without end, so that it cannot finish before the
        // signal; the other one stops after 180 frames.
        for (int frame = 0; isKilled || frame < 180; ++frame)
            Loop::Step();
        data.Stop();
        // Leaves without running destructors or exit handlers that the child inherited from the
        // parent's test run. The exit code tells the parent whether Init came to its end.
        std::_Exit(process->IsDone() ? EXIT_SUCCESS : EXIT_FAILURE);
    }

    struct Paid {
        std::int64_t gold = 0;
        std::string day;
        std::string week;
        std::string season;
    };

    // Reads gold and periods straight from the save with SQL, so the check sees what was stored
    // and not what a running game remembers. value4, value5 and value6 hold the last paid day,
    // week and season.
    Paid ReadSave() const {
        Engine::SqlConnection save = data.OpenSave();
        const Engine::SqlRow periods = save.Query("SELECT value4, value5, value6 FROM PlayerCacheData WHERE type = ?",
                                                  {static_cast<int>(PlayerCacheType::RankListDayOrWeekReward)})
                                           .rows.at(0);
        return {save.QueryValue("SELECT demonGold FROM PlayerData").AsLong(), periods.at(0).AsText(),
                periods.at(1).AsText(), periods.at(2).AsText()};
    }

    std::atomic<bool>* hasGranted_ = nullptr;
};
// Eight seeds, and with four rounds each that makes 32 kills at different moments.
INSTANTIATE_TEST_SUITE_P(RankListSystemTest, KilledRankPayment, testing::Range(0, 8));

TEST_P(KilledRankPayment, AKillJustAfterTheGrantPaysEachPeriodOnceInAll) {
    // A process that has made requests keeps no workers in a child; a fresh one has made none.
    Testing::InFreshProcess([this] {
        constexpr int kRounds = 4;
        // Seeded by the parameter, so a failing case draws the same delays when it is run again.
        Random random(GetParam());
        // The new save starts with no gold, so in the first round the difference is the balance
        // itself.
        std::int64_t gold = 0;
        for (int round = 0; round < kRounds; ++round) {
            ServeRound(round);
            const auto delay = std::chrono::microseconds(random.Range(0, 4'000));
            PlayStart(delay);
            const Paid killed = ReadSave();
            const std::int64_t paid = killed.gold - gold;
            const std::string at =
                Format("round {0}, killed {1} us after the first grant, {2} gold paid", round, delay.count(), paid);
            // The gold reveals which payments reached the save, and each must agree with its
            // period's name: both stored or neither. With 150 paid, 150 % 100 is 50, so the day is
            // in, and 150 % 1000 is at least 100, so the week is too. With 1050, the day and the
            // season are in and the week is not.
            EXPECT_EQ(killed.day == Format("day-{0}", round), paid % kWeekGold == kDayGold) << at;
            EXPECT_EQ(killed.week == Format("week-{0}", round), paid % kSeasonGold >= kWeekGold) << at;
            EXPECT_EQ(killed.season == Format("season-{0}", 7 + round), paid >= kSeasonGold) << at;

            // The second start runs undisturbed on the save the kill left and has to add just what
            // is missing, to 1150 for the round.
            PlayStart(std::nullopt);
            const Paid after = ReadSave();
            EXPECT_EQ(after.gold - gold, kDayGold + kWeekGold + kSeasonGold) << at;
            EXPECT_EQ(after.season, Format("season-{0}", 7 + round)) << at;
            // The next round measures from here, so a mistake in one round is not counted again in
            // the next.
            gold = after.gold;
        }
    });
}

}  // namespace
}  // namespace Game
