/*
 * Gives a test the game's data layer without the whole game: temporary folders, an offline
 * configuration, a fixed clock and a fixed random seed. Rows added by the test are held in memory
 * until StartDataSystem packs them into a configuration database, which DataSystem then opens
 * during its Init. They therefore have to be added before that call, while rows of the player's
 * save go through their tables after it. SavedNumber and OpenSave read the save once its pending
 * writes are done.
 */
#include "game/support/game_data.h"

#include <stdexcept>

#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/io/json_binding.h"
#include "engine/io/paths.h"
#include "framework/core/config/game_config.h"
#include "framework/core/time/time_util.h"
#include "framework/data/db.h"
#include "framework/data/db_mgr.h"
#include "framework/data/record_csv.h"
#include "framework/data/record_schema.h"
#include "framework/data/table_handler.h"
#include "framework/resources/file_path_util.h"
#include "game/data/player_tag_system.h"
#include "support/test_assets.h"
#include "support/test_http_server.h"

using namespace Game;

namespace Testing {
namespace {

/// The shipped configuration, with no server behind any address.
GameConfigInfo OfflineConfig() {
    auto config = FromJson<GameConfigInfo>(Json::Load(ContentDir() / "config/GameConfig.json"), UnknownMembers::Refuse);
    for (std::string* address :
         {&config.NetTimeApi, &config.serverUrlDebug, &config.serverUrlRelease, &config.gameVersionDebugURL,
          &config.gameVersionReleaseURL, &config.hotUpdateDebugServerUrl, &config.hotUpdateReleaseServerUrl}) {
        *address = TestHttpServer::UnreachableUrl();
    }
    return config;
}

}  // namespace

GameData::GameData() {
    // Game rules show toasts, which need the UI root.
    MountContent();
    // The folders are set before the files below are written, because their paths are derived from
    // them.
    Paths::SetDataDir(folder_ / "data");
    Paths::SetPackageDir(folder_ / "package");
    GameConfig::SetConfig(OfflineConfig());
    Files::Copy(ContentDir() / "config/PlayerTagDataConfig.json", PlayerTagSystem::GetTagConfigFilePath());
    // A stored tag spares the game from drawing one, so the same configuration database is used in
    // each run.
    Files::Write(FilePathUtil::PersistentDataPath4Res() + "PlayerTag.json", R"({"tag":"A"})");

    Random::Shared().Seed(1);
    Clock::SetUtcNow(kStartTime);
    // The network clock allows a second for the reply's way.
    TimeUtil::SetNetTime(kStartTime.AddSeconds(-1));
}

GameData::~GameData() {
    DataSystem::Instance().Close();
}

void GameData::UseServer(const std::string& url) {
    GameConfigInfo config = GameConfig::Config();
    // Both addresses change, so it does not matter which of the two the game picks.
    config.serverUrlDebug = config.serverUrlRelease = url;
    GameConfig::SetConfig(config);
}

void GameData::AddRows(const Type& recordClass, std::string_view csv) {
    // Each row passes through AddRow, so a CSV for a table of the save is refused as well.
    for (const CsvRecord& record : ReadCsvRecords(recordClass, csv, recordClass.Name())) {
        AddRow(record.row);
    }
}

void GameData::AddRow(const Ptr<SQLData>& row) {
    if (DataSystem::IsPlayerTable(row->RuntimeType().Name())) {
        throw std::logic_error("a row of the save is inserted through its table, after Start");
    }
    rows_.push_back(row);
}

void GameData::PackConfig(const std::string& dbName) const {
    const GameConfigInfo& config = GameConfig::Config();
    const Files::Path file = Paths::PackageDir() / config.dbLocalFolder / (dbName + ".db");
    // Packing starts from an empty file, so rows of an earlier call cannot remain or collide with
    // the new ones.
    Files::Remove(file);
    Files::CreateFolder(file.parent_path());

    SqlConnection connection(file, config.dbPassword, SqlOpenFlags::ReadWrite | SqlOpenFlags::Create, kConfigPageSize);
    SqlTransaction transaction(connection);
    // Every configuration table is created, even those without rows, so that a query finds an
    // empty table and not a missing one.
    for (const Type* type : Type::All()) {
        if (type->IsA<SQLData>() && type->CanCreate() && !DataSystem::IsPlayerTable(type->Name())) {
            RecordSchema::Of(*type).Create(connection);
        }
    }
    for (const Ptr<SQLData>& row : rows_) {
        const RecordSchema& schema = RecordSchema::Of(row->RuntimeType());
        // An ID of 0 means that none was given, and the database assigns one. A row with ID 101
        // keeps it, so that other rows can refer to it.
        if (row->ID == 0) {
            schema.Insert(connection, schema.ValuesOf(*row));
        } else {
            schema.InsertWithId(connection, row->ID, schema.ValuesOf(*row));
        }
    }
    transaction.Commit();
}

void GameData::StartDataSystem() {
    PlayerTagSystem& tags = PlayerTagSystem::Instance();
    Init(tags);
    // The tag decides the name of the database, so the tag system has to be ready first. A tag
    // without a database throws here.
    PackConfig(tags.GetConfigDBNameByTag(tags.CurTagJsonObject()->tag).value());
    // Removes local databases of an earlier start, so that the Init below cannot open them in
    // place of the one just packed.
    DataSystem::Instance().DeleteAllGameDB();
    Init(DataSystem::Instance());
}

void GameData::Stop() {
    // One more step lets work that is due in the next frame run while the databases are still
    // open.
    Loop::Step();
    DataSystem::Instance().Close();
}

void GameData::Init(SingletonBase& system) {
    const Ptr<AsyncProcess> process = system.Init(New<AsyncProcess>());
    // Init only begins the work, so the loop is stepped until the process reports its end. A
    // process that never does becomes an exception naming the system.
    if (!Loop::StepUntil([&] { return process->IsDone(); })) {
        throw std::runtime_error(system.ToString() + " did not complete its Init");
    }
}

long SavedNumber(const std::string& query) {
    // Writes to the save are queued, so without draining them the query could read an older state.
    TableHandler::Drain();
    return DBMgr::GetDB(GameConfig::Config().PlayerDataSql)->Open().QueryValue(query).AsLong();
}

SqlConnection GameData::OpenSave() const {
    TableHandler::Drain();
    return SqlConnection(SaveFile(), GameConfig::Config().dbPassword, SqlOpenFlags::ReadWrite);
}

std::string GameData::SaveFile() const {
    return DataSystem::FileOf(GameConfig::Config().PlayerDataSql);
}

}  // namespace Testing
