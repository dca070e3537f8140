/*
 * Holds the trial scenes for the network client, the database import, downloads, scene loading and
 * the network clock. Most of them start a routine that brings up the services they need, and the
 * database and download scenes set a ready flag at its end that their key handling checks. The
 * network scene instead registers its listeners and connects straight away, and the clock scene
 * initialises its services directly in `OnStarted`. Results show up in the log. The only scene
 * that overwrites player data asks for permission first.
 */
#include "devtools/network_tests.h"

#include <filesystem>

#include "devtools/dev_mode.h"
#include "devtools/net_test_protocol.h"
#include "devtools/start_up_chain.h"
#include "engine/assets/asset_groups.h"
#include "engine/assets/assets.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/log.h"
#include "engine/canvas/image.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net_kit/net_manager.h"
#include "framework/core/services/async_process.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/core/time/time_util.h"
#include "framework/data/db_mgr.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/startup/app_starter.h"

namespace Game::Devtools {
namespace {

using Torvex::NetKit::NetManager;

constexpr char kLoopbackAddress[] = "127.0.0.1";
constexpr int kTestServerPort = 8088;
constexpr char kPlayerDatabase[] = "Player";
// Checking and clearing the cache use the same label, so B removes what A has downloaded.
constexpr char kDownloadLabel[] = "Chapter2";
/// Test content lies below the developer tools' folder, and is addressed from there.
constexpr char kTestContentFolder[] = "devtools/";
constexpr char kLoadedScene[] = "Assets/Bundels/GameScenes/Scenes2_06";
constexpr char kSceneFileExtension[] = ".xml";

/// The keys that a scene reads without acting on them.
void ReadKeys(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        static_cast<void>(Input::WasKeyPressed(key));
    }
}

/// The whole text of the file that the setting names: an absolute path, or an asset's address.
std::string ReadSettingFile(const std::string& setting) {
    // An absolute path is read directly from disk. Anything else is looked up among the assets,
    // and an address that is not found throws an `IoError` naming the setting.
    if (std::filesystem::path(setting).is_absolute()) return Files::Read(setting);
    const std::optional<AssetFile> file = Assets::Locate(setting);
    if (!file) throw IoError("there is no file " + setting);
    return file->ReadBytes();
}

/// The import's document: table names, each with its list of rows.
void CheckTableRows(const Json& document) {
    if (!document.IsObject()) document.Fail("the tables must be an object of table names");
    // A document such as {"Item": []} passes, while {"Item": {}} fails with a message that names
    // `Item`. An empty object passes too, since there is nothing to check.
    for (const auto& [name, rows] : document.Members()) {
        if (!rows.IsArray()) rows.Fail("the rows of " + name + " must be a list");
    }
}

}  // namespace

TORVEX_TYPE(NetKitTest, Component);
TORVEX_TYPE(SQLiteTest, Component);
TORVEX_TYPE(DownloadKitTest, Component);
TORVEX_TYPE(AssetLoadTest, Component);
TORVEX_TYPE(ResKitTest, Component, a, b);
TORVEX_TYPE(NetTimeTest, Component);

// The TCP client's listeners run on the client's own threads, and only write to the log.

void NetKitTest::OnStarted() {
    NetManager& net = NetManager::Instance();
    // Ties the protocol id to the class of its answer. The response listener below is registered
    // under the same id and relies on that pairing.
    net.AddProtocol<EntryGameResp>(NetProtocols::ENTRY_GAME);
    // The listeners are in place before the attempt, which completes on another thread.
    net.AddConnectFailedListener([](const std::string& message) { GameLog::Log("连接服务器失败：" + message); })
        .AddConnectSuccessListener([] { GameLog::Log("连接服务器成功"); })
        .AddResponseListener(NetProtocols::ENTRY_GAME,
                             Torvex::NetKit::MakeResponseListener([](Torvex::NetKit::Response& response) {
                                 // A cast to a reference throws `std::bad_cast` on a mismatch, so
                                 // the class here must be the one registered for the id above.
                                 const auto& entry = dynamic_cast<EntryGameResp&>(response);
                                 GameLog::LogFormat("客户端收到了消息：{0}", entry.testData);
                                 GameLog::LogFormat("客户端收到了消息：{0}", entry.testStr);
                             }))
        .ConnectServer(kLoopbackAddress, kTestServerPort);
}

void NetKitTest::OnFrame() {
    ReadKeys({"A"});
}

void NetKitTest::OnDestroyed() {
    // The client is a singleton and does not end with this component, so the connection has to be
    // closed here.
    NetManager::Instance().DisconnectServer();
}

void SQLiteTest::OnStarted() {
    StartRoutine(StartUp());
}

Routine SQLiteTest::StartUp() {
    co_await StartUpChain({InitOf<CoroutineManager>, InitOf<APPStarter>});
    GameLog::SetEnable(true);
    // Set after both services are up, because the import reads the configuration and uses the
    // database.
    isReady_ = true;
}

void SQLiteTest::OnFrame() {
    // An A pressed before the start-up has finished is ignored; it has to be pressed again.
    if (Input::WasKeyPressed("A") && isReady_) ImportJson();
    ReadKeys({"B"});
}

void SQLiteTest::ImportJson() {
    // Asked before anything is read or opened, so a refusal leaves no trace but the line in the
    // log.
    if (!MayWipeData("SQLiteTest", "the tables of the database \"Player\"")) return;

    const GameConfigInfo& config = GameConfig::Config();
    const std::string json = ReadSettingFile(config.sqliteTestJson);
    // The whole document is parsed and checked before the database is opened, so a malformed file
    // is reported while the tables are still untouched.
    CheckTableRows(Json::Parse(json, config.sqliteTestJson));
    // The flags allow writing and create the database if it does not exist yet, so the import also
    // works on an empty data folder.
    DBMgr::OpenDB(kPlayerDatabase, config.dbPassword, SqlOpenFlags::ReadWrite | SqlOpenFlags::Create);
    DBMgr::Json2DB(json, kPlayerDatabase);
}

void DownloadKitTest::OnStarted() {
    StartRoutine(StartUp());
}

Routine DownloadKitTest::StartUp() {
    co_await StartUpChain({InitOf<CoroutineManager>});
    GameLog::SetEnable(true);
    isReady_ = true;
}

void DownloadKitTest::OnFrame() {
    // Holds back all three keys until the scheduler is up and the log is on.
    if (!isReady_) return;
    if (Input::WasKeyPressed("A")) StartCheck();
    if (Input::WasKeyPressed("B")) AssetGroups::ClearCache(kDownloadLabel);
    // Before any A there is nothing to stop.
    if (Input::WasKeyPressed("C") && downloader) downloader->Stop();
}

void DownloadKitTest::StartCheck() {
    // Each A allocates a downloader for the label and replaces the one held, so C stops only the
    // latest.
    downloader = ResDownLoader::AllocateResDownloader(kDownloadLabel);
    // The listeners are chained before `Check`, which comes last so that its result cannot arrive
    // unheard. The check decides the rest: if a download is needed the listener starts it,
    // otherwise it just logs. Progress comes as a fraction and is logged as a percentage, 0.25 as
    // 25.
    downloader
        ->AddCheckResultListener(Bind(this,
                                      [this](bool isNeeded) {
                                          if (isNeeded) {
                                              downloader->Start();
                                          } else {
                                              GameLog::LogFormat("不需要下载：{0}", 0);
                                          }
                                      }))
        .AddDownLoadStartListener(
            Bind(this, [](float totalSize, float) { GameLog::LogFormat("开始下载：{0}", totalSize); }))
        .AddDownLoadingListener(Bind(
            this,
            [](float progress, double speed) { GameLog::LogFormat("下载进度：{0} 网速：{1}", progress * 100, speed); }))
        .AddDownLoadEndListener(Bind(this, [](bool succeeded) { GameLog::LogFormat("下载结束：{0}", succeeded); }))
        .Check();
}

void DownloadKitTest::OnDownLoadComplete() {
    GameLog::Log("下载完成");
}

void AssetLoadTest::OnStarted() {
    // The loaded scene replaces this one, so the reply is heard by nobody's component.
    const std::string address = std::string(kTestContentFolder) + kLoadedScene + kSceneFileExtension;
    // The address is put together from the three constants as
    // devtools/Assets/Bundels/GameScenes/Scenes2_06.xml. An empty reference in the reply means
    // that loading failed.
    Scene::LoadAsync(address)->Then(
        Unowned([](const Ref<SceneObject>& loaded) { Log::Info(loaded ? "加载场景成功" : "加载场景失败"); }));
}

void ResKitTest::OnStarted() {
    StartRoutine(StartUp());
}

Routine ResKitTest::StartUp() {
    co_await StartUpChain({InitOf<CoroutineManager>, InitOf<APPStarter>});
    GameLog::SetEnable(true);
}

void ResKitTest::OnFrame() {
    ReadKeys({"A", "B", "C", "D"});
    // H, E and F are read only in a frame in which G is pressed as well.
    if (Input::WasKeyPressed("G")) ReadKeys({"H", "E", "F"});
}

void NetTimeTest::OnStarted() {
    GameLog::SetEnable(true);
    // The scheduler is initialised directly here and not through the start-up chain, so the
    // following steps run within this same call.
    CoroutineManager::Instance().Init(New<AsyncProcess>());
    // Only input and output errors are taken as a sign of an unprepared data folder; other
    // exceptions pass through.
    try {
        ResMgr::Init();
    } catch (const IoError& error) {
        // The tables are those that the game copies into the player's data when it first starts.
        Log::Warning(std::string("NetTimeTest needs a data folder on which the game has started: ") + error.what());
        // Leaves before the network time is initialised, so the scene stays idle after the
        // warning.
        return;
    }
    TimeUtil::InitNetTime();
}

}  // namespace Game::Devtools
