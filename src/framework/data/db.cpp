/*
 * Opens a database file, loads its tables into memory, and replaces or drops tables in the file.
 * Open must come first: it connects and forgets the tables of an earlier connection. GetTable then
 * loads a table when it is first wanted, creating it with its default rows if the file has none.
 * Writes are queued in TableHandler, so IdleConnection drains that queue before it hands out the
 * connection.
 */
#include "framework/data/db.h"

#include <fmt/core.h>

#include "engine/base/text.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/data/cloud_save.h"
#include "framework/data/record_schema.h"
#include "framework/data/table_handler.h"
#include "framework/resources/file_path_util.h"

namespace Torvex {
namespace {

std::string DatabasePath(const std::string& root, const std::string& dbName) {
    // Nothing separates the root from the folder, so one of them must bring the slash: "/data/",
    // "db" and "Main" give "/data/db/Main.db".
    return fmt::format("{0}{1}/{2}.db", root, GameConfig::Config().dbLocalFolder, dbName);
}

void CopyFromPackage(const std::string& dbName, const std::string& path) {
    std::string packaged = DatabasePath(FilePathUtil::StreamingAssetsPath(), dbName);
    GameLog::LogFormat("DB--->>>wwwStr={0}", packaged);
    try {
        Files::Copy(packaged, path);
    } catch (const IoError& error) {
        // A failed copy is only a warning, and GetConnection goes on to open the path regardless.
        GameLog::LogWarningFormat("DB--->>>loadDb.error={0}", error.what());
    }
}

/// In one transaction, so that a crash cannot leave a table that exists and so is never seeded.
void CreateWithRows(const RecordSchema& schema, SqlConnection& connection, const std::vector<Ptr<SQLData>>& rows) {
    SqlTransaction transaction(connection);
    // DeConvert may replace a table that exists, while InitTable comes here when there is none, so
    // Drop has to accept both.
    schema.Drop(connection);
    schema.Create(connection);
    for (const Ptr<SQLData>& row : rows) {
        schema.Insert(connection, schema.ValuesOf(*row));
    }
    transaction.Commit();
}

}  // namespace

DB::DB(std::string name, std::string password, SqlOpenFlags flags, SqlPageSize pageSize)
    : name_(std::move(name)), password_(std::move(password)), flags_(flags), pageSize_(pageSize) {}

SqlConnection& DB::Open() {
    if (!connection_) {
        connection_ = GetConnection(name_);
        // These were loaded through the former connection; GetTable loads them again through the
        // new one.
        tables_.clear();
    }
    return IdleConnection();
}

std::unique_ptr<SqlConnection> DB::GetConnection(const std::string& dbName) const {
    std::string path = DatabasePath(FilePathUtil::PersistentDataPath(), dbName);
    // The folder must exist before the copy or the connection can put a file in it.
    FilePathUtil::CheckFileAndCreateDirWhenNeeded(path);
    GameLog::LogFormat("DB--->>>filepath={0}", path);
    if (!Files::Exists(path) && !Contains(dbName, "Player")) CopyFromPackage(dbName, path);

    GameLog::LogFormat("DB--->>>dbPath={0}", path);
    auto connection = std::make_unique<SqlConnection>(path, password_, flags_, pageSize_);
    if (IsWritable()) connection->UseWriteAheadLog();
    return connection;
}

void DB::Close() {
    // Queued writes may still need the connection, so they finish before it is let go.
    TableHandler::Drain();
    connection_.reset();
}

void DB::InitTable(const TableKind& kind) {
    const RecordSchema& schema = RecordSchema::Of(kind.type);
    // A second call keeps the loaded table, to which callers may already hold handles.
    if (tables_.contains(schema.TableName())) {
        return GameLog::LogFormat("Table {0} 已经初始化过了", schema.TableName());
    }

    if (!schema.Exists(IdleConnection())) {
        // `Default` may use other tables, so the connection is asked for again after it.
        std::vector<Ptr<SQLData>> rows = kind.defaultRows();
        CreateWithRows(schema, IdleConnection(), rows);
    } else if (IsWritable()) {
        // Brings a file made before the record class gained a field up to date; a read-only file
        // is left as it is.
        schema.AddMissingColumns(IdleConnection());
    }

    Ptr<ITable> table = kind.makeTable(connection_);
    for (const Ptr<SQLData>& row : schema.Load(IdleConnection())) {
        table->AddRow(row);
    }
    // Entered only after the rows are loaded, so a load that throws leaves no half-filled table
    // behind.
    tables_.emplace(schema.TableName(), table);
    initTableNames_.push_back(schema.TableName());
}

ITable* DB::GetTable(const TableKind& kind) {
    if (!tables_.contains(kind.type.Name())) InitTable(kind);
    // InitTable files the table under the schema's table name, so that name has to equal the short
    // type name used here.
    ITable& table = *tables_.at(kind.type.Name());
    // Classes in two namespaces can share a short name. The first one loaded keeps the entry, and
    // the other gets null instead of a table cast to the wrong type.
    return &table.GetType() == &kind.type ? &table : nullptr;
}

void DB::DropTable(const Type& type) {
    RecordSchema::Of(type).Drop(IdleConnection());
}

bool DB::DeConvert(const std::string& key, const Json& items) {
    const Type* type = CloudSave::FindRecordClass(key);
    if (!type) {
        GameLog::LogErrorFormat("文本写入数据库失败! key = {0}的type is null", key);
        return false;
    }
    try {
        // The rows are read before CreateWithRows starts, so malformed ones throw while the old
        // table is still there.
        CreateWithRows(RecordSchema::Of(*type), IdleConnection(), CloudSave::ReadRows(*type, items));
    } catch (const std::exception& error) {
        GameLog::LogErrorFormat("{0} 文本写入数据库失败! error = {1}", type->FullName(), error.what());
        throw;
    }
    GameLog::LogFormat("{0} 文本写入数据库成功!", type->FullName());
    return true;
}

SqlConnection& DB::IdleConnection() const {
    if (!connection_) throw SqlError(fmt::format("the database {} is closed", name_));
    TableHandler::Drain();
    return *connection_;
}

}  // namespace Torvex
