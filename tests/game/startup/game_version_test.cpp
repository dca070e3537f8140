/*
 * Checks how a start picks its game data: fetched from the server, kept, or given up for the
 * package's data. A local HTTP server offers a version file and three databases; Check() runs the
 * version check and reopens the data, and the number of products then tells which data is in use.
 * CheckAtTheNextStart() first closes the databases and lets the version system drop data that has
 * not proven itself. Fetched data stays on trial across starts until ConfirmData() is called, and
 * the trial and the versions given up are kept in Preferences. The last tests cover bad downloads,
 * bad version files and an outdated app.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/io/sql.h"
#include "framework/core/config/game_config.h"
#include "framework/core/game_log_capture.h"
#include "framework/data/db.h"
#include "framework/resources/file_path_util.h"
#include "framework/resources/loading/res_kit_const.h"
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
        // The local record and the package's record both begin at data version 1, so a fetch shows
        // as a change to 5 and giving it up as a return to 1.
        VersionFile::WriteLocal({.version = "1.5.0", .dataVersion = "1"});
        Files::Write(FilePathUtil::StreamingAssetsPath() + ResKitConst::GameVersionJson,
                     R"({"version":"1.5.0","dataVersion":"1"})");
        data.AddRows<IapData>("ID\n1");
        data.Start();

        // Rows add up: the running game was started with product 1 alone, while the database
        // packed now holds products 1 and 2. A count of 1 therefore means old data and 2 means
        // newer data.
        data.AddRows<IapData>("ID\n2");
        data.PackConfig("Newer");
        newer = Files::Read(Paths::PackageDir() / "GameDB/Newer.db");
        Offer("5");
    }

    void ServeVersion(TestHttpServer::Reply reply) {
        server.Serve("/Wz/Release/Version/Android/GameVersion.json", reply);
    }

    // The path holds the data version, so databases served for 5 do not answer a request for 6.
    // Serving one name again replaces a single database of the offer, which is how a test spoils
    // just GameC.
    void ServeDatabase(const std::string& name, TestHttpServer::Reply reply, const std::string& dataVersion = "5") {
        server.Serve(Format("/Wz/Release/Data/Android/1.5.0/{0}/GameDB/{1}.db", dataVersion, name), reply);
    }

    /// The server offers the newer databases as `dataVersion`.
    void Offer(const std::string& dataVersion) {
        ServeVersion({.body = Format(R"({{"version":"1.5.0","dataVersion":"{0}"}})", dataVersion)});
        for (const char* name : {"GameA", "GameB", "GameC"}) {
            ServeDatabase(name, {.body = newer}, dataVersion);
        }
    }

    /// Gives the number of products in use afterwards.
    int Check() {
        // The version check may replace the database files, so the data system is reopened after
        // it; a count taken before ReInit would still come from the old files.
        Testing::GameData::Init(versions);
        DataSystem::Instance().ReInit(New<AsyncProcess>());
        return DataSystem::GetConfigTable<IapData>()->Count();
    }

    /// The start that follows, up to the version check: it gives the number of products in use afterwards.
    int CheckAtTheNextStart() {
        // The order matters: the databases are closed, then unproven data may be swapped for the
        // package's, and after that DataSystem opens whichever files are left. Check() then asks
        // the server as in any start.
        data.Stop();
        versions.ForgoUnprovenData();
        Testing::GameData::Init(DataSystem::Instance());
        return Check();
    }

    TestHttpServer server;
    Testing::GameData data;
    GameVersionSystem& versions = GameVersionSystem::Instance();
    std::string newer;
};

TEST_F(GameVersionTest, NewerDataReplacesAllThreeDatabasesOnce) {
    EXPECT_EQ(Check(), 2);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole binary databases.
    EXPECT_TRUE(Files::Read(DataSystem::FileOf("GameC")) == newer);
    EXPECT_EQ(VersionFile::ReadLocal()->dataVersion, "5");

    // The local record now says 5, the same as the offer, so a second check has nothing to fetch.
    Check();
    EXPECT_FALSE(versions.isDataHotupdate);
}

TEST_F(GameVersionTest, NewerDataGivesWayToThePackagesForGoodAfterTwoUnendedStartsInARow) {
    // ConfirmData() is not called in this test, so each start counts as unended. This fetching
    // start is the first, the next one is the second, and the one after that returns to the
    // package.
    EXPECT_EQ(Check(), 2);
    {
        // The start that fetched it was killed: the next one runs on it again.
        const Testing::GameLogCapture log;
        EXPECT_EQ(CheckAtTheNextStart(), 2);
        EXPECT_THAT(log.lines, testing::Not(testing::Contains(testing::HasSubstr("is used again"))));
    }
    {
        // A new capture, so that the lines come from this start alone.
        const Testing::GameLogCapture log;
        EXPECT_EQ(CheckAtTheNextStart(), 1);
        EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr(
                                   "2 starts in a row on the game data 5 did not finish, so the package's data 1")));
    }
    EXPECT_FALSE(versions.isDataHotupdate);
    EXPECT_EQ(VersionFile::ReadLocal()->dataVersion, "1");
    // The version in the running configuration must go back together with the one on disk.
    EXPECT_EQ(GameConfig::Config().dataVersion, "1");

    // The server still offers it, but it is not fetched again.
    EXPECT_EQ(CheckAtTheNextStart(), 1);
    EXPECT_FALSE(versions.isDataHotupdate);
    EXPECT_EQ(VersionFile::ReadLocal()->dataVersion, "1");

    // A later version is.
    Offer("6");
    EXPECT_EQ(CheckAtTheNextStart(), 2);
    EXPECT_EQ(VersionFile::ReadLocal()->dataVersion, "6");
}

TEST_F(GameVersionTest, OneFailedStartGivesNewerDataUpWhicheverStartItWas) {
    for (const int unendedStarts : {0, 1}) {
        // Clears the trial and the given-up version of the previous pass; without this, version 5
        // would not be fetched a second time.
        Preferences::DeleteAll();
        VersionFile::WriteLocal({.version = "1.5.0", .dataVersion = "1"});
        EXPECT_EQ(Check(), 2);
        for (int start = 0; start < unendedStarts; ++start) {
            EXPECT_EQ(CheckAtTheNextStart(), 2);
        }
        // One marked failure is enough. With one unended start before it, two starts have already
        // gone without an end, yet the log must name the failure as the reason and not the count.
        versions.MarkFailedStart();
        const Testing::GameLogCapture log;
        EXPECT_EQ(CheckAtTheNextStart(), 1);
        EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr(
                                   "A start on the game data 5 failed, so the package's data 1 is used again")));
        // The server still offers 5, so this shows that the version is remembered as given up.
        EXPECT_EQ(CheckAtTheNextStart(), 1);
    }
}

TEST_F(GameVersionTest, EveryDataVersionGivenUpStaysGivenUp) {
    // Version 5 is given up first, then 6. Offering both again afterwards shows that giving up 6
    // does not overwrite the memory of 5.
    for (const char* broken : {"5", "6"}) {
        Offer(broken);
        EXPECT_EQ(CheckAtTheNextStart(), 2);
        versions.MarkFailedStart();
        EXPECT_EQ(CheckAtTheNextStart(), 1);
    }
    for (const char* again : {"5", "6"}) {
        Offer(again);
        EXPECT_EQ(CheckAtTheNextStart(), 1) << again;
        EXPECT_FALSE(versions.isDataHotupdate);
    }
}

TEST_F(GameVersionTest, DataThatBroughtAStartToItsEndStays) {
    EXPECT_EQ(Check(), 2);
    EXPECT_EQ(CheckAtTheNextStart(), 2);
    // Ends the trial: from here on the data counts as proven, and the three starts below exceed
    // the two that unproven data is allowed.
    versions.ConfirmData();
    // Neither a later failed start nor later kills give it up.
    versions.MarkFailedStart();
    for (int start = 0; start < 3; ++start) {
        EXPECT_EQ(CheckAtTheNextStart(), 2);
    }
    EXPECT_EQ(VersionFile::ReadLocal()->dataVersion, "5");
}

TEST_F(GameVersionTest, TheTrialAndTheVersionGivenUpThatAnEarlierBuildStoredAreRead) {
    // That build stored only the version on trial, and one version given up.
    EXPECT_EQ(Check(), 2);
    // Removes what the current code stored about the trial, so that the two older keys are the
    // sole source. Save and Reload make the values come from storage.
    Preferences::DeleteAll();
    Preferences::SetString("dataVersionOnTrial", "5");
    Preferences::SetString("forgoneDataVersion", "6");
    Preferences::Save();
    Preferences::Reload();

    // The trial counts the start that fetched the data, so one more start may not end.
    EXPECT_EQ(CheckAtTheNextStart(), 2);
    EXPECT_EQ(CheckAtTheNextStart(), 1);
    // Version 5 was given up by the trial just above and 6 comes from the older key, so both
    // sources must end up remembered together.
    for (const char* forgone : {"5", "6"}) {
        Offer(forgone);
        EXPECT_EQ(CheckAtTheNextStart(), 1) << forgone;
        EXPECT_FALSE(versions.isDataHotupdate);
    }
}

/// A sound database with the package's password that holds none of the game's tables.
std::string ForeignDatabase(const Files::Path& file) {
    // The connection is a temporary that closes at the end of this statement, before the file is
    // read. With the right password and page size the database opens normally, so it can be
    // refused just for its contents.
    SqlConnection(file, GameConfig::Config().dbPassword, SqlOpenFlags::ReadWrite | SqlOpenFlags::Create,
                  kConfigPageSize)
        .Execute("CREATE TABLE Other (x); INSERT INTO Other VALUES (1)");
    return Files::Read(file);
}

/// The newer database after `change`, which gets each table's quoted name and the quoted names of its columns but ID.
std::string Altered(const std::string& database,
                    const std::function<std::string(const std::string&, const std::vector<std::string>&)>& change) {
    const Files::Path file = Paths::DataDir() / "altered.db";
    Files::Write(file, database);
    {
        // The inner block closes the connection before the file is read back, so the returned
        // bytes include the changes.
        SqlConnection db(file, GameConfig::Config().dbPassword, SqlOpenFlags::ReadWrite, kConfigPageSize);
        // Names beginning with sqlite belong to SQLite's own tables and are left out.
        for (const SqlRow& table :
             db.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'").rows) {
            const std::string name = SqlConnection::Quote(table.at(0).AsText());
            std::vector<std::string> columns;
            // LIMIT 0 returns no rows but still gives the column names.
            for (const std::string& column : db.Query("SELECT * FROM " + name + " LIMIT 0").columns) {
                // ID is left out so that a change to the columns keeps the rows' keys intact.
                if (column != "ID") columns.push_back(SqlConnection::Quote(column));
            }
            db.Execute(change(name, columns));
        }
    }
    return Files::Read(file);
}

TEST_F(GameVersionTest, OneBadDownloadLeavesTheOldDataInUse) {
    const std::string old = Files::Read(DataSystem::FileOf("GameA"));
    const std::string withoutRows =
        Altered(newer, [](const std::string& table, const auto&) { return "DELETE FROM " + table; });
    // Gives a database with the right tables, columns and row count, whose values are text that
    // does not fit the columns' meaning.
    const std::string zzzEverywhere = Altered(newer, [](const std::string& table, const auto& columns) {
        std::vector<std::string> settings;
        settings.reserve(columns.size());
        for (const std::string& column : columns) {
            settings.push_back(column + " = 'zzz'");
        }
        // A table with no column but ID has nothing to set, and an UPDATE with an empty SET list
        // is not valid SQL, so a harmless statement takes its place.
        return settings.empty() ? "SELECT 1" : "UPDATE " + table + " SET " + Join(settings, ", ");
    });
    // The cases run from a well-formed database with wrong contents to a broken transfer. A
    // connection dropped after 2000 bytes differs from the half file, which arrives as a complete
    // reply. The last body is intact, so its status 500 alone must rule it out.
    const TestHttpServer::Reply badReplies[] = {{.body = withoutRows},
                                                {.body = zzzEverywhere},
                                                {.body = ForeignDatabase(Paths::DataDir() / "foreign.db")},
                                                {.body = newer, .dropAfter = 2000},
                                                {.body = newer.substr(0, newer.size() / 2)},
                                                {.body = "<html>"},
                                                {.body = ""},
                                                {.body = newer, .status = 500}};
    for (const TestHttpServer::Reply& reply : badReplies) {
        // GameA and GameB are still served intact, so the old GameA staying in place shows that
        // the three databases are replaced together or not at all. No partial download may be left
        // beside it, and the version stays 1.
        ServeDatabase("GameC", reply);
        EXPECT_EQ(Check(), 1);
        EXPECT_TRUE(Files::Read(DataSystem::FileOf("GameA")) == old);
        EXPECT_FALSE(Files::Exists(DataSystem::FileOf("GameA") + ".download"));
        EXPECT_EQ(VersionFile::ReadLocal()->dataVersion, "1");
    }
}

TEST_F(GameVersionTest, AMalformedOrSilentServerCountsAsAFailedRequest) {
    // The replies are no JSON, JSON without a version, a version that is not numeric, and a reply
    // that stalls after its first byte. In each case the start goes on with the old data, and
    // InitFinally() completes at once.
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
    // Version 1.5 counts as up to date for the app 1.5.0, yet its data is not fetched. Version
    // 1.10.0 is newer because its parts compare as numbers, 10 against 5; compared as text it
    // would come first.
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
    // The process stays open while the announcement is shown, which holds the start back until the
    // player taps. One loop step is run before the popup is looked for.
    const Ptr<AsyncProcess> process = versions.InitFinally(New<AsyncProcess>());
    Loop::Step();
    EXPECT_FALSE(process->IsDone());
    EXPECT_FALSE(Files::Exists(DataSystem::FileOf("GameA")));
    EXPECT_THAT(Testing::TextsOf("PopAnnouncement"), testing::Contains(testing::HasSubstr("Update the game")));
    ui.Screenshot("PopAnnouncement");

    // Empties the calls recorded so far, so that the count below covers the tap alone.
    device->TakeCalls();
    Testing::Tap("announcementBtn");
    EXPECT_TRUE(process->IsDone());
    EXPECT_THAT(device->TakeCalls("GotoAPPMarket"), testing::SizeIs(1));
    EXPECT_TRUE(Loop::IsQuitRequested());
}

}  // namespace
}  // namespace Game
