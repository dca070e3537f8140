/*
 * Tests how DataSystem opens, checks, replaces and restores its two databases: the read-only
 * configuration chosen by the player's tag, and the player's save. GameData supplies the
 * surroundings: it packs configurations, starts, stops and restarts the systems, and opens the
 * save on a connection of its own so that tests see what reached the file. Many tests stop the
 * system, alter a file on disk and start again, because files are examined when the system starts.
 * FailedStart covers the starts that must not succeed and returns the texts shown to the player.
 */
#include "game/data/data_system.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "framework/core/config/game_config.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/data/db.h"
#include "framework/data/record_schema.h"
#include "framework/resources/file_path_util.h"
#include "game/data/config/shop_data.h"
#include "game/data/currency_system.h"
#include "game/data/player/player_battle_data.h"
#include "game/data/player/player_data.h"
#include "game/data/player_tag_system.h"
#include "game/startup/game_version_system.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class DataSystemTest : public testing::Test {
protected:
    // The row is looked up on each call and not kept, so it is the current one after a restart as
    // well.
    static Ptr<PlayerData> Player() { return DataSystem::GetPlayerTable<PlayerData>()->First(); }

    static void StoreGold(std::int64_t gold) {
        // Changing the row is not enough; Update hands the change to the table for storing.
        Player()->demonGold = gold;
        DataSystem::GetPlayerTable<PlayerData>()->Update(Player());
    }

    /// The texts that the player is given when the start stops at the data system.
    std::vector<std::string> FailedStart() {
        Testing::ExpectedErrors errors;
        // The handler stays on the shared system after this function returns, so it owns a share
        // of the list instead of pointing at a local. A later call makes its own list and returns
        // only its own texts.
        const auto told = std::make_shared<std::vector<std::string>>();
        system.onOpenFailed.Add(Unowned([told](const std::string& text) { told->push_back(text); }));
        // A start that fails leaves its process unfinished, which is how the caller can tell.
        EXPECT_FALSE(system.Init(New<AsyncProcess>())->IsDone());
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("The game cannot start")));
        return *told;
    }

    Testing::GameData data;
    DataSystem& system = DataSystem::Instance();
};

TEST_F(DataSystemTest, FreshSaveHasEveryPlayerTableAndSeedsTheseRows) {
    data.Start();

    SqlConnection save = data.OpenSave();
    for (const Type* type : Type::All()) {
        // The types are found by reflection, so a player table added later is covered without
        // changing this test.
        if (type->IsA<SQLData>() && DataSystem::IsPlayerTable(type->Name())) {
            EXPECT_TRUE(save.HasTable(type->Name())) << type->Name();
        }
    }
    std::vector<std::string> seeded;
    const Json cloudSave = Json::Parse(system.PlayerDB2Json());
    // The members of the cloud save are the tables and their values the arrays of rows. They are
    // compared in order, so a change in the order of tables fails as well as a change in the
    // number of rows.
    for (const auto& [name, rows] : cloudSave.Members()) {
        seeded.push_back(name + " " + std::to_string(rows.Size()));
    }
    EXPECT_THAT(seeded, ElementsAre("PlayerAccountData 1", "PlayerChapterData 1", "PlayerData 1",
                                    "PlayerEquippedData 2", "PlayerHeadPictureData 1", "PlayerLevelData 2",
                                    "PlayerPetSkinData 1", "PlayerSignForActivityData 1", "PlayerSignForMonthData 1",
                                    "PlayerStatisticsData 1", "PlayerVipData 1", "PlayerSkinData 4",
                                    "PlayerRoleGarnisherData 1", "PlayerVigorData 1", "PlayerP2PData 1"));
}

TEST_F(DataSystemTest, ChangeSurvivesAnImmediateQuit) {
    data.Start();
    // The last value, 20,000,000,000, does not fit in 32 bits, so the check at the end also shows
    // that gold is stored in full width.
    for (int gold = 1; gold <= 200; ++gold) {
        StoreGold(gold * 100'000'000LL);
    }
    // The changes may still be waiting to be written, and the first call has to store them before
    // it closes. The second must do nothing.
    system.Dispose();
    system.Dispose();

    EXPECT_EQ(data.OpenSave().QueryValue("SELECT demonGold FROM PlayerData").AsLong(), 20'000'000'000);
}

TEST_F(DataSystemTest, TagSelectsTheConfigurationWhichIsReadOnly) {
    // The tag file has to be there before the start reads it. Its lower-case b must still select
    // GameB.
    Files::Write(FilePathUtil::PersistentDataPath4Res() + "PlayerTag.json", R"({"tag":"b","version":"1.0"})");
    data.Start();

    EXPECT_EQ(DataSystem::GetConfigDB()->Name(), "GameB");
    EXPECT_EQ(Player()->playerTag, DataTag::B);
    EXPECT_THROW(DataSystem::GetConfigDB()->Open().Execute("INSERT INTO IapData (ID) VALUES (1)"), SqlError);
    // GetTable is not told which database to use, and has to find the save for a player's class
    // and the configuration for the others.
    EXPECT_EQ(DataSystem::GetTable<PlayerData>(), DataSystem::GetPlayerTable<PlayerData>());
    // A save table whose class name lacks the usual ending is still the save's.
    EXPECT_EQ(DataSystem::GetTable<PlayerTriggerItemOnce>(), DataSystem::GetPlayerTable<PlayerTriggerItemOnce>());

    const auto products = DataSystem::GetTable<IapData>();
    // The tag has not changed, so the reset must keep the database and the table object that
    // callers may hold.
    system.ResetConfigDB();
    EXPECT_EQ(DataSystem::GetConfigTable<IapData>(), products);

    // The configuration is packed before the tag names it, since the reset below has to find
    // GameC.
    data.PackConfig("GameC");
    PlayerTagSystem::Instance().UpdateTag("C");
    system.ResetConfigDB();
    EXPECT_EQ(DataSystem::GetConfigDB()->Name(), "GameC");
}

TEST_F(DataSystemTest, ReInitReadsTheNewConfigurationOnlyAfterAHotUpdate) {
    data.Start();
    data.AddRows<IapData>("ID,sku\n5,gems");
    data.PackConfig("GameA");
    // The new file is laid over the one in use, as a hot update would do, while the table in
    // memory still has no rows.
    Files::Copy(Paths::PackageDir() / "GameDB/GameA.db", DataSystem::FileOf("GameA"));

    EXPECT_TRUE(system.ReInit(New<AsyncProcess>())->IsDone());
    // Without the flag the file is not read again, so the row for gems does not show.
    EXPECT_EQ(DataSystem::GetConfigTable<IapData>()->Count(), 0);

    GameVersionSystem::Instance().isDataHotupdate = true;
    EXPECT_TRUE(system.ReInit(New<AsyncProcess>())->IsDone());
    EXPECT_EQ(DataSystem::GetConfigTable<IapData>()->Count(), 1);
}

TEST_F(DataSystemTest, DeleteFlagGivesAFreshSaveOnce) {
    data.Start();
    StoreGold(50);
    CacheDataMgr::SetBool(DataSystem::kDeletePlayerDBFlag, true);
    // The flag is saved because the restart below has to find it in the stored preferences.
    CacheDataMgr::Save();
    data.Restart();
    EXPECT_EQ(Player()->demonGold, 0);

    StoreGold(7);
    // Reading the preferences from storage again would bring back a flag that had been cleared in
    // memory alone, and the restart would then wipe the 7.
    Preferences::Reload();
    data.Restart();
    EXPECT_EQ(Player()->demonGold, 7);
}

TEST_F(DataSystemTest, CloudSaveRestoresTheSave) {
    data.Start();
    StoreGold(123);
    const std::string cloudSave = system.PlayerDB2Json();
    // The gold is set to 0 after the copy was taken, so a restore that did nothing would be
    // noticed.
    StoreGold(0);

    system.Json2DB(cloudSave, GameConfig::Config().PlayerDataSql);
    // The restored save is looked at after a restart, so the comparison covers what was really
    // stored.
    data.Restart();
    EXPECT_EQ(system.PlayerDB2Json(), cloudSave);
}

TEST_F(DataSystemTest, CloudSaveBringsBackOnlyThePlayersOwnTables) {
    data.Start();
    StoreGold(123);
    const std::string sound = system.PlayerDB2Json();
    Json withConfiguration = Json::Parse(sound);
    // LevelData belongs to the configuration. A cloud save that carries it must be accepted, but
    // the table must not appear in the player's save.
    withConfiguration["LevelData"] = Json::Array({Json::Object({{"ID", 1}})});
    system.Json2DB(withConfiguration.Dump(), GameConfig::Config().PlayerDataSql);
    data.Restart();
    EXPECT_FALSE(data.OpenSave().HasTable("LevelData"));
    EXPECT_EQ(system.PlayerDB2Json(), sound);

    Json twoPlayers = Json::Parse(sound);
    // The same player row stands twice, which makes the cloud save unacceptable as a whole.
    twoPlayers["PlayerData"] = Json::Array({twoPlayers["PlayerData"].At(0), twoPlayers["PlayerData"].At(0)});
    StoreGold(5);
    const std::string before = system.PlayerDB2Json();
    EXPECT_THROW(system.Json2DB(twoPlayers.Dump(), GameConfig::Config().PlayerDataSql), JsonError);
    data.Restart();
    // The refused restore must leave the save as it was, with gold 5 and not the 123 of the cloud
    // copy.
    EXPECT_EQ(system.PlayerDB2Json(), before);
}

TEST_F(DataSystemTest, DamagedSaveIsLeftAsItIsAndThePlayerIsTold) {
    data.Start();
    // Stopping first lets the save be written and closed, so the bytes read next are the whole
    // file.
    data.Stop();
    const std::string sound = Files::Read(data.SaveFile());

    // One byte near the beginning and one near the end are damaged in turn, so the check of the
    // save must reach beyond its first page.
    for (const std::size_t offset : {std::size_t{100}, sound.size() - 100}) {
        // Each round starts from the sound bytes, so there is never more than one damaged place.
        std::string damaged = sound;
        damaged[offset] ^= 0x55;
        Files::Write(data.SaveFile(), damaged);

        EXPECT_THAT(FailedStart(), ElementsAre(DataSystem::kSaveUnreadableText));
        // A plain comparison inside EXPECT_TRUE keeps a mismatch from printing two binary files.
        EXPECT_TRUE(Files::Read(data.SaveFile()) == damaged) << offset;
    }
}

TEST_F(DataSystemTest, MissingConfigurationStopsTheStartBeforeASaveIsMade) {
    // The tag system is set up by hand, because FailedStart starts only the data system, which
    // needs the tag to choose its configuration.
    Testing::GameData::Init(PlayerTagSystem::Instance());
    EXPECT_THAT(FailedStart(), ElementsAre(DataSystem::kConfigUnreadableText));

    data.PackConfig("GameA");
    // This time the database is in the package but the tag's own configuration file is gone, and
    // the start must stop with the same text.
    Files::Remove(PlayerTagSystem::GetTagConfigFilePath());
    Testing::GameData::Init(PlayerTagSystem::Instance());
    EXPECT_THAT(FailedStart(), ElementsAre(DataSystem::kConfigUnreadableText));
    // Neither failed start may leave a save behind.
    EXPECT_FALSE(Files::Exists(data.SaveFile()));
}

TEST_F(DataSystemTest, AConfigurationThatCannotServeIsCopiedAgainBeforeTheStartGivesUp) {
    data.AddRows<CurrencyData>("type,name\nDemonGold,gold");
    data.Start();
    data.Stop();
    // After a first good start the installed file equals the package's copy, so these bytes serve
    // as the measure for the repairs below.
    const std::string packaged = Files::Read(DataSystem::FileOf("GameA"));

    const std::string password = GameConfig::Config().dbPassword;
    const std::string foreign = data.SaveFile() + ".foreign";
    // This is a readable database with the right password and page size but without the tables
    // needed. The connection is a temporary, closed at the end of the statement, so the file is
    // complete when it is read.
    SqlConnection(foreign, password, SqlOpenFlags::ReadWrite | SqlOpenFlags::Create, kConfigPageSize)
        .Execute("CREATE TABLE Other (x)");
    // A copy from before the configuration had large pages holds the right tables, but cannot be opened.
    const std::string smallPages = data.SaveFile() + ".small";
    {
        // The inner block closes this connection before the file's bytes are read.
        SqlConnection old(smallPages, password, SqlOpenFlags::ReadWrite | SqlOpenFlags::Create, SqlPageSize::Small);
        RecordSchema::Of(TypeOf<CurrencyData>()).Create(old);
    }
    // The four kinds are a database with the wrong tables, one with small pages, text that is no
    // database, and one cut off after 4096 bytes.
    for (const std::string& broken :
         {Files::Read(foreign), Files::Read(smallPages), std::string("<html>"), packaged.substr(0, 4096)}) {
        Files::Write(DataSystem::FileOf("GameA"), broken);
        Testing::GameData::Init(system);
        // The single row is the packaged DemonGold, so the start has used the fresh copy and not
        // the broken file.
        EXPECT_EQ(DataSystem::GetConfigTable<CurrencyData>()->Count(), 1);
        data.Stop();
        EXPECT_TRUE(Files::Read(DataSystem::FileOf("GameA")) == packaged);
    }

    // When the package's copy is no better, the player is told what to do.
    Files::Write(Paths::PackageDir() / "GameDB/GameA.db", packaged.substr(0, 4096));
    Files::Write(DataSystem::FileOf("GameA"), "<html>");
    Testing::GameData::Init(PlayerTagSystem::Instance());
    EXPECT_THAT(FailedStart(), ElementsAre(DataSystem::kConfigUnreadableText));
}

TEST_F(DataSystemTest, AConfigurationIsReadInFullOnlyWhenItsFileChanged) {
    data.AddRows<CurrencyData>("type,name\nDemonGold,gold");
    data.Start();
    data.Stop();
    const std::string file = DataSystem::FileOf("GameA");
    const std::string packaged = Files::Read(file);

    // A fault that only a full read finds, in a file that keeps its size and time.
    const auto checkedTime = std::filesystem::last_write_time(file);
    SqlConnection(file, GameConfig::Config().dbPassword, SqlOpenFlags::ReadWrite, kConfigPageSize)
        .Execute("ALTER TABLE CurrencyData RENAME TO Other");
    std::filesystem::last_write_time(file, checkedTime);
    // If the rename had changed the size, the start would notice the file by that and the test
    // would prove nothing.
    ASSERT_EQ(Files::Size(file), static_cast<std::int64_t>(packaged.size()));
    const std::string altered = Files::Read(file);
    Testing::GameData::Init(system);
    data.Stop();
    // The altered file is still in place, so the start took size and time as proof that it was
    // checked before.
    EXPECT_TRUE(Files::Read(file) == altered);

    // One second is the whole difference now. It brings on the full read, which misses
    // CurrencyData and fetches the packaged copy again.
    std::filesystem::last_write_time(file, checkedTime + std::chrono::seconds(1));
    Testing::GameData::Init(system);
    EXPECT_EQ(DataSystem::GetConfigTable<CurrencyData>()->Count(), 1);
    data.Stop();
    EXPECT_TRUE(Files::Read(file) == packaged);
}

TEST_F(DataSystemTest, CurrencyIsTheFirstRowOfItsType) {
    // Medal has two rows and the first in table order is returned. A type without a row, such as
    // MithrilOre, gives null and no error.
    data.AddRows<CurrencyData>("type,name\nDemonGold,gold\nMedal,first\nMedal,second");
    data.Start<CurrencySystem>();

    EXPECT_EQ(CurrencySystem::Instance().GetCurrencyData(CurrencyType::Medal)->name, "first");
    EXPECT_FALSE(CurrencySystem::Instance().GetCurrencyData(CurrencyType::MithrilOre));
}

}  // namespace
}  // namespace Game
