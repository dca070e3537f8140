/*
 * Changes rows in memory and queues a matching database write for each stored change. A write
 * copies what it needs from the row, then goes through `Queue` to the writer's thread, or into
 * `heldWrites` while a group is open; the end of the outermost group makes one transaction per
 * database of them. A new row has no id before its insert has run, so its writes share a key that
 * the insert fills in. Writes must therefore run in the order in which they were queued.
 */
#include "framework/data/table.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "framework/core/log/game_log.h"
#include "framework/data/record_schema.h"
#include "framework/data/table_handler.h"

namespace Torvex {
namespace {

/// The key of a new row until its insert has succeeded.
constexpr int kNotStored = -1;

/// The writes held by the open group, each with its connection.
struct HeldWrite {
    // Weak, so that a waiting write does not keep a database open; the write throws if it finds
    // the connection gone.
    std::weak_ptr<SqlConnection> connection;
    std::function<void(SqlConnection&)> statement;
    Action callBack;
};

// One flag for all tables: an open group holds writes whatever their database.
bool isGroupOpen = false;
std::vector<HeldWrite> heldWrites;
/// What waits for the open group to end.
std::vector<Action> afterGroup;

// Compares owners, not pointers, so it still tells databases apart once their connections are
// gone.
bool IsSameDatabase(const std::weak_ptr<SqlConnection>& one, const std::weak_ptr<SqlConnection>& other) {
    return !one.owner_before(other) && !other.owner_before(one);
}

/// The writes of one database as one transaction.
void QueueTogether(const std::weak_ptr<SqlConnection>& connection, std::vector<HeldWrite> writes) {
    std::vector<std::function<void(SqlConnection&)>> statements;
    std::vector<Action> callBacks;
    for (HeldWrite& write : writes) {
        statements.push_back(std::move(write.statement));
        callBacks.push_back(std::move(write.callBack));
    }
    TableHandler::AddAction2WaitQueue(
        [connection, statements = std::move(statements)] {
            std::shared_ptr<SqlConnection> open = connection.lock();
            if (!open) throw SqlError("the database of a group of writes is closed");
            // If a statement throws, `Commit` is never reached.
            SqlTransaction transaction(*open);
            for (const auto& statement : statements) {
                statement(*open);
            }
            transaction.Commit();
        },
        Unowned([callBacks = std::move(callBacks)] {
            for (const Action& callBack : callBacks) {
                callBack();
            }
        }));
}

/// A group that reaches into several databases is whole in each of them, which is the most that the files allow.
void QueueGroup(std::vector<HeldWrite> writes) {
    while (!writes.empty()) {
        // A copy, since the front write itself is moved away below.
        const std::weak_ptr<SqlConnection> connection = writes.front().connection;
        std::vector<HeldWrite> together;
        // Takes out all writes of one database in their order: held writes A1, B1, A2 become the
        // group A1, A2 and then the group B1.
        std::erase_if(writes, [&](HeldWrite& write) {
            if (!IsSameDatabase(write.connection, connection)) return false;
            together.push_back(std::move(write));
            return true;
        });
        QueueTogether(connection, std::move(together));
    }
}

/// `statement` runs on the writer's thread, with the schema and the connection.
template <class Statement>
void Queue(const RecordSchema& schema, std::weak_ptr<SqlConnection> connection, Statement statement,
           const Action& callBack) {
    if (isGroupOpen) {
        // std::function accepts only what can be copied; the shared pointer lets a statement that
        // can only be moved fit too.
        auto shared = std::make_shared<Statement>(std::move(statement));
        heldWrites.push_back(
            {connection, [&schema, shared](SqlConnection& open) { (*shared)(schema, open); }, callBack});
        return;
    }
    TableHandler::AddAction2WaitQueue(
        [&schema, connection = std::move(connection), statement = std::move(statement)]() mutable {
            // The lock keeps the connection alive until the statement has finished.
            std::shared_ptr<SqlConnection> open = connection.lock();
            if (!open) throw SqlError("the database of " + schema.TableName() + " is closed");
            statement(schema, *open);
        },
        callBack);
}

struct NewRow {
    SqlRow values;
    // Shared with the table's `keysOfNewRows_` and with updates and deletes queued before the
    // insert has run.
    std::shared_ptr<int> key;
};

// If an insert throws, no key has been touched: all stay at `kNotStored`, and an update queued for
// one of these rows is refused.
void InsertTogether(const RecordSchema& schema, SqlConnection& connection, const std::vector<NewRow>& rows) {
    std::vector<int> ids;
    ids.reserve(rows.size());
    SqlTransaction transaction(connection);
    for (const NewRow& row : rows) {
        ids.push_back(schema.Insert(connection, row.values));
    }
    transaction.Commit();

    // Ids of a transaction that failed would be given out again, and later updates would hit other rows.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        *rows[i].key = ids[i];
    }
}

}  // namespace

// Reads the flag before the body sets it, so only the first of nested groups counts as outermost.
TableWriteGroup::TableWriteGroup() : isOutermost_(!isGroupOpen) {
    isGroupOpen = true;
}

TableWriteGroup::~TableWriteGroup() {
    if (!isOutermost_) return;
    // Cleared first, so that what the waiting actions write is queued directly. Both lists are
    // swapped for empty ones before use, so an action may open a new group without disturbing the
    // loop.
    isGroupOpen = false;
    QueueGroup(std::exchange(heldWrites, {}));
    for (const Action& action : std::exchange(afterGroup, {})) {
        action();
    }
}

void TableWriteGroup::WhenNoneOpen(const Action& action) {
    if (isGroupOpen) return afterGroup.push_back(action);
    action();
}

bool TableWriteGroup::IsAnyOpen() {
    return isGroupOpen;
}

ITable::ITable(const Type& recordClass, std::weak_ptr<SqlConnection> connection)
    : schema_(RecordSchema::Of(recordClass)), connection_(std::move(connection)) {}

ITable::~ITable() = default;

const std::string& ITable::Name() const {
    return schema_.TableName();
}

const std::string& ITable::FullName() const {
    return GetType().FullName();
}

const Type& ITable::GetType() const {
    return schema_.RecordClass();
}

SQLData* ITable::RowOrNull(int index) const {
    return index >= 0 && index < Count() ? RowAt(index) : nullptr;
}

SQLData* ITable::RowAt(int index) const {
    return rows_.at(index).Get();
}

void ITable::AddRow(const Ptr<SQLData>& value) {
    rows_.push_back(value);
}

void ITable::DataDetection() {
    // Goes over a copy of the list, so a row's `DataDetection` may add or remove rows.
    for (const Ptr<SQLData>& row : Convert()) {
        if (row->DataDetection()) UpdateRow(row.Get(), nullptr);
    }
}

void ITable::InsertRows(std::vector<Ptr<SQLData>> rows, const Action& callBack) {
    std::erase(rows, nullptr);
    if (rows.empty()) return;

    std::vector<NewRow> copies;
    std::vector<Key> keys;
    for (const Ptr<SQLData>& row : rows) {
        rows_.push_back(row);
        // Inserting the same object again replaces its entry, so writes from then on follow the
        // newer insert.
        const Key& key = keysOfNewRows_[row->Identity()] = std::make_shared<int>(kNotStored);
        keys.push_back(key);
        copies.push_back({schema_.ValuesOf(*row), key});
    }
    auto insert = [copies = std::move(copies)](const RecordSchema& schema, SqlConnection& connection) {
        InsertTogether(schema, connection, copies);
    };
    // Holds the table and the rows until the ids are adopted, even if a row is deleted meanwhile.
    Queue(schema_, connection_, std::move(insert), Unowned([self = Ptr(this), rows, keys, callBack] {
              for (std::size_t i = 0; i < rows.size(); ++i) {
                  self->AdoptKey(*rows[i], keys[i]);
              }
              callBack();
          }));
}

void ITable::DeleteRow(const SQLData* row, const Action& callBack) {
    if (!row) return;
    // Captures the key, not the id: if the row's insert is still waiting, it will have filled the
    // key in by the time this runs.
    auto remove = [key = KeyOf(*row)](const RecordSchema& schema, SqlConnection& connection) {
        schema.Delete(connection, *key);
    };
    if (auto found = std::find(rows_.begin(), rows_.end(), row); found != rows_.end()) rows_.erase(found);
    Queue(schema_, connection_, std::move(remove), callBack);
}

// Inserts queued earlier still run first and are then wiped, so their rows do not come back in the
// file.
void ITable::DeleteAll(const Action& callBack) {
    rows_.clear();
    auto clear = [](const RecordSchema& schema, SqlConnection& connection) { schema.DeleteAll(connection); };
    Queue(schema_, connection_, clear, callBack);
}

void ITable::UpdateRow(const SQLData* row, const Action& callBack) {
    if (!row) return;
    // The values are copied now, so later changes to the row need an update of their own and the
    // writer never reads the live object.
    auto update = [key = KeyOf(*row), values = schema_.ValuesOf(*row)](const RecordSchema& schema,
                                                                       SqlConnection& connection) mutable {
        // Can be tested only here: when the update is queued, a waiting insert looks the same as a
        // failed one.
        if (*key == kNotStored) throw SqlError("the row of " + schema.TableName() + " was never stored");
        schema.Update(connection, *key, std::move(values));
    };
    Queue(schema_, connection_, std::move(update), callBack);
}

void ITable::UpdateFields(SQLData* match, const FieldValues& values, const Action& callBack) {
    if (!match) return GameLog::LogError("没有找到符合条件的对象");
    bool allFit = RunGuarded(match, [&] {
        for (const auto& [name, value] : values) {
            if (const Field* field = GetType().FindField(name)) field->Set(*match, value);
        }
    });
    if (allFit) UpdateRow(match, callBack);
}

ITable::Key ITable::KeyOf(const SQLData& row) const {
    auto found = keysOfNewRows_.find(row.Identity());
    // For a row that is not new, the key is a fresh copy of its present `ID`, shared with no other
    // write.
    return found != keysOfNewRows_.end() ? found->second : std::make_shared<int>(row.ID);
}

void ITable::AdoptKey(SQLData& row, const Key& key) {
    row.ID = *key;
    // The row may have been inserted once more in the meantime.
    if (KeyOf(row) == key) keysOfNewRows_.erase(row.Identity());
}

}  // namespace Torvex
