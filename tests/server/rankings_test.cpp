#include <gmock/gmock.h>

#include <atomic>
#include <limits>
#include <string>
#include <utility>

#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "engine/io/sql.h"
#include "server/local_server.h"
#include "support/temp_folder.h"

namespace Server {
namespace {

using namespace Engine;

/// Twelve seeded players: nine fill class 1, three begin class 2. Seed "s-12" leads on score, "s-01" on cups.
std::string SeedCsv() {
    std::string csv =
        "# fixture\nid,name,head,headFrame,pendant,backFrame,back,skin,meleeSkin,booth,animation,level,"
        "vipLevel,roleRank,score,cup,combat,survival,weapons,armorCores,petId,petSkin\n";
    for (int i = 1; i <= 12; ++i) {
        csv += fmt::format(
            "s-{:02},<color=red>Seed{}</color>,1,0,0,0,0,101,201,301,401,{},0,0,{},{},{},0,31101201_1011,"
            "21001201,0,0\n",
            i, i, i, i * 100, (13 - i) * 10, 1000 + i);
    }
    return csv;
}

class RankRoutes : public testing::Test {
protected:
    RankRoutes() {
        Files::Write(package_ / "GameConfig.json", R"({"dbPassword": "secret"})");
        Files::Write(package_ / "activities.json", R"({"activities": [{"activityId": 4, "start": "2030-01-01 00:00:00",
            "openDays": 28, "rewards": {"5:1:1": [71, 72, 73, 74, 75, 76, 77], "5:2:1": [81, 82, 83, 84, 85, 86, 87]}}]})");
        Files::Write(package_ / "seed_players.csv", SeedCsv());
        Files::Write(
            package_ / "redeem_codes.csv",
            "code,rewards,uses\nWELCOME,7631_1,-1\nTRIPLE,7632_3,-1\nA&B=C,7633_1,-1\nUSED,7631_1,0\nONCE,7631_2,1\n");
        Start();
    }

    void Start() {
        server_.reset();
        server_.emplace(Settings{data_.Path(), package_.Path(), 0,
                                 [this] { return DateTime(2030, 1, 1).AddSeconds(seconds_.load()); }});
    }

    struct User {
        std::string id;
        std::string token;
        std::string secret;
    };

    HttpResponse Send(const std::string& path, const User& user, const std::optional<Json>& body = {}) {
        HttpRequest request{.url = server_->Url() + path, .timeoutSeconds = 10};
        if (!user.token.empty()) request.headers["Authorization"] = "Bearer " + user.token;
        if (body) {
            request.method = "POST";
            request.headers["Content-Type"] = "application/json";
            request.body = body->Dump();
        }
        return SendHttp(request);
    }

    Json Ask(const std::string& path, const User& user, const std::optional<Json>& body = {}) {
        return Json::Parse(Send(path, user, body).body);
    }

    /// A new visitor, or again the one given.
    User LogIn(const User& again = {}) {
        Json body = Json::Object({{"type", "visitor"}});
        if (!again.id.empty()) body["userId"] = again.id;
        if (!again.secret.empty()) body["secret"] = again.secret;
        const Json reply = Ask("/api/v1/user/login", {}, body);
        return {reply["userId"].ToText(), reply["token"].ToText(), reply["secret"].StringOr(again.secret)};
    }

    static Json Packed(const std::string& text) {
        return Json::Object({{"content", Base64Encode(GzipCompress(text))}});
    }

    int Upload(const User& user, int score, int season = 1, std::string id = "") {
        const Json profile = Json::Object({{"season", season},
                                           {"playerId", id.empty() ? user.id : id},
                                           {"playerNick", "Me"},
                                           {"combat", "5000"},
                                           {"score", score},
                                           {"cup", 5}});
        return Ask("/api/v1/activity/rank", user, Packed(profile.Dump()))["code"].AsInt();
    }

    Json List(const User& user, int rankType, int teamType, int rangeType) {
        return Ask("/api/v1/activity/rank/list", user,
                   Json::Object({{"rankType", rankType}, {"teamType", teamType}, {"rangeType", rangeType}}));
    }

    static std::vector<std::string> Ids(const Json& reply) {
        std::vector<std::string> ids;
        for (const Json& row : reply["data"]["list"].Items())
            ids.push_back(row["playerId"].ToText());
        return ids;
    }

    /// Every number of a row fits the 32-bit field that the game reads it into.
    static void ExpectReadable(const Json& row, const std::string& where) {
        for (const auto& [name, value] : row.Members()) {
            if (value.IsObject()) ExpectReadable(value, std::string(where).append(".").append(name));
            if (value.IsNumber())
                EXPECT_TRUE(value.IsInteger() && std::in_range<int>(value.AsLong()))
                    << where << "." << name << " " << value.Dump();
        }
    }

    /// Each of the viewer's boards answers, with rows that the game can read.
    void ExpectReadableBoards(const User& viewer) {
        for (int rankType = 1; rankType <= 5; ++rankType) {
            for (int teamType = 1; teamType <= 2; ++teamType) {
                for (int rangeType = 1; rangeType <= 3; ++rangeType) {
                    const std::string board = fmt::format("{}:{}:{}", rankType, teamType, rangeType);
                    const Json reply = List(viewer, rankType, teamType, rangeType);
                    ASSERT_EQ(reply["code"], 200) << board;
                    for (const Json& row : reply["data"]["list"].Items())
                        ExpectReadable(row, board);
                    ExpectReadable(reply["data"]["myself"], board);
                }
            }
        }
    }

    Json Redeem(const User& user, const std::string& code, const std::string& playerId = "") {
        return Ask(fmt::format("/api/v1/activity/redeem?code={}&playerId={}", PercentEncode(code),
                               PercentEncode(playerId.empty() ? user.id : playerId)),
                   user);
    }

    TempFolder package_;
    TempFolder data_;
    std::atomic<std::int64_t> seconds_ = 3600;
    std::optional<LocalServer> server_;
};

TEST_F(RankRoutes, EveryRouteWantsALiveTokenAndTheCallersOwnId) {
    const User user = LogIn();
    const User other = LogIn();
    const std::vector<std::pair<const char*, std::optional<Json>>> routes = {
        {"/api/v1/activity/rank", Packed("{}")},
        {"/api/v1/activity/rank/list", Json::Object({{"rankType", 5}, {"teamType", 1}, {"rangeType", 1}})},
        {"/api/v1/activity/rank/player", Json::Object({{"playerId", "s-01"}, {"rankListType", 5}})},
        {"/api/v1/activity/rank/group", std::nullopt},
        {"/api/v1/activity/rank/previous?type=1", std::nullopt},
        {"/api/v1/activity/rank/previous_season", std::nullopt},
        {"/api/v1/activity/redeem?code=WELCOME", std::nullopt},
        {"/api/v1/global_config?featue=1?channel=3", std::nullopt}};
    for (const auto& [path, body] : routes) {
        EXPECT_EQ(Send(path, {}, body).status, 401) << path;
        EXPECT_EQ(Send(path, {user.id, "forged"}, body).status, 401) << path;
    }

    EXPECT_EQ(Upload(user, 900, 1, other.id), 403);
    EXPECT_EQ(Redeem(user, "WELCOME", other.id)["code"], 403);
    EXPECT_EQ(Redeem(other, "WELCOME")["code"], 200);
    EXPECT_EQ(Ask("/api/v1/global_config?featue=1?channel=3", user)["data"]["open"], true);
}

TEST_F(RankRoutes, ANewPlayerJoinsAClassOfNineAndEachUploadReplacesTheirEntry) {
    const User user = LogIn();
    EXPECT_EQ(Ids(List(user, 5, 1, 1)).size(), 9u);
    EXPECT_EQ(Ids(List(user, 5, 1, 1)).front(), "s-09");
    EXPECT_EQ(Ids(List(user, 1, 1, 1)).front(), "s-01");
    EXPECT_EQ(List(user, 5, 1, 3)["data"]["list"].Size(), 12u);

    ASSERT_EQ(Upload(user, 850), 200);
    ASSERT_EQ(Upload(user, 2000), 200);
    const Json list = List(user, 5, 1, 1);
    EXPECT_EQ(Ids(list).size(), 10u);
    EXPECT_EQ(Ids(list).front(), user.id);
    EXPECT_EQ(list["data"]["list"][0]["value"], "2000");
    EXPECT_EQ(list["data"]["list"][1]["playerNick"], "<color=red>Seed9</color>");

    const User late = LogIn();
    EXPECT_EQ(Ids(List(late, 5, 1, 1)).size(), 3u);

    // A season that is over takes no entry.
    EXPECT_EQ(Upload(user, 9999, 2), 409);
    EXPECT_EQ(List(user, 5, 1, 1)["data"]["list"].At(0)["value"], "2000");
}

TEST_F(RankRoutes, ATeamRowCarriesItsIdAndItsChampion) {
    const User user = LogIn();
    ASSERT_EQ(Upload(user, 5000), 200);

    const Json classes = List(user, 5, 2, 1);
    ASSERT_EQ(classes["data"]["list"].Size(), 2u);
    const Json& first = classes["data"]["list"][0];
    EXPECT_EQ(first["playerId"], "class-1");
    EXPECT_EQ(first["playerNick"], "Me");
    EXPECT_EQ(first["value"], std::to_string(5000 + 4500));
    EXPECT_EQ(classes["data"]["myself"]["id"], "class-1");
    EXPECT_EQ(classes["data"]["myself"]["rank"], 1);

    EXPECT_EQ(Ask("/api/v1/activity/rank/player", user,
                  Json::Object({{"playerId", "class-2"}, {"rankListType", 5}}))["data"]["playerId"],
              "s-12");
    EXPECT_EQ(Ask("/api/v1/activity/rank/player", user,
                  Json::Object({{"playerId", "s-03"}, {"rankListType", 4}}))["data"]["equipWeapons"],
              "31101201_1011");
    EXPECT_EQ(
        Ask("/api/v1/activity/rank/player", user, Json::Object({{"playerId", "nobody"}, {"rankListType", 4}}))["code"],
        404);

    const Json teams = Ask("/api/v1/activity/rank/group", user);
    ASSERT_EQ(teams["data"].Size(), 3u);
    EXPECT_EQ(teams["data"][0]["Id"], "class-1");
    EXPECT_EQ(teams["data"][0]["champion"]["playerId"], user.id);
    EXPECT_EQ(teams["data"][1]["Id"], "company-1");
}

TEST_F(RankRoutes, APlacedPlayersBoardsAnswerWhileAWriteIsUnderWay) {
    const User user = LogIn();
    ASSERT_EQ(Upload(user, 5000), 200);

    SqlConnection writer(data_.Path() / "Server.db", "secret");
    writer.Execute("BEGIN IMMEDIATE");
    EXPECT_EQ(List(user, 5, 1, 1)["data"]["list"][std::size_t{0}]["playerId"], user.id);
    EXPECT_EQ(List(user, 5, 2, 1)["data"]["myself"]["rank"], 1);
    EXPECT_EQ(Ask("/api/v1/activity/rank/player", user,
                  Json::Object({{"playerId", "class-1"}, {"rankListType", 5}}))["data"]["playerId"],
              user.id);
    EXPECT_EQ(Ask("/api/v1/activity/rank/group", user)["data"][std::size_t{0}]["champion"]["playerId"], user.id);
    writer.Execute("ROLLBACK");
}

TEST_F(RankRoutes, AProfileThatInflatesWithoutBoundOrIsNoProfileChangesNothing) {
    const User user = LogIn();
    ASSERT_EQ(Upload(user, 100), 200);
    const std::string bomb = Base64Encode(GzipCompress(std::string(size_t{8} * 1024 * 1024, ' ')));
    EXPECT_LT(bomb.size(), size_t{96} * 1024);
    for (const Json& body : {Json::Object({{"content", bomb}}), Json::Object({{"content", "no base64 !"}}),
                             Packed("[1, 2]"), Packed("{\"playerId\": 7")}) {
        EXPECT_EQ(Ask("/api/v1/activity/rank", user, body)["code"], 400);
    }
    EXPECT_EQ(List(user, 5, 1, 1)["data"]["list"][8]["value"], "100");
}

constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();

TEST_F(RankRoutes, AProfileThatTheGameCouldNotReadBackIsRefusedAndBreaksNoOtherPlayersBoard) {
    const User user = LogIn();
    ASSERT_EQ(Upload(user, 100), 200);
    const User viewer = LogIn();
    ASSERT_EQ(Upload(viewer, 100), 200);
    const auto profile = [&user](const char* member, Json value) {
        Json profile =
            Json::Object({{"season", 1}, {"playerId", user.id}, {"score", 2147483647}, {"cup", 1}, {"combat", "1"}});
        profile[member] = std::move(value);
        return Packed(profile.Dump());
    };
    const std::vector<std::pair<const char*, Json>> refused = {
        {"score", -5},
        {"score", "abc"},
        {"score", 1e300},
        {"score", 2.5},
        {"score", kHuge},
        {"score", std::int64_t{2147483648}},
        {"cup", -1},
        {"cup", "7"},
        {"combat", "-5"},
        {"combat", "12abc"},
        {"combat", "2147483648"},
        {"combat", 5000},
        {"vipLevel", kHuge},
        {"vipLevel", -1},
        {"survivalModeMaxScore", kHuge},
        {"playerLevel", kHuge},
        {"playerLevel", std::int64_t{-2147483649}},
        {"playerHead", kHuge},
        {"playerHeadFrame", kHuge},
        {"boothId", kHuge},
        {"curPendant", kHuge},
        {"backFrame", kHuge},
        {"curBack", kHuge},
        {"battleEndAnimation", kHuge},
        {"petId", 1.5},
        {"totalSession", "many"},
        {"playerNick", 7},
        {"equipWeapons", Json::Array()},
        {"playerStatisticsInfo", Json::Object({{"fightTime", kHuge}})},
        {"playerStatisticsInfo", "none"},
    };
    for (const auto& [member, value] : refused) {
        EXPECT_EQ(Ask("/api/v1/activity/rank", user, profile(member, value))["code"], 400)
            << member << " " << value.Dump();
        ExpectReadableBoards(viewer);
    }

    const std::vector<std::pair<const char*, Json>> taken = {
        {"playerLevel", std::numeric_limits<int>::min()},
        {"playerStatisticsInfo", Json::Object({{"fightTime", 5}, {"unknown", "kept"}})},
        {"playerStatisticsInfo", Json()},
        {"score", 2147483647},
    };
    for (const auto& [member, value] : taken) {
        EXPECT_EQ(Ask("/api/v1/activity/rank", user, profile(member, value))["code"], 200)
            << member << " " << value.Dump();
        ExpectReadableBoards(viewer);
    }
    EXPECT_EQ(List(viewer, 5, 1, 3)["data"]["list"].At(0)["playerId"], user.id);
}

TEST_F(RankRoutes, AProfileStoredBeforeItsMembersWereCheckedIsReadWithinTheirRanges) {
    const User user = LogIn();
    ASSERT_EQ(Upload(user, 100), 200);
    const User viewer = LogIn();
    ASSERT_EQ(Upload(viewer, 100), 200);
    const Json stored = Json::Object({{"season", 1},
                                      {"playerId", user.id},
                                      {"playerNick", "Old"},
                                      {"playerLevel", kHuge},
                                      {"playerHead", -kHuge},
                                      {"boothId", 2.5},
                                      {"combat", "abc"},
                                      {"equipWeapons", Json::Array({1})},
                                      {"playerStatisticsInfo", Json::Object({{"fightTime", kHuge}})}});
    {
        SqlConnection db(data_.Path() / "Server.db", "secret");
        db.Run("UPDATE rankProfiles SET profile = ?, score = ?, combat = ?, vip = ?, maxScore = ? WHERE userId = ?",
               {stored.Dump(), kHuge, kHuge, kHuge, kHuge, user.id});
    }
    ExpectReadableBoards(viewer);
    ExpectReadableBoards(user);

    EXPECT_EQ(List(user, 5, 2, 1)["data"]["list"].At(0)["value"], std::to_string(std::int64_t{2147483647} + 4500));
    for (const int rankType : {2, 4, 5}) {
        const Json list = List(user, rankType, 1, 1);
        const Json& first = list["data"]["list"].At(0);
        EXPECT_EQ(first["playerId"], user.id) << rankType;
        EXPECT_EQ(first["value"], "2147483647") << rankType;
        EXPECT_EQ(first["level"], 2147483647) << rankType;
        EXPECT_EQ(first["playerHead"], std::numeric_limits<int>::min()) << rankType;
        EXPECT_EQ(first["boothId"], 0) << rankType;
    }
    const Json details =
        Ask("/api/v1/activity/rank/player", viewer, Json::Object({{"playerId", user.id}, {"rankListType", 4}}));
    ASSERT_EQ(details["code"], 200);
    ExpectReadable(details["data"], "profile");
    EXPECT_EQ(details["data"]["playerNick"], "Old");
    EXPECT_EQ(details["data"]["playerLevel"], 2147483647);
    EXPECT_EQ(details["data"]["playerStatisticsInfo"]["fightTime"], 2147483647);
    EXPECT_FALSE(details["data"].Contains("combat") || details["data"].Contains("equipWeapons") ||
                 details["data"].Contains("boothId"));
}

/// A value nested in so many arrays.
Json Nested(int depth) {
    Json value = 1;
    for (int i = 0; i < depth; ++i)
        value = Json::Array({value});
    return value;
}

/// The members of a profile that the game does not read: small, large, arrays of objects, and nested to the
/// parser's limit within the profile.
void AddUnreadMembers(Json& profile) {
    profile["note"] = "twenty-three bytes long";
    profile["padding"] = std::string(std::size_t{60} * 1024, 'x');
    profile["friends"] = Json::Array({Json::Object({{"playerId", "s-01"}}), Json::Object({{"secret", "x"}})});
    profile["deep"] = Nested(Json::kMaxDepth - 1);
    profile["playerStatisticsInfo"]["hidden"] = Json::Object({{"x", 1}});
}

TEST_F(RankRoutes, MembersThatTheGameDoesNotReadAreNeitherKeptNorServed) {
    const User user = LogIn();
    const User viewer = LogIn();
    ASSERT_EQ(Upload(viewer, 100), 200);
    const Json read = Json::Object({{"season", 1},
                                    {"playerId", user.id},
                                    {"playerNick", "Me"},
                                    {"combat", "9000"},
                                    {"score", 2147483647},
                                    {"cup", 1000},
                                    {"vipLevel", 5},
                                    {"survivalModeMaxScore", 5},
                                    {"playerStatisticsInfo", Json::Object({{"fightTime", 7}})}});
    Json sent = read;
    AddUnreadMembers(sent);
    const std::string text = sent.Dump();
    ASSERT_TRUE(Json::TryParse(text));
    ASSERT_EQ(Ask("/api/v1/activity/rank", user, Packed(text))["code"], 200);

    // A profile that the game's parser takes is its reply's data; the envelope may add no level past its limit.
    const auto expectServed = [&](const std::string& playerId, const std::string& where) {
        for (int rankListType = 1; rankListType <= 5; ++rankListType) {
            const HttpResponse reply = Send("/api/v1/activity/rank/player", viewer,
                                            Json::Object({{"playerId", playerId}, {"rankListType", rankListType}}));
            const std::optional<Json> json = Json::TryParse(reply.body);
            ASSERT_TRUE(json) << where << " " << playerId << " " << rankListType;
            EXPECT_EQ((*json)["data"], read) << where << " " << playerId << " " << rankListType;
        }
    };
    for (const char* id : {"class-2", "company-1", "group-1"})
        expectServed(id, "uploaded");
    expectServed(user.id, "uploaded");
    EXPECT_EQ(Ask("/api/v1/activity/rank/group", viewer)["data"][2]["champion"]["playerId"], user.id);

    // A profile stored with such members by an earlier server is served without them.
    {
        SqlConnection db(data_.Path() / "Server.db", "secret");
        EXPECT_EQ(Json::Parse(db.QueryValue("SELECT profile FROM rankProfiles WHERE userId = ?", {user.id}).AsText()),
                  read);
        db.Run("UPDATE rankProfiles SET profile = ? WHERE userId = ?", {text, user.id});
    }
    for (const char* id : {"class-2", "company-1", "group-1"})
        expectServed(id, "stored");
    expectServed(user.id, "stored");
    ExpectReadableBoards(viewer);

    // One that is no profile any more reads as an empty one, and keeps no other player's board from answering.
    for (const std::string& damaged : {std::string("not JSON"), Nested(Json::kMaxDepth).Dump()}) {
        SqlConnection(data_.Path() / "Server.db", "secret")
            .Run("UPDATE rankProfiles SET profile = ? WHERE userId = ?", {damaged, user.id});
        ExpectReadableBoards(viewer);
        const Json reply =
            Ask("/api/v1/activity/rank/player", viewer, Json::Object({{"playerId", user.id}, {"rankListType", 5}}));
        EXPECT_EQ(reply["data"], Json::Object()) << damaged.substr(0, 20);
    }
}

TEST_F(RankRoutes, ACodeIsRedeemedOnceAUserWithinItsUsesAndAnsweredAgainAsARepeat) {
    const User user = LogIn();
    const Json welcome = Redeem(user, "WELCOME")["data"];
    EXPECT_EQ(welcome["rewards"], Json::Parse(R"([{"id": 7631, "count": 1}])"));
    EXPECT_EQ(welcome["repeat"], false);
    EXPECT_EQ(Redeem(LogIn(), "WELCOME")["data"]["repeat"], false);
    EXPECT_EQ(Redeem(user, "TRIPLE")["data"]["rewards"].At(0)["count"], 3);
    EXPECT_EQ(Redeem(user, "A&B=C")["data"]["rewards"].At(0)["id"], 7633);
    EXPECT_EQ(Redeem(user, "USED")["code"], 409);
    EXPECT_EQ(Redeem(user, "NOPE")["code"], 404);

    // The one use of a code is its redeemer's to ask for again, and the answer stays what it was.
    EXPECT_EQ(Redeem(user, "ONCE")["data"]["repeat"], false);
    EXPECT_EQ(Redeem(LogIn(), "ONCE")["code"], 409);
    Files::Write(package_ / "redeem_codes.csv", "code,rewards,uses\nWELCOME,7632_5,-1\n");
    Start();
    for (const char* code : {"WELCOME", "ONCE"}) {
        const Json again = Redeem(user, code)["data"];
        EXPECT_EQ(again["repeat"], true) << code;
        EXPECT_EQ(again["rewards"].At(0)["id"], 7631) << code;
    }
}

TEST_F(RankRoutes, AUseFromBeforeAnswersWereKeptIsNotAnsweredAgain) {
    const User user = LogIn();
    server_.reset();
    {
        SqlConnection db(data_.Path() / "Server.db", "secret");
        db.Run("INSERT INTO redeemUses VALUES ('WELCOME', ?)", {user.id});
    }
    Start();
    EXPECT_EQ(Redeem(user, "WELCOME")["code"], 409);
}

/// The server's clock starts on 1 January 2030, a Tuesday, which is day 21915 since 1970.
constexpr std::int64_t kFirstDay = 21915;
constexpr std::int64_t kDay = std::int64_t{24} * 3600;

TEST_F(RankRoutes, ThePlacesOfAFinishedDayWeekOrSeasonAreTheSameAtEveryRequestAndNameTheirPeriod) {
    User user = LogIn();
    ASSERT_EQ(Upload(user, 5000), 200);
    EXPECT_EQ(Ask("/api/v1/activity/rank/previous?type=1", user)["data"].Size(), 0u);

    seconds_ = kDay + 60;
    const Json day = Ask("/api/v1/activity/rank/previous?type=1", user)["data"];
    ASSERT_EQ(day.Size(), 12u);
    EXPECT_EQ(day[0]["rankType"], "5:1:1");
    EXPECT_EQ(day[0]["rank"], "1");
    EXPECT_EQ(day[11]["period"], fmt::format("day-{}", kFirstDay));
    // The standings move on, and the finished day's places stay those of the first answer.
    ASSERT_EQ(Upload(user, 1), 200);
    EXPECT_EQ(Ask("/api/v1/activity/rank/previous?type=1", user)["data"], day);
    Start();
    EXPECT_EQ(Ask("/api/v1/activity/rank/previous?type=1", user)["data"], day);

    seconds_ = 7 * kDay + 60;
    const Json week = Ask("/api/v1/activity/rank/previous?type=2", user)["data"];
    ASSERT_EQ(week.Size(), 12u);
    EXPECT_EQ(week[0]["period"], "week-3130");
    EXPECT_EQ(week[0]["rank"], "10");
    EXPECT_EQ(Ask("/api/v1/activity/rank/previous?type=2", user)["data"], week);
    EXPECT_EQ(Ask("/api/v1/activity/rank/previous?type=1", user)["data"].At(0)["period"],
              fmt::format("day-{}", kFirstDay + 6));

    seconds_ = 28 * kDay + 60;
    user = LogIn(user);
    const Json season = Ask("/api/v1/activity/rank/previous_season", user)["data"];
    ASSERT_EQ(season.Size(), 12u);
    EXPECT_EQ(season[0]["rank"], "10");
    EXPECT_EQ(season[0]["rewardId"], 74);
    EXPECT_EQ(season[0]["seasonId"], 1);
    EXPECT_EQ(season[0]["period"], "season-1");
    EXPECT_EQ(season[6]["rankType"], "5:2:1");
    EXPECT_EQ(season[6]["rewardId"], 81);
    EXPECT_EQ(Ask("/api/v1/activity/rank/previous_season", user)["data"], season);
    Start();
    EXPECT_EQ(Ask("/api/v1/activity/rank/previous_season", user)["data"], season);
    EXPECT_EQ(Ask("/api/v1/activity/rank/previous_season", LogIn())["data"].Size(), 0u);
}

TEST_F(RankRoutes, APeriodReportedBeforeAnswersWereKeptStaysAnsweredEmpty) {
    User user = LogIn();
    ASSERT_EQ(Upload(user, 5000), 200);
    const auto reportEarlier = [this, &user](int period, std::int64_t number) {
        server_.reset();
        SqlConnection(data_.Path() / "Server.db", "secret")
            .Run("INSERT INTO rankReported VALUES (?, ?, ?)", {user.id, period, number});
        Start();
        user = LogIn(user);
    };

    seconds_ = 7 * kDay + 60;
    reportEarlier(1, kFirstDay + 6);
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_EQ(Ask("/api/v1/activity/rank/previous?type=1", user)["data"].Size(), 0u);
        EXPECT_EQ(Ask("/api/v1/activity/rank/previous?type=2", user)["data"].Size(), 12u);
    }

    seconds_ = 28 * kDay + 60;
    reportEarlier(3, 1);
    for (int ask = 0; ask < 2; ++ask)
        EXPECT_EQ(Ask("/api/v1/activity/rank/previous_season", user)["data"].Size(), 0u);
}

}  // namespace
}  // namespace Server
