#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/type.h"
#include "engine/io/sql.h"
#include "framework/data/table.h"

namespace Engine {
class Json;
}

namespace Torvex {

enum class DBState { On = 0, Off = 1 };

/// The configuration databases, which the packer makes and the start reads nearly whole, are of large pages. A save
/// keeps the small pages that it has always had.
inline constexpr SqlPageSize kConfigPageSize = SqlPageSize::Large;

/// One encrypted database file, and the tables that have been loaded from it. Whatever touches the file first waits
/// for the queued writes. Failures throw SqlError.
class DB final : public Object {
public:
    using TableMap = OrderedMap<std::string, Ptr<ITable>>;

    DB(std::string name, std::string password, SqlOpenFlags flags, SqlPageSize pageSize = SqlPageSize::Small);

    const std::string& Name() const { return name_; }
    DBState State() const { return connection_ ? DBState::On : DBState::Off; }
    /// By table name, in the order of loading.
    const TableMap& Tables() const { return tables_; }
    const std::vector<std::string>& InitTableNames() const { return initTableNames_; }

    /// Connects unless it is on. The connection is the caller's until the next write is queued.
    SqlConnection& Open();
    /// A new connection. A missing file is first copied from the package, unless its name contains "Player".
    std::unique_ptr<SqlConnection> GetConnection(const std::string& dbName) const;
    /// The tables that were loaded can be read until it is opened again, but their writes fail.
    void Close();

    /// Loads the table of `T`. One that the file lacks is created with the rows of `T::Default()`.
    template <class T>
    void InitTable() {
        InitTable(KindOf<T>());
    }
    /// Loads the table when it is first asked for.
    template <class T>
    Ptr<Table<T>> GetTable() {
        return static_cast<Table<T>*>(GetTable(KindOf<T>()));
    }

    /// Drops the table from the file; its rows stay in memory.
    template <class T>
    void DropTable() {
        DropTable(TypeOf<T>());
    }
    void DropTable(const Type& type);

    /// Replaces one table of the file by the rows of a cloud save, which get fresh ids. False, with an error logged,
    /// when the key names no record class. Throws JsonError when `items` are no rows.
    bool DeConvert(const std::string& key, const Json& items);

private:
    /// What loading needs to know of a record class.
    struct TableKind {
        const Type& type;
        Ptr<ITable> (*makeTable)(const std::shared_ptr<SqlConnection>&);
        std::vector<Ptr<SQLData>> (*defaultRows)();
    };

    template <class T>
    static TableKind KindOf() {
        return {TypeOf<T>(),
                [](const std::shared_ptr<SqlConnection>& connection) -> Ptr<ITable> {
                    return New<Table<T>>(TypeOf<T>(), connection);
                },
                DefaultRows<T>};
    }

    template <class T>
    static std::vector<Ptr<SQLData>> DefaultRows() {
        std::vector<Ptr<SQLData>> rows;
        // The rows of a `Default` that is only inherited belong to the base class's table.
        if constexpr (requires { Ptr<T>(T::Default().front()); }) {
            for (const auto& row : T::Default()) {
                rows.emplace_back(row);
            }
        }
        return rows;
    }

    void InitTable(const TableKind& kind);
    ITable* GetTable(const TableKind& kind);
    SqlConnection& IdleConnection() const;
    bool IsWritable() const { return flags_ != SqlOpenFlags::ReadOnly; }

    std::string name_;
    std::string password_;
    SqlOpenFlags flags_;
    SqlPageSize pageSize_;
    std::shared_ptr<SqlConnection> connection_;
    TableMap tables_;
    std::vector<std::string> initTableNames_;
};

}  // namespace Torvex
