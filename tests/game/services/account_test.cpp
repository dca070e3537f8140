/*
 * Drives the game's account code against a real local server, from the first login to uploads,
 * restores and the deletion of an account. The fixture starts the server, the game's data and the
 * UI; helpers then act either as the game, through the account system, or behind its back, by
 * direct requests and SQL on the server's database. Checks compare three places that can differ:
 * the rows in memory, the save's file and the cloud's archive. Work is finished only while the
 * loop runs, so a test advances it between an action and its check. Two parameterized suites at
 * the end cover payments that report a change half-way and uploads that are spoiled while they
 * wait.
 */
#include <gmock/gmock.h>

#include "device/desktop/desktop_device.h"
#include "device/receivers.h"
#include "device/sdk_system.h"
#include "engine/base/log.h"
#include "engine/core/format.h"
#include "engine/host/host.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/sql.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/compress_tools.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/core/time/time_util.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/data/table.h"
#include "framework/data/table_handler.h"
#include "framework/resources/file_path_util.h"
#include "game/battle/owed_level_reward.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/pvp_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/player/player_battle_data.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_item_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/data/player_tag_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/account/account_system.h"
#include "game/services/account/request_archived_server.h"
#include "game/services/account/request_login_serve.h"
#include "game/services/activity_manager.h"
#include "game/services/rank_list_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/support/game_data.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "server/activities.h"
#include "server/local_server.h"
#include "support/expected_errors.h"
#include "support/test_http_server.h"

namespace Game {
namespace {

using SDK::E_Channel;
using Server::Fault;

constexpr char kArchives[] = "/api/v1/user/archives";
// Used both as a login sent straight to the server and as the platform's answer to the game, so
// that the two lead to the same user.
constexpr char kGoogleAccount[] = R"({"channel": 1, "type": "google", "sdkId": "g1", "token": "platform-secret"})";

/// A device whose platform login never answers; a test answers in its place.
struct SilentLoginDevice final : SDK::DesktopDevice {
    // An empty value stands for the missing answer to calls on the login manager. Calls on other
    // classes go on to the desktop device, so the rest of the game works as usual.
    Value Call(std::string_view className, std::string_view method, const Args& args) override {
        return className == SDK::DeviceClass::LoginManager ? Value() : DesktopDevice::Call(className, method, args);
    }
};

class Account : public testing::Test {
protected:
    // The server's address is set before anything can send a request. The UI is created only after
    // the game's data has started, which is why it is held in an optional. Messages from the
    // device find their receiver by the object's name, so `LoginUACommunication` must be spelled
    // as in the tests that send one.
    Account() {
        GameConfig::Config().serverUrlRelease = server_.Url();
        data_.Start<CoroutineManager>();
        ui_.emplace();
        SceneObject::Create("LoginUACommunication")->AddComponent<SDK::LoginUACommunication>();
        SDK::SdkSystem::Instance().Init(nullptr);
    }

    static AccountSystem& TheAccount() { return AccountSystem::Instance(); }
    static Ptr<PlayerData> Player() { return DataSystem::GetPlayerTable<PlayerData>()->First(); }

    // Waits for the login to end, whether it succeeds or not, and then a little longer for the
    // requests and writes that follow it. A failed assertion here ends the helper and not the
    // calling test.
    static void LogIn() {
        const Ptr<AsyncProcess> process = TheAccount().Init(New<AsyncProcess>());
        ASSERT_TRUE(Loop::StepUntil([&] { return process->IsDone(); }, 60));
        Loop::Advance(0.2f);
    }

    /// Logs in, and reads the cloud save as the user that the login made.
    void LogInAndWatchTheCloud() {
        // The order matters: the id and the headers exist only after the login, and `CloudSave`
        // needs both to ask for this user's archive.
        LogIn();
        userId_ = Player()->playerId;
        headers_ = HtmlHelper::GetServerHeader();
    }

    /// Logged in, with a save of level 5 uploaded to the cloud.
    void LogInWithLevelFiveInTheCloud() {
        LogInAndWatchTheCloud();
        StoreLevel(5);
        TheAccount().UploadPlayerData(E_Channel::google);
        Loop::Advance(0.2f);
        ASSERT_EQ(LevelInCloud(), 5);
    }

    // Changes the row in memory and asks for its write. The file follows only as the loop runs, so
    // `LevelOnDisk` may still give the old level right after this call.
    static void StoreLevel(int level) {
        Player()->curLevel = level;
        DataSystem::GetPlayerTable<PlayerData>()->Update(Player());
    }

    /// The local save, as it would be at another level, version and tag.
    static Json SaveAt(int level, int version, int tag = 0) {
        // Starts from the whole current save, so the result differs from a sound one only in what
        // the caller chose. The player's row is copied, changed and put back as the table's single
        // row, and the account table is replaced by one row with the wanted version.
        Json save = Json::Parse(DataSystem::Instance().PlayerDB2Json());
        Json player = save["PlayerData"].At(0);
        player["curLevel"] = level;
        player["playerTag"] = tag;
        save["PlayerData"] = Json::Array({player});
        save["PlayerAccountData"] = Json::Array({Json::Object({{"ID", 1}, {"version", version}})});
        return save;
    }

    /// Makes a user on the server, behind the game's back.
    std::string MakeUser(const std::string& login = R"({"type": "visitor"})") {
        // Posts to the server without the game's client, so the game knows nothing of the user.
        // The id, the secret and the headers are kept in the fixture for the helpers that act as
        // this user.
        const Json reply = Json::Parse(SendHttp({server_.Url() + "/api/v1/user/login", "POST", {}, login}).body);
        headers_ = {{"Authorization", "Bearer " + reply["token"].AsString()}, {"Content-Type", "application/json"}};
        secret_ = reply["secret"].AsString();
        return userId_ = reply["userId"].AsString();
    }

    /// Makes a user on the server whom the save holds, as a game that logged in before would.
    std::string MakeStoredUser() {
        // An id alone is not enough to log in again; the secret has to lie beside it under the
        // same user, as the game stores it after a first login.
        Player()->playerId = MakeUser();
        const auto kept = New<PlayerLoginSecretData>();
        kept->userId = userId_;
        kept->secret = secret_;
        DataSystem::GetPlayerTable<PlayerLoginSecretData>()->Insert(kept);
        return userId_;
    }

    /// The cloud save as the server holds it.
    std::string CloudSave() {
        // Unwraps the reply and inflates its content. For a user without an archive the result is
        // an empty string, which `LevelInCloud` turns into 0.
        const HttpResponse response = SendHttp({server_.Url() + kArchives + "?id=" + userId_, "GET", headers_});
        return CompressTools::DecompressString(Json::Parse(response.body)["data"]["content"].AsString());
    }

    // The content goes out as it stands, so a test can store text that is neither compressed nor a
    // save. `Store` is the way for sound saves.
    void StoreEncoded(const std::string& content) {
        const Json body = Json::Object({{"id", userId_}, {"content", content}});
        ASSERT_TRUE(SendHttp({server_.Url() + kArchives, "POST", headers_, body.Dump()}).Succeeded());
    }

    void Store(const Json& save) { StoreEncoded(CompressTools::CompressString(save.Dump())); }

    /// Puts an archive straight into the server's database, past the checks of its upload.
    void KeepInServer(const std::string& content) {
        // Writes to the same database file that the running server uses, and replaces the archive
        // that the user may have there.
        SqlConnection db(serverData_.Path() / "Server.db", GameConfig::Config().dbPassword);
        db.Run("INSERT OR REPLACE INTO archives VALUES (?, ?)", {userId_, content});
    }

    /// 0 when the server has no archive.
    int LevelInCloud() {
        const std::string save = CloudSave();
        return save.empty() ? 0 : Json::Parse(save)["PlayerData"].At(0)["curLevel"].AsInt();
    }

    // Opens the file itself and not the table in memory, since the two differ until the write is
    // done and again after a restore.
    int LevelOnDisk() { return data_.OpenSave().QueryValue("SELECT curLevel FROM PlayerData").AsInt(); }

    // Steps the loop until the callback has set the outcome. Should it not come, `value()` throws
    // and the test fails, rather than taking silence for a refusal.
    static bool Download() {
        std::optional<bool> outcome;
        TheAccount().DownloadPlayerData(E_Channel::google,
                                        Unowned([&outcome](bool succeeded) { outcome = succeeded; }));
        Loop::StepUntil([&outcome] { return outcome.has_value(); });
        return outcome.value();
    }

    // Members are destroyed from the last to the first: the UI goes before the game's data, and
    // the server and its folder stay until the game has stopped.
    TempFolder serverData_;
    Server::LocalServer server_{{serverData_.Path(), Paths::PackageDir()}};
    Testing::GameData data_;
    std::optional<Testing::GameUi> ui_;
    std::string userId_;
    std::string secret_;
    HttpHeaders headers_;
};

TEST_F(Account, AFirstRunBecomesAVisitorWhoseFirstChangeAloneIsUploaded) {
    // An error of the game's own, such as a refused report of the new id, fails the test.
    GameLog::SetEnable(true);
    LogIn();
    EXPECT_EQ(TheAccount().curLoginState, AccountLoginState::Visitor);
    userId_ = data_.OpenSave().QueryValue("SELECT playerId FROM PlayerData").AsText();
    headers_ = HtmlHelper::GetServerHeader();
    // The login of a fresh visitor uploads nothing by itself, so the archive found later can only
    // come from a reported change.
    EXPECT_EQ(LevelInCloud(), 0);

    // Three changes are reported one after the other, and the first goes up with level 2. Levels 3
    // and 4 stay on the device, so the cloud still shows 2 at the end.
    for (const int level : {2, 3, 4}) {
        Player()->curLevel = level;
        TheAccount().TryUpdateAccountVersion();
        Loop::Advance(0.2f);
    }
    EXPECT_EQ(LevelInCloud(), 2);
    EXPECT_EQ(data_.OpenSave().QueryValue("SELECT version FROM PlayerAccountData").AsInt(), 2);
}

TEST_F(Account, ALaterRunLogsInAsTheSameUserAndUploadsWhenTheServerHasNothing) {
    // A user who has uploaded nothing yet is no fault: an error would fail the test.
    GameLog::SetEnable(true);
    MakeStoredUser();
    LogIn();
    EXPECT_EQ(TheAccount().curLoginState, AccountLoginState::UID);
    EXPECT_EQ(Player()->playerId, userId_);
    // The fresh save has level 1, so a 1 here, where no archive would give 0, shows that the login
    // itself uploaded it.
    EXPECT_EQ(LevelInCloud(), 1);
    GameLog::SetEnable(false);
}

TEST_F(Account, AServerArchiveThatIsNoSaveIsAnErrorAndIsNotUploadedOver) {
    MakeStoredUser();
    // This content inflates and parses well, but holds none of the save's tables. It must not be
    // treated like a missing archive, which the login answers with an upload.
    StoreEncoded(CompressTools::CompressString("{}"));
    GameLog::SetEnable(true);
    {
        Testing::ExpectedErrors errors;
        LogIn();
        EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("服务器上没有玩家的服务器数据")));
    }
    GameLog::SetEnable(false);
    EXPECT_TRUE(TheAccount().isLoginSuccess);
    // The text is compared and not the level, because `LevelInCloud` needs a player table that
    // this archive does not have.
    EXPECT_EQ(CloudSave(), "{}");
}

TEST_F(Account, AStoredIdWithoutItsSecretLogsInToNothing) {
    // The user exists on the server, but no row with its secret is stored. The login must fail and
    // keep the id, instead of quietly going on as a new visitor and losing the account.
    Player()->playerId = MakeUser();
    LogIn();
    EXPECT_FALSE(TheAccount().isLoginSuccess);
    EXPECT_EQ(Player()->playerId, userId_);
}

TEST_F(Account, TheSecretOfTheFirstLoginStaysOnTheDeviceThroughACloudRestore) {
    LogIn();
    userId_ = Player()->playerId;
    headers_ = HtmlHelper::GetServerHeader();
    const Ptr<PlayerLoginSecretData> kept = DataSystem::GetPlayerTable<PlayerLoginSecretData>()->First();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->userId, userId_);
    // Copied out, so that it can be compared with the file after the restore and the restart have
    // replaced the tables.
    const std::string secret = kept->secret;
    ASSERT_FALSE(secret.empty());

    TheAccount().UploadPlayerData(E_Channel::google);
    Loop::Advance(0.2f);
    // Checked first, as an empty or unreadable archive would also be free of the secret and make
    // the next check worthless.
    ASSERT_THAT(CloudSave(), testing::HasSubstr("PlayerData"));
    EXPECT_THAT(CloudSave(), testing::Not(testing::HasSubstr(secret)));
    EXPECT_TRUE(Download());

    // The restored save takes effect with the restart. The secret must have survived it, or the
    // login below could not come back as the same user.
    data_.Restart();
    EXPECT_EQ(data_.OpenSave().QueryValue("SELECT secret FROM PlayerLoginSecretData").AsText(), secret);
    LogIn();
    EXPECT_EQ(TheAccount().curLoginState, AccountLoginState::UID);
    EXPECT_EQ(Player()->playerId, userId_);
}

TEST_F(Account, AnAccountFromBeforeSecretsGetsOneAtItsNextLoginAndIsHeldToIt) {
    {
        // A row with nothing but an id, as the server would hold a user who was given no secret
        // yet. The connection is closed at the end of the block, before the game logs in.
        SqlConnection db(serverData_.Path() / "Server.db", GameConfig::Config().dbPassword);
        db.Run("INSERT INTO users (id) VALUES ('old')");
    }
    Player()->playerId = "old";
    LogIn();
    EXPECT_EQ(TheAccount().curLoginState, AccountLoginState::UID);
    EXPECT_FALSE(DataSystem::GetPlayerTable<PlayerLoginSecretData>()->First()->secret.empty());
    // The first login makes and stores the secret, and this second one has to present it.
    LogIn();
    EXPECT_EQ(TheAccount().curLoginState, AccountLoginState::UID);

    // The same id without the secret, which worked for the first login, is now refused with 401.
    const Json bare = Json::Object({{"type", "visitor"}, {"userId", "old"}});
    EXPECT_EQ(SendHttp({server_.Url() + "/api/v1/user/login", "POST", {}, bare.Dump()}).status, 401);
}

TEST_F(Account, ThePushTokenReachesTheServerWithTheLogin) {
    LogIn();
    SDK::PushUACommunication::GetFirebaseToken("push-1");
    // The token arrives after the login is done, so the game has to send it on by itself; the half
    // second gives it the time.
    Loop::Advance(0.5f);
    SqlConnection db(serverData_.Path() / "Server.db", GameConfig::Config().dbPassword);
    EXPECT_EQ(db.QueryValue("SELECT pushToken FROM users WHERE id = ?", {Player()->playerId}).AsText(), "push-1");
}

TEST_F(Account, AFailedLoginKeepsTheStoredUserAndLogsInAgainLater) {
    // Only the first login fails; any later one, such as a visitor's, would succeed.
    TestHttpServer front;
    std::atomic<int> logins = 0;
    // A small proxy before the real server: the first login gets a 500, and later ones are passed
    // on with their body and answered with the real reply. The counter is atomic, so it is sound
    // even if the handler runs on another thread.
    front.Route("/api/v1/user/login", [this, &logins](const TestHttpServer::Request& request) {
        if (logins++ == 0) return TestHttpServer::Reply{.status = 500};
        const HttpResponse answer = SendHttp(
            {server_.Url() + request.target, request.method, {{"Content-Type", "application/json"}}, request.body});
        return TestHttpServer::Reply{answer.body, answer.status};
    });
    GameConfig::Config().serverUrlRelease = front.Url();

    // `MakeStoredUser` talks to the server directly and not through the proxy, so it does not use
    // up the one failure meant for the game's login.
    const std::string stored = MakeStoredUser();
    LogIn();
    EXPECT_FALSE(TheAccount().isLoginSuccess);
    // The stored id must outlast the failure, or the next login would make a new visitor and leave
    // the save without its user.
    EXPECT_EQ(Player()->playerId, stored);

    LogIn();
    EXPECT_EQ(TheAccount().curLoginState, AccountLoginState::UID);
    EXPECT_EQ(Player()->playerId, stored);
}

TEST_F(Account, AFailedFetchNeverLeadsToAnUpload) {
    MakeStoredUser();
    Store(SaveAt(9, 5));
    // Only the archives fail, while the login itself still succeeds. The game thus knows its user
    // but not what the cloud holds.
    server_.SetFault(Fault::Failing, kArchives);
    LogIn();

    server_.SetFault(Fault::None);
    // The server works again and a change is reported. An upload now would replace the unseen
    // level 9 with level 1, so the cloud must still show 9.
    TheAccount().TryUpdateAccountVersion();
    Loop::Advance(0.2f);
    EXPECT_EQ(LevelInCloud(), 9);
}

TEST_F(Account, TheStartWaitsForTheChoiceAndAsksAgainAfterAFailedDownload) {
    MakeStoredUser();
    // Level 9 with another tag than the local save has, so the two saves differ and the player has
    // to choose.
    Store(SaveAt(9, 1, 1));
    LogIn();
    TheAccount().TryUpdateAccountVersion();
    // The process stands for the start of the game, which must not go on while the choice is open.
    const Ptr<AsyncProcess> process = TheAccount().InitFinally(New<AsyncProcess>());
    Testing::WaitFor("PopAccountContrast");
    ui_->Screenshot("account_contrast");

    // The download fails and the file keeps level 1. The second tap on the same button works only
    // because the popup is still open after the failure.
    server_.SetFault(Fault::Garbled);
    Testing::Tap("serverBtn");
    Loop::Advance(1);
    EXPECT_EQ(LevelOnDisk(), 1);

    server_.SetFault(Fault::None);
    Testing::Tap("serverBtn");
    Loop::Advance(1);
    // Even after a good download the start stays held: the restored save is for the next run, and
    // this one must end.
    EXPECT_FALSE(process->IsDone());
    EXPECT_EQ(PlayerTagSystem::Instance().CurTagJsonObject()->tag, DataTag::B);

    // The running game still holds the old rows.
    DataSystem::GetPlayerTable<PlayerData>()->Update(Player());
    // The stale level 1 rows are offered to both the file and the cloud. The checks for 9 below
    // fail if either of them takes the rows after the restore.
    TheAccount().AutoUploadPlayerData();
    UIMgr::TryBackUI();
    Loop::Advance(1);
    EXPECT_EQ(LevelOnDisk(), 9);
    EXPECT_EQ(LevelInCloud(), 9);
    EXPECT_TRUE(Loop::IsQuitRequested());
}

TEST_F(Account, AManualLoginAsksBeforeItOverwritesThatAccountsSave) {
    MakeUser(kGoogleAccount);
    Store(SaveAt(9, 0));
    // The game first becomes a visitor of its own, with a save of level 1, while the Google
    // account on the server has level 9.
    LogIn();

    // With the platform silent, the login stays open until the test sends the answer itself, by
    // the receiver's name and the method's.
    SDK::DeviceLink::Install(New<SilentLoginDevice>());
    TheAccount().Login(E_Channel::google, nullptr);
    SDK::DeviceLink::SendMessage("LoginUACommunication", "LoginSuccessCallBack", kGoogleAccount);
    Testing::WaitFor("PopAccountContrast");
    // A change is reported while the question is still open. The account has already switched, so
    // an upload here would overwrite level 9 before the player has answered.
    TheAccount().TryUpdateAccountVersion();
    Loop::Advance(0.5f);
    EXPECT_EQ(Player()->playerId, userId_);
    EXPECT_TRUE(AccountSystem::IsBind(E_Channel::apple));
    EXPECT_EQ(LevelInCloud(), 9);

    // The choice of the local save is the consent, and only then does level 1 replace 9 in the
    // cloud.
    Testing::Tap("localityBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(LevelInCloud(), 1);
}

TEST_F(Account, ABadArchiveChangesNothing) {
    MakeStoredUser();
    // A login that finds no archive uploads the local save, which would spoil the first check.
    // With the archives failing, the login ends without an upload and the user still has none.
    server_.SetFault(Fault::Failing, kArchives);
    LogIn();
    server_.SetFault(Fault::None);
    EXPECT_FALSE(Download()) << "no archive";

    // Two saves are prepared: a sound one, which is cut below, and one whose pet table is a number
    // where rows are expected.
    const std::string sound = CompressTools::CompressString(SaveAt(9, 5).Dump());
    Json badTable = SaveAt(9, 5);
    badTable["PlayerPetData"] = 7;
    // The cases go wrong at different depths: text that is no base64, a cut archive, JSON without
    // tables, a save with the tag 3, and a broken table. The cut takes about half and keeps a
    // multiple of four characters, so a text of 1003 gives 1003 / 8 * 4 = 500 and fails later than
    // at its base64 length.
    for (const std::string& content :
         {std::string("not base64!"), sound.substr(0, sound.size() / 8 * 4), CompressTools::CompressString("{}"),
          CompressTools::CompressString(SaveAt(9, 5, 3).Dump()), CompressTools::CompressString(badTable.Dump())}) {
        StoreEncoded(content);
        EXPECT_FALSE(Download()) << content.substr(0, 30);
        // Checked after each case, as a restore that fails half-way could leave the file changed
        // though it reports a failure.
        EXPECT_EQ(LevelOnDisk(), 1);
    }

    // The server refuses such an upload now, but one that took any archive may still hold it.
    KeepInServer(CompressTools::CompressString(std::string(40'000'000, ' ')));  // NOLINT(bugprone-string-constructor)
    EXPECT_FALSE(Download()) << "larger than any archive may grow when inflated";
    EXPECT_EQ(LevelOnDisk(), 1);
}

TEST_F(Account, ASilentPlatformAndABrokenServerStillLetTheStartGoOn) {
    SDK::DeviceLink::Install(New<SilentLoginDevice>());
    LogIn();
    EXPECT_EQ(TheAccount().curLoginState, AccountLoginState::Visitor);

    // The token of the good login must outlast both kinds of bad reply. `LogIn` itself asserts
    // that the start ends each time.
    const std::string token = LoginServerInfo::Instance->token;
    for (const Fault fault : {Fault::Garbled, Fault::Failing}) {
        server_.SetFault(fault);
        LogIn();
        EXPECT_EQ(LoginServerInfo::Instance->token, token);
    }
}

TEST_F(Account, EachKindOfRequestWritesItsOwnLines) {
    // With nobody logged in, the google account logs in rather than binds.
    LoginServerInfo::Instance.reset();
    std::string log;
    // The sink writes to a local string, so the previous one has to be put back before the test
    // ends. Only `EXPECT` checks stand between, which do not return early.
    const auto previous = Engine::Log::SetSink([&log](Engine::Log::Level, std::string_view line) {
        log += line;
        log += '\n';
    });
    GameLog::SetEnable(true);
    // Searches the whole log since the start of the test, so each line waited for must be one that
    // no earlier request has written.
    const auto waitFor = [&log](std::string_view line) {
        return Loop::StepUntil([&] { return log.find(line) != std::string::npos; }, 60);
    };

    RequestLoginServe::RequestServerLogin(kGoogleAccount, "google");
    EXPECT_TRUE(waitFor("请求服务器登录成功  strJson: "));
    // The Google login above has succeeded by now, so the same call with a second platform's
    // account binds it to that user instead of logging in.
    RequestLoginServe::RequestServerLogin(R"({"channel": 1, "type": "facebook", "sdkId": "f1", "token": "t"})",
                                          "facebook");
    EXPECT_TRUE(waitFor("绑定服务器成功  strJson: "));
    RequestLoginServe::RestartRequestServerLogin("google");
    EXPECT_TRUE(waitFor("获取Token  msg: "));
    RequestArchivedServer::RequestUploadData(DataSystem::Instance().PlayerDB2Json(), "google");
    EXPECT_TRUE(waitFor("上传数据成功  succeedJson: "));
    // The failing request comes last, since the lines of the four before it depend on a server
    // that answers.
    server_.SetFault(Fault::Failing);
    RequestLoginServe::RequestServerLogin(std::string());
    EXPECT_TRUE(waitFor("errorMsg: "));
    Engine::Log::SetSink(previous);

    using testing::HasSubstr;
    using testing::Not;
    EXPECT_THAT(log, HasSubstr("RequestServerLogin --- 账号系统  第三方登录成功，请求服务器登录  code: 200\n"));
    EXPECT_THAT(log, HasSubstr("RequestServerBind --- 账号系统  绑定服务器  code: 200\n"));
    EXPECT_THAT(log, HasSubstr("RequestServerLogin --- 账号系统  登录失败  errorMsg: "));
    EXPECT_THAT(log, HasSubstr("RequestUploadData --- 请求服务器上传数据成功\n"));
    // Only the logins by an id name the user before their answer, and a renewal reads no code.
    EXPECT_THAT(log, Not(HasSubstr("成功 userId")));
    EXPECT_THAT(log, Not(HasSubstr("获取Token code")));
}

TEST_F(Account, ARenewalThatBringsNoTokenKeepsTheLoginThatTheArchiveIsKeptUnder) {
    LoginServerInfo::Instance.reset();
    RequestLoginServe::RequestServerLogin(kGoogleAccount, "google");
    ASSERT_TRUE(Loop::StepUntil([] { return LoginServerInfo::Instance.has_value(); }, 60));
    // A copy, because the renewal works on the same static object and a reference would compare it
    // with itself.
    const LoginServerInfo login = *LoginServerInfo::Instance;

    // The garbled reply brings no usable token. Emptying the login on such a reply would cut the
    // game off from its archive.
    server_.SetFault(Fault::Garbled);
    RequestLoginServe::RestartRequestServerLogin("google");
    Loop::Advance(0.5f);
    EXPECT_EQ(LoginServerInfo::Instance->userId, login.userId);
    EXPECT_EQ(LoginServerInfo::Instance->token, login.token);
}

TEST_F(Account, TheClientMakesItsOwnRepliesAndEscapesTheQuery) {
    std::vector<std::string> replies;
    // The same function is given as the failure callback in the first two requests and as the
    // success callback in the last two; the unused side is null.
    const ReplyCallBack note = Unowned([&replies](const std::string& reply) { replies.push_back(reply); });
    TestHttpServer echo;
    echo.Route("/echo", [](const TestHttpServer::Request& request) {
        return TestHttpServer::Reply{request.target + request.body};
    });
    // Only `server_` fails. The echo server is a separate one and answers as usual.
    server_.SetFault(Fault::Failing);

    // An address that nobody answers gives the client's own reply with 408, and a failing server
    // gives one with 502. The echo shows what really went out: `a&b=c` becomes `a%26b%3Dc`, so it
    // stays one value of the query, and the fractional `f` is left out of the body.
    HtmlHelperNew::PostBody(TestHttpServer::UnreachableUrl(), nullptr, note, {}, Json::Object(), kServerTimeOut);
    HtmlHelperNew::PostBody(ConstKey::server_login(), nullptr, note, {}, Json::Object(), kServerTimeOut);
    HtmlHelperNew::Get(echo.Url("/echo"), note, nullptr, {}, {{"id", "a&b=c"}}, kServerTimeOut);
    HtmlHelperNew::PostBody(echo.Url("/echo"), note, nullptr, {}, Json::Object({{"n", 1}, {"f", 1.5}}), kServerTimeOut);
    // One step has to deliver the four replies, in the order of their requests.
    Loop::Step();
    EXPECT_THAT(replies, testing::ElementsAre(R"({"code":408,"msg":408})", R"({"code":502,"msg":502})",
                                              "/echo?id=a%26b%3Dc", R"(/echo{"n":1})"));
}

TEST_F(Account, AnUploadedSaveComesBackAfterPlayingOnAndARestart) {
    LogInAndWatchTheCloud();
    StoreLevel(5);
    std::vector<bool> outcomes;
    TheAccount().UploadPlayerData(E_Channel::google,
                                  Unowned([&outcomes](bool succeeded) { outcomes.push_back(succeeded); }));
    Loop::Advance(0.2f);
    ASSERT_EQ(LevelInCloud(), 5);

    // Playing on moves the file to level 7 while the cloud stays at 5, so that a restore can be
    // told from a save that was just left alone.
    StoreLevel(7);
    Loop::Advance(0.2f);
    EXPECT_EQ(LevelOnDisk(), 7);
    EXPECT_TRUE(Download());

    // The restart loads the restored file, and level 7 is gone. The single `true` shows that the
    // upload's callback ran once and was not called again by the download.
    data_.Restart();
    EXPECT_EQ(Player()->curLevel, 5);
    EXPECT_EQ(Player()->playerId, userId_);
    EXPECT_THAT(outcomes, testing::ElementsAre(true));
}

/// A payment that reports the change of the save half-way through the write that stores it, as its game code does.
struct HalfReportedPayment {
    // Also the name of the generated test, so it must be unique in the list and made of letters
    // and digits only.
    std::string label;
    /// What the save holds before.
    std::function<void()> owe;
    /// What the server's database holds before, for the user.
    std::function<void(SqlConnection& server, const std::string& userId)> onTheServer = [](auto&, auto&) {};
    /// The game's code that pays in one write group, and reports the change of the save on the way; where that code
    /// cannot run here, the write as it stores it.
    std::function<void()> pay;
    /// What must come back from the cloud as the device's file holds it.
    std::vector<std::string> queries;

    // Found by GoogleTest when it prints a parameter, which otherwise would show as raw bytes in
    // the output.
    friend void PrintTo(const HalfReportedPayment& payment, std::ostream* out) { *out << payment.label; }
};

constexpr int kShotgun = 31201201;
constexpr int kMaterial = 1001;
constexpr int kCore = 21201201;
constexpr int kFirstClearOf110101 = 6101;

/// The player world, with the items, the reward of level 110101's first clear, the first star box and the first place
/// of a day.
void AddPaymentRows(Testing::GameData& data) {
    // The world's own rows come first, and the rows below refer to one another by id: the star box
    // pays 7001, the day's first place 901, the card 7101, and the lord level 7201 and 7202. In
    // the rewards a doubled quote stands for one quote inside a quoted cell.
    Testing::AddPlayerWorldRows(data);
    data.AddRows<ItemData>(R"(ID,type,quality,level,price,stackMax,itemAddType
        31201201,Weapon,Green,1,10,1,InBag
        1001,Material,White,0,5,99,InBag
        21201201,ArmorCore,Blue,1,10,1,InBag)");
    data.AddRows<WeaponData>("ID,weaponType,combatScore,dismantleMat\n31201201,ShotGun,100,1_1");
    data.AddRows<MaterialData>("ID,type\n1001,Normal");
    data.AddRows<ArmorCoreData>(R"(ID,type,quality,level,equipLevel,maxHp,armor,combatScore,isLevelUpFllowPlayer
        21201201,Chest,Blue,1,1,200,50,50,false)");
    data.AddRows<RewardData>(R"(ID,reward
        6101,"{""gold"":100,""exp"":30,""itemReward"":[{""rewardList"":[{""id"":31201201},{""id"":1001,""count"":9}]}]}"
        7001,"{""gold"":500,""soul"":20,""itemReward"":[{""rewardList"":[{""id"":21201201}]}]}"
        901,"{""gold"":2400}"
        7101,"{""gold"":500,""soul"":60}"
        7201,"{""gold"":800}"
        7202,"{""soul"":30}")");
    data.AddRows<LevelData>("ID,chapter,mode,rewardLord1,rewardLord2\n140101,1,BattleMode_Lord,7201,7202");
    data.AddRows<IapData>(
        "ID,type,name,sku,usPrice,args\n11,Iap_MonthCard,iap_card_gold,gold.card,4.99,0_30_7101_0_0_0_0_0");
    data.AddRows<MainStarRewardData>("ID,index,reward\n1,1,7001");
    data.AddRows<RankListData>("ID,keyType,reward1,isDailyReward\n1,Score_Person_Class,901,true");
}

// Each call changes the row and stores it once, so two calls are two writes, with room for a
// report between them.
void ChangePlayer(const std::function<void(PlayerData&)>& change) {
    const Ptr<PlayerData> player = DataSystem::GetPlayerTable<PlayerData>()->First();
    change(*player);
    DataSystem::GetPlayerTable<PlayerData>()->Update(player);
}

void Owe(int levelId, int rewardId) {
    const auto row = New<PlayerOwedRewardData>();
    row->levelId = levelId;
    row->rewardId = rewardId;
    DataSystem::GetPlayerTable<PlayerOwedRewardData>()->Insert(row);
}

// Called in the middle of a payment, this asks for an upload of a save that is not yet complete,
// which is the case that the suite is about.
void ReportChange() {
    AccountSystem::Instance().TryUpdateAccountVersion();
}

std::string CountOf(int itemId) {
    // A sum over no rows is NULL in SQL, and `coalesce` makes it 0, so an item not owned still
    // gives a number to compare.
    return Format("SELECT coalesce(sum(count), 0) FROM PlayerBackPackData WHERE itemId = {0}", itemId);
}

/// The user's first place on the class's score board on the day that the server's clock last finished, as the server
/// keeps the places that it answered.
void KeepYesterdaysFirstPlace(SqlConnection& server, const std::string& userId) {
    constexpr std::int64_t kSecondsPerDay = 86'400;
    // The division counts whole days, and the day before is one less: 1,000,000 seconds are day
    // 11, so yesterday is day 10 and the period reads `day-10`.
    const std::int64_t yesterday = Server::UnixSeconds(DateTime::SystemUtcNow()) / kSecondsPerDay - 1;
    const std::string places =
        Format(R"([{"rankType": "5:1:1", "rank": "1", "seasonId": 1, "period": "day-{0}"}])", yesterday);
    // The three rows belong together: the player on the board, the mark that yesterday was
    // reported, and the answer kept for that day. The answer names rank 1, for which the reward
    // table pays 2400 gold.
    server.Run("INSERT INTO rankPlayers VALUES (?, 0, 1, 1, 1, 0)", {userId});
    server.Run("INSERT INTO rankReported VALUES (?, 1, ?)", {userId, yesterday});
    server.Run("INSERT INTO rankAnswers VALUES (?, 1, ?, ?)", {userId, yesterday, places});
}

/// A gold card whose reward is due today, with the merchant's function that the rewards wait for.
void OweAMonthCardsDay() {
    // The file is written before the unlocking system starts, so that its start can read it;
    // passing level 110101 then opens the function.
    FilePathUtil::SafeWriteAllText(FilePathUtil::PersistentDataPath4Res() + "UnlockFunctionConfig.json",
                                   R"([{"functionName":0,"unlockType":0,"args":"110101"}])");
    Testing::GameData::Init(UnlockFunctionSystem::Instance());
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::PassLevel, "110101");
    Testing::GameData::Init(IapSystem::Instance());
    // The card has to be in the table before the month card system starts. It still runs for ten
    // days, and its reward is marked as not taken.
    const auto card = New<PlayerMonthCardData>();
    card->type = MonthCardType::Gold;
    card->targetTime = TimeUtil::NetNow().AddDays(10);
    card->isGetReward = false;
    DataSystem::GetPlayerTable<PlayerMonthCardData>()->Insert(card);
    Testing::GameData::Init(MonthCardSystem::Instance());
}

/// A lord challenge that the server runs in weekly rounds.
const Json kLordChallenge =
    Json::Object({{"activityId", 1}, {"start", "2025-01-06 00:00:00"}, {"openDays", 6}, {"closedDays", 1}});

// Uses the server's own calculation, so the start and the period that the tests store agree with
// the round that the server answers for. Six open days and a closed one make a round of seven
// days.
Server::Round LordRound() {
    return Server::RoundAt(kLordChallenge, DateTime::SystemUtcNow());
}

/// The server runs the lord challenge, and a player of chapter 1 has been paid nothing of its running round.
void OweNothingOfTheLordRound() {
    Files::Write(Paths::PackageDir() / "activities.json",
                 Json::Object({{"activities", Json::Array({kLordChallenge})}}).Dump());
    ChangePlayer([](PlayerData& player) { player.maxChapter = 1; });
    // The key ties the record to the running round, and the two empty lists say that neither kind
    // of reward was paid. Their lengths add up to 4, so the query in the list of payments shows a
    // larger number once something is recorded.
    const auto record = New<PlayerCacheData>();
    record->type = PlayerCacheType::LordChallengeRewards;
    record->key = std::to_string(LordRound().startTime);
    record->value1 = "[]";
    record->value2 = "[]";
    PlayerCacheData::Insert(record);
}

/// Both lord rewards of chapter 1, granted in the running round by an answer that never came.
void KeepBothLordRewards(SqlConnection& server, const std::string& userId) {
    const std::int64_t period = LordRound().period;
    // Two rows of the same user, period and chapter, which differ only in the last number, one for
    // each of the two rewards.
    server.Run("INSERT INTO lordRewards VALUES (?, ?, 1, 1), (?, ?, 1, 2)", {userId, period, userId, period});
}

const std::vector<HalfReportedPayment> kHalfReportedPayments = {
    // The bag reports each item as it takes it, before the debt is forgotten.
    {.label = "AnOwedRewardPaidAtTheStart",
     .owe = [] { Owe(110101, kFirstClearOf110101); },
     .pay = [] { OwedLevelReward::PayLeftOver(); },
     .queries = {"SELECT count(*) FROM PlayerOwedRewardData", CountOf(kShotgun), CountOf(kMaterial)}},
    // The statistics report before the items owed, the gold and the experience. A win is played by the battle's own
    // tests; here its write stands as the win stores it.
    {.label = "AFirstClear",
     .owe = [] {},
     .pay =
         [] {
             // The group lives until the end of the lambda, so the writes below belong to one unit
             // although the report comes after the first of them. The debt, the 100 gold and the
             // 30 experience follow the report, and an upload that took the save at that moment
             // would miss them.
             const TableWriteGroup win;
             ChangePlayer([](PlayerData& player) { player.maxMainLevel = 110101; });
             ReportChange();
             Owe(110101, kFirstClearOf110101);
             ChangePlayer([](PlayerData& player) {
                 player.demonGold += 100;
                 player.curExp += 30;
             });
         },
     .queries = {"SELECT maxMainLevel FROM PlayerData", "SELECT count(*) FROM PlayerOwedRewardData",
                 "SELECT demonGold FROM PlayerData", "SELECT curExp FROM PlayerData"}},
    // The core and the souls report before the count of boxes and the gold.
    {.label = "AStarBox",
     .owe = [] {},
     .pay = [] { PlayerSystem::Instance().GetStarReward(1, {}); },
     .queries = {CountOf(kCore), "SELECT soulFragment FROM PlayerData", "SELECT getStarBoxCount FROM PlayerData",
                 "SELECT demonGold FROM PlayerData"}},
    // The grant reports before the period paid. The start's ranking asks for the places of the day before, and pays
    // them.
    {.label = "ADaysRankingPayment",
     .owe = [] {},
     .onTheServer = KeepYesterdaysFirstPlace,
     .pay =
         [] {
             // The start of the ranking system leads to the payment, which needs the server's
             // answer. The fresh save has no gold, so the first gold shows that the payment has
             // come.
             Testing::GameData::Init(RankListSystem::Instance());
             ASSERT_TRUE(Loop::StepUntil([] { return PlayerSystem::Instance().playerData()->demonGold > 0; }, 60));
         },
     .queries = {"SELECT demonGold FROM PlayerData", "SELECT count(*) FROM PlayerCacheData WHERE value4 LIKE 'day-%'"}},
    // The list names both rewards that the server kept: the gold reports before the souls and the record.
    {.label = "ALordChallengesRewards",
     .owe = OweNothingOfTheLordRound,
     .onTheServer = KeepBothLordRewards,
     .pay =
         [] {
             // Waits for an answer of either kind. That the rewards were really paid is checked by
             // the test, which compares the save before and after.
             std::optional<bool> read;
             ActivityManager::Instance().TryRequestActivity(Unowned([&read](bool ok) { read = ok; }));
             ASSERT_TRUE(Loop::StepUntil([&read] { return read.has_value(); }));
         },
     .queries = {"SELECT demonGold FROM PlayerData", "SELECT soulFragment FROM PlayerData",
                 "SELECT length(value1) + length(value2) FROM PlayerCacheData WHERE type = 13"}},
    // The card's mark, and then the souls, which report, before the gold.
    {.label = "AMonthCardsDay",
     .owe = OweAMonthCardsDay,
     .pay = [] { MonthCardSystem::Instance().PayMonthCardRewards(); },
     .queries = {"SELECT isGetReward FROM PlayerMonthCardData", "SELECT soulFragment FROM PlayerData",
                 "SELECT demonGold FROM PlayerData"}},
};

class HalfReportedUpload : public Account, public testing::WithParamInterface<HalfReportedPayment> {
protected:
    // The base class has already started the game without these rows. They are added, the game is
    // stopped, and the player world starts over them; the coroutine manager is then initialized
    // again for the requests.
    HalfReportedUpload() {
        AddPaymentRows(data_);
        data_.Stop();
        Testing::StartPlayerWorld(data_);
        Testing::GameData::Init(CoroutineManager::Instance());
    }

    // Takes the device as a parameter, so that the old and the new one are read by the same
    // queries in the same order and the two lists can be compared directly.
    static std::vector<long> Saved(const Testing::GameData& data) {
        std::vector<long> values;
        for (const std::string& query : GetParam().queries) {
            values.push_back(data.OpenSave().QueryValue(query).AsLong());
        }
        return values;
    }

    /// Another device, logged in to the same account, whose save starts anew in a data folder of its own.
    Testing::GameData& NewDevice() {
        // The first device stops before the second one exists, as the game's systems are single
        // instances that serve one save at a time. The server's address is set again for the new
        // device, as the fixture did for the first.
        data_.Stop();
        newDevice_.emplace();
        GameConfig::Config().serverUrlRelease = server_.Url();
        newDevice_->Start<CoroutineManager>();
        return *newDevice_;
    }

    // Empty until a test asks for the second device, and destroyed before the members of the base
    // class, so the server outlives it.
    std::optional<Testing::GameData> newDevice_;
};

TEST_P(HalfReportedUpload, RestoresTheWholeWriteAsTheFileHoldsIt) {
    LogInAndWatchTheCloud();
    GetParam().owe();
    SqlConnection server(serverData_.Path() / "Server.db", GameConfig::Config().dbPassword);
    GetParam().onTheServer(server, userId_);
    // Lets the writes of the debt reach the file, so that `before` holds them and the payment
    // alone makes the difference.
    Loop::Advance(0.2f);
    const std::vector<long> before = Saved(data_);

    GetParam().pay();
    // The upload was asked for during the payment, so the archive is complete only when this flag
    // has gone down.
    ASSERT_TRUE(Loop::StepUntil([] { return !TheAccount().isUploading; }));
    // The visitor's login uploads nothing, as the first-run test shows, so an archive found here
    // comes from the payment's report.
    ASSERT_FALSE(CloudSave().empty()) << "the change was uploaded";
    const std::vector<long> onTheDevice = Saved(data_);
    // Without this check a payment that did nothing would pass, since two unchanged saves are
    // equal as well.
    ASSERT_NE(onTheDevice, before) << "the payment was made";

    Testing::GameData& other = NewDevice();
    ASSERT_TRUE(Download()) << "the cloud's save";
    // The download only prepares the save; the restart brings it into the file that is read next.
    other.Restart();
    EXPECT_EQ(Saved(other), onTheDevice);
}

INSTANTIATE_TEST_SUITE_P(Account, HalfReportedUpload, testing::ValuesIn(kHalfReportedPayments),
                         [](const testing::TestParamInfo<HalfReportedPayment>& info) { return info.param.label; });

/// What happens to the save or the network while an upload waits for the writes before it.
struct SpoiledUpload {
    // Serves as the generated test's name, under the same limits as the labels of the payments.
    std::string label;
    // Runs after the new level is stored but before the upload is asked for, so what it queues
    // stands in front of the upload.
    std::function<void()> beforeTheAsk;
    // Runs right after the upload is asked for and before the loop steps again, while the upload
    // still waits.
    std::function<void()> afterTheAsk;
    /// The errors that the game logs.
    int errors = 0;
};

const std::vector<SpoiledUpload> kSpoiledUploads = {
    {.label = "AnEarlierWriteFails",
     .beforeTheAsk = [] { TableHandler::AddAction2WaitQueue([] { throw SqlError("disk full"); }); },
     .afterTheAsk = [] {},
     .errors = 1},
    {.label = "TheNetworkDrops",
     .beforeTheAsk = [] {},
     .afterTheAsk = [] { Host::Facts().reachability = NetworkReachability::NotReachable; }},
    // As a restored cloud save does, and the game's end.
    {.label = "TheWriterIsDisposed", .beforeTheAsk = [] {}, .afterTheAsk = [] { TableHandler::Dispose(); }},
};

class SpoiledCloudUpload : public Account, public testing::WithParamInterface<SpoiledUpload> {};

TEST_P(SpoiledCloudUpload, FailsAndSendsNothing) {
    LogInWithLevelFiveInTheCloud();
    // An assertion that fails inside the helper ends only the helper, so the test has to look for
    // it and stop by itself.
    if (HasFatalFailure()) return;

    Testing::ExpectedErrors errors;
    // Level 6 is the change that must not reach the cloud: a 6 at the end would mean that the
    // spoiled upload was sent after all.
    StoreLevel(6);
    GetParam().beforeTheAsk();
    std::vector<bool> outcomes;
    TheAccount().UploadPlayerData(E_Channel::google,
                                  Unowned([&outcomes](bool succeeded) { outcomes.push_back(succeeded); }));
    // Set at once and not when the request goes out, so a second upload can see that one is
    // already waiting.
    EXPECT_TRUE(TheAccount().isUploading) << "as soon as it is asked for";
    GetParam().afterTheAsk();
    Loop::Advance(0.2f);
    // Exactly one `false`: the caller must be told, and told once. The flag is down again after
    // it, or later uploads would stay blocked.
    EXPECT_THAT(outcomes, testing::ElementsAre(false));
    EXPECT_FALSE(TheAccount().isUploading);
    EXPECT_THAT(errors.Take(), testing::SizeIs(GetParam().errors));
    EXPECT_EQ(LevelInCloud(), 5);
}

INSTANTIATE_TEST_SUITE_P(Account, SpoiledCloudUpload, testing::ValuesIn(kSpoiledUploads),
                         [](const testing::TestParamInfo<SpoiledUpload>& info) { return info.param.label; });

TEST_F(Account, AnAutomaticUploadThatFailsIsAnError) {
    LogInWithLevelFiveInTheCloud();
    if (HasFatalFailure()) return;

    GameLog::SetEnable(true);
    Testing::ExpectedErrors errors;
    // Only the archives fail here, and the login made before stays valid. An automatic upload has
    // no callback, so the log is the one place where its failure shows.
    server_.SetFault(Fault::Failing, kArchives);
    StoreLevel(6);
    TheAccount().AutoUploadPlayerData();
    Loop::Advance(0.2f);
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("账号系统--->>>尝试自动上传存档失败")));

    server_.SetFault(Fault::None);
    // The same call after the server has recovered: no flag or count from the failure may hold it
    // back, and level 6 goes up without a further error.
    TheAccount().AutoUploadPlayerData();
    Loop::Advance(0.2f);
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
    EXPECT_EQ(LevelInCloud(), 6);
}

TEST_F(Account, DeletionNeedsTheServersConsent) {
    LogIn();
    std::vector<bool> outcomes;
    // The refusal comes first. The check for the file at the start of the second round shows that
    // the save has survived it.
    for (const Fault fault : {Fault::Failing, Fault::None}) {
        EXPECT_TRUE(Files::Exists(data_.SaveFile()));
        server_.SetFault(fault);
        TheAccount().DeleteAccount(Unowned([&outcomes](bool succeeded) { outcomes.push_back(succeeded); }));
        Loop::Advance(0.1f);
    }
    EXPECT_THAT(outcomes, testing::ElementsAre(false, true));
    // After the consent the file is gone and the flag for the deletion is set, while the tables in
    // memory can still be read and show level 1.
    EXPECT_FALSE(Files::Exists(data_.SaveFile()));
    EXPECT_TRUE(CacheDataMgr::GetBool(DataSystem::kDeletePlayerDBFlag));
    EXPECT_EQ(Player()->curLevel, 1);
}

}  // namespace
}  // namespace Game
