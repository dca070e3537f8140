/*
 * Runs the scenes for the network, database, download, asset and clock code against local
 * counterparts such as a loopback responder, a test HTTP server and a temporary folder. TestScene
 * mounts the content, switches the log on and loads a scene; the tests then press keys where the
 * scene has them and wait for log lines. Lines can come from other threads, so the wait runs in
 * real time and gathers them in lines_, which keeps growing until a test clears it.
 */
#include <gmock/gmock.h>

#include <iostream>

#include "devtools/dev_mode.h"
#include "devtools/log_lines.h"
#include "devtools/net_test_protocol.h"
#include "devtools/network_tests.h"
#include "engine/assets/asset_groups.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/loop.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "framework/core/config/game_config.h"
#include "framework/core/net_kit/net_manager.h"
#include "framework/core/services/async_process.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/core/time/time_util.h"
#include "framework/data/db_mgr.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/ui/guide/player_guide_data.h"
#include "game/startup/app_starter.h"
#include "support/expected_errors.h"
#include "support/loopback_responder.h"
#include "support/player.h"
#include "support/temp_folder.h"
#include "support/test_assets.h"
#include "support/test_http_server.h"

namespace Game::Devtools {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

/// The bytes of the test protocol: a request to enter with the user id 7, and its answer of 7 and "hi".
const std::string kEntryRequest("\x00\x01\x00\x00\x07\x00\x00\x00\x00\x00\x00\x00", 12);
// The numbers are little-endian: 00 01 00 00 is 256, 07 00 00 00 is 7, and 02 00 is the length of
// "hi", which makes 4 + 4 + 2 + 2 = 12 bytes. The size has to be given, because a string built
// from the bare literal would end at its first zero byte.
const std::string kEntryResponse("\x00\x01\x00\x00\x07\x00\x00\x00\x02\x00hi", 12);

/// Whether any line holds `text`.
bool Holds(const std::vector<std::string>& lines, std::string_view text) {
    return std::ranges::any_of(lines, [text](const std::string& line) { return line.find(text) != line.npos; });
}

/// Runs frames until a line that holds `text` has been logged, by any thread, or five seconds of real time have passed.
/// The lines so far stay in `seen`.
bool StepUntilLogged(Testing::LogLines& log, std::vector<std::string>& seen, std::string_view text) {
    // The search covers everything in `seen`, so a line logged before the call satisfies the wait
    // at once. To wait for a fresh occurrence of the same text, the caller has to clear `seen`
    // first.
    const bool isLogged = Testing::StepUntilInRealTime(
        [&] {
            // Take empties the collector, so the lines are moved into `seen`; otherwise later
            // checks could not find them.
            for (std::string& line : log.Take())
                seen.push_back(std::move(line));
            return Holds(seen, text);
        },
        5);
    if (isLogged) return true;
    // After a timeout the last 12 lines are printed: of 30 lines, those from index 18 on. The
    // comparison keeps the unsigned subtraction from wrapping when there are fewer than 12.
    for (std::size_t i = seen.size() > 12 ? seen.size() - 12 : 0; i < seen.size(); ++i)
        std::cerr << "  logged: " << seen[i] << '\n';
    return false;
}

/// A test scene, loaded with the log on.
class TestScene : public testing::Test {
protected:
    TestScene() {
        Testing::MountContent();
        GameLog::SetEnable(true);
    }

    void Load(std::string_view scene) {
        // A failed assertion leaves Load, not the test that called it; the test goes on and fails
        // at its own checks.
        ASSERT_TRUE(Scene::Load(scene));
        Loop::Advance(0.5F);
    }

    bool Logged(std::string_view text) { return StepUntilLogged(log_, lines_, text); }

    Testing::LogLines log_;
    std::vector<std::string> lines_;
};

TEST(NetProtocols, TheEntryMessagesHaveTheirWireForm) {
    // 256 is 0x100, the number at the head of both byte strings above. The two test numbers are
    // 0x10000001 and 0x10000002.
    EXPECT_EQ(NetProtocols::ENTRY_GAME, 256);
    EXPECT_EQ(NetProtocols::TEST_A, 268'435'457);
    EXPECT_EQ(NetProtocols::TEST_B, 268'435'458);

    Torvex::NetKit::ByteBuffer request;
    EntryGameReq(7).Serialize(request);
    EXPECT_EQ(request.ToBytes(), kEntryRequest);

    Torvex::NetKit::ByteBuffer answer(kEntryResponse);
    // The protocol number is read first because the message's own Deserialize starts behind it.
    EXPECT_EQ(answer.ReadInt(), NetProtocols::ENTRY_GAME);
    EntryGameResp response;
    response.Deserialize(answer);
    EXPECT_EQ(response.testData, 7);
    EXPECT_EQ(response.testStr, "hi");
}

using NetKitScene = TestScene;

// Both starts share one test, since the port is fixed.
TEST_F(NetKitScene, LogsTheAnswerOn8088DisconnectsWhenDestroyedAndKeepsTheFirstRegistration) {
    {
        // The responder lives in an inner block so that port 8088 is free again when RefusingPort
        // takes it below.
        Testing::LoopbackResponder responder(8088);
        Load("NetKitScene");
        ASSERT_TRUE(Logged("连接服务器成功"));
        ASSERT_TRUE(responder.WaitForClient());

        // A sends nothing.
        Testing::PressKey("A");
        Loop::Advance(0.2F);
        EXPECT_EQ(responder.Received(0), "");

        responder.Send(kEntryResponse);
        ASSERT_TRUE(Logged("客户端收到了消息：hi"));
        // Holds does not wait. This line has to be among those gathered by the time "hi" was
        // found.
        EXPECT_TRUE(Holds(lines_, "客户端收到了消息：7"));
        EXPECT_THAT(log_.Errors(), IsEmpty());

        Scene::Current()->Destroy();
        // The destruction gets one frame to finish, after which the client must be gone from the
        // manager.
        Loop::Step();
        EXPECT_FALSE(Torvex::NetKit::NetManager::Instance().HasClient());
    }

    // The port now refuses connections.
    const Testing::RefusingPort refusing(8088);
    // Drops the lines of the first start, so the wait below judges the second one. Errors() is not
    // reset by this, but it was checked to be empty above, so the error found below stems from the
    // second start.
    lines_.clear();
    Load("NetKitScene");
    EXPECT_TRUE(Logged("连接服务器失败："));
    // The registrations outlast the scene, so the second start registers 256 again and is refused
    // with an error.
    EXPECT_THAT(log_.Errors(), Contains(HasSubstr("协议池里已经有该协议了:256")));
    // Takes the whole message including its number, and finds the type by it. An EntryGameResp
    // shows that the refused registration did not disturb the first.
    const auto answer = Torvex::NetKit::ProtoManager::Instance().Deserialize(kEntryResponse);
    EXPECT_NE(dynamic_cast<EntryGameResp*>(answer.get()), nullptr);
    Scene::Current()->Destroy();
    Loop::Step();
}

/// The database scene, with the player's database holding one finished guide before the import.
class SQLiteScene : public TestScene {
protected:
    SQLiteScene() {
        Load("SQLiteScene");
        Loop::Advance(1);
        // Guide 9 is a marker: the imported file holds 1, 2 and 5, so the ids found later tell
        // whether the import ran.
        Torvex::DBMgr::OpenDB("Player", Password(), SqlOpenFlags::ReadWrite | SqlOpenFlags::Create)
            ->GetTable<PlayerGuideData>()
            ->Insert(Guide(9));
        Loop::Step();
    }

    static std::string Password() { return Torvex::GameConfig::Config().dbPassword; }

    static Ptr<PlayerGuideData> Guide(int id) {
        const auto guide = New<PlayerGuideData>();
        guide->guideId = id;
        return guide;
    }

    /// The guides of the database as its file holds them.
    static std::vector<int> Guides() {
        // Closing the database and reopening it without Create makes the rows come from the
        // existing file, not from a handle that is still open. The database stays open afterwards.
        Torvex::DBMgr::CloseDB("Player");
        const Ptr<DB> db = Torvex::DBMgr::OpenDB("Player", Password(), SqlOpenFlags::ReadWrite);
        std::vector<int> ids;
        for (const Ptr<PlayerGuideData>& guide : db->GetTable<PlayerGuideData>()->Rows())
            ids.push_back(guide->guideId);
        return ids;
    }
};

TEST_F(SQLiteScene, WithoutAFolderOfItsOwnTheImportIsRefused) {
    SetOwnDataFolder(false);
    Testing::PressKey("A");
    Loop::Step();
    EXPECT_TRUE(Logged(
        "SQLiteTest deletes the tables of the database \"Player\", so it runs only on a data folder of its own"));
    EXPECT_THAT(Guides(), testing::ElementsAre(9));
}

TEST_F(SQLiteScene, OnAFolderOfItsOwnTheTestFileReplacesThePlayersTables) {
    SetOwnDataFolder(true);
    Testing::PressKey("B");
    Loop::Step();
    // B leaves the player's tables alone even though the folder would permit the import.
    EXPECT_THAT(Guides(), testing::ElementsAre(9));

    Testing::PressKey("A");
    Loop::Step();
    // Has to be checked before Guides(), which opens the database again.
    EXPECT_EQ(Torvex::DBMgr::GetDB("Player")->State(), DBState::Off);
    // The missing 9 shows that the tables were replaced, not merged.
    EXPECT_THAT(Guides(), testing::ElementsAre(1, 2, 5));
    EXPECT_THAT(log_.Errors(), IsEmpty());
}

/// The download scene, with "Chapter2" served by a test server.
class DownloadKitScene : public TestScene {
protected:
    DownloadKitScene() {
        // 3 × 1'048'576 = 3'145'728 bytes, which the scene's log announces as 3.
        content_ = std::string(std::size_t{3} * 1'048'576, 'c');
        // Size and hash are computed from content_, so the entry describes exactly the bytes that
        // the tests let the server hold for this path.
        AssetGroups::Open(
            {{"Chapter2", {{"two/story.txt", std::ssize(content_), HexEncode(Crypto::Sha256(content_))}}}},
            cache_.Path());
        AssetGroups::SetSource(server_.Url());
    }

    Ptr<ResDownLoader> Downloader() const {
        return Scene::Current()->GetComponentInChildren<DownloadKitTest>()->downloader;
    }

    std::string content_;
    TestHttpServer server_;
    TempFolder cache_;
};

TEST_F(DownloadKitScene, ADownloadsTheLabelAndASecondANeedsNothing) {
    // The answer is in place before the scene loads, and so before any key can ask for it.
    server_.Serve("/two/story.txt", {content_});
    Load("DownloadKitScene");
    // C before any A has nothing to stop.
    Testing::PressKey("C");
    Loop::Step();
    EXPECT_FALSE(Downloader());

    Testing::PressKey("A");
    ASSERT_TRUE(Logged("下载结束：True"));
    EXPECT_TRUE(Holds(lines_, "开始下载：3"));
    EXPECT_TRUE(Holds(lines_, "下载进度："));
    EXPECT_FALSE(Holds(lines_, "下载完成"));

    Testing::PressKey("A");
    EXPECT_TRUE(Logged("不需要下载：0"));
    // lines_ has not been cleared since the first A, so a single start line over both presses
    // shows that the second one downloaded nothing.
    EXPECT_EQ(std::ranges::count_if(lines_, [](const auto& line) { return line.find("开始下载：") != line.npos; }), 1);
    EXPECT_THAT(log_.Errors(), IsEmpty());
}

TEST_F(DownloadKitScene, ASecondAKeepsTheLabelsDownloaderAndCStopsItQuietly) {
    // The server stalls after a third of the file, which keeps the download running while the
    // second A and then C arrive.
    server_.Serve("/two/story.txt", {.body = content_, .stallAfter = 1'048'576});
    Load("DownloadKitScene");
    Testing::PressKey("A");
    const Ptr<ResDownLoader> first = Downloader();
    Testing::PressKey("A");
    EXPECT_EQ(Downloader(), first);

    ASSERT_TRUE(Logged("下载进度："));
    Testing::PressKey("C");
    Loop::Advance(1);
    EXPECT_FALSE(Downloader()->isDownloading());
    EXPECT_FALSE(Holds(lines_, "下载结束"));
    lines_.clear();

    // B forgets what arrived: the label needs all of it again.
    Testing::PressKey("B");
    Loop::Step();
    // The size is that of the whole file, so the part that had arrived before C no longer counts.
    EXPECT_EQ(AssetGroups::DownloadSize({"Chapter2"}), std::ssize(content_));
}

using AssetLoadScene = TestScene;

TEST_F(AssetLoadScene, TheSmallSceneReplacesTheTestScene) {
    Load("AssetLoadScene");
    EXPECT_TRUE(Logged("加载场景成功"));
    EXPECT_EQ(Scene::Current()->Name(), "Scenes2_06");
    EXPECT_TRUE(Scene::Current()->FindDescendant("yardCamera"));
    // The component belonged to the scene that was replaced, so it must have gone with it.
    EXPECT_FALSE(Scene::Current()->GetComponentInChildren<AssetLoadTest>());
}

TEST_F(AssetLoadScene, ADamagedSceneIsSaidToHaveFailed) {
    // The unclosed tag is not well-formed XML. It is mounted before the scene loads, over the
    // content that the fixture mounted.
    Testing::MountAssets({{"devtools/Assets/Bundels/GameScenes/Scenes2_06.xml", "<Object>"}});
    const Testing::ExpectedErrors errors;
    Load("AssetLoadScene");
    EXPECT_TRUE(Logged("加载场景失败"));
    // After the failed load the test scene is still the current one.
    EXPECT_TRUE(Scene::Current()->GetComponentInChildren<AssetLoadTest>());
}

using ResKitScene = TestScene;

TEST_F(ResKitScene, ItsChainLoadsTheConfigurationAndItsKeysDoNothing) {
    // The log is switched off first, so finding it on below proves that the scene's own chain
    // enabled it.
    GameLog::SetEnable(false);
    Load("ResKitScene");
    Loop::Advance(1);
    EXPECT_TRUE(GameLog::logEnable());
    EXPECT_TRUE(Torvex::GameConfig::IsLoaded());
    for (const char* key : {"A", "B", "C", "D", "E", "F", "H"})
        Testing::PressKey(key);
    // G is held down while H is pressed, which covers the combination that the loop above cannot
    // produce.
    Testing::KeyDown("G");
    Testing::PressKey("H");
    Testing::KeyUp("G");
    Loop::Advance(0.5F);
    EXPECT_THAT(log_.Errors(), IsEmpty());
}

using NetTimeScene = TestScene;

TEST_F(NetTimeScene, TheClockStartsFromTheTimeServer) {
    // The game's first start has copied the configuration into the player's data.
    const Ptr<AsyncProcess> process = New<AsyncProcess>();
    // A complete start is run to its end here; the test below shows what the scene reports without
    // one.
    CoroutineManager::Instance().Init(process);
    APPStarter::Instance().Init(process);
    ASSERT_TRUE(Loop::StepUntil([process] { return process->IsDone(); }));

    TestHttpServer server;
    server.Serve("/api/v1/time", {R"({"data":{"currentTime":"2030-05-06 07:08:09"}})"});
    // The address has to be set before the scene loads, since the scene asks for the time without
    // any key being pressed.
    Torvex::GameConfig::UseServer(server.Url());
    Load("NetTimeScene");
    // The expected text is one second past the served 07:08:09, with the month first and no
    // leading zeros.
    EXPECT_TRUE(Logged("获取网络时间成功：UTC=5/6/2030 7:08:10"));
    EXPECT_TRUE(TimeUtil::isGetNetTime);
}

TEST_F(NetTimeScene, OnAFreshDataFolderItSaysWhatItLacks) {
    Load("NetTimeScene");
    EXPECT_TRUE(Logged("NetTimeTest needs a data folder on which the game has started"));
    EXPECT_FALSE(TimeUtil::isGetNetTime);
    // A missing start is reported as an ordinary line, not as an error.
    EXPECT_THAT(log_.Errors(), IsEmpty());
}

}  // namespace
}  // namespace Game::Devtools
