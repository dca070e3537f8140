/*
 * Wraps an SQLCipher connection whose statements are compiled once per text and kept. `Run` and
 * `QueryEach` both go through `State::Start`, which finds the statement and binds the values, and
 * then through `NextRow` until the rows end; `Query` and `QueryValue` build on `QueryEach`.
 * Scripts without parameters take the separate path of `Execute`. Failed SQLite calls are turned
 * into `SqlError` by `State::Check`, and `SqlTransaction` lays savepoints over the same
 * connection.
 */
#include "engine/io/sql.h"

// Must come before the include: the header declares `sqlite3_key` only when this is defined.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <cmath>
#include <unordered_map>

#include <fmt/core.h>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

// Part of how the key is made from the password: with another number, existing encrypted files
// would no longer open.
constexpr int kKeyRounds = 1000;
constexpr int kBusyTimeoutMilliseconds = 5000;

// The constructor casts the flags straight to SQLite's, so the values have to agree.
static_assert(static_cast<int>(SqlOpenFlags::ReadOnly) == SQLITE_OPEN_READONLY &&
              static_cast<int>(SqlOpenFlags::ReadWrite) == SQLITE_OPEN_READWRITE &&
              static_cast<int>(SqlOpenFlags::Create) == SQLITE_OPEN_CREATE);

template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};

using OwnedStatement = std::unique_ptr<sqlite3_stmt, Releaser<sqlite3_finalize>>;
/// A kept statement while it runs: it is reset however the run ends.
using RunningStatement = std::unique_ptr<sqlite3_stmt, Releaser<sqlite3_reset>>;

// Indexes start at 1. Text is bound without a copy, so the value must stay alive and unchanged
// until the statement is reset. NULL is what remains when no other type matches.
int BindValue(sqlite3_stmt* statement, int index, const SqlValue& value) {
    if (auto* integer = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(statement, index, *integer);
    if (auto* real = std::get_if<double>(&value)) return sqlite3_bind_double(statement, index, *real);
    if (auto* text = std::get_if<std::string>(&value)) {
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return sqlite3_bind_null(statement, index);
}

SqlValue ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        default:
            // Texts and blobs both arrive here as bytes. SQLite gives a null pointer for a blob of
            // length zero, which becomes an empty string. The length is asked for after the bytes,
            // the order that SQLite advises.
            auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
    }
}

/// The kind of failure that a status tells of; an extended status keeps its primary one in its low byte.
SqlError::Kind KindOf(int status) {
    constexpr int kPrimaryBits = 0xff;
    // For example, 267 & 0xff is 11, which is `SQLITE_CORRUPT`.
    const int primary = status & kPrimaryBits;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? SqlError::Kind::Damaged : SqlError::Kind::Other;
}

}  // namespace

std::int64_t SqlValue::AsLong() const {
    if (auto* integer = std::get_if<std::int64_t>(this)) return *integer;
    double real = AsDouble();
    // The text is tried as an integer first, because a double holds whole numbers exactly only up
    // to 2^53. Otherwise the double is cut towards zero. One outside the range, such as 1e19,
    // gives 0, and so does NaN, for which the comparison is false.
    return ParseLong(AsText()).value_or(std::abs(real) < 0x1p63 ? static_cast<std::int64_t>(real) : 0);
}

double SqlValue::AsDouble() const {
    if (auto* real = std::get_if<double>(this)) return *real;
    if (auto* integer = std::get_if<std::int64_t>(this)) return static_cast<double>(*integer);
    return ParseDouble(AsText()).value_or(0);
}

std::string SqlValue::AsText() const {
    if (auto* text = std::get_if<std::string>(this)) return *text;
    if (auto* integer = std::get_if<std::int64_t>(this)) return std::to_string(*integer);
    if (auto* real = std::get_if<double>(this)) return NumberText(*real);
    return {};
}

struct SqlConnection::State {
    [[noreturn]] void Fail(std::string_view problem, SqlError::Kind kind = SqlError::Kind::Other) const {
        throw SqlError(fmt::format("{}: {}", file, problem), kind);
    }

    void Check(int status) const {
        // The message is that of the connection's latest call, so check a status before making
        // another call.
        if (status != SQLITE_OK) Fail(sqlite3_errmsg(database.get()), KindOf(status));
    }

    // The same text gives the same statement, so a text must not be run again while it is still
    // running, for instance from a row callback. Only the first statement in the text is compiled.
    // Each distinct text stays in the map until the connection closes.
    sqlite3_stmt* Prepared(const std::string& text) {
        if (auto found = statements.find(text); found != statements.end()) return found->second.get();
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(database.get(), text.c_str(), -1, &statement, nullptr));
        statements.emplace(text, statement);
        return statement;
    }

    RunningStatement Start(const std::string& text, const SqlRow& parameters) {
        RunningStatement statement(Prepared(text));
        // A reset keeps the old bindings, so with too few values a parameter would silently keep
        // one from an earlier run.
        if (sqlite3_bind_parameter_count(statement.get()) != std::ssize(parameters)) {
            Fail(fmt::format("{} values do not match the parameters of: {}", parameters.size(), text));
        }
        for (int i = 0; i < std::ssize(parameters); ++i) {
            Check(BindValue(statement.get(), i + 1, parameters[i]));
        }
        return statement;
    }

    bool NextRow(const RunningStatement& statement) const {
        int status = sqlite3_step(statement.get());
        if (status != SQLITE_ROW && status != SQLITE_DONE) Check(status);
        return status == SQLITE_ROW;
    }

    std::string file;
    std::unique_ptr<sqlite3, Releaser<sqlite3_close>> database;
    // Declared after `database` so that it is destroyed first: `sqlite3_close` refuses while
    // statements are not finalized.
    std::unordered_map<std::string, OwnedStatement> statements;
};

SqlConnection::SqlConnection(const std::filesystem::path& file, std::string_view password, SqlOpenFlags flags,
                             SqlPageSize pageSize)
    : state_(std::make_unique<State>()) {
    state_->file = file.string();
    sqlite3* database = nullptr;
    int status = sqlite3_open_v2(file.c_str(), &database, static_cast<int>(flags) | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the status is checked, since a failed open usually still gives a handle, which
    // holds the message and has to be closed.
    state_->database.reset(database);
    state_->Check(status);
    // Waits up to five seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);
    if (!password.empty()) {
        // The key and then its settings must come before the first read of the file.
        state_->Check(sqlite3_key(database, password.data(), static_cast<int>(password.size())));
        Execute(
            fmt::format("PRAGMA kdf_iter = {}; PRAGMA cipher_page_size = {}", kKeyRounds, static_cast<int>(pageSize)));
    }
    // The key is first tried when a page is read.
    Execute("SELECT count(*) FROM sqlite_master");
}

// Defined here because `State` is complete only in this file.
SqlConnection::~SqlConnection() = default;

void SqlConnection::UseWriteAheadLog() {
    // With NORMAL, the log is synced at checkpoints and not at each commit, so a power cut may
    // lose the latest commits without damaging the file.
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
}

void SqlConnection::Execute(const std::string& script) {
    // Stops at the first statement that fails; those before it keep their effect unless a
    // transaction is rolled back.
    state_->Check(sqlite3_exec(state_->database.get(), script.c_str(), nullptr, nullptr, nullptr));
}

int SqlConnection::Run(const std::string& statement, const SqlRow& parameters) {
    RunningStatement running = state_->Start(statement, parameters);
    while (state_->NextRow(running)) {
    }
    // SQLite counts for the latest INSERT, UPDATE or DELETE, and other statements leave that
    // number as it was.
    return sqlite3_changes(state_->database.get());
}

SqlResult SqlConnection::Query(const std::string& statement, const SqlRow& parameters) {
    SqlResult result;
    QueryEach(
        statement, [&](std::span<const std::string> columns) { result.columns.assign(columns.begin(), columns.end()); },
        [&](SqlRow& row) { result.rows.push_back(std::move(row)); }, parameters);
    return result;
}

void SqlConnection::QueryEach(const std::string& statement,
                              const std::function<void(std::span<const std::string>)>& onColumns,
                              const std::function<void(SqlRow&)>& onRow, const SqlRow& parameters) {
    RunningStatement running = state_->Start(statement, parameters);
    // The first step prepares the statement anew if its table has changed, so the columns are asked for after it.
    bool hasRow = state_->NextRow(running);
    int width = sqlite3_column_count(running.get());
    std::vector<std::string> columns;
    columns.reserve(width);
    for (int column = 0; column < width; ++column) {
        columns.emplace_back(sqlite3_column_name(running.get(), column));
    }
    // Called even when there are no rows. If a callback throws, `running` still resets the
    // statement.
    onColumns(columns);
    SqlRow row;
    for (; hasRow; hasRow = state_->NextRow(running)) {
        // The last call may have taken the row.
        row.resize(width);
        for (int column = 0; column < width; ++column) {
            row[column] = ColumnValue(running.get(), column);
        }
        onRow(row);
    }
}

SqlValue SqlConnection::QueryValue(const std::string& statement, const SqlRow& parameters) {
    // Reads all rows although one is used, so the statement should give few.
    SqlResult result = Query(statement, parameters);
    return result.rows.empty() ? SqlValue() : std::move(result.rows.front().front());
}

std::int64_t SqlConnection::LastInsertId() const {
    return sqlite3_last_insert_rowid(state_->database.get());
}

bool SqlConnection::HasTable(std::string_view name) {
    // Views do not count, and ASCII letters match in either case.
    return !QueryValue("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                       {std::string(name)})
                .IsNull();
}

std::string SqlConnection::Quote(std::string_view name) {
    // Not double quotes: SQLite reads those as a text when there is no such column.
    return fmt::format("`{}`", Replace(name, "`", "``"));
}

SqlTransaction::SqlTransaction(SqlConnection& connection) : connection_(connection) {
    // Outside a transaction a savepoint begins one. Nested ones share the name, which SQLite takes
    // to mean the innermost, so they must end in reverse order.
    connection_.Run("SAVEPOINT whole");
}

SqlTransaction::~SqlTransaction() {
    if (committed_) return;
    try {
        // `ROLLBACK TO` undoes the changes but leaves the savepoint in place, so it has to be
        // released too.
        connection_.Execute("ROLLBACK TO whole; RELEASE whole");
    } catch (const SqlError&) {  // NOLINT(bugprone-empty-catch)
        // After some failures, such as a full disk, SQLite has already rolled back by itself.
    }
}

void SqlTransaction::Commit() {
    connection_.Run("RELEASE whole");
    // Set only after the release: if that throws, the destructor still rolls back. Releasing an
    // inner savepoint merely hands its changes to the outer one, which can still undo them.
    committed_ = true;
}

}  // namespace Engine
