/*
 * Runs a real server inside the test process, over temporary folders, and checks what its clients
 * see: accounts, archives, payments, activities, served files and matches, also while many
 * connections are slow or stalled. Ordinary requests go through the fixture's Send and Ask;
 * SlowClient and PacedReader write raw bytes to a socket where timing or framing matters. The
 * database in the data folder outlives a restart, so tests that plant rows of an earlier server
 * stop the server, write through SqlConnection and call Start again. Time is the fixture's own,
 * counted in days.
 */
#include "server/local_server.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/http_date.h"
#include "engine/io/json.h"
#include "engine/io/json_binding.h"
#include "engine/io/process.h"
#include "engine/io/sql.h"
#include "server/body_pace.h"
#include "server/open_file.h"
#include "support/dated_file.h"
#include "support/temp_folder.h"

namespace Server {
namespace {

using namespace Engine;
using namespace std::chrono_literals;

constexpr char kArchives[] = "/api/v1/user/archives";

// What a login hands out and later requests present. An empty User, written {}, stands for a
// caller without a token, because Send then leaves the Authorization header out; {"", "forged"}
// stands for one whose token no login gave out.
struct User {
    std::string id;
    std::string token;
    /// Given with a login that made the account or had to give it a new one.
    std::string secret;
};

// Each test gets its own server over two fresh folders: package_ holds the game's files and data_
// the server's database. The constructor fills the package before it calls Start, since the server
// looks at the game's content while it starts.
class GameServer : public testing::Test {
protected:
    GameServer() {
        // The password here opens the game's content below and also Server.db in the data folder,
        // which is why the tests pass "secret" for both. Without dbLocalFolder the server cannot
        // find the content, and matches no player's archive.
        Files::Write(package_ / "GameConfig.json", R"({"dbPassword": "secret", "dbLocalFolder": "GameDB"})");
        WriteContent();
        Files::Write(package_ / "GameVersion.json", "packaged");
        Files::Write(package_ / "downloads/two/story.txt", "0123456789");
        Start();
    }

    /// The game's content that an opponent's tables name: skin, pet, weapon and armour core 1.
    void WriteContent() {
        Files::CreateFolder(package_ / "GameDB");
        SqlConnection db(package_ / "GameDB/GameA.db", "secret", SqlOpenFlags::ReadWrite | SqlOpenFlags::Create,
                         SqlPageSize::Large);
        // Each table gets a single row, ID 1. Saves in the match tests therefore use id 1 for
        // content that the game knows, and ids such as 987654, 5, 2 or 0 for content that it
        // lacks.
        for (const char* table : {"SkinData", "PetData", "WeaponData", "ArmorCoreData"})
            db.Execute(fmt::format("CREATE TABLE {0} (ID INTEGER); INSERT INTO {0} VALUES (1);", table));
    }

    // Makes the first server or restarts it. The old one must be gone before the new one is made,
    // for a second server on the same data folder is turned away. The folders stay as they are, so
    // accounts, archives and tokens are there again afterwards, while the address may change;
    // clients have to ask Url or Port anew. The clock adds day_ to 1 January 2030 each time it is
    // asked.
    void Start() {
        server_.reset();
        server_.emplace(
            Settings{data_.Path(), package_.Path(), 0, [this] { return DateTime(2030, 1, 1).AddDays(day_); }});
    }

    // A body turns the request into a POST. A body that is a JSON string is sent as its bare text,
    // without quotes, so that a test can send what no JSON value would dump to: "{" goes out as
    // that one byte, and "" as an empty body. Any other value is sent as its dump.
    HttpResponse Send(const std::string& path, const User& user = {}, const std::optional<Json>& body = {}) {
        // Only a request that has hung takes this long: a large upload can take tens of seconds on a loaded machine
        // under the sanitizers.
        HttpRequest request{.url = server_->Url() + path, .timeoutSeconds = 120};
        if (!user.token.empty()) request.headers["Authorization"] = "Bearer " + user.token;
        if (body) {
            request.method = "POST";
            request.headers["Content-Type"] = "application/json";
            request.body = body->IsString() ? body->AsString() : body->Dump();
        }
        return SendHttp(request);
    }

    // Reads the body and not the status, so a refusal shows here through the reply's own "code",
    // such as 403. Tests that care about the HTTP status, or whose reply may not be JSON, use
    // Send.
    Json Ask(const std::string& path, const User& user = {}, const std::optional<Json>& body = {}) {
        return Json::Parse(Send(path, user, body).body);
    }

    // The default body names no user, which makes a new visitor account. A refused login gives a
    // User whose id and token are empty, so tests compare the token with "" to see the refusal.
    // The secret is missing from most later logins, and then stays empty too.
    User LogIn(const Json& body = Json::Object({{"type", "visitor"}})) {
        const Json reply = Ask("/api/v1/user/login", {}, body);
        return {reply["userId"].ToText(), reply["token"].ToText(), reply["secret"].StringOr("")};
    }

    // Sends the secret even when it is empty. A login that leaves the member out altogether is
    // built by hand in the test of secrets, which expects both to be refused.
    User LogInAs(const std::string& id, const std::string& secret = "") {
        return LogIn(Json::Object({{"type", "visitor"}, {"userId", id}, {"secret", secret}}));
    }

    int Store(const User& user, const std::string& content) {
        return Ask(kArchives, user, Json::Object({{"id", user.id}, {"content", content}}))["code"].AsInt();
    }

    // The parentheses join "?id=" to the id first, which makes a std::string; kArchives is a char
    // array, and it cannot be added to another one.
    Json Fetch(const User& user) { return Ask(kArchives + ("?id=" + user.id), user); }

    // The port is what follows the last colon of the address; the first colon belongs to the
    // scheme. It has to be asked for again after Start.
    int Port() const { return std::stoi(server_->Url().substr(server_->Url().rfind(':') + 1)); }

    /// At least `bytes` of text in which no piece repeats, so that a piece out of its place shows.
    static std::string NumberedBytes(std::size_t bytes) {
        // Each number is the offset at which it stands: the text begins "0,2,4,6,8,10,13,16,". A
        // piece that is lost, doubled or moved therefore no longer matches. The last number may
        // run a few bytes past the size asked for, so tests compare with the string's own size.
        std::string numbered;
        while (numbered.size() < bytes)
            numbered += std::to_string(numbered.size()) + ",";
        return numbered;
    }

    TempFolder package_;
    TempFolder data_;
    // Days since 1 January 2030 on the server's clock. It is atomic because the test's thread
    // moves it on while threads of the server may read it.
    std::atomic<int> day_ = 0;
    // Declared last, so that it is destroyed first: the server's clock reads day_, and its files
    // lie in the two folders, which must all outlive it.
    std::optional<LocalServer> server_;
};

TEST_F(GameServer, AVisitorAndTheirArchiveSurviveARestart) {
    const User first = LogIn();
    EXPECT_EQ(Fetch(first)["data"]["content"], "");
    // Pasted into a statement, this content would end the SQL string and drop the table of users.
    // It has to come back character for character, also after the restart below.
    EXPECT_EQ(Store(first, "it's'); DROP TABLE users; --"), 200);

    Start();
    const User again = LogInAs(first.id, first.secret);
    // Every login gives out a token of its own, so the one from before the restart differs from
    // the new one, though both belong to the same id.
    EXPECT_NE(again.token, first.token);
    EXPECT_EQ(Fetch(again)["data"]["content"], "it's'); DROP TABLE users; --");
    EXPECT_EQ(LogInAs("nobody").token, "");
}

TEST_F(GameServer, EveryPersonalRouteWantsTheUsersOwnLiveToken) {
    const User owner = LogIn();
    const User other = LogIn();
    Store(owner, "mine");

    // A live token of another user is recognised but does not fit the id, which gives 403. A token
    // that no login gave out gives 401, as the loop below expects of each route.
    EXPECT_EQ(Fetch({owner.id, other.token})["code"], 403);
    EXPECT_EQ(Store({owner.id, other.token}, "theirs"), 403);
    for (const char* route : {"bind", "unbind", "archives", "change_name", "change_head_and_headframe", "statistic"}) {
        EXPECT_EQ(Send(std::string("/api/v1/user/") + route, {"", "forged"}, Json::Object()).status, 401) << route;
    }
    EXPECT_EQ(Send("/api/v1/user/tag").status, 401);

    // The token was given out on day 0. It still opens the archive on day 6 and is refused on day
    // 7, so using it on day 6 did not prolong its life.
    day_ = 6;
    EXPECT_EQ(Fetch(owner)["data"]["content"], "mine");
    day_ = 7;
    EXPECT_EQ(Fetch(owner)["code"], 401);
}

TEST_F(GameServer, APlatformAccountBelongsToOneUserUntilThatUserIsDeleted) {
    const User owner = LogIn();
    const Json account = Json::Object({{"type", "google"}, {"uid", "g1"}, {"sdkId", "g1"}, {"token", "t"}});
    EXPECT_EQ(Ask("/api/v1/user/bind", owner, account)["uid"], owner.id);
    // The account is already bound to the owner, so another user's bind is answered with message
    // 3003 and changes nothing: the next login with the account still lands on the owner.
    EXPECT_EQ(Ask("/api/v1/user/bind", LogIn(), account)["msg"], "3003");
    EXPECT_EQ(LogIn(account).id, owner.id);

    // This route deletes the user and not just the link. The owner's token is dead afterwards, and
    // a login with the same platform account makes a new user with another id.
    EXPECT_EQ(Ask("/api/v1/user/unbind", owner, "")["code"], 200);
    EXPECT_EQ(Fetch(owner)["code"], 401);
    EXPECT_NE(LogIn(account).id, owner.id);
}

TEST_F(GameServer, ALoginByIdNeedsASecretOfTheAccount) {
    const User owner = LogIn();
    ASSERT_FALSE(owner.secret.empty());
    EXPECT_EQ(Ask("/api/v1/user/login", {}, Json::Object({{"type", "visitor"}, {"userId", owner.id}}))["code"], 401);
    // The secret presented is a real one, but of an account that the inner LogIn has just made. A
    // secret has to open no account but its own.
    EXPECT_EQ(LogInAs(owner.id, LogIn().secret).token, "");
    EXPECT_EQ(LogInAs(owner.id, owner.secret).id, owner.id);
    // A login that proves itself with a secret is given no further one, whereas the platform login
    // below gets a new secret. Both secrets then open the account side by side, so a second device
    // does not shut the first one out.
    EXPECT_EQ(LogInAs(owner.id, owner.secret).secret, "");

    // A platform account that is bound is no way around it, and its own login gives a further secret.
    const Json account = Json::Object({{"type", "google"}, {"uid", "g1"}, {"sdkId", "g1"}, {"token", "t"}});
    ASSERT_EQ(Ask("/api/v1/user/bind", owner, account)["code"], 200);
    EXPECT_EQ(LogInAs(owner.id).token, "");
    const User onPlatform = LogIn(account);
    ASSERT_EQ(onPlatform.id, owner.id);
    EXPECT_NE(onPlatform.secret, owner.secret);
    EXPECT_EQ(LogInAs(owner.id, onPlatform.secret).id, owner.id);
    EXPECT_EQ(LogInAs(owner.id, owner.secret).id, owner.id);
}

/// A login or a bind by the sandbox's account of an install, whose id ends in `digit` repeated.
Json SandboxAccount(char digit, const std::string& token) {
    // A login names the account in sdkId and a bind names it in uid, so the same id stands in
    // both, and one body serves either route.
    const std::string id = "sandbox-" + std::string(32, digit);
    return Json::Object({{"type", "google"}, {"sdkId", id}, {"uid", id}, {"token", token}});
}

TEST_F(GameServer, ASandboxAccountOpensOnlyWithTheTokenThatItWasBoundWith) {
    const User owner = LogIn();
    ASSERT_EQ(Ask("/api/v1/user/bind", owner, SandboxAccount('a', "mine"))["uid"], owner.id);
    const User stranger = LogIn();
    const User made = LogIn(SandboxAccount('b', "theirs"));
    ASSERT_FALSE(made.token.empty());

    // Besides the status, the reply must carry no userId, token or secret, for a refusal that held
    // any of them would tell a stranger whose account it is or even open it.
    const auto expectRefused = [this](const Json& login) {
        const HttpResponse refused = Send("/api/v1/user/login", {}, login);
        EXPECT_EQ(refused.status, 401) << login.Dump();
        const Json reply = Json::Parse(refused.body);
        EXPECT_FALSE(reply.Contains("userId") || reply.Contains("token") || reply.Contains("secret")) << refused.body;
    };
    // Each account is tried with a token that was never bound and with the right token of the
    // other account, so that a token known to the server is not enough unless it belongs to this
    // very account.
    for (const char* token : {"x", "theirs"})
        expectRefused(SandboxAccount('a', token));
    for (const char* token : {"x", "mine"})
        expectRefused(SandboxAccount('b', token));
    EXPECT_EQ(LogIn(SandboxAccount('a', "mine")).id, owner.id);
    EXPECT_EQ(LogIn(SandboxAccount('b', "theirs")).id, made.id);
    // A stranger who binds it is sent to log in with it instead, and refused there.
    EXPECT_EQ(Ask("/api/v1/user/bind", stranger, SandboxAccount('a', "x"))["msg"], "3003");

    // Once its user is deleted, the account is free for its install to bind again.
    ASSERT_EQ(Ask("/api/v1/user/unbind", owner, "")["code"], 200);
    // The login itself binds the freed account again, and makes a new user for it: the id differs
    // from that of the deleted owner.
    const User again = LogIn(SandboxAccount('a', "mine"));
    EXPECT_FALSE(again.token.empty());
    EXPECT_NE(again.id, owner.id);
}

TEST_F(GameServer, ASandboxIdOfTheEarlierFixedFormIsNoLongerOpenedButItsOwnerLogsInByIdAndBindsANewOne) {
    const User owner = LogIn();
    server_.reset();
    // The binding is planted as an earlier server would have left it. The server is stopped first,
    // and the connection is a temporary that closes at the end of the statement, so the row is in
    // place before Start opens the database.
    SqlConnection(data_.Path() / "Server.db", "secret")
        .Run("INSERT INTO bindings VALUES ('google', 'sandbox-google', ?)", {owner.id});
    Start();
    const Json fixed = Json::Object({{"type", "google"},
                                     {"sdkId", "sandbox-google"},
                                     {"uid", "sandbox-google"},
                                     {"token", "sandbox-token-sandbox-google"}});
    // The id has one fixed form that every install shared, so its token proves nothing about who
    // is asking. Both the login and a bind by another user get 401, even though the row for it
    // exists.
    EXPECT_EQ(Send("/api/v1/user/login", {}, fixed).status, 401);
    EXPECT_EQ(Send("/api/v1/user/bind", LogIn(), fixed).status, 401);

    // The old binding does not lock its owner out: the secret of the account still works, and once
    // logged in that way the owner can bind an account of the newer form, which then opens the
    // same user.
    const User byId = LogInAs(owner.id, owner.secret);
    ASSERT_EQ(byId.id, owner.id);
    EXPECT_EQ(Ask("/api/v1/user/bind", byId, SandboxAccount('c', "new"))["uid"], owner.id);
    EXPECT_EQ(LogIn(SandboxAccount('c', "new")).id, owner.id);
}

TEST_F(GameServer, AnAccountFromBeforeSecretsIsHeldToTheFirstThatALoginPresents) {
    server_.reset();
    {
        SqlConnection db(data_.Path() / "Server.db", "secret");
        // A user row with no secret beside it is how an account looks that was made before secrets
        // were given out.
        db.Run("INSERT INTO users (id) VALUES ('old')");
    }
    Start();
    // A reply that is lost before its secret is kept shuts nobody out.
    const User lost = LogInAs("old");
    // Neither login presents a secret, and each is given a different one. Nothing is settled yet:
    // the account is held to a secret only once a login presents it.
    const User kept = LogInAs("old");
    ASSERT_FALSE(lost.secret.empty());
    ASSERT_FALSE(kept.secret.empty());
    EXPECT_NE(kept.secret, lost.secret);

    // Presenting this secret settles the matter. From here on a login without a secret is refused,
    // and so is the one from the lost reply, though the server had given it out too.
    EXPECT_EQ(LogInAs("old", kept.secret).id, "old");
    EXPECT_EQ(LogInAs("old").token, "");
    EXPECT_EQ(LogInAs("old", lost.secret).token, "");
    EXPECT_EQ(LogInAs("old", kept.secret).id, "old");
}

TEST_F(GameServer, APushTokenIsTheLoggedInUsersOwnToSet) {
    const User owner = LogIn();
    const User other = LogIn();
    // The sender's token says who is asking, and playerID says whose push token is to be set. They
    // are given apart, so that a test can let one user name another.
    const auto push = [&](const User& sender, const std::string& named, const std::string& token) {
        return Send("/api/v1/user/firebase", sender, Json::Object({{"playerID", named}, {"token", token}})).status;
    };
    EXPECT_EQ(push(owner, owner.id, "mine"), 200);
    EXPECT_EQ(push({}, owner.id, "anonymous"), 401);
    EXPECT_EQ(push({owner.id, "forged"}, owner.id, "forged"), 401);
    EXPECT_EQ(push(other, owner.id, "theirs"), 403);

    // The rows are read directly, for no route gives a push token back. The owner's is still
    // "mine" after three refused calls, and that of the user who named someone else was not set
    // either.
    server_.reset();
    SqlConnection db(data_.Path() / "Server.db", "secret");
    EXPECT_EQ(db.QueryValue("SELECT pushToken FROM users WHERE id = ?", {owner.id}).AsText(), "mine");
    EXPECT_TRUE(db.QueryValue("SELECT pushToken FROM users WHERE id = ?", {other.id}).IsNull());
}

TEST_F(GameServer, TellsTheTimeAndTheReportedTag) {
    // 1 January and 31 days make 1 February, so the reply also shows that the date rolls over into
    // the next month.
    day_ = 31;
    EXPECT_EQ(Ask("/api/v1/time")["data"]["currentTime"], "2030-02-01 00:00:00");

    const User user = LogIn();
    Ask("/api/v1/user/statistic", user, R"({"playerTag": "B", "data": [{"key": "level", "value": [3]}]})");
    EXPECT_EQ(Ask("/api/v1/user/tag?uid=" + user.id, user)["data"]["tag"], "B");
}

TEST_F(GameServer, MalformedAndOversizedBodiesChangeNothing) {
    const User user = LogIn();
    Store(user, "kept");
    const std::string id = R"({"id": ")" + user.id + R"(", "content": )";
    // Each body ends in refusal for another reason: text cut short, an array instead of an object,
    // 500 nested arrays, a content that is a number, an empty content, and one of six million
    // characters. The string id above ends right before the value of content, so the last three
    // only add that value and the closing brace.
    for (const std::string& body : {std::string("{"), std::string("[]"), std::string(500, '['), id + "7}", id + "\"\"}",
                                    id + '"' + std::string(6'000'000, 'x') + "\"}"}) {
        EXPECT_FALSE(Send(kArchives, user, body).Succeeded()) << body.substr(0, 60);
    }
    EXPECT_EQ(Fetch(user)["data"]["content"], "kept");
}

TEST_F(GameServer, APaymentIsStoredOncePerOrder) {
    const User user = LogIn();
    const auto pay = [&](Json body, const User& payer) { return Send("/api/v1/user/payment", payer, body).status; };
    const Json order = Json::Object({{"orderId", "o-1"}, {"sku", "gold"}, {"money", 499}, {"payTime", "t"}});
    EXPECT_EQ(pay(order, user), 200);
    // The repeat is answered like the first, so a client that lost the reply may simply send its
    // order again. The count of rows below shows that it was stored once.
    EXPECT_EQ(pay(order, user), 200);
    EXPECT_EQ(pay(order, {}), 401);
    // Each of these lacks or breaks one member: no order id, no sku, a sku of 200 characters, and
    // an amount that is text. None may leave a row behind, or the count below would not be 1.
    EXPECT_EQ(pay(Json::Object({{"sku", "gold"}}), user), 400);
    EXPECT_EQ(pay(Json::Object({{"orderId", "o-2"}}), user), 400);
    EXPECT_EQ(pay(Json::Object({{"orderId", "o-3"}, {"sku", std::string(200, 'x')}}), user), 400);
    EXPECT_EQ(pay(Json::Object({{"orderId", "o-4"}, {"sku", "gold"}, {"money", "much"}}), user), 400);

    server_.reset();
    SqlConnection db(data_.Path() / "Server.db", "secret");
    EXPECT_EQ(db.QueryValue("SELECT count(*) FROM payments").AsLong(), 1);
    EXPECT_EQ(db.QueryValue("SELECT money FROM payments WHERE orderId = 'o-1' AND userId = ?", {user.id}).AsLong(),
              499);
}

TEST_F(GameServer, AnnouncesItsActivitiesRoundByRoundAndGrantsEachLordRewardOncePerRound) {
    // A lord round of two days open and one closed, begun the day before; a season of 28 days, in its second round.
    Files::Write(package_ / "activities.json", R"({"activities": [
        {"activityId": 1, "start": "2029-12-31 00:00:00", "openDays": 2, "closedDays": 1},
        {"activityId": 2, "start": "2029-12-03 00:00:00", "openDays": 28}]})");
    const User user = LogIn();
    // Claims the first reward of a chapter, and the second as well when asked, and gives back
    // which of the two were granted this time. A reward that was already taken comes back as
    // false, not as an error.
    const auto claim = [&](int chapter, bool second, const User& claimer) {
        const Json reply = Ask("/api/v1/activity/receiveReward", claimer,
                               Json::Object({{"activityId", 1}, {"isReward2", second}, {"rewardLevel", chapter}}));
        return std::pair(reply["data"]["reward1"].BoolOr(false), reply["data"]["reward2"].BoolOr(false));
    };

    const Json list = Ask("/api/v1/activity/list", user)["data"]["list"];
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list[0]["status"].AsInt(), 1);
    // The lord round began on 31 December and is open for two days, until the start of 2 January.
    // The clock stands at the start of 1 January, so 24 hours are left.
    EXPECT_EQ(list[0]["clockDown"].AsLong(), 24 * 60 * 60);
    EXPECT_EQ(list[0]["args"]["reward1"], Json::Array());
    // The first season ran from 3 December for 28 days, up to 31 December. The second has begun on
    // that day, and lasts 28 days again.
    EXPECT_EQ(list[1]["season"].AsInt(), 2);
    EXPECT_EQ(list[1]["endTime"].AsLong() - list[1]["startTime"].AsLong(), 28 * 24 * 60 * 60);

    EXPECT_EQ(claim(1, true, user), std::pair(true, true));
    EXPECT_EQ(claim(1, true, user), std::pair(false, false));
    EXPECT_EQ(claim(2, false, user), std::pair(true, false));
    EXPECT_EQ(Ask("/api/v1/activity/list", user)["data"]["list"].At(0)["args"]["reward1"],
              Json::Array({Json(1), Json(2)}));

    // A platform account that the player moves to while logged in carries the old id's rewards over, and gains
    // nothing by it; no one else may take them.
    const auto sync = [&](const User& caller, const std::string& oldUid) {
        return Ask("/api/v1/activity/sync_activity_reward_status", caller,
                   Json::Object({{"oldUid", oldUid}, {"level", 12}}))["code"]
            .AsInt();
    };
    const Json account = Json::Object({{"type", "google"}, {"sdkId", "g7"}, {"token", "t"}});
    ASSERT_EQ(
        Ask("/api/v1/user/bind", LogIn(), Json::Object({{"type", "google"}, {"uid", "g7"}, {"token", "t"}}))["code"],
        200);
    const User stranger = LogIn();
    EXPECT_EQ(sync(stranger, user.id), 403);
    // A fresh save has no old id, and nothing to carry over.
    EXPECT_EQ(sync(stranger, ""), 200);
    EXPECT_EQ(claim(1, true, stranger), std::pair(true, true));
    // The bare account is all that the server sees here, so it cannot know that this player was
    // logged in as the old user before, and refuses to carry that user's rewards over.
    const User unlinked = LogIn(account);  // logged in without the old token
    EXPECT_EQ(sync(unlinked, user.id), 403);
    EXPECT_EQ(claim(1, true, unlinked), std::pair(true, true));

    // The same login, sent with the old user's token in its header, links the two ids. It lands on
    // the same platform user as before, and now the sync is allowed.
    const Json reply = Ask("/api/v1/user/login", user, account);
    const User renewed{reply["userId"].ToText(), reply["token"].ToText()};
    ASSERT_EQ(renewed.id, unlinked.id);
    EXPECT_EQ(sync(renewed, user.id), 200);
    // Chapter 2 was claimed by the old id and not by this one. That it is refused now shows that
    // the sync carried the old claims over, so that moving to an account cannot win a reward
    // twice.
    EXPECT_EQ(claim(2, false, renewed), std::pair(false, false));
    EXPECT_EQ(sync(user, renewed.id), 403);  // the link goes one way
    EXPECT_EQ(sync(stranger, user.id), 403);

    // Day 1 is 2 January, the closed day of the round that began on 31 December. Day 2 is 3
    // January, when the next round opens and chapter 1 may be claimed afresh.
    day_ = 1;  // the round is closed
    EXPECT_EQ(claim(3, false, user), std::pair(false, false));
    day_ = 2;  // the next round
    EXPECT_EQ(claim(1, true, user), std::pair(true, true));

    const auto status = [&](const Json& body, const User& claimer) {
        return Send("/api/v1/activity/receiveReward", claimer, body).status;
    };
    // The refusals in turn: no token, a chapter that is text with SQL in it, a chapter past the
    // range, and a lord reward asked of the season, which has none.
    EXPECT_EQ(status(Json::Object({{"activityId", 1}, {"rewardLevel", 1}}), {}), 401);
    EXPECT_EQ(status(Json::Object({{"activityId", 1}, {"rewardLevel", "1; DROP TABLE lordRewards"}}), user), 400);
    EXPECT_EQ(status(Json::Object({{"activityId", 1}, {"rewardLevel", 1000}}), user), 400);
    EXPECT_EQ(status(Json::Object({{"activityId", 2}, {"rewardLevel", 1}}), user), 400);
}

TEST_F(GameServer, ListsWhatTheLordRoundBeforeGrantedBesideTheRunningRounds) {
    // Rounds of two days open and one closed, the first begun the day before.
    Files::Write(package_ / "activities.json", R"({"activities": [
        {"activityId": 1, "start": "2029-12-31 00:00:00", "openDays": 2, "closedDays": 1}]})");
    const User user = LogIn();
    const User other = LogIn();
    const auto claim = [&](const User& claimer, int chapter, bool second) {
        Ask("/api/v1/activity/receiveReward", claimer,
            Json::Object({{"activityId", 1}, {"isReward2", second}, {"rewardLevel", chapter}}));
    };
    const auto args = [&] { return Ask("/api/v1/activity/list", user)["data"]["list"].At(0)["args"]; };
    // Activity times are in seconds since 1970, while DateTime counts milliseconds, hence the
    // division.
    const auto startOf = [](int year, int month, int day) {
        return DateTime(year, month, day).ToUnixMilliseconds() / 1000;
    };

    claim(user, 1, true);
    claim(user, 2, false);
    // The other player's claim of chapter 3 must show nowhere in the lists below, which are those
    // of the first user alone.
    claim(other, 3, true);
    EXPECT_FALSE(args().Contains("lastRound")) << "the first round has none before it";
    day_ = 1;  // closed: the round's own grants are still its args'
    EXPECT_EQ(args()["reward1"], Json::Array({Json(1), Json(2)}));
    EXPECT_FALSE(args().Contains("lastRound"));

    day_ = 2;  // the second round
    claim(user, 2, true);
    const Json second = args();
    EXPECT_EQ(second["reward1"], Json::Array({Json(2)}));
    EXPECT_EQ(second["reward2"], Json::Array({Json(2)}));
    EXPECT_EQ(second["lastRound"], Json::Object({{"startTime", startOf(2029, 12, 31)},
                                                 {"reward1", Json::Array({Json(1), Json(2)})},
                                                 {"reward2", Json::Array({Json(1)})}}));
    // Rounds start every three days: on 31 December, 3 January and 6 January. Day 5 is the last of
    // these, so the list names the round of 3 January and its one chapter, and no longer the first
    // round. Its own rewards are empty, for nothing has been claimed yet.
    day_ = 5;  // the third round, which names the second
    EXPECT_EQ(args()["lastRound"], Json::Object({{"startTime", startOf(2030, 1, 3)},
                                                 {"reward1", Json::Array({Json(2)})},
                                                 {"reward2", Json::Array({Json(2)})}}));
    EXPECT_EQ(args()["reward1"], Json::Array());
}

TEST_F(GameServer, ServesFilesOnlyFromTheirFolders) {
    // Both ends of a range count, so 2 to 4 of "0123456789" is the three bytes "234".
    EXPECT_EQ(SendHttp({.url = server_->Url() + "/assets/two/story.txt", .rangeStart = 2, .rangeEnd = 4}).body, "234");
    // %2e%2e is ".." once decoded. The configuration with the password lies one folder above the
    // served one, and the database in the data folder, so neither may be reached by climbing, nor
    // by asking for the name directly.
    EXPECT_EQ(Send("/assets/%2e%2e/GameConfig.json").status, 404);
    EXPECT_EQ(Send("/Wz/Release/Version/Android/GameConfig.json").status, 404);
    EXPECT_EQ(Send("/Wz/Release/%2e%2e/Server.db").status, 404);

    const std::string version = "/Wz/Release/Version/Android/GameVersion.json";
    EXPECT_EQ(Send(version).body, "packaged");
    // A published file takes precedence over the one in the package from then on, without a
    // restart.
    server_->Publish("GameVersion.json", "published");
    EXPECT_EQ(Send(version).body, "published");
    server_->Publish("GameA.db", "newer data");
    EXPECT_EQ(Send("/Wz/Release/Version/Android/1/GameDB/GameA.db").body, "newer data");
    // Names that Publish has to refuse: the configuration, a path that climbs out, an extension
    // without a name before it, and a path with a folder in it.
    for (const char* name : {"GameConfig.json", "../GameA.db", ".db", "a/b.db"}) {
        EXPECT_THROW(server_->Publish(name, "x"), IoError) << name;
    }
}

TEST_F(GameServer, AServedFileNamesItsVersionSoThatARangeOfItResumesOnlyThatVersion) {
    const std::string story = server_->Url() + "/assets/two/story.txt";
    DateItAlone(package_ / "downloads/two/story.txt");
    const HttpResponse whole = SendHttp({.url = story});
    const std::string tag = whole.Header("ETag");
    const std::string modified = whole.Header("Last-Modified");
    // The tag stands in quotes without a "W/" before them, which makes it a strong one. A range
    // may be resumed by a strong tag only, and the weak form of the same tag is refused further
    // down.
    ASSERT_TRUE(tag.size() > 2 && tag.front() == '"' && tag.back() == '"') << tag;
    ASSERT_TRUE(ParseHttpDate(modified) && ParseHttpDate(whole.Header("Date"))) << modified;
    // A date tells versions apart only to the second. It can stand for one version when the file
    // was at least a second old as it was served, so that no later write could share that second.
    EXPECT_GE(*ParseHttpDate(whole.Header("Date")) - *ParseHttpDate(modified), 1);

    const auto resume = [&](const std::string& url, const std::string& version) {
        return SendHttp({.url = url, .headers = {{"If-Range", version}}, .rangeStart = 2});
    };
    // With a version that still holds, the rest from byte 2 comes as a 206. With one that does
    // not, the range is set aside and the whole file comes as a 200, so a client cannot join
    // pieces of two versions.
    for (const std::string& version : {tag, modified}) {
        const HttpResponse part = resume(story, version);
        EXPECT_EQ(part.status, 206) << version;
        EXPECT_EQ(part.body, "23456789") << version;
    }
    for (const std::string& version : {std::string("\"another\""), "W/" + tag, FormatHttpDate(0)}) {
        const HttpResponse again = resume(story, version);
        EXPECT_EQ(again.status, 200) << version;
        EXPECT_EQ(again.body, "0123456789") << version;
    }

    const std::string version = server_->Url() + "/Wz/Release/Version/Android/GameVersion.json";
    // The same path serves another file after Publish, so the tag of the packaged one no longer
    // holds and the resume gets all nine bytes of "published".
    const std::string packagedTag = SendHttp({.url = version}).Header("ETag");
    server_->Publish("GameVersion.json", "published");
    const HttpResponse changed = resume(version, packagedTag);
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, "published");
    EXPECT_NE(changed.Header("ETag"), packagedTag);
}

TEST_F(GameServer, AServedFilesTagFollowsEveryRewriteThoughItsSizeAndDateStayTheSame) {
    const std::string url = server_->Url() + "/assets/two/story.txt";
    const Files::Path story = package_ / "downloads/two/story.txt";
    // Changes the text and nothing else that a client or a quick look at the file could see: the
    // same file is truncated and written again at the same length, and its time is put back. The
    // stream is a temporary, closed at the end of its statement, so its last write comes before
    // the time is restored.
    const auto rewriteInPlace = [&story](const std::string& text) {
        const auto modified = std::filesystem::last_write_time(story);
        std::ofstream(story, std::ios::binary | std::ios::trunc) << text;
        std::filesystem::last_write_time(story, modified);
    };
    // Just written, and again within its second; then written long ago, so that its date names one version.
    for (const auto age : {std::chrono::hours(0), std::chrono::hours(1)}) {
        rewriteInPlace("0123456789");
        std::filesystem::last_write_time(story, std::filesystem::file_time_type::clock::now() - age);
        const HttpResponse before = SendHttp({.url = url});
        ASSERT_EQ(before.body, "0123456789");
        EXPECT_EQ(SendHttp({.url = url}).Header("ETag"), before.Header("ETag"));

        rewriteInPlace("9876543210");
        const HttpResponse after = SendHttp({.url = url});
        EXPECT_EQ(after.body, "9876543210");
        // Size and date are equal before and after, so only a tag that depends on the bytes can
        // differ here. The resume below relies on it: with the old tag it gets all ten new bytes,
        // not eight of them.
        EXPECT_NE(after.Header("ETag"), before.Header("ETag"));
        EXPECT_EQ(after.Header("Last-Modified"), before.Header("Last-Modified"));
        EXPECT_EQ(SendHttp({.url = url, .headers = {{"If-Range", before.Header("ETag")}}, .rangeStart = 2}).body,
                  "9876543210");
    }
}

// Each range of a request would be assembled whole in memory, so that a request of many would take many copies.
TEST_F(GameServer, ARequestOfSeveralRangesGetsTheWholeFile) {
    const HttpResponse whole =
        SendHttp({.url = server_->Url() + "/assets/two/story.txt", .headers = {{"Range", "bytes=0-1,4-5,0-9"}}});
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, "0123456789");
}

TEST_F(GameServer, MisbehavesOnlyWhereItIsToldToAndStillStops) {
    // The fault is bound to a path and what lies below it, so the login fails while the clock
    // answers. Set without a path, as below, it covers the clock too.
    server_->SetFault(Fault::Failing, "/api/v1/user");
    EXPECT_EQ(Send("/api/v1/user/login", {}, Json::Object()).status, 500);
    EXPECT_EQ(Send("/api/v1/time").status, 200);

    server_->SetFault(Fault::Silent);
    EXPECT_EQ(SendHttp({.url = server_->Url() + "/api/v1/time", .timeoutSeconds = 0.2}).failure, HttpFailure::TimedOut);

    server_->SetFault(Fault::Short);
    EXPECT_EQ(Send("/api/v1/time").failure, HttpFailure::Broken);
    // The reply does come, but too slowly for 0.3 seconds; with the 120 seconds of Send the same
    // reply arrives whole. The fault is still set when the test ends, so tearing the fixture down
    // also shows that the server stops under it.
    server_->SetFault(Fault::Drip);
    EXPECT_EQ(SendHttp({.url = server_->Url() + "/api/v1/time", .timeoutSeconds = 0.3}).failure, HttpFailure::TimedOut);
    const HttpResponse dripped = Send("/api/v1/time");
    EXPECT_EQ(Json::Parse(dripped.body)["data"]["currentTime"], "2030-01-01 00:00:00");
}

/// A connection that has sent the start of a request and then goes quiet, or sends the rest a little at a time; or
/// one that has sent a whole request and takes the reply a little at a time, through a small receive buffer.
class SlowClient {
public:
    explicit SlowClient(int port, std::string_view start = "GET /api/v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n",
                        int receiveBufferBytes = 0)
        : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        // Set before connecting, so that the client offers little room from the first byte on.
        // Most of a large reply then has to wait on the server's side, which is what the slow
        // readers are for.
        if (receiveBufferBytes > 0) {
            setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
        }
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        Send(start);
    }
    // The descriptor has one owner, for a copy would close it a second time. Declaring this also
    // leaves the class without a move, so the tests keep their clients in vectors of unique_ptr.
    SlowClient(const SlowClient&) = delete;
    ~SlowClient() { close(socket_); }

    // Blocks while the socket is full, so a test that sends much while it also reads does so from
    // a second thread. The result is dropped, because the server may hang up at any time; without
    // MSG_NOSIGNAL, sending after that would end the whole test process with SIGPIPE.
    void Send(std::string_view bytes) const { ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    /// Sends no more, and waits for the reply.
    void CloseItsHalf() const { ::shutdown(socket_, SHUT_WR); }

    /// True once the server has hung up, whatever it said before.
    bool IsClosedWithin(std::chrono::milliseconds patience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (char bytes[512]; std::chrono::steady_clock::now() < deadline;) {
            pollfd watched{.fd = socket_, .events = POLLIN};
            if (poll(&watched, 1, 100) <= 0) continue;
            const ssize_t count = recv(socket_, bytes, sizeof bytes, 0);
            if (count <= 0) return true;
            heard_.append(bytes, static_cast<size_t>(count));
        }
        return false;
    }

    /// What the server has said so far.
    const std::string& Heard() {
        IsClosedWithin(0ms);
        return heard_;
    }

    /// True once some of the reply has come, or the server has cut the connection off.
    bool IsAnsweredWithin(std::chrono::milliseconds patience) const {
        pollfd watched{.fd = socket_, .events = POLLIN};
        return poll(&watched, 1, static_cast<int>(patience.count())) > 0;
    }

    /// A few bytes of what has come, if any has.
    void Take() const {
        char bytes[4];
        [[maybe_unused]] const ssize_t count = recv(socket_, bytes, sizeof bytes, MSG_DONTWAIT);
    }

    /// True once the server has cut the connection off, with bytes still unread on the way.
    bool IsCutOffWithin(std::chrono::milliseconds patience) const {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        do {
            pollfd watched{.fd = socket_, .events = 0};
            if (poll(&watched, 1, 100) > 0 && (watched.revents & (POLLHUP | POLLERR)) != 0) return true;
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

private:
    int socket_;
    std::string heard_;
};

/// 80 clients that ask for a file with `request` and wait, with the first of them, for its bytes to be hashed, which
/// `gate` holds; none when the hash has not begun within seconds.
std::vector<std::unique_ptr<SlowClient>> CrowdWaitingForAHash(int port, HashGate& gate, std::string_view request) {
    // 80 is more than the workers that the server has for short requests or for files, as the two
    // tests that use it need. With fewer, a free worker would answer the extra request and the
    // test would prove nothing.
    constexpr int kCrowd = 80;
    std::vector<std::unique_ptr<SlowClient>> crowd;
    crowd.reserve(kCrowd);
    for (int i = 0; i < kCrowd; ++i)
        crowd.push_back(std::make_unique<SlowClient>(port, std::string(request)));
    // An empty crowd makes the caller's ASSERT end the test, instead of letting it go on and
    // measure a server that is not held up at all.
    if (!gate.IsReachedWithin(1, 5s)) return {};
    // Until they all wait.
    std::this_thread::sleep_for(200ms);
    return crowd;
}

TEST_F(GameServer, ManySlowClientsHoldNobodyUpAndAreLetGoWithinTheirDeadlines) {
    const int port = Port();
    // Each kind is the start of a request and the piece that the trickle keeps adding. None can
    // finish in time: the first and last never end their headers, the chunks have no last one, and
    // the bodies grow by a byte each 300 ms, so that even the 1000 bytes would take five minutes.
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"GET /api/v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\n", "X-Slow: 1\r\n"},
        {"POST /api/v1/user/login HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n", " "},
        {"POST /api/v1/user/archives HTTP/1.1\r\nContent-Length: 4000000\r\n\r\n", "{"},
        {"POST /api/v1/user/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "1\r\n \r\n"},
        {"GET /assets/two/story.txt HTTP/1.1\r\n", "X"},
    };
    // More than there are workers, each sending often enough that no silence between its bytes is long.
    std::vector<std::unique_ptr<SlowClient>> clients;
    clients.reserve(100);
    for (int i = 0; i < 100; ++i)
        clients.push_back(std::make_unique<SlowClient>(port, kinds[i % kinds.size()].first));
    std::atomic<bool> isOver = false;
    // Runs until isOver is set. The checks in between are EXPECT and not ASSERT, because a return
    // before the join would destroy a thread that still runs, which ends the process.
    std::thread trickle([&] {
        while (!isOver) {
            std::this_thread::sleep_for(300ms);
            for (std::size_t i = 0; i < clients.size(); ++i)
                clients[i]->Send(kinds[i % kinds.size()].second);
        }
    });
    // Gives the clients time to reach the server, so that the requests below meet a server already
    // busy with all of them.
    std::this_thread::sleep_for(500ms);

    // A server whose workers waited for the slow clients would answer none of these, for the trickle never ends.
    EXPECT_EQ(Send("/api/v1/time").status, 200);
    EXPECT_EQ(Send("/api/v1/user/login", {}, Json::Object({{"type", "visitor"}})).status, 200);
    // Each is let go a few seconds after it falls behind; the bound is far longer, for a loaded machine.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const auto patience =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        EXPECT_TRUE(clients[i]->IsClosedWithin(std::max(patience, 0ms))) << kinds[i % kinds.size()].first;
        EXPECT_THAT(clients[i]->Heard(), testing::StartsWith("HTTP/1.1 408")) << kinds[i % kinds.size()].first;
    }
    isOver = true;
    trickle.join();
}

TEST_F(GameServer, ManySlowReadersOfLargeRepliesHoldNobodyUpAndAreCutOffWithinTheirDeadlines) {
    const int port = Port();
    // Three MiB are far more than a client with a 4096-byte buffer and the sockets on the way take
    // in, so the server has to keep most of each reply for its reader.
    const std::string large = NumberedBytes(std::size_t{3} * 1024 * 1024);
    Files::Write(package_ / "downloads/large.bin", large);
    server_->Publish("GameA.db", large);
    const User owner = LogIn();
    ASSERT_EQ(Store(owner, large), 200);
    // Three sources of a large reply: a file of the package, a published file, and an archive out
    // of the database. Headers end at once here, so each request is whole and only its reader is
    // slow.
    const std::vector<std::string> kinds = {
        "GET /assets/large.bin HTTP/1.1\r\n\r\n",
        "GET /Wz/Release/Version/Android/1/GameDB/GameA.db HTTP/1.1\r\n\r\n",
        fmt::format("GET {}?id={} HTTP/1.1\r\nAuthorization: Bearer {}\r\n\r\n", kArchives, owner.id, owner.token),
    };
    // More than there are workers, each taking a few bytes a second, far more than its replies would need.
    std::vector<std::unique_ptr<SlowClient>> clients;
    clients.reserve(100);
    for (int i = 0; i < 100; ++i)
        clients.push_back(std::make_unique<SlowClient>(port, kinds[i % kinds.size()], 4096));
    std::atomic<bool> isOver = false;
    std::thread trickle([&] {
        while (!isOver) {
            std::this_thread::sleep_for(1s);
            for (const auto& client : clients)
                client->Take();
        }
    });
    // Once every reply has begun to come, all have been made, however long a loaded machine takes over a hundred of
    // them. Workers that waited for their readers could not begin them all, for the readers outnumber them; these
    // workers are free again for the requests below.
    const auto answered = std::chrono::steady_clock::now() + 120s;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const auto patience =
            std::chrono::duration_cast<std::chrono::milliseconds>(answered - std::chrono::steady_clock::now());
        EXPECT_TRUE(clients[i]->IsAnsweredWithin(std::max(patience, 0ms))) << kinds[i % kinds.size()];
    }
    EXPECT_EQ(Send("/api/v1/time").status, 200);
    EXPECT_EQ(Send("/api/v1/user/login", {}, Json::Object({{"type", "visitor"}})).status, 200);
    EXPECT_EQ(Send("/api/v1/activity/pvp/match", owner, Json::Object({{"cup", 300}})).status, 200);
    // Each is cut off a few seconds after its reply was handed over; the bound is far longer, for a loaded machine.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const auto patience =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // IsClosedWithin would not do here, as it would read the reply and so turn the slow reader
        // into a fast one. This looks at the state of the connection and leaves the bytes unread.
        EXPECT_TRUE(clients[i]->IsCutOffWithin(std::max(patience, 0ms))) << kinds[i % kinds.size()];
    }
    isOver = true;
    trickle.join();
}

/// A client that asks for a reply and reads it at a pace of its own, a piece every tenth of a second, catching up after
/// a late turn; and that may send more after its request meanwhile, at two megabytes a second. It sends and reads on
/// one thread, as simple clients do: until its socket has taken what is due, it reads nothing.
class PacedReader {
public:
    /// Sends `more` bytes after `request`: none when it is 0, and an endless stream when it is nothing.
    PacedReader(int port, std::string_view request, std::optional<std::size_t> more)
        : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)), more_(more) {
        // The socket does not block, so connect may report EINPROGRESS while the connection is
        // still being made. It is ready once poll finds it writable, for which five seconds are
        // allowed, and only then is the request sent.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int connecting = connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        EXPECT_TRUE(connecting == 0 || errno == EINPROGRESS);
        pollfd watched{.fd = socket_, .events = POLLOUT, .revents = 0};
        EXPECT_EQ(poll(&watched, 1, 5000), 1);
        EXPECT_EQ(::send(socket_, request.data(), request.size(), MSG_NOSIGNAL), request.size());
    }
    PacedReader(const PacedReader&) = delete;
    ~PacedReader() { close(socket_); }

    /// All that the server said before it hung up, read at `bytesPerSecond` for `slowFor`, and then as fast as it
    /// comes; nothing when it has not hung up within `patience`.
    std::optional<std::string> ReadAt(double bytesPerSecond, std::chrono::seconds slowFor,
                                      std::chrono::seconds patience) {
        // Each turn first sends what is due, then reads what the pace allows. Both amounts are
        // worked out from the time since the start and not from the number of turns, so a turn
        // that comes late on a loaded machine makes up for it.
        const auto start = std::chrono::steady_clock::now();
        std::string heard;
        std::string piece(std::size_t{64} * 1024, '\0');
        for (auto now = start; now < start + patience; now = std::chrono::steady_clock::now()) {
            const double seconds = std::chrono::duration<double>(now - start).count();
            SendMore(static_cast<std::size_t>(kMoreBytesPerSecond * seconds), start + patience);
            const bool isSlow = now < start + slowFor;
            std::size_t allowed = piece.size();
            // At 40 KiB a second, 80 KiB may have been read after two seconds; with 60 KiB heard,
            // 20 are allowed now. The difference cannot fall below zero, which would wrap to a
            // huge number, because time only grows and no turn reads more than it is allowed.
            if (isSlow) allowed = std::min(allowed, static_cast<std::size_t>(bytesPerSecond * seconds) - heard.size());
            pollfd watched{.fd = socket_, .events = POLLIN, .revents = 0};
            // With nothing allowed, the read has to be skipped: recv of no bytes returns 0, which
            // would pass for the server hanging up.
            if (allowed == 0 || poll(&watched, 1, 100) <= 0) {
                std::this_thread::sleep_for(100ms);
                continue;
            }
            const ssize_t count = recv(socket_, piece.data(), allowed, 0);
            // A reset counts as the end too, so a reply that was cut off comes back short. The
            // caller finds out by comparing it with the file.
            if (count <= 0) return heard;
            heard.append(piece.data(), static_cast<std::size_t>(count));
            if (isSlow) std::this_thread::sleep_for(100ms);
        }
        return std::nullopt;
    }

    /// What the server has taken of what was sent after the request.
    std::size_t SentAfter() const { return sentAfter_; }

private:
    static constexpr double kMoreBytesPerSecond = 2048.0 * 1024;

    /// Sends what is due by now, waiting while the socket takes no more, until `until` or the connection breaks.
    void SendMore(std::size_t due, std::chrono::steady_clock::time_point until) {
        // Holds the calling thread, and with it all reading, while the socket is full. That is the
        // client's nature here: if the server stopped taking what is sent, this client would stop
        // reading its reply.
        const std::string piece(std::size_t{16} * 1024, 'm');
        if (more_) due = std::min(due, *more_);
        while (sentAfter_ < due) {
            const ssize_t sent =
                ::send(socket_, piece.data(), std::min(piece.size(), due - sentAfter_), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent > 0) {
                // Counts what the socket has accepted, which includes bytes still on their way. To
                // show that the server took them, a test has to ask for more than the sockets can
                // hold.
                sentAfter_ += static_cast<std::size_t>(sent);
                continue;
            }
            pollfd watched{.fd = socket_, .events = POLLOUT, .revents = 0};
            // Rounded up, so that a remainder of less than a millisecond still waits for one
            // instead of counting as no time left.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            // EAGAIN and EWOULDBLOCK mean a full socket and EINTR an interrupted call, so those
            // are tried again after the poll. Any other error means that the connection is gone;
            // ReadAt then finds that out for itself.
            const bool isBroken = sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
            if (isBroken || left <= 0ms || poll(&watched, 1, static_cast<int>(left.count())) <= 0) return;
        }
    }

    int socket_;
    std::optional<std::size_t> more_;
    std::size_t sentAfter_ = 0;
};

/// What `reply` holds past its headers, when it is a whole 200 of `file`; otherwise how much of the file it holds.
std::string WholeFileOr(const std::string& reply, const std::string& file) {
    // Without an end of headers, find gives npos, and adding 4 wraps round to 3. The min then
    // keeps the position within a reply shorter than that, even an empty one, where compare would
    // throw. The result is a short text, so that a failed check prints a count of bytes and not
    // megabytes of file.
    const std::size_t bodyAt = std::min(reply.find("\r\n\r\n") + 4, reply.size());
    const bool isWhole = reply.starts_with("HTTP/1.1 200") && reply.compare(bodyAt, std::string::npos, file) == 0;
    return isWhole ? "the whole file" : std::to_string(reply.size() - bodyAt) + " bytes";
}

// What the client sends after its request is read and dropped while it takes its reply, so that it never has to wait
// to send; one that cannot send may not read either. Read slowly for as long as a reply that is not read would be cut
// off in several times over, and then as fast as it comes.
TEST_F(GameServer, AReplyReadAtFortyKilobytesASecondWhileItsClientSendsMoreComesWholeHoweverMuchItSends) {
    const std::string file = NumberedBytes(std::size_t{8} * 1024 * 1024);
    Files::Write(package_ / "downloads/large.bin", file);
    // At 40 KiB a second, 12 seconds take about 480 KiB of the 8 MiB. The server thus holds most
    // of the reply throughout the slow part, and the rest follows at full speed.
    constexpr auto kSlowFor = 12s;
    const std::optional<std::size_t> sentAfter[] = {100'000, std::size_t{4} * 1024 * 1024, std::nullopt};
    // The readers run side by side, so the test lasts as long as the slowest of them. The threads
    // are joined when the vector goes, and it is declared after the file that they refer to, so
    // the file is still there until the last one is done.
    std::vector<std::jthread> readers;
    for (const std::optional<std::size_t> more : sentAfter) {
        readers.emplace_back([&file, more, kSlowFor, port = Port()] {
            const std::string name = more ? std::to_string(*more) + " bytes" : "endless";
            PacedReader reader(port, "GET /assets/large.bin HTTP/1.1\r\n\r\n", more);
            EXPECT_EQ(WholeFileOr(reader.ReadAt(40.0 * 1024, kSlowFor, 120s).value_or(""), file), "the whole file")
                << name;
            // All of it, or of an endless stream far more than the sockets between them hold.
            EXPECT_GE(reader.SentAfter(), more.value_or(std::size_t{16} * 1024 * 1024)) << name;
        });
    }
}

// Its socket may hold much of the reply when it is handed over, and the client acknowledges no more of it until it has
// read room for a piece.
TEST_F(GameServer, AReplyReadAtTheLeastRateComesWhole) {
    // The least rate is 32 KiB a second, since 64 KiB earn a client two seconds of time. Half a
    // MiB at that rate takes about 16 seconds. ReadAt is slow for all of its patience here, so the
    // client never catches up by reading faster.
    const std::string file = NumberedBytes(std::size_t{512} * 1024);
    Files::Write(package_ / "downloads/large.bin", file);
    PacedReader reader(Port(), "GET /assets/large.bin HTTP/1.1\r\n\r\n", 0);
    EXPECT_EQ(WholeFileOr(reader.ReadAt(BodyPace::kLeastBytesPerSecond, 120s, 120s).value_or(""), file),
              "the whole file");
}

TEST_F(GameServer, AFileReplacedWhileItsReplyIsUnderWayComesWholeAsItWasWhenAsked) {
    const int port = Port();
    const std::string first = NumberedBytes(std::size_t{8} * 1024 * 1024);
    Files::Write(package_ / "downloads/large.bin", first);
    const std::string tag = SendHttp({.url = server_->Url() + "/assets/large.bin"}).Header("ETag");

    // Its client takes nothing at first, so that most of the reply waits for it; then it takes all at once.
    SlowClient reader(port, "GET /assets/large.bin HTTP/1.1\r\n\r\n", 4096);
    ASSERT_TRUE(reader.IsAnsweredWithin(10s));
    // Lets the server get the reply under way and fill the client's small buffer, so that the file
    // changes in the middle of the reply and not before it.
    std::this_thread::sleep_for(200ms);
    std::string second = first;
    // Commas become semicolons, so the second version has the same length and differs all over. A
    // reply that mixed the two would have the right size and still be found out.
    std::ranges::replace(second, ',', ';');
    Files::Write(package_ / "downloads/large.bin", second);

    ASSERT_TRUE(reader.IsClosedWithin(60s));
    const std::string& reply = reader.Heard();
    const std::size_t headersEnd = reply.find("\r\n\r\n");
    ASSERT_NE(headersEnd, std::string::npos);
    EXPECT_THAT(reply.substr(0, headersEnd), testing::HasSubstr("ETag: " + tag));
    // The comparison is made outside the macro, so that a failure prints the size of the body and
    // not two texts of 8 MiB.
    EXPECT_TRUE(reply.compare(headersEnd + 4, std::string::npos, first) == 0) << reply.size() - headersEnd - 4;
    EXPECT_EQ(SendHttp({.url = server_->Url() + "/assets/large.bin"}).body, second);
}

// The library would answer a range past the end with a length, and a range, that its body never has.
TEST_F(GameServer, ARangeIsAnsweredWithinItsFileAndOneOfNoByteOfItIsRefused) {
    Files::Write(package_ / "downloads/empty.bin", "");
    // A request for a range and the reply expected for it. A null contentRange leaves that header
    // unchecked, as for the empty file, whose reply is a plain 200.
    struct Case {
        const char* path;
        const char* range;
        const char* status;
        const char* contentRange;
        std::string_view body;
    };
    // The file has ten bytes, 0 to 9. An end past the last byte is drawn in to 9, and a request
    // for the last 20 gets all ten. Starting at 10 is one past the end, 4000000000 is past any
    // 32-bit number, and "-0" asks for the last no bytes; these three get 416 and the file's size.
    const Case cases[] = {
        {"two/story.txt", "bytes=8-20", "206", "bytes 8-9/10", "89"},
        {"two/story.txt", "bytes=-20", "206", "bytes 0-9/10", "0123456789"},
        {"two/story.txt", "bytes=10-", "416", "bytes */10", ""},
        {"two/story.txt", "bytes=4000000000-", "416", "bytes */10", ""},
        {"two/story.txt", "bytes=-0", "416", "bytes */10", ""},
        {"empty.bin", "bytes=0-", "200", nullptr, ""},
    };
    for (const auto& [path, range, status, contentRange, body] : cases) {
        SlowClient client(
            Port(), fmt::format("GET /assets/{} HTTP/1.1\r\nRange: {}\r\nConnection: close\r\n\r\n", path, range));
        ASSERT_TRUE(client.IsClosedWithin(5s)) << range;
        const std::string& heard = client.Heard();
        const std::size_t headersEnd = heard.find("\r\n\r\n");
        ASSERT_NE(headersEnd, std::string::npos) << range << ": " << heard;
        // Keeps the line break of the last header, so that the searches below, which end in
        // "\r\n", also find a header that happens to stand last. Without that break,
        // "Content-Length: 1" would match 10 as well.
        const std::string headers = heard.substr(0, headersEnd + 2);
        EXPECT_THAT(headers, testing::StartsWith(fmt::format("HTTP/1.1 {} ", status))) << path << " " << range;
        EXPECT_THAT(headers, testing::HasSubstr(fmt::format("Content-Length: {}\r\n", body.size())))
            << path << " " << range;
        if (contentRange) {
            EXPECT_THAT(headers, testing::HasSubstr(fmt::format("Content-Range: {}\r\n", contentRange)))
                << path << " " << range;
        }
        EXPECT_EQ(heard.substr(headersEnd + 4), body) << path << " " << range;
    }
}

TEST_F(GameServer, RequestsForAFileThatWaitForItsBytesToBeHashedHoldNoShortRequestUp) {
    Files::Write(package_ / "downloads/large.bin", NumberedBytes(std::size_t{1024} * 1024));
    HashGate gate;
    // Closed before the first request is sent, so that the hash of the large file cannot slip
    // through.
    gate.Close();
    // More of them than the short requests have workers, while the file's bytes are hashed, as those of a large file
    // take long.
    const auto crowd = CrowdWaitingForAHash(Port(), gate, "GET /assets/large.bin HTTP/1.1\r\nRange: bytes=0-0\r\n\r\n");
    ASSERT_FALSE(crowd.empty());

    SlowClient clock(Port(), "GET /api/v1/time HTTP/1.1\r\n\r\n");
    // Noted while the hash is still held; once the gate is open, the workers come free and an
    // answer would prove nothing.
    const bool isClockAnswered = clock.IsAnsweredWithin(250ms);
    gate.Open();
    EXPECT_TRUE(isClockAnswered);
    // All 80 requests shared one hash. Had each made its own, the gate would have counted up to
    // 80, and a large file would be read that many times over.
    EXPECT_EQ(gate.Reached(), 1U);
    for (const std::unique_ptr<SlowClient>& client : crowd) {
        ASSERT_TRUE(client->IsClosedWithin(10s));
        EXPECT_THAT(client->Heard(), testing::StartsWith("HTTP/1.1 206"));
    }
}

TEST_F(GameServer, ARequestForAFileWhoseVersionIsKnownWaitsBehindNoneThatWaitForAnotherFilesHash) {
    // Its version is kept once the second of its change is over, and asked for before the hashes are held.
    DateItAlone(package_ / "downloads/two/story.txt");
    // The first request hashes the file, and its version is kept. The later one can then be
    // answered without any hash, which the count of 1 at the gate confirms: that one belongs to
    // the large file.
    ASSERT_EQ(SendHttp({.url = server_->Url() + "/assets/two/story.txt"}).body, "0123456789");
    Files::Write(package_ / "downloads/large.bin", NumberedBytes(std::size_t{1024} * 1024));
    HashGate gate;
    gate.Close();
    // More of them than the requests for files have workers.
    const auto crowd = CrowdWaitingForAHash(Port(), gate, "GET /assets/large.bin HTTP/1.1\r\n\r\n");
    ASSERT_FALSE(crowd.empty());

    SlowClient story(Port(), "GET /assets/two/story.txt HTTP/1.1\r\nConnection: close\r\n\r\n");
    // Waits for the connection to close, not just for a first byte, so the whole file has to come
    // while the crowd still waits.
    const bool isStoryAnswered = story.IsClosedWithin(250ms);
    gate.Open();
    EXPECT_TRUE(isStoryAnswered);
    EXPECT_THAT(story.Heard(), testing::EndsWith("\r\n\r\n0123456789"));
    EXPECT_EQ(gate.Reached(), 1U);
    for (const std::unique_ptr<SlowClient>& client : crowd) {
        ASSERT_TRUE(client->IsClosedWithin(10s));
        EXPECT_THAT(client->Heard(), testing::StartsWith("HTTP/1.1 200"));
    }
}

TEST_F(GameServer, AFileWrittenInPlaceUnderItsReplyIsCutOffThereAndAResumeOfItGetsTheNewVersionWhole) {
    const int port = Port();
    const Files::Path file = package_ / "downloads/large.bin";
    const std::string first = NumberedBytes(std::size_t{8} * 1024 * 1024);
    std::string same = first;
    std::ranges::replace(same, ',', ';');
    // Four ways in which the file can change under a reply: the same size with a new time, the
    // same size with the old time put back, half the size, and twice the size. The second is the
    // hardest to notice, as neither size nor time gives it away.
    const std::pair<std::string, bool> rewrites[] = {
        {same, false}, {same, true}, {first.substr(0, first.size() / 2), false}, {first + first, false}};
    for (const auto& [second, keepsItsTime] : rewrites) {
        Files::Write(file, first);
        // Dated an hour back, so that a rewrite now gets a clearly different time unless the test
        // puts the old one back, and so that the tag is not that of a file changed a moment ago.
        const auto modified = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        std::filesystem::last_write_time(file, modified);
        const std::string tag = SendHttp({.url = server_->Url() + "/assets/large.bin"}).Header("ETag");

        SlowClient reader(port, "GET /assets/large.bin HTTP/1.1\r\n\r\n", 4096);
        ASSERT_TRUE(reader.IsAnsweredWithin(10s));
        std::this_thread::sleep_for(200ms);
        // As a copy over it writes it: the same file, truncated and written again, perhaps with its time put back.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << second;
        if (keepsItsTime) std::filesystem::last_write_time(file, modified);

        ASSERT_TRUE(reader.IsClosedWithin(60s)) << second.size() << " " << keepsItsTime;
        const std::string& reply = reader.Heard();
        // If the headers never ended, npos plus 4 wraps to 3, and the min keeps substr within the
        // reply. The checks below then fail instead of throwing.
        const std::string body = reply.substr(std::min(reply.find("\r\n\r\n") + 4, reply.size()));
        EXPECT_THAT(reply, testing::HasSubstr("ETag: " + tag)) << second.size() << " " << keepsItsTime;
        // The headers have already promised the first version, so the server may send its bytes or
        // stop, but not go on with those of the second. The body is therefore short, and what
        // there is of it is the beginning of the first version.
        EXPECT_LT(body.size(), first.size()) << second.size() << " " << keepsItsTime;
        EXPECT_TRUE(first.starts_with(body)) << second.size() << " " << keepsItsTime;

        // Goes on from where the reply broke off, with the tag that the client was given. The tag
        // no longer holds, so the whole second version comes as a 200, and nothing is joined to
        // the first piece.
        const HttpResponse resumed = SendHttp({.url = server_->Url() + "/assets/large.bin",
                                               .headers = {{"If-Range", tag}},
                                               .rangeStart = static_cast<std::int64_t>(body.size())});
        EXPECT_EQ(resumed.status, 200) << second.size() << " " << keepsItsTime;
        EXPECT_TRUE(resumed.body == second) << second.size() << " " << keepsItsTime << " " << resumed.body.size();
    }
}

TEST_F(GameServer, UploadsAndLargeRequestsThatWaitHoldNoShortRequestUpAndWaitInABoundedQueue) {
    const int port = Port();
    // The spaces make this request some 200 KB long, so it counts as a large one, although the
    // path is that of a short request. An archive route is in the other case even with a body of
    // two bytes.
    const std::string largeLogin = Json::Object({{"type", "visitor"}, {"padding", std::string(200'000, ' ')}}).Dump();
    const std::pair<std::string, std::string> kinds[] = {
        {kArchives, "{}"},
        {"/api/v1/user/bind", largeLogin},
    };
    for (const auto& [path, body] : kinds) {
        // Each holds its worker until the fault is lifted, as an upload that waits for its turn to write would.
        server_->SetFault(Fault::Silent, path);
        constexpr int kWaiting = 150;
        std::vector<std::unique_ptr<SlowClient>> waiting;
        waiting.reserve(kWaiting);
        for (int i = 0; i < kWaiting; ++i) {
            waiting.push_back(std::make_unique<SlowClient>(
                port, fmt::format("POST {} HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", path, body.size(), body)));
        }

        // The fault covers the path of the waiting requests alone, so the clock and the login are
        // free to answer. Three rounds show that they do so repeatedly, and not just with the last
        // free worker.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(SendHttp({.url = server_->Url() + "/api/v1/time", .timeoutSeconds = 10}).status, 200) << path;
            EXPECT_FALSE(LogIn().token.empty()) << path;
        }
        // Those beyond the queue's bound are turned away at once, the last first among them; the others wait.
        EXPECT_TRUE(waiting.back()->IsAnsweredWithin(10s)) << path;
        // Kept in the order of the waiting clients, since the loop after the fault is lifted looks
        // them up by the same index. An answer can only be a refusal while the fault holds the
        // others.
        std::vector<bool> isTurnedAway;
        for (const auto& request : waiting) {
            isTurnedAway.push_back(request->IsAnsweredWithin(0ms));
            if (!isTurnedAway.back()) continue;
            EXPECT_TRUE(request->IsClosedWithin(10s)) << path;
            EXPECT_THAT(request->Heard(), testing::StartsWith("HTTP/1.1 503")) << path;
        }
        EXPECT_GT(std::ranges::count(isTurnedAway, true), 0) << path;
        // The queue has to be bounded, but not so tightly that a usual crowd is refused: of 150
        // requests at least one is turned away, and at least 50 are left waiting.
        EXPECT_GE(std::ranges::count(isTurnedAway, false), 50) << path;

        server_->SetFault(Fault::None);
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if (isTurnedAway[i]) continue;
            EXPECT_TRUE(waiting[i]->IsClosedWithin(60s)) << path << " " << i;
            // These requests carry no token, so they are not expected to succeed. What counts is
            // that they waited and got an answer of their own instead of the 503 of a full queue.
            EXPECT_THAT(waiting[i]->Heard(), testing::Not(testing::StartsWith("HTTP/1.1 503"))) << path << " " << i;
        }
    }
}

TEST_F(GameServer, ARequestInChunksOrThatWaitsToContinueIsServed) {
    const int port = Port();
    const std::string login = R"({"type": "visitor"})";

    SlowClient chunked(port, "POST /api/v1/user/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n");
    // A chunk begins with its length in hexadecimal. The login has 19 characters, so the first
    // chunk is "f" and 15 of them, and the second "4" and the rest. The chunk of length 0 ends the
    // body. The pause between them makes the server put the body together from separate pieces.
    chunked.Send(fmt::format("{:x}\r\n{}\r\n", login.size() - 4, login.substr(0, login.size() - 4)));
    std::this_thread::sleep_for(100ms);
    chunked.Send(fmt::format("4\r\n{}\r\n0\r\n\r\n", login.substr(login.size() - 4)));
    EXPECT_TRUE(chunked.IsClosedWithin(5s));
    EXPECT_THAT(chunked.Heard(), testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::HasSubstr("token")));

    SlowClient waiting(port, fmt::format("POST /api/v1/user/login HTTP/1.1\r\nExpect: 100-continue\r\n"
                                         "Content-Length: {}\r\n\r\n",
                                         login.size()));
    // Called for what it gathers and not for its result: the connection is meant to stay open, and
    // after 200 ms the interim reply should have been read.
    waiting.IsClosedWithin(200ms);
    EXPECT_THAT(waiting.Heard(), testing::StartsWith("HTTP/1.1 100 Continue\r\n\r\n"));
    waiting.Send(login);
    EXPECT_TRUE(waiting.IsClosedWithin(5s));
    EXPECT_THAT(waiting.Heard(), testing::HasSubstr("token"));

    // Not a byte of the body is sent, so the refusal rests on the length that the headers
    // announce. A server that waited for the body first would still be waiting after five seconds.
    SlowClient tooLarge(port, "POST /api/v1/user/archives HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n");
    EXPECT_TRUE(tooLarge.IsClosedWithin(5s));
    EXPECT_THAT(tooLarge.Heard(), testing::StartsWith("HTTP/1.1 413"));
}

TEST_F(GameServer, ARequestSentWholeIsAnsweredThoughItsSenderClosesItsHalfAtOnce) {
    const int port = Port();
    const std::string login = R"({"type": "visitor"})";
    const std::string byLength = fmt::format("Content-Length: {}\r\n\r\n{}", login.size(), login);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"POST /api/v1/user/login HTTP/1.1\r\n" + byLength, ""},
        {fmt::format("POST /api/v1/user/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n0\r\n\r\n",
                     login.size(), login),
         ""},
        {"POST /api/v1/user/login HTTP/1.0\r\n" + byLength, ""},
        // A second request after it, in the same piece and in one of its own, is never read.
        {"POST /api/v1/user/login HTTP/1.1\r\n" + byLength + "GET /api/v1/time HTTP/1.1\r\n\r\n", ""},
        {"POST /api/v1/user/login HTTP/1.1\r\n" + byLength, "GET /api/v1/time HTTP/1.1\r\n\r\n"},
    };
    for (const auto& [request, after] : cases) {
        SlowClient client(port, request);
        if (!after.empty()) {
            // The pause lets the first request arrive alone, so that the second comes in a piece
            // of its own. In the case before, both are sent in one piece.
            std::this_thread::sleep_for(50ms);
            client.Send(after);
        }
        // The server then reads the end of the stream right after the request. It must not take
        // that for a client that has gone, for this one still reads its reply.
        client.CloseItsHalf();
        EXPECT_TRUE(client.IsClosedWithin(10s)) << request;
        // The login's reply holds a token, and only the clock's holds "currentTime". Its absence
        // shows that the second request was not answered on this connection.
        EXPECT_THAT(client.Heard(), testing::AllOf(testing::StartsWith("HTTP/1.1 200"), testing::HasSubstr("token"),
                                                   testing::Not(testing::HasSubstr("currentTime"))))
            << request << after;
    }
}

TEST_F(GameServer, WhatAClientSendsAfterItsRequestCostsItNoneOfALargeReply) {
    const int port = Port();
    const std::string large = NumberedBytes(std::size_t{8} * 1024 * 1024);
    Files::Write(package_ / "downloads/large.bin", large);
    const std::string next = "GET /api/v1/time HTTP/1.1\r\n\r\n";
    std::string requests;
    while (requests.size() < std::size_t{300} * 1024)
        requests += next;
    // A request more; more requests than are read before the connection closes; and far more bytes than that, which
    // its client keeps sending while it takes the reply at full speed.
    const std::pair<const char*, std::string> kinds[] = {
        {"a request", next},
        {"300 KiB of requests", requests},
        {"4 MiB", std::string(std::size_t{4} * 1024 * 1024, 'x')},
    };
    for (const auto& [kind, after] : kinds) {
        for (const bool isHalfClosed : {false, true}) {
            // Most of the reply still waits for its client when the rest comes.
            SlowClient reader(port, "GET /assets/large.bin HTTP/1.1\r\n\r\n", 4096);
            ASSERT_TRUE(reader.IsAnsweredWithin(10s));
            std::this_thread::sleep_for(100ms);
            // Sending has a thread of its own, because it blocks once the sockets are full. On a
            // single thread the client would wait to send while the server waited for it to read.
            std::thread sender([&] {
                reader.Send(after);
                if (isHalfClosed) reader.CloseItsHalf();
            });
            const bool isClosed = reader.IsClosedWithin(60s);
            // Joined before the ASSERT below, since a return with the thread still joinable would
            // end the process.
            sender.join();
            ASSERT_TRUE(isClosed) << kind << " " << isHalfClosed;
            const std::string& reply = reader.Heard();
            const std::size_t headersEnd = reply.find("\r\n\r\n");
            ASSERT_NE(headersEnd, std::string::npos) << kind << " " << isHalfClosed;
            // Data that arrives unread when a socket closes can make the system reset the
            // connection, and a reset can throw away reply bytes that the client has not yet read.
            // The full body shows that this does not happen, whichever way the client ends its
            // sending.
            EXPECT_TRUE(reply.compare(headersEnd + 4, std::string::npos, large) == 0)
                << kind << " " << isHalfClosed << " " << reply.size() - headersEnd - 4;
        }
    }
}

TEST_F(GameServer, ABodyIsBoundedInEveryEncodingWhileOtherPlayersAreAnswered) {
    const int port = Port();
    // The semicolon opens an extension on the line with the chunk's length, and the flood keeps
    // adding to that line without ending it. No byte of a body ever comes, so a limit on the body
    // alone would not stop it; the answer is 431.
    SlowClient endless(port, "POST /api/v1/user/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1;");
    std::atomic<bool> isOver = false;
    std::thread flood([&] {
        const std::string more(4096, 'a');
        while (!isOver)
            endless.Send(more);
    });
    EXPECT_EQ(Send("/api/v1/time").status, 200);
    EXPECT_TRUE(endless.IsClosedWithin(5s));
    isOver = true;
    flood.join();
    EXPECT_THAT(endless.Heard(), testing::StartsWith("HTTP/1.1 431"));

    // Far past the limit once inflated, and far below it as sent.
    const std::string inflated = R"({"type": "visitor"})" + std::string(6'000'000, ' ');
    HttpRequest zipped{.url = server_->Url() + "/api/v1/user/login", .method = "POST", .timeoutSeconds = 120};
    zipped.headers = {{"Content-Type", "application/json"}, {"Content-Encoding", "gzip"}};
    zipped.body = GzipCompress(inflated);
    EXPECT_EQ(SendHttp(zipped).status, 415);
}

/// True while a thread of this process other than the caller runs or is ending: the state of
/// "/proc/self/task/<id>/stat" follows the name in parentheses, which may hold any character.
bool AnotherThreadIsAwake() {
    // Thread ids are the folder names under /proc/self/task, so the caller can tell its own entry
    // by its id. The caller has to be left out, as it is running while it looks.
    const std::string self = std::to_string(::gettid());
    for (const std::filesystem::directory_entry& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) continue;
        std::string stat;
        try {
            stat = Files::Read(task.path() / "stat");
        } catch (const IoError&) {
            continue;  // It has ended meanwhile.
        }
        // In "12 (a) b) S 1" the last parenthesis closes the name, and the state stands two
        // characters after it; searching from the front would stop inside the name. A thread
        // counts as asleep only in state S. A line that cannot be read this way counts as awake,
        // so the caller looks again.
        const size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos || nameEnd + 2 >= stat.size() || stat[nameEnd + 2] != 'S') return true;
    }
    return false;
}

/// The threads of this process, counted once all the others sleep, so that a worker on its way back to waiting, or a
/// thread that is ending, has got there.
std::ptrdiff_t SettledThreadCount() {
    // Gives up after ten seconds and counts all the same, so a thread that never sleeps makes a
    // test fail on its number instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (AnotherThreadIsAwake() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
}

// A request that comes while the previous one's worker is still on its way back may rightly start a second worker,
// and on a loaded machine that way can take a while. This client sends only to a server that has settled, so one
// worker serves it all.
TEST_F(GameServer, OneClientAtATimeKeepsAFewThreadsBusyAndStartsNoMore) {
    server_.reset();
    // Counted with the server stopped, so that threads of the test program itself, or of a
    // sanitizer, drop out of the difference.
    const std::ptrdiff_t before = SettledThreadCount();
    Start();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Send("/api/v1/time").status, 200);
        // Called for the wait alone: the worker must be back and asleep before the next request,
        // or a second one could rightly be started.
        SettledThreadCount();
    }
    // The listener, the gatherer of requests, the checkpointer and one worker.
    EXPECT_EQ(SettledThreadCount() - before, 4);
}

TEST_F(GameServer, ASecondServerOnTheFolderIsTurnedAwayAndLeavesTheUploadsUnderWayAlone) {
    const User player = LogIn();
    const auto unfinished = [this, &player] {
        return SqlConnection(data_.Path() / "Server.db", "secret")
            .QueryValue("SELECT count(*) FROM archiveUploads WHERE userId = ? AND isKept = 0", {player.id})
            .AsInt();
    };
    // Planted while the server runs, as the mark of an upload under way. A server that starts
    // clears such rows away, as the end of the test shows, so the row tells whether a second one
    // got that far.
    SqlConnection(data_.Path() / "Server.db", "secret")
        .Run("INSERT INTO archiveUploads (userId, isKept) VALUES (?, 0)", {player.id});
    const auto files = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data_.Path()))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    };
    const std::vector<std::string> before = files();

    std::filesystem::create_directory_symlink(data_.Path(), package_ / "linked");
    // Three spellings of one folder: its path, the same with "/." after it, and a symbolic link to
    // it. Comparing the texts would take them for three folders.
    for (const Files::Path& folder : {data_.Path(), data_.Path() / ".", package_ / "linked"}) {
        try {
            const LocalServer second(Settings{folder, package_.Path()});
            ADD_FAILURE() << folder << " was opened twice";
        } catch (const IoError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(folder.string()));
        }
    }
    EXPECT_EQ(unfinished(), 1);
    // Equal lists show that the servers turned away left no file of their own behind and removed
    // none of the first one's.
    EXPECT_EQ(files(), before);
    EXPECT_EQ(Ask("/api/v1/time")["code"], 200);

    // Once the first has gone, the folder is free again.
    server_.reset();
    const LocalServer next(Settings{data_.Path(), package_.Path()});
    EXPECT_EQ(unfinished(), 0);
}

// What a careless administrator does to the files beside the database while the server runs, such as lock files that
// look left over.
TEST_F(GameServer, ASecondServerIsTurnedAwayWhateverIsDoneToTheFilesBesideTheDatabase) {
    const User player = LogIn();
    SqlConnection(data_.Path() / "Server.db", "secret")
        .Run("INSERT INTO archiveUploads (userId, isKept) VALUES (?, 0)", {player.id});
    const std::vector<std::pair<std::string, std::function<void(const Files::Path&)>>> rows = {
        {"deleted", [](const Files::Path& file) { std::filesystem::remove(file); }},
        {"replaced",
         [](const Files::Path& file) {
             std::filesystem::remove(file);
             Files::Write(file, "");
         }},
        {"replaced by a folder",
         [](const Files::Path& file) {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         }},
    };
    for (const auto& [done, doTo] : rows) {
        SCOPED_TRACE(done);
        std::vector<Files::Path> besideTheDatabase;
        for (const auto& entry : std::filesystem::directory_iterator(data_.Path())) {
            // Leaves alone the database and the files that SQLite keeps beside it, whose names
            // begin with the same word, and collects the rest. They are collected before anything
            // is done to them, because changing a folder while walking through it may skip or
            // repeat entries.
            if (!entry.path().filename().string().starts_with("Server.db")) besideTheDatabase.push_back(entry.path());
        }
        std::ranges::for_each(besideTheDatabase, doTo);
        try {
            const LocalServer second(Settings{data_.Path(), package_.Path()});
            ADD_FAILURE() << "a second server opened the folder";
        } catch (const IoError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("another server is running on the data folder"));
        }
        // The planted upload is still marked as unfinished, so the server that was turned away
        // stopped before it cleared anything in the database of the running one.
        EXPECT_EQ(SqlConnection(data_.Path() / "Server.db", "secret")
                      .QueryValue("SELECT count(*) FROM archiveUploads WHERE isKept = 0")
                      .AsInt(),
                  1);
        EXPECT_EQ(Ask("/api/v1/time")["code"], 200);
    }
}

TEST_F(GameServer, ASecondServerOnAnotherPathToTheDatabaseIsTurnedAwayAndWritesNothing) {
    const User player = LogIn();
    // As a copy of the folder by hard links leaves it.
    const TempFolder copy;
    // A hard link is the same file under a second name. The two folders have nothing else in
    // common, so a guard on the folder alone would let the second server in; it has to be the
    // database itself that is held.
    std::filesystem::create_hard_link(data_ / "Server.db", copy / "Server.db");
    const auto files = [&copy] { return Files::List(copy.Path(), Files::Depth::Recursive); };
    const std::vector<Files::Path> before = files();
    try {
        const LocalServer second(Settings{copy.Path(), package_.Path()});
        ADD_FAILURE() << "a second server opened the database";
    } catch (const IoError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("another server is running on the database"));
    }
    EXPECT_EQ(files(), before);
    EXPECT_EQ(LogInAs(player.id, player.secret).id, player.id);

    server_.reset();
    // With the first server gone, the database opens through the other name, so the refusal came
    // from the running server and not from the link.
    const LocalServer next(Settings{copy.Path(), package_.Path()});
    EXPECT_EQ(Json::Parse(SendHttp({.url = next.Url() + "/api/v1/time"}).body)["code"], 200);
}

TEST_F(GameServer, UploadIdsAreGivenOutOnceInADatabaseOfAnEarlierServerTooAndPiecesBelongToTheirUser) {
    const User kept = LogIn();
    const User other = LogIn();
    ASSERT_EQ(Store(kept, "kept"), 200);
    server_.reset();
    {
        // As the servers before gave out the ids, with a piece of another user's that carries the same id.
        SqlConnection db(data_.Path() / "Server.db", "secret");
        // Rebuilds the table with a plain INTEGER PRIMARY KEY. SQLite then gives a new row the
        // largest id plus one, so the id of a deleted last row is given out again. The server has
        // to mend this as it starts, for ids must not repeat.
        db.Execute(R"(
            ALTER TABLE archiveUploads RENAME TO uploads;
            DROP INDEX archiveUploadsOfUser;
            CREATE TABLE archiveUploads (
                upload INTEGER PRIMARY KEY, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
                isKept INTEGER NOT NULL);
            CREATE INDEX archiveUploadsOfUser ON archiveUploads (userId);
            INSERT INTO archiveUploads SELECT * FROM uploads;
            DROP TABLE uploads;
        )");
        // Adds a second piece under the same upload id that belongs to the other user. The kept
        // archive must still read "kept" and not "kepttheirs", so pieces are told apart by their
        // user as well as by their upload.
        db.Run("INSERT INTO archivePieces SELECT upload, 1, ?, 'theirs' FROM archivePieces", {other.id});
    }
    Start();
    const auto uploadOf = [this](const User& user) {
        return SqlConnection(data_.Path() / "Server.db", "secret")
            .QueryValue("SELECT upload FROM archiveUploads WHERE userId = ?", {user.id})
            .AsLong();
    };
    EXPECT_EQ(Fetch(LogInAs(kept.id, kept.secret))["data"]["content"], "kept");

    const User removed = LogIn();
    ASSERT_EQ(Store(removed, "removed"), 200);
    const std::int64_t removedUpload = uploadOf(removed);
    EXPECT_EQ(Ask("/api/v1/user/unbind", removed, Json::Object())["code"], 200);
    const User next = LogIn();
    ASSERT_EQ(Store(next, "next"), 200);
    // The removed user's upload had the highest id until now. A strictly greater one shows that it
    // was not used again, and the check after the restart shows that the server remembers this
    // from its database.
    EXPECT_GT(uploadOf(next), removedUpload);
    Start();
    const User afterRestart = LogIn();
    ASSERT_EQ(Store(afterRestart, "after"), 200);
    EXPECT_GT(uploadOf(afterRestart), uploadOf(next));
    // The token is the one from before the restart, so tokens too are kept in the database.
    EXPECT_EQ(Fetch(next)["data"]["content"], "next");
}

TEST_F(GameServer, AUserRemovedWhileTheirArchiveIsUploadedIsToldThereIsNoSuchUser) {
    const std::string large = NumberedBytes(std::size_t{3} * 1024 * 1024);
    SqlConnection db(data_.Path() / "Server.db", "secret", SqlOpenFlags::ReadOnly);
    int removedMidway = 0;
    // Whether a user is removed in the middle of an upload is a matter of timing, so up to ten
    // attempts are made until two have hit it. One hit is enough for the test to count.
    for (int attempt = 0; attempt < 10 && removedMidway < 2; ++attempt) {
        const User player = LogIn();
        std::atomic<bool> isAnswered = false;
        HttpResponse answer;
        std::thread upload([&] {
            answer = Send(kArchives, player, Json::Object({{"id", player.id}, {"content", large}}));
            isAnswered = true;
        });
        const auto piecesWritten = [&] {
            return db.QueryValue("SELECT count(*) FROM archivePieces WHERE userId = ?", {player.id}).AsInt();
        };
        // Waits for the first stored piece of this player, which shows that the upload has begun
        // to write. It also ends when the upload has already been answered, or a fast one would
        // leave the loop waiting on.
        while (!isAnswered && piecesWritten() == 0)
            std::this_thread::yield();
        const bool isMidway = !isAnswered;
        EXPECT_EQ(Ask("/api/v1/user/unbind", player, Json::Object())["code"], 200);
        // The join comes before answer is read, since the other thread writes it. The atomic flag
        // serves only to see early whether the upload is over.
        upload.join();
        ASSERT_TRUE(answer.Arrived()) << answer.error;
        const Json reply = Json::Parse(answer.body);
        // The upload may still have finished between the look at the flag and the removal. Such an
        // attempt proves nothing and is passed over.
        if (!isMidway || reply["code"] == 200) continue;
        ++removedMidway;
        EXPECT_EQ(reply["code"], 404);
        EXPECT_EQ(reply["msg"], "no such user");
    }
    EXPECT_GE(removedMidway, 1);
    // Holds for all attempts alike: whichever came first, the removal or the end of the upload, no
    // piece may be left without its user.
    EXPECT_EQ(db.QueryValue("SELECT count(*) FROM archivePieces").AsInt(), 0);
}

TEST_F(GameServer, AnArchiveOfManyPiecesReplacesTheLastOneWholeAndLeavesNoPieceBehind) {
    const auto query = [this](const std::string& sql) {
        return SqlConnection(data_.Path() / "Server.db", "secret").QueryValue(sql).AsLong();
    };
    const auto storedBytes = [&] { return query("SELECT coalesce(sum(length(piece)), 0) FROM archivePieces"); };
    std::string large;
    for (int i = 0; large.size() < std::size_t{300} * 1024; ++i)
        large += std::to_string(i) + ",";
    // Twice the size of the other and joined by "|", which occurs nowhere else. If pieces of the
    // larger one survived the smaller one, both the content and the sum of bytes would show it.
    const std::string larger = large + "|" + large;

    const User player = LogIn();
    ASSERT_EQ(Store(player, larger), 200);
    ASSERT_EQ(Store(player, large), 200);
    EXPECT_EQ(Fetch(player)["data"]["content"], large);
    EXPECT_EQ(storedBytes(), std::ssize(large));

    // One kept by an earlier server is one row, and the next upload takes its place. So do the pieces of an upload
    // that a stop cut short.
    server_.reset();
    {
        SqlConnection db(data_.Path() / "Server.db", "secret");
        // The older form keeps an archive as a single row in a table of its own. The pieces of the
        // large archive stay beside it, and still the row is what the player gets back.
        db.Run("INSERT OR REPLACE INTO archives VALUES (?, ?)", {player.id, "kept before"});
        db.Run("INSERT INTO archiveUploads VALUES (999, ?, 0)", {player.id});
        db.Run("INSERT INTO archivePieces VALUES (999, 0, ?, 'cut short')", {player.id});
    }
    Start();
    const User again = LogInAs(player.id, player.secret);
    EXPECT_EQ(Fetch(again)["data"]["content"], "kept before");
    // Nine bytes of 'cut short' were planted, and they are gone after the start: unfinished pieces
    // are cleared away, while those of a finished upload are kept.
    EXPECT_EQ(storedBytes(), std::ssize(large));
    ASSERT_EQ(Store(again, larger), 200);
    EXPECT_EQ(Fetch(again)["data"]["content"], larger);
    // The new upload has replaced both older forms: the single row is gone, and the pieces left
    // are exactly those of the new content.
    EXPECT_EQ(query("SELECT count(*) FROM archives"), 0);
    EXPECT_EQ(storedBytes(), std::ssize(larger));

    EXPECT_EQ(Ask("/api/v1/user/unbind", again, Json::Object())["code"], 200);
    EXPECT_EQ(storedBytes(), 0);
}

TEST_F(GameServer, PlainCurlCanKeepAnArchive) {
    const auto curl = [this](const std::string& path, std::vector<std::string> options) {
        const std::string reply = data_ / "reply.json";
        // The options come first, then what every call needs. "--noproxy *" keeps a proxy set in
        // the environment from catching requests to this machine, and the reply goes to a file,
        // from which it is read as JSON.
        options.insert(options.end(), {"--silent", "--noproxy", "*", "--output", reply, server_->Url() + path});
        options.insert(options.begin(), "curl");
        EXPECT_TRUE(RunProgram(options));
        return Json::Load(reply);
    };
    const Json login = curl("/api/v1/user/login", {"--json", R"({"type": "visitor"})"});
    const std::string id = login["userId"].AsString();
    const std::string header = "Authorization: Bearer " + login["token"].AsString();

    curl(kArchives, {"--header", header, "--json", Json::Object({{"id", id}, {"content", "save"}}).Dump()});
    EXPECT_EQ(curl(kArchives + ("?id=" + id), {"--header", header})["data"]["content"], "save");
    // The same address without the header is refused, so it was the token that opened the archive
    // above and not the id alone.
    EXPECT_EQ(curl(kArchives + ("?id=" + id), {})["code"], 401);
}

constexpr char kPvpMatch[] = "/api/v1/activity/pvp/match";

/// A cloud save whose pet is in `petState`, with the PVP record and a table that a match never sends.
std::string PvpSave(const std::string& name, int cup, int petState) {
    // A pet in state 2 is the one that goes into battle, and a save without one cannot fight; the
    // tests pass 1 to get such a save. The item and PVP tables are there to show that a match
    // leaves them out. The game stores a save as gzip in Base64, hence the last line.
    const std::string save = R"({"PlayerData":[{"nickName":")" + name +
                             R"(","curLevel":9,"curSkinId":1,"curMeleeWeaponSkinId":1}],)"
                             R"("PlayerEquippedData":[{"itemType":3,"itemId":1}],)"
                             R"("PlayerPetData":[{"petId":1,"curState":)" +
                             std::to_string(petState) +
                             R"(}],"PlayerRoleGarnisherData":[],"PlayerItemData":[{"itemId":5}],)"
                             R"("PlayerP2PData":[{"cup":)" +
                             std::to_string(cup) + R"(,"winRate":0.6,"rank":2}]})";
    return Base64Encode(GzipCompress(save));
}

/// An archive of a few dozen kilobytes, able to fight, that inflates to 32 MB.
std::string InflatingSave() {
    const std::string save = R"({"PlayerData":[{"curLevel":9}],"PlayerEquippedData":[],)"
                             R"("PlayerPetData":[{"petId":1,"curState":2}],"PlayerRoleGarnisherData":[],"padding":")" +
                             std::string(std::size_t{32} * 1024 * 1024, ' ') + "\"}";
    return Base64Encode(GzipCompress(save));
}

Json Snapshot(const Json& reply) {
    // The opponent's tables travel as JSON, packed with gzip and written in Base64; this undoes
    // the steps in reverse. Text that is no Base64 makes value() throw, which fails the test.
    return Json::Parse(GzipDecompress(Base64Decode(reply["data"]["saved"].AsString()).value()));
}

TEST_F(GameServer, AnotherPlayersSaveIsTheOpponentWithOnlyTheFourTables) {
    const User first = LogIn();
    const User second = LogIn();
    const User petless = LogIn();
    Store(first, PvpSave("me", 300, 2));
    // 2500 cups are far from the caller's 300, yet this is the one save that can fight: the
    // caller's own does not count, one has no battle pet, and one is no archive at all. Five
    // matches give a choice that varies the chance to go wrong.
    Store(second, PvpSave("rival", 2500, 2));
    Store(petless, PvpSave("petless", 300, 1));
    Store(LogIn(), "not an archive");

    for (int i = 0; i < 5; ++i) {
        const Json reply = Ask(kPvpMatch, first, Json::Object({{"uid", first.id}, {"cup", 300}, {"saved", ""}}));
        ASSERT_EQ(reply["code"], 200);
        EXPECT_EQ(reply["data"]["uid"], second.id);
        EXPECT_EQ(reply["data"]["cup"], 2500);
        EXPECT_EQ(reply["data"]["rank"], 2);
        const Json snapshot = Snapshot(reply);
        EXPECT_EQ(snapshot["PlayerData"][std::size_t{0}]["nickName"], "rival");
        EXPECT_EQ(snapshot.Members().size(), 4u);
        EXPECT_FALSE(snapshot.Contains("PlayerP2PData") || snapshot.Contains("PlayerItemData"));
    }
    EXPECT_EQ(Send(kPvpMatch, {"", "forged"}, Json::Object()).status, 401);
}

TEST_F(GameServer, AnArchiveThatInflatesPastAnySaveIsRefusedAndOneKeptBeforeNeverFights) {
    const User player = LogIn();
    const User rival = LogIn();
    const std::string inflating = InflatingSave();
    // Small as sent, so the limit on a body does not catch it. It is refused for what it inflates
    // to, 32 MiB, and the archive stored before stays in place.
    EXPECT_LT(inflating.size(), std::size_t{100} * 1024);
    ASSERT_EQ(Store(player, PvpSave("me", 300, 2)), 200);
    EXPECT_EQ(Store(player, inflating), 400);
    EXPECT_EQ(Fetch(player)["data"]["content"], PvpSave("me", 300, 2));

    // Archives kept by a server that took any: they are read once as it starts, and only the sound one fights.
    server_.reset();
    {
        SqlConnection db(data_.Path() / "Server.db", "secret");
        db.Run("INSERT OR REPLACE INTO archives VALUES (?, ?)", {player.id, inflating});
        db.Run("INSERT OR REPLACE INTO archives VALUES (?, ?)", {rival.id, PvpSave("rival", 310, 2)});
        // Without the candidates, the server has to make them from the archives as it starts. It
        // does so for the rival, and the inflating archive, planted past the check of an upload,
        // becomes none.
        db.Execute("DELETE FROM pvpCandidates");
    }
    Start();
    const User third = LogIn();
    for (int i = 0; i < 5; ++i) {
        const Json reply = Ask(kPvpMatch, third, Json::Object({{"cup", 300}}));
        ASSERT_EQ(reply["code"], 200);
        EXPECT_EQ(reply["data"]["uid"], rival.id);
        EXPECT_EQ(reply["data"]["cup"], 310);
    }
    // The rival is no opponent of its own, and the player's archive cannot fight, so no one is
    // left. That archive is still handed back to its player unchanged.
    EXPECT_EQ(Ask(kPvpMatch, rival, Json::Object({{"cup", 300}}))["code"], 404);
    EXPECT_EQ(Fetch(player)["data"]["content"], inflating);
}

// A kind of 3 is a firearm and 2 an armour core. Id 1 is in the content that the fixture writes,
// so these two are known to the game.
const Json kKnownWeapon = Json::Object({{"itemType", 3}, {"itemId", 1}});
const Json kKnownPet = Json::Object({{"petId", 1}, {"curState", 2}});

/// A player row that wears known skins, with the members given.
Json KnownPlayer(Json members = Json::Object({{"curLevel", 9}})) {
    // Fills in a skin only where the caller gave none, so a test can pass an unknown skin, or one
    // that is null, and have it kept.
    for (const char* skin : {"curSkinId", "curMeleeWeaponSkinId"})
        if (!members.Contains(skin)) members[skin] = 1;
    return members;
}

/// A cloud save that can fight, with the first row of the PVP record, the members of the player row, the equipped
/// items and the pets given.
std::string FightingSave(const Json& record, const Json& player = Json::Object({{"curLevel", 9}}),
                         const Json& equipped = Json::Array({kKnownWeapon}),
                         const Json& pets = Json::Array({kKnownPet})) {
    // All that a caller leaves out is known and in order. A test can then break one thing at a
    // time, and if the save does not fight, that one thing is the reason.
    const Json save = Json::Object({{"PlayerData", Json::Array({KnownPlayer(player)})},
                                    {"PlayerEquippedData", equipped},
                                    {"PlayerPetData", pets},
                                    {"PlayerRoleGarnisherData", Json::Array()},
                                    {"PlayerP2PData", Json::Array({record})}});
    return Base64Encode(GzipCompress(save.Dump()));
}

/// Each figure of a match's opponent is read by the game into its field, and lies in that field's range.
void ExpectReadableOpponent(const Json& opponent) {
    struct Range {
        const char* name;
        bool isWhole;
        double most;
    };
    constexpr double kMostInt = std::numeric_limits<int>::max();
    // The game turns the float combat score into an int: the largest float below 2^31.
    constexpr double kMostIntAsFloat = 2147483520;
    constexpr Range kRanges[] = {{"winRate", false, 1},
                                 {"cup", true, 1'000'000},
                                 {"level", true, kMostInt},
                                 {"combat", false, kMostIntAsFloat},
                                 {"rank", true, 15}};
    for (const auto& [name, isWhole, most] : kRanges) {
        const Json& figure = opponent[name];
        // Starts at -1, so that a figure whose reading throws also fails the check for 0 below,
        // instead of passing with a value that looks fine.
        double read = -1;
        EXPECT_NO_THROW(read = isWhole ? FromJson<int>(figure) : FromJson<float>(figure))
            << name << " " << figure.Dump();
        EXPECT_TRUE(!isWhole || figure.IsInteger()) << name << " " << figure.Dump();
        EXPECT_GE(read, 0) << name;
        EXPECT_LE(read, most) << name;
    }
}

TEST_F(GameServer, AnArchiveWithAFigureOrRowThatTheGameCouldNotReadIsKeptButNeverFights) {
    const User player = LogIn();
    const User rival = LogIn();
    // At 5000 cups the rival is much further from the caller's 300 than the broken saves, which
    // stand at 300. If one of those were let in, it would be chosen first.
    ASSERT_EQ(Store(rival, FightingSave(Json::Object({{"cup", 5000}, {"winRate", 0.6}, {"rank", 2}}))), 200);
    const Json sound = Json::Object({{"cup", 300}, {"winRate", 0.6}, {"rank", 2}});
    const auto record = [&sound](const char* member, Json value) {
        Json changed = sound;
        changed[member] = std::move(value);
        return changed;
    };
    // Each save has one figure out of its range or of the wrong kind. 1e308 is past any float, and
    // 1e-46 is below the smallest one, about 1.4e-45; 1e-320 is a double that has already lost
    // precision. Whole numbers fail with a fraction, a minus or more than 32 bits.
    std::vector<std::pair<std::string, std::string>> hostile = {
        {"winRate 1e308", FightingSave(record("winRate", 1e308))},
        {"winRate -0.5", FightingSave(record("winRate", -0.5))},
        {"winRate 1e-320", FightingSave(record("winRate", 1e-320))},
        {"winRate 1e-46", FightingSave(record("winRate", 1e-46))},
        {"combat 1e-320", FightingSave(record("combat", 1e-320))},
        {"combat -1e-46", FightingSave(record("combat", -1e-46))},
        {"level 1e-46", FightingSave(record("level", 1e-46))},
        {"cup 1e-320", FightingSave(record("cup", 1e-320))},
        {"level -2^62", FightingSave(record("level", -(std::int64_t{1} << 62)))},
        {"level 2.5", FightingSave(record("level", 2.5))},
        {"combat 1e300", FightingSave(record("combat", 1e300))},
        {"rank -5", FightingSave(record("rank", -5))},
        {"rank 16", FightingSave(record("rank", 16))},
        {"cup 2.5", FightingSave(record("cup", 2.5))},
        {"cup -3", FightingSave(record("cup", -3))},
        {"curLevel 2^40", FightingSave(sound, Json::Object({{"curLevel", std::int64_t{1} << 40}}))},
        {"a member that is no single value", FightingSave(sound, Json::Object({{"nickName", Json::Array({1})}}))},
    };
    const Json player9 = Json::Object({{"curLevel", 9}});
    const Json unknownSkin = Json::Object({{"curSkinId", 987654}});
    const auto item = [](int type, const Json& id) { return Json::Object({{"itemType", type}, {"itemId", id}}); };
    const auto pet = [](const Json& id) { return Json::Object({{"petId", id}, {"curState", 2}}); };
    // One piece of content at a time is missing, unknown or without a proper id. A known pet or
    // firearm beside an unknown one does not help, since the game would have to load both.
    const std::vector<std::pair<std::string, std::string>> unknownContent = {
        {"a battle pet unknown to the game",
         FightingSave(sound, player9, Json::Array({kKnownWeapon}), Json::Array({pet(987654)}))},
        {"a battle pet of no id", FightingSave(sound, player9, Json::Array({kKnownWeapon}), Json::Array({pet("one")}))},
        {"an unknown battle pet before a known one",
         FightingSave(sound, player9, Json::Array({kKnownWeapon}), Json::Array({pet(987654), kKnownPet}))},
        {"no firearm", FightingSave(sound, player9, Json::Array())},
        {"only an armour core", FightingSave(sound, player9, Json::Array({item(2, 1)}))},
        {"a firearm unknown to the game", FightingSave(sound, player9, Json::Array({item(3, 987654)}))},
        {"an unknown firearm beside a known one",
         FightingSave(sound, player9, Json::Array({kKnownWeapon, item(3, 2)}))},
        {"an armour core unknown to the game", FightingSave(sound, player9, Json::Array({kKnownWeapon, item(2, 5)}))},
        {"a role skin unknown to the game", FightingSave(sound, unknownSkin)},
        {"a melee weapon skin unknown to the game", FightingSave(sound, Json::Object({{"curMeleeWeaponSkinId", 0}}))},
        {"a role skin of no id", FightingSave(sound, Json::Object({{"curSkinId", Json()}}))},
    };
    // The game reads each id and kind as an int of its text, in which "1.0" is none.
    const auto equippedAs = [](const Json& type, const Json& id) {
        return Json::Array({Json::Object({{"itemType", type}, {"itemId", id}})});
    };
    const auto petAs = [](const Json& id, const Json& state) {
        return Json::Array({Json::Object({{"petId", id}, {"curState", state}})});
    };
    // Here the numbers equal known ids, but they are written as 1.0 or 1e0, or the kind is a word.
    // A check by value would let them through, and the game could not read them.
    const std::vector<std::pair<std::string, std::string>> unreadIds = {
        {"a battle pet of id 1.0", FightingSave(sound, player9, Json::Array({kKnownWeapon}), petAs(1.0, 2))},
        {"a battle pet of id 1e0",
         FightingSave(sound, player9, Json::Array({kKnownWeapon}), petAs(Json::Parse("1e0"), 2))},
        {"a battle pet of state 2.0", FightingSave(sound, player9, Json::Array({kKnownWeapon}), petAs(1, 2.0))},
        {"a firearm of id 1.0", FightingSave(sound, player9, equippedAs(3, 1.0))},
        {"a firearm of kind 3.0", FightingSave(sound, player9, equippedAs(3.0, 1))},
        {"a role skin of id 1.0", FightingSave(sound, Json::Object({{"curSkinId", 1.0}}))},
        {"an unknown firearm whose kind is named",
         FightingSave(sound, player9,
                      Json::Array({kKnownWeapon, Json::Object({{"itemType", "weapon"}, {"itemId", 5}})}))},
    };
    hostile.insert(hostile.end(), unreadIds.begin(), unreadIds.end());
    hostile.insert(hostile.end(), unknownContent.begin(), unknownContent.end());
    for (const auto& [name, save] : hostile) {
        // Three of them, the nearest to the player in cups.
        for (int i = 0; i < 3; ++i) {
            const User sender = LogIn();
            ASSERT_EQ(Store(sender, save), 200) << name;
            // An archive that cannot fight is still the player's own save, so it is stored and
            // comes back exactly as sent. Earlier cases stay in the database, so each match is
            // drawn with all of them present.
            EXPECT_EQ(Fetch(sender)["data"]["content"], save) << name;
        }
        for (int i = 0; i < 3; ++i) {
            const Json reply = Ask(kPvpMatch, player, Json::Object({{"cup", 300}}));
            ASSERT_EQ(reply["code"], 200) << name;
            EXPECT_EQ(reply["data"]["uid"], rival.id) << name;
            ExpectReadableOpponent(reply["data"]);
        }
    }
}

TEST_F(GameServer, AnArchiveWhoseIdsAndKindsAreTextsThatTheGameReadsFights) {
    const User player = LogIn();
    const User rival = LogIn();
    // A number in text may have blanks round it or a plus before it: " +1 " is read as 1. These
    // are the forms that have to pass, beside "1.0" in the test before, which does not.
    const Json equipped = Json::Array({Json::Object({{"itemType", "3"}, {"itemId", " +1 "}})});
    const Json pets = Json::Array({Json::Object({{"petId", "1"}, {"curState", " 2"}})});
    ASSERT_EQ(
        Store(rival, FightingSave(Json::Object({{"cup", 300}}), Json::Object({{"curSkinId", "+1"}}), equipped, pets)),
        200);
    const Json reply = Ask(kPvpMatch, player, Json::Object({{"cup", 300}}));
    ASSERT_EQ(reply["code"], 200);
    EXPECT_EQ(reply["data"]["uid"], rival.id);
}

TEST_F(GameServer, AnOpponentKeptBeforeItsFiguresWereCheckedIsBoundedAsItIsRead) {
    const User player = LogIn();
    const User old = LogIn();
    ASSERT_EQ(Store(old, FightingSave(Json::Object({{"cup", 300}}))), 200);
    // The figures written into a stored candidate, and what the match should make of three of
    // them.
    struct Kept {
        Json figures;
        Json winRate;
        Json level;
        Json combat;
    };
    // The first row lies past every limit, and each figure is drawn in to its nearest end: 1, 0
    // and 2147483520. In the second, all are too small for a float or no whole number, and become
    // 0. The third may stay as it is: 1e-40 is tiny but still a float, and 3.0 is a whole number.
    const Kept kept[] = {
        {Json::Object({{"winRate", 1e308}, {"level", -(std::int64_t{1} << 62)}, {"combat", 1e300}, {"rank", -5}}), 1, 0,
         2147483520},
        {Json::Object({{"winRate", 1e-320}, {"level", 1e-46}, {"combat", 1e-46}, {"rank", 2.5}}), 0, 0, 0},
        {Json::Object({{"winRate", 1e-40}, {"level", 3.0}, {"combat", -0.0}, {"rank", 2}}), 1e-40, 3, 0},
    };
    for (const Kept& figures : kept) {
        server_.reset();
        {
            SqlConnection db(data_.Path() / "Server.db", "secret");
            Json opponent = figures.figures;
            opponent["uid"] = "";
            opponent["cup"] = 300;
            // Keeps the snapshot that the server itself had made, so that only the figures are
            // strange and the opponent can still fight.
            opponent["saved"] = Json::Parse(db.Query("SELECT opponent FROM pvpCandidates WHERE userId = ?", {old.id})
                                                .rows.at(0)
                                                .at(0)
                                                .AsText())["saved"];
            db.Run("UPDATE pvpCandidates SET opponent = ? WHERE userId = ?", {opponent.Dump(), old.id});
        }
        Start();
        const std::string name = figures.figures.Dump();
        const Json reply = Ask(kPvpMatch, player, Json::Object({{"cup", 300}}));
        ASSERT_EQ(reply["code"], 200) << name;
        EXPECT_EQ(reply["data"]["uid"], old.id) << name;
        ExpectReadableOpponent(reply["data"]);
        EXPECT_EQ(reply["data"]["winRate"], figures.winRate) << name;
        EXPECT_EQ(reply["data"]["level"], figures.level) << name;
        EXPECT_EQ(reply["data"]["combat"], figures.combat) << name;
    }

    // One damaged since it was kept, or whose snapshot names content that the game lacks, cannot fight, and breaks no
    // match.
    const auto keptOpponent = [](const Json& pets, const Json& equipped) {
        const Json tables = Json::Object({{"PlayerData", Json::Array({KnownPlayer()})},
                                          {"PlayerEquippedData", equipped},
                                          {"PlayerPetData", pets},
                                          {"PlayerRoleGarnisherData", Json::Array()}});
        return Json::Object({{"cup", 300}, {"saved", Base64Encode(GzipCompress(tables.Dump()))}}).Dump();
    };
    const std::string unknownPet =
        keptOpponent(Json::Array({Json::Object({{"petId", 987654}, {"curState", 2}})}), Json::Array({kKnownWeapon}));
    const std::string noFirearm = keptOpponent(Json::Array({kKnownPet}), Json::Array());
    const std::string unreadPet =
        keptOpponent(Json::Array({Json::Object({{"petId", 1.0}, {"curState", 2}})}), Json::Array({kKnownWeapon}));
    for (const std::string& damaged : {std::string("not JSON"), std::string("[1]"), std::string(R"({"cup": 300})"),
                                       unknownPet, noFirearm, unreadPet}) {
        server_.reset();
        SqlConnection(data_.Path() / "Server.db", "secret")
            .Run("UPDATE pvpCandidates SET opponent = ? WHERE userId = ?", {damaged, old.id});
        Start();
        // This candidate is the only one, so a match that passes it over has no opponent, and the
        // reply says 404 instead of failing.
        EXPECT_EQ(Ask(kPvpMatch, player, Json::Object({{"cup", 300}}))["code"], 404) << damaged;
    }
}

TEST_F(GameServer, TheCallersCupsAreHeldToTheirRangeInEveryEncoding) {
    std::vector<std::string> few;
    std::vector<std::string> many;
    for (int i = 0; i < 3; ++i) {
        const User rival = LogIn();
        // Three rivals have 0, 1 and 2 cups, and three have 1,000,000, 999,999 and 999,998. A
        // match may choose any of the three nearest, so either group fills the choice for a caller
        // at its end of the range.
        ASSERT_EQ(Store(rival, PvpSave("few", i, 2)), 200);
        few.push_back(rival.id);
        const User other = LogIn();
        ASSERT_EQ(Store(other, PvpSave("many", 1'000'000 - i, 2)), 200);
        many.push_back(other.id);
    }
    const User player = LogIn();
    // Numbers past the range are drawn in to its ends, 1e300 to a million and -1e300 to 0. Text
    // and null are no number and count as 0, so "999999" in quotes meets the few. Fractions need
    // no special care, as the nearest group is clear either way.
    const std::vector<std::pair<Json, const std::vector<std::string>*>> cups = {
        {1e300, &many}, {2e6, &many}, {999'999.5, &many}, {-1e300, &few}, {2.5, &few},
        {1e-46, &few},  {-0.0, &few}, {"999999", &few},   {Json(), &few},
    };
    for (const auto& [cup, expected] : cups) {
        const Json reply = Ask(kPvpMatch, player, Json::Object({{"cup", cup}}));
        ASSERT_EQ(reply["code"], 200) << cup.Dump();
        EXPECT_THAT(*expected, testing::Contains(reply["data"]["uid"].ToText())) << cup.Dump();
    }
}

/// Another connection to the server's database that holds its write lock until it goes.
class HeldWriteLock {
public:
    explicit HeldWriteLock(const Files::Path& folder) : db_(folder / "Server.db", "secret") {
        // IMMEDIATE takes the write lock right away; a plain BEGIN would wait for the first write
        // and so hold nothing up. The rollback in the destructor runs before the connection
        // closes.
        db_.Execute("BEGIN IMMEDIATE");
    }
    HeldWriteLock(const HeldWriteLock&) = delete;
    ~HeldWriteLock() { db_.Execute("ROLLBACK"); }

private:
    SqlConnection db_;
};

TEST_F(GameServer, TheClockAnArchiveAndAMatchAnswerWhileAWriteIsUnderWay) {
    const User player = LogIn();
    const User rival = LogIn();
    ASSERT_EQ(Store(player, PvpSave("me", 300, 2)), 200);
    ASSERT_EQ(Store(rival, PvpSave("rival", 310, 2)), 200);
    Ask("/api/v1/user/statistic", player, Json::Object({{"data", Json::Array()}, {"playerTag", "B"}}));

    // Everything that has to be written is stored before this line. From here on, any request that
    // needed to write, even just to check a token, would wait for the lock.
    const HeldWriteLock lock(data_.Path());
    EXPECT_EQ(Ask("/api/v1/time")["code"], 200);
    EXPECT_EQ(Ask("/api/v1/time", player)["code"], 200);
    EXPECT_EQ(Fetch(player)["data"]["content"], PvpSave("me", 300, 2));
    EXPECT_EQ(Ask(kPvpMatch, player, Json::Object({{"cup", 300}}))["data"]["uid"], rival.id);
    EXPECT_EQ(Ask("/api/v1/user/tag?uid=" + player.id, player)["data"]["tag"], "B");
    EXPECT_EQ(Send(kPvpMatch, {"", "forged"}, Json::Object()).status, 401);
}

TEST_F(GameServer, WithoutTheGamesContentTheServerSaysSoAsItStartsAndMatchesNoPlayersArchive) {
    const User player = LogIn();
    const User rival = LogIn();
    ASSERT_EQ(Store(rival, PvpSave("rival", 300, 2)), 200);
    ASSERT_EQ(Ask(kPvpMatch, player, Json::Object({{"cup", 300}}))["code"], 200);

    // The damage adds up from row to row: a table dropped, the file overwritten, the file removed,
    // and then the configuration without its folder. Each is done while the server is stopped,
    // because the content is read as it starts.
    const std::pair<std::string, std::function<void()>> unreadable[] = {
        {"a table missing",
         [this] {
             SqlConnection(package_ / "GameDB/GameA.db", "secret", SqlOpenFlags::ReadWrite, SqlPageSize::Large)
                 .Execute("DROP TABLE PetData");
         }},
        {"a damaged database", [this] { Files::Write(package_ / "GameDB/GameA.db", "not a database"); }},
        {"no database", [this] { Files::Remove(package_ / "GameDB/GameA.db"); }},
        {"no folder named", [this] { Files::Write(package_ / "GameConfig.json", R"({"dbPassword": "secret"})"); }},
    };
    for (const auto& [name, damage] : unreadable) {
        server_.reset();
        damage();
        // Capturing begins before the start, for the message is printed while the server starts.
        // It has to end before the next row captures anew.
        testing::internal::CaptureStderr();
        Start();
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    testing::HasSubstr("the game's content cannot be read, so no player's archive is matched"))
            << name;
        EXPECT_EQ(Ask(kPvpMatch, player, Json::Object({{"cup", 300}}))["code"], 404) << name;
        // An upload is still accepted without the content, and the archive stored this way does
        // not become an opponent either: what cannot be checked is not matched.
        ASSERT_EQ(Store(rival, PvpSave("rival", 300, 2)), 200) << name;
        EXPECT_EQ(Ask(kPvpMatch, player, Json::Object({{"cup", 300}}))["code"], 404) << name;
    }
}

TEST_F(GameServer, WithoutAnotherFightingPlayerASeededOpponentComes) {
    const User alone = LogIn();
    Store(alone, PvpSave("me", 0, 2));
    EXPECT_EQ(Ask(kPvpMatch, alone, Json::Object({{"cup", 0}}))["code"], 404);

    // The file is written while the server runs and is used by the next match without a restart.
    // Of the three entries, the first lacks most tables and the second has no firearm, so the
    // third is the only one that can fight, and each match has to find it.
    Files::Write(package_ / "pvp_opponents.json",
                 R"([{"uid": "broken", "tables": {"PlayerData": []}},
                     {"uid": "unarmed", "tables": {"PlayerData": [{"curSkinId": 1, "curMeleeWeaponSkinId": 1}],
                                 "PlayerEquippedData": [], "PlayerPetData": [{"petId": 1, "curState": 2}],
                                 "PlayerRoleGarnisherData": []}},
                     {"uid": "seed-1", "cup": 700, "level": 14, "winRate": 0.85, "rank": 3, "combat": 900,
                      "tables": {"PlayerData": [{"nickName": "Seed", "curSkinId": 1, "curMeleeWeaponSkinId": 1}],
                                 "PlayerEquippedData": [{"itemType": 3, "itemId": 1}],
                                 "PlayerPetData": [{"petId": 1, "curState": 2}], "PlayerRoleGarnisherData": []}}])");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Ask(kPvpMatch, alone, Json::Object({{"cup", 0}}))["data"]["uid"], "seed-1");
    const Json reply = Ask(kPvpMatch, alone, Json::Object({{"cup", 0}}));
    ASSERT_EQ(reply["code"], 200);
    EXPECT_EQ(reply["data"]["uid"], "seed-1");
    // The figures come from the entry itself and the nickname from its tables, so a seeded
    // opponent is packed the same way as a player's save.
    EXPECT_EQ(reply["data"]["level"], 14);
    EXPECT_EQ(Snapshot(reply)["PlayerData"][std::size_t{0}]["nickName"], "Seed");
}

}  // namespace
}  // namespace Server
