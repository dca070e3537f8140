#include "game/data/data_system.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/base/log.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/daily_system.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/data/cloud_save.h"
#include "framework/data/db_mgr.h"
#include "framework/data/record_schema.h"
#include "framework/data/table.h"
#include "framework/data/table_handler.h"
#include "framework/resources/file_path_util.h"
#include "game/data/player/player_tables.h"
#include "game/data/player_tag_system.h"
#include "game/startup/game_version_system.h"

namespace Game {
namespace {

/// Beside a configuration database: what the file and the package's copy were when the file last passed the full check.
constexpr char kCheckedSuffix[] = ".checked";

Ptr<DB> OpenConfigDB(const std::string& dbName) {
    return DBMgr::OpenDB(dbName, GameConfig::Config().dbPassword, SqlOpenFlags::ReadOnly, kConfigPageSize);
}

void CloseDB(Ptr<DB>& db) {
    if (db) DBMgr::CloseDB(db->Name());
    db = nullptr;
}

/// With its journal, which would otherwise be replayed into the next file of that name.
void DeleteDB(const std::string& dbName) {
    for (const char* suffix : {"-wal", "-shm", "-journal", kCheckedSuffix, ""}) {
        Files::Remove(DataSystem::FileOf(dbName) + suffix);
    }
}

std::string PackagedFileOf(const std::string& dbName) {
    return FilePathUtil::StreamingAssetsPath() + GameConfig::Config().dbLocalFolder + "/" + dbName + ".db";
}

/// The package's copy of the database, or else of another tag's, since they all hold the same tables. Empty when the
/// package has none.
std::string ReferenceOf(const std::string& dbName) {
    if (Files::Exists(PackagedFileOf(dbName))) return PackagedFileOf(dbName);
    for (const auto& [tag, name] : PlayerTagSystem::Instance().TagDataDic()) {
        if (Files::Exists(PackagedFileOf(name))) return PackagedFileOf(name);
    }
    return {};
}

std::vector<std::string> TableNames(SqlConnection& db) {
    std::vector<std::string> names;
    for (const SqlRow& row : db.Query("SELECT name FROM sqlite_master WHERE type = 'table'").rows) {
        names.push_back(row.at(0).AsText());
    }
    return names;
}

std::vector<std::string> ColumnNames(SqlConnection& db, const std::string& table) {
    std::vector<std::string> names;
    constexpr std::size_t kNameColumn = 1;
    for (const SqlRow& row : db.Query("PRAGMA table_info(" + SqlConnection::Quote(table) + ")").rows) {
        names.push_back(row.at(kNameColumn).AsText());
    }
    return names;
}

bool HasRows(SqlConnection& db, const std::string& table) {
    return !db.QueryValue("SELECT 1 FROM " + SqlConnection::Quote(table) + " LIMIT 1").IsNull();
}

/// Empty when every row of the table can be read, and read as the start reads it: through its record class, each
/// value of its field's kind.
std::string FindRowFault(SqlConnection& db, const std::string& table) {
    const Type* recordClass = CloudSave::FindRecordClass(table);
    if (!recordClass) {
        db.Query("SELECT * FROM " + SqlConnection::Quote(table));
        return {};
    }
    const RecordSchema& schema = RecordSchema::Of(*recordClass);
    if (std::string fault = schema.FindMisfitValue(db); !fault.empty()) return fault;
    try {
        schema.Load(db);
    } catch (const std::exception& error) {
        return fmt::format("a row of its table {} cannot be read: {}", table, error.what());
    }
    return {};
}

/// Empty when `db` has the table with all of the reference's columns, with rows where the reference has some, and
/// every row of it can be read.
std::string FindTableFault(SqlConnection& db, SqlConnection& reference, const std::string& table) {
    if (!db.HasTable(table)) return "it has no table " + table;
    const std::vector<std::string> columns = ColumnNames(db, table);
    for (const std::string& column : ColumnNames(reference, table)) {
        if (std::ranges::find(columns, column) == columns.end())
            return fmt::format("its table {} has no {}", table, column);
    }
    if (HasRows(reference, table) && !HasRows(db, table)) return fmt::format("its table {} has no rows", table);
    return FindRowFault(db, table);
}

/// The size and modification time of a file, or empty when it cannot be read.
std::string StampOf(const std::string& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return {};
    const auto time = std::filesystem::last_write_time(file, error);
    if (error) return {};
    return fmt::format("{} {}", size, time.time_since_epoch().count());
}

/// What the full check of `file` against `referenceFile` depends on. Empty when it cannot be told.
std::string CheckStampOf(const std::string& file, const std::string& referenceFile) {
    const std::string stamp = StampOf(file);
    if (stamp.empty()) return {};
    return referenceFile.empty() ? stamp : stamp + "\n" + referenceFile + " " + StampOf(referenceFile);
}

bool PassedBefore(const std::string& file, const std::string& stamp) {
    try {
        return !stamp.empty() && Files::Exists(file + kCheckedSuffix) && Files::Read(file + kCheckedSuffix) == stamp;
    } catch (const IoError&) {
        return false;
    }
}

void RememberPassed(const std::string& file, const std::string& stamp) {
    if (stamp.empty()) return;
    try {
        Files::Write(file + kCheckedSuffix, stamp);
    } catch (const IoError& error) {
        Log::Warning(std::string("The check of the game data cannot be remembered: ") + error.what());
    }
}

/// Damage beyond the first page does not show on opening, and must be found before anything is written.
void CheckIntact(DB& db) {
    const std::string verdict = db.Open().QueryValue("PRAGMA quick_check").AsText();
    if (verdict != "ok") throw SqlError(DataSystem::FileOf(db.Name()) + " is damaged: " + verdict);
}

}  // namespace

Ptr<DB> DataSystem::GetConfigDB() {
    if (!Instance().configDB_) throw std::logic_error("the configuration database is not open");
    return Instance().configDB_;
}

Ptr<DB> DataSystem::GetPlayerDB() {
    if (!Instance().playerDB_) throw std::logic_error("the save is not open");
    return Instance().playerDB_;
}

std::string DataSystem::FileOf(const std::string& dbName) {
    return FilePathUtil::PersistentDataPath() + GameConfig::Config().dbLocalFolder + "/" + dbName + ".db";
}

std::string DataSystem::FindConfigFault(const std::string& file, const std::string& dbName) {
    try {
        SqlConnection db(file, GameConfig::Config().dbPassword, SqlOpenFlags::ReadOnly, kConfigPageSize);
        const std::string verdict = db.QueryValue("PRAGMA quick_check").AsText();
        if (verdict != "ok") return "it is damaged: " + verdict;
        const std::string referenceFile = ReferenceOf(dbName);
        if (referenceFile.empty() || referenceFile == file) return TableNames(db).empty() ? "it has no tables" : "";

        SqlConnection reference(referenceFile, GameConfig::Config().dbPassword, SqlOpenFlags::ReadOnly,
                                kConfigPageSize);
        for (const std::string& table : TableNames(reference)) {
            if (std::string fault = FindTableFault(db, reference, table); !fault.empty()) return fault;
        }
        return {};
    } catch (const IoError& error) {
        return error.what();
    }
}

Ptr<AsyncProcess> DataSystem::Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    if (!TryOpen(&DataSystem::ResetConfigDB, kConfigUnreadableText)) return process;
    if (!TryOpen(&DataSystem::OpenPlayerDB, kSaveUnreadableText)) return process;

    PlayerTagSystem::Instance().SetTag();
    TableHandler::Init();
    GameLog::Log("数据库系统--->>>数据库系统初始化完毕...");
    process->SetCompelete(true);
    return process;
}

Ptr<AsyncProcess> DataSystem::ReInit(Ptr<AsyncProcess> process) {
    if (GameVersionSystem::Instance().isDataHotupdate) {
        process->SetCompelete(false);
        CloseDB(configDB_);
        if (!TryOpen(&DataSystem::ResetConfigDB, kConfigUnreadableText)) return process;

        PlayerTagSystem::Instance().SetTag();
        TableHandler::Init();
        GameLog::Log("数据库系统--->>>数据库系统重新初始化完毕...");
    }
    process->SetCompelete(true);
    return process;
}

bool DataSystem::TryOpen(void (DataSystem::*open)(), const std::string& failureText) {
    try {
        (this->*open)();
        return true;
    } catch (const IoError& error) {
        Log::Error(std::string("The game cannot start: ") + error.what());
        Close();
        onOpenFailed.Raise(failureText);
        return false;
    }
}

void DataSystem::ResetConfigDB() {
    const PlayerTagSystem& tags = PlayerTagSystem::Instance();
    if (!tags.CurTagJsonObject()) throw IoError("PlayerTagSystem.Instance.curTagJsonObject = null");

    const DataTag tag = tags.CurTagJsonObject()->tag;
    const std::optional<std::string> tagDb = tags.GetConfigDBNameByTag(tag);
    if (!tagDb) throw IoError(PlayerTagSystem::GetTagConfigFilePath() + " names no database for tag " + EnumName(tag));
    if (configDB_ && configDB_->Name() == *tagDb) return;

    CloseDB(configDB_);
    if (OpenCheckedBefore(*tagDb)) return;
    // A file that cannot serve, whatever broke it, is replaced by the package's copy before the start gives up. A
    // missing one is copied when it is opened.
    const std::string file = FileOf(*tagDb);
    const bool isPresent = Files::Exists(file);
    const std::string fault = isPresent ? CheckConfigFully(*tagDb) : "";
    if (!fault.empty()) {
        Log::Warning(fmt::format("{} cannot be used ({}), so it is copied from the package again", file, fault));
        DeleteDB(*tagDb);
    }
    const bool isCopied = !isPresent || !fault.empty();
    if (isCopied) {
        if (const std::string again = FindConfigFault(PackagedFileOf(*tagDb), *tagDb); !again.empty()) {
            throw IoError(PackagedFileOf(*tagDb) + " cannot be used: " + again);
        }
    }
    configDB_ = OpenConfigDB(*tagDb);
    // The copy is the package's, which has just passed.
    if (isCopied) RememberPassed(file, CheckStampOf(file, ReferenceOf(*tagDb)));
    GameLog::LogFormat("数据库系统--->>>重置游戏数据为：{0}", *tagDb);
}

bool DataSystem::OpenCheckedBefore(const std::string& dbName) {
    const std::string file = FileOf(dbName);
    if (!PassedBefore(file, CheckStampOf(file, ReferenceOf(dbName)))) return false;
    // Unchanged since it passed, so only what opening shows is checked again: the password and the schema.
    try {
        configDB_ = OpenConfigDB(dbName);
        if (!TableNames(configDB_->Open()).empty()) {
            GameLog::LogFormat("数据库系统--->>>重置游戏数据为：{0}", dbName);
            return true;
        }
    } catch (const IoError& error) {
        Log::Warning(fmt::format("{} cannot be opened ({}), so it is checked again", file, error.what()));
    }
    CloseDB(configDB_);
    Files::Remove(file + kCheckedSuffix);
    return false;
}

std::string DataSystem::CheckConfigFully(const std::string& dbName) {
    const std::string file = FileOf(dbName);
    const std::string stamp = CheckStampOf(file, ReferenceOf(dbName));
    std::string fault = FindConfigFault(file, dbName);
    if (fault.empty()) RememberPassed(file, stamp);
    return fault;
}

void DataSystem::OpenPlayerDB() {
    const std::string& name = GameConfig::Config().PlayerDataSql;
    if (CacheDataMgr::GetBool(kDeletePlayerDBFlag)) {
        CloseDB(playerDB_);
        DeleteDB(name);
        // Stored at once: after a crash the flag would take the new save with it.
        CacheDataMgr::SetBool(kDeletePlayerDBFlag, false);
        CacheDataMgr::Save();
    }
    playerDB_ = DBMgr::OpenDB(name, GameConfig::Config().dbPassword, SqlOpenFlags::ReadWrite | SqlOpenFlags::Create);
    CheckIntact(*playerDB_);
    InitAllData(*playerDB_);
    DailySystem::Instance().KeepInSave(playerDB_->GetTable<PlayerDailyData>());
}

void DataSystem::DeleteAllGameDB() {
    for (const auto& [tag, dbName] : PlayerTagSystem::Instance().TagDataDic()) {
        DeleteDB(dbName);
    }
}

std::string DataSystem::PlayerDB2Json() const {
    return DBMgr::DB2Json(GetPlayerDB(), DeviceTables());
}

void DataSystem::TakeStoredPlayerDB2Json(const Callback<void(std::optional<std::string>)>& callBack) const {
    // Unowned, so that the caller hears of a save that was closed meanwhile.
    TableWriteGroup::WhenNoneOpen(Unowned([callBack] {
        TableHandler::AfterQueuedWrites(
            Unowned([callBack, save = Instance().PlayerDB2Json()](TableHandler::WritesOutcome outcome) {
                if (outcome != TableHandler::WritesOutcome::Stored) return callBack(std::nullopt);
                callBack(save);
            }));
    }));
}

void DataSystem::Json2DB(std::string_view json, const std::string& dbName) {
    DBMgr::Json2DB(json, dbName,
                   {.singleRowTables = SingleRowTables(), .onlyHeldTables = true, .deviceTables = DeviceTables()});
}

void DataSystem::DeleteSave() {
    CacheDataMgr::SetBool(kDeletePlayerDBFlag, true);
    CacheDataMgr::Save();

    TableHandler::Dispose();
    GetPlayerDB()->Close();
    DeleteDB(GameConfig::Config().PlayerDataSql);
}

void DataSystem::Close() {
    DailySystem::Instance().KeepInSave(nullptr);
    TableHandler::Drain();
    CloseDB(configDB_);
    CloseDB(playerDB_);
}

void DataSystem::OnSingletonDispose() {
    TableHandler::Dispose();
    Close();
}

}  // namespace Game
