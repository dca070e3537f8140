#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/io/paths.h"
#include "engine/io/sql.h"
#include "framework/core/config/game_config.h"
#include "framework/data/db.h"
#include "game/data/config/shop_data.h"
#include "game/startup/game_version_system.h"
#include "game/startup/version_file.h"
#include "game/support/game_data.h"
#include "game/support/game_ui.h"
#include "game/support/scripted_device.h"
#include "support/player.h"
#include "support/test_http_server.h"

namespace Game {
namespace {

/// The game holds data version 1, with one product. The server offers version 5, with two.
class GameVersionTest : public testing::Test {
protected:
    GameVersionTest() {
        GameConfigInfo& config = GameConfig::Config();
        config.version = "1.5.0";
        config.gameVersionReleaseURL = config.hotUpdateReleaseServerUrl = server.Url();
        VersionFile::WriteLocal({.version = "1.5.0", .dataVersion = "1"});
        data.AddRows<IapData>("ID\n1");
        data.Start();

        data.AddRows<IapData>("ID\n2");
        data.PackConfig("Newer");
        newer = Files::Read(Paths::PackageDir() / "GameDB/Newer.db");
        for (const char* name : {"GameA", "GameB", "GameC"}) {
            ServeDatabase(name, {.body = newer});
        }
        ServeVersion({.body = R"({"version":"1.5.0","dataVersion":"5"})"});
    }

    void ServeVersion(TestHttpServer::Reply reply) {
        server.Serve("/Wz/Release/Version/Android/GameVersion.json", reply);
    }

    void ServeDatabase(const std::string& name, TestHttpServer::Reply reply) {
        server.Serve("/Wz/Release/Data/Android/1.5.0/5/GameDB/" + name + ".db", reply);
    }

    /// Gives the number of products in use afterwards.
    int Check() {
        Testing::GameData::Init(versions);
        DataSystem::Instance().ReInit(New<AsyncProcess>());
        return DataSystem::GetConfigTable<IapData>()->Count();
    }

    TestHttpServer server;
    Testing::GameData data;
    GameVersionSystem& versions = GameVersionSystem::Instance();
    std::string newer;
};

TEST_F(GameVersionTest, NewerDataReplacesAllThreeDatabasesOnce) {
    EXPECT_EQ(Check(), 2);
    EXPECT_TRUE(Files::Read(DataSystem::FileOf("GameC")) == newer);
    EXPECT_EQ(VersionFile::ReadLocal()->dataVersion, "5");

    Check();
    EXPECT_FALSE(versions.isDataHotupdate);
}

/// A sound database with the package's password that holds none of the game's tables.
std::string ForeignDatabase(const Files::Path& file) {
    SqlConnection(file, GameConfig::Config().dbPassword, SqlOpenFlags::ReadWrite | SqlOpenFlags::Create,
                  kConfigPageSize)
        .Execute("CREATE TABLE Other (x); INSERT INTO Other VALUES (1)");
    return Files::Read(file);
}

TEST_F(GameVersionTest, OneBadDownloadLeavesTheOldDataInUse) {
    const std::string old = Files::Read(DataSystem::FileOf("GameA"));
    const TestHttpServer::Reply badReplies[] = {{.body = ForeignDatabase(Paths::DataDir() / "foreign.db")},
                                                {.body = newer, .dropAfter = 2000},
                                                {.body = newer.substr(0, newer.size() / 2)},
                                                {.body = "<html>"},
                                                {.body = ""},
                                                {.body = newer, .status = 500}};
    for (const TestHttpServer::Reply& reply : badReplies) {
        ServeDatabase("GameC", reply);
        EXPECT_EQ(Check(), 1);
        EXPECT_TRUE(Files::Read(DataSystem::FileOf("GameA")) == old);
        EXPECT_FALSE(Files::Exists(DataSystem::FileOf("GameA") + ".download"));
        EXPECT_EQ(VersionFile::ReadLocal()->dataVersion, "1");
    }
}

TEST_F(GameVersionTest, AMalformedOrSilentServerCountsAsAFailedRequest) {
    const TestHttpServer::Reply replies[] = {
        {.body = "<html>"}, {.body = "{}"}, {.body = R"({"version":"1.x"})"}, {.body = "{     }", .stallAfter = 1}};
    for (const TestHttpServer::Reply& reply : replies) {
        ServeVersion(reply);
        EXPECT_EQ(Check(), 1);
        EXPECT_FALSE(versions.serviceVersion);
        EXPECT_TRUE(versions.InitFinally(New<AsyncProcess>())->IsDone());
    }
}

TEST_F(GameVersionTest, DataOfAnotherAppVersionIsNotFetched) {
    for (const auto& [version, isLatest] : {std::pair("1.5", true), {"1.10.0", false}}) {
        ServeVersion({.body = Format(R"({{"version":"{0}","dataVersion":"5"}})", version)});
        EXPECT_EQ(Check(), 1);
        EXPECT_EQ(versions.IsLatestVersion(), isLatest);
    }
}

TEST_F(GameVersionTest, AnOutdatedAppTellsThePlayerAndLeavesThroughTheStore) {
    const Testing::GameUi ui;
    const Ptr<Testing::ScriptedDevice> device = Testing::ScriptedDevice::Start();
    ServeVersion({.body = R"({"version":"1.6.0","dataVersion":"1"})"});
    Check();
    const Ptr<AsyncProcess> process = versions.InitFinally(New<AsyncProcess>());
    Loop::Step();
    EXPECT_FALSE(process->IsDone());
    EXPECT_FALSE(Files::Exists(DataSystem::FileOf("GameA")));
    EXPECT_THAT(Testing::TextsOf("PopAnnouncement"), testing::Contains(testing::HasSubstr("Update the game")));
    ui.Screenshot("PopAnnouncement");

    device->TakeCalls();
    Testing::Tap("announcementBtn");
    EXPECT_TRUE(process->IsDone());
    EXPECT_THAT(device->TakeCalls("GotoAPPMarket"), testing::SizeIs(1));
    EXPECT_TRUE(Loop::IsQuitRequested());
}

}  // namespace
}  // namespace Game
