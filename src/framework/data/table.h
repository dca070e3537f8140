#pragma once

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/core/callback.h"
#include "engine/core/value.h"
#include "framework/data/sql_data.h"

namespace Engine {
class SqlConnection;
}

namespace Torvex {

class RecordSchema;

/// A table whatever its record class: all that `Table<T>` does, without the types.
class ITable : public Object {
public:
    using FieldValues = OrderedMap<std::string, Value>;

    ITable(const Type& recordClass, std::weak_ptr<SqlConnection> connection);
    ~ITable() override;

    const std::string& Name() const;
    const std::string& FullName() const;
    const Type& GetType() const;
    std::vector<Ptr<SQLData>> Convert() const { return rows_; }
    int Count() const { return static_cast<int>(rows_.size()); }

    /// Changes memory only.
    void AddRow(const Ptr<SQLData>& value);
    void DeleteAll(const Action& callBack = nullptr);
    /// Writes back each row that repairs itself.
    void DataDetection();

protected:
    /// Null outside the table.
    SQLData* RowOrNull(int index) const;
    SQLData* RowAt(int index) const;

    void InsertRows(std::vector<Ptr<SQLData>> rows, const Action& callBack);
    void DeleteRow(const SQLData* row, const Action& callBack);
    void UpdateRow(const SQLData* row, const Action& callBack);
    void UpdateFields(SQLData* match, const FieldValues& values, const Action& callBack);

private:
    /// A row's id as the writer sees it, which for a new row is known only once its insert has run.
    using Key = std::shared_ptr<int>;

    Key KeyOf(const SQLData& row) const;
    void AdoptKey(SQLData& row, const Key& key);

    const RecordSchema& schema_;
    std::weak_ptr<SqlConnection> connection_;
    std::vector<Ptr<SQLData>> rows_;
    std::unordered_map<ObjectId, Key> keysOfNewRows_;
};

/// While one lives, table writes are held, and when it ends those of each database are queued as one: the file gets
/// all of them or none. Each write's callback runs as usual, once its database's part of the group is in the file.
/// Groups that are opened inside one join it.
class TableWriteGroup {
public:
    TableWriteGroup();
    TableWriteGroup(const TableWriteGroup&) = delete;
    TableWriteGroup& operator=(const TableWriteGroup&) = delete;
    ~TableWriteGroup();

    static bool IsAnyOpen();
    /// Runs `action` at once when no group is open, or else as the outermost group ends, after its writes are queued:
    /// where memory holds what the file could hold.
    static void WhenNoneOpen(const Action& action);

private:
    bool isOutermost_;
};

/// All rows of one record class, in memory. Rows are live objects: change one, then `Update` it. A write changes
/// memory at once and never waits for the disk; its callback runs on a later frame, once the row is stored. A write
/// with nothing to do calls no callback. A predicate takes `const T&`.
template <class T>
class Table final : public ITable {
public:
    /// The rows as they are at each moment, without a copy. A loop that deletes rows goes over `All` instead.
    class RowList {
    public:
        struct Iterator {
            using value_type = Ptr<T>;
            using difference_type = std::ptrdiff_t;

            Ptr<T> operator*() const { return table->Item(index); }
            Iterator& operator++() {
                ++index;
                return *this;
            }
            void operator++(int) { ++index; }
            bool operator==(std::default_sentinel_t) const { return index >= table->Count(); }

            const Table* table;
            int index;
        };

        explicit RowList(const Table& table) : table_(&table) {}

        Iterator begin() const { return {table_, 0}; }
        std::default_sentinel_t end() const { return {}; }
        std::size_t size() const { return table_->Count(); }
        bool empty() const { return size() == 0; }
        Ptr<T> operator[](int index) const { return table_->Item(index); }

    private:
        const Table* table_;
    };

    using ITable::ITable;

    RowList Rows() const { return RowList(*this); }
    /// Throws std::out_of_range outside the table.
    Ptr<T> Item(int row) const { return static_cast<T*>(RowAt(row)); }
    /// Null when the table is empty.
    Ptr<T> First() const { return static_cast<T*>(RowOrNull(0)); }
    Ptr<T> Last() const { return static_cast<T*>(RowOrNull(Count() - 1)); }

    /// The first match, or null.
    Ptr<T> Where(const std::predicate<const T&> auto& predicate) const {
        for (int i = 0; i < Count(); ++i) {
            if (T* row = static_cast<T*>(RowAt(i)); predicate(*row)) return row;
        }
        return nullptr;
    }
    std::vector<Ptr<T>> WhereList(const std::predicate<const T&> auto& predicate) const {
        std::vector<Ptr<T>> matches;
        for (int i = 0; i < Count(); ++i) {
            if (T* row = static_cast<T*>(RowAt(i)); predicate(*row)) matches.emplace_back(row);
        }
        return matches;
    }
    std::vector<Ptr<T>> All() const {
        return WhereList([](const T&) { return true; });
    }

    void Insert(const Ptr<T>& value, const Action& callBack = nullptr) { InsertRows({value}, callBack); }
    /// All of them reach the file, or none.
    void InsertAll(const std::vector<Ptr<T>>& values, const Action& callBack = nullptr) {
        InsertRows({values.begin(), values.end()}, callBack);
    }

    void Delete(const Ptr<T>& value, const Action& callBack = nullptr) { DeleteRow(value.Get(), callBack); }
    /// Deletes the first match only.
    void Delete(const std::predicate<const T&> auto& predicate, const Action& callBack = nullptr) {
        Delete(Where(predicate), callBack);
    }

    /// Stores the values that the row holds now.
    void Update(const Ptr<T>& value, const Action& callBack = nullptr) { UpdateRow(value.Get(), callBack); }
    /// Sets fields of the first match by name and stores it. A name that is no field is passed over.
    void Update(const std::predicate<const T&> auto& predicata, const FieldValues& dic,
                const Action& callBack = nullptr) {
        UpdateFields(Where(predicata).Get(), dic, callBack);
    }
    void Update(const std::predicate<const T&> auto& predicata, std::string_view argName, const Value& value,
                const Action& callBack = nullptr) {
        UpdateFields(Where(predicata).Get(), {{std::string(argName), value}}, callBack);
    }
};

}  // namespace Torvex
