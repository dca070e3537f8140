#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/io/files.h"

namespace Engine {

class SqlError : public IoError {
public:
    enum class Kind {
        Other,
        /// A file that holds no database readable with the key given, or whose pages are damaged. SQLCipher cannot
        /// tell a damaged file from one written with another key.
        Damaged,
    };

    explicit SqlError(const std::string& message, Kind kind = Kind::Other) : IoError(message), kind(kind) {}

    Kind kind;
};

/// What a column or a parameter holds. The getters convert, and give 0 or "" for NULL.
struct SqlValue : std::variant<std::monostate, std::int64_t, double, std::string> {
    using variant::variant;

    bool IsNull() const { return index() == 0; }
    std::int64_t AsLong() const;
    int AsInt() const { return static_cast<int>(AsLong()); }
    double AsDouble() const;
    std::string AsText() const;
};

using SqlRow = std::vector<SqlValue>;

struct SqlResult {
    std::vector<std::string> columns;
    std::vector<SqlRow> rows;
};

enum class SqlOpenFlags { ReadOnly = 1, ReadWrite = 2, Create = 4 };

constexpr SqlOpenFlags operator|(SqlOpenFlags a, SqlOpenFlags b) {
    return static_cast<SqlOpenFlags>(static_cast<int>(a) | static_cast<int>(b));
}

/// The size of the pages of an encrypted file, which it keeps from its making. Each page is deciphered and its digest
/// checked on its own, and each costs that set-up again, so a file that is read whole reads faster in large pages.
enum class SqlPageSize { Small = 1024, Large = 4096 };

/// An open SQLCipher database, for one thread at a time. Failures throw SqlError.
///
/// The key is derived with few rounds, so that opening takes a millisecond. To open a file in the `sqlcipher` program:
///
///     PRAGMA key = '<password>'; PRAGMA kdf_iter = 1000;
///
/// and, for a file of large pages, `PRAGMA cipher_page_size = 4096;` after them.
class SqlConnection {
public:
    /// An empty password means no encryption, and then `pageSize` does not matter. A wrong password, or the wrong
    /// page size, fails here.
    SqlConnection(const std::filesystem::path& file, std::string_view password,
                  SqlOpenFlags flags = SqlOpenFlags::ReadWrite | SqlOpenFlags::Create,
                  SqlPageSize pageSize = SqlPageSize::Small);
    ~SqlConnection();

    /// From now on a commit survives the death of the process without waiting for the disk. The file remembers it,
    /// and can then no longer be read from a read-only folder.
    void UseWriteAheadLog();

    /// Runs any number of statements that have no parameters.
    void Execute(const std::string& script);
    /// Runs one statement with its `?` parameters bound, and returns the number of rows that it changed. It is
    /// prepared once and kept, so values belong in the parameters and never in the text.
    int Run(const std::string& statement, const SqlRow& parameters = {});
    /// As `Run`, for a statement that gives rows.
    SqlResult Query(const std::string& statement, const SqlRow& parameters = {});
    /// As `Query`, handing each row over as it is read instead of keeping them all. `onColumns` gets the names of the
    /// columns once, before the first row. The row passed to `onRow` is reused for the next one, so its values may be
    /// moved away.
    void QueryEach(const std::string& statement, const std::function<void(std::span<const std::string>)>& onColumns,
                   const std::function<void(SqlRow&)>& onRow, const SqlRow& parameters = {});
    /// The first column of the first row, or NULL.
    SqlValue QueryValue(const std::string& statement, const SqlRow& parameters = {});

    std::int64_t LastInsertId() const;
    bool HasTable(std::string_view name);

    /// The name of a table or column, made safe to put into a statement.
    static std::string Quote(std::string_view name);

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// Everything until `Commit` happens as a whole or not at all. Transactions nest.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection);
    SqlTransaction(const SqlTransaction&) = delete;
    /// Rolls back unless committed.
    ~SqlTransaction();

    void Commit();

private:
    SqlConnection& connection_;
    bool committed_ = false;
};

}  // namespace Engine
