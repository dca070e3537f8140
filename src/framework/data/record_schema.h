#pragma once

#include <string>
#include <vector>

#include "engine/core/type.h"
#include "engine/io/sql.h"
#include "framework/data/sql_data.h"

namespace Torvex {

/// How one record class lies in a database: a table of the class's short name, with the key `ID` and a column for each
/// other field. Truth values and enumerations are integers, and dates are "yyyy-MM-dd HH:mm:ss". A column that is NULL
/// or missing reads as the field's default.
class RecordSchema {
public:
    /// Lives for the whole run.
    static const RecordSchema& Of(const Type& recordClass);

    const Type& RecordClass() const { return recordClass_; }
    const std::string& TableName() const { return tableName_; }

    bool Exists(SqlConnection& connection) const { return connection.HasTable(tableName_); }
    void Create(SqlConnection& connection) const;
    /// Brings a table that an earlier version made up to the class.
    void AddMissingColumns(SqlConnection& connection) const;
    void Drop(SqlConnection& connection) const;
    std::vector<Ptr<SQLData>> Load(SqlConnection& connection) const;
    /// Empty when every stored value is of its field's kind. Otherwise it tells of the first that is not: a text that
    /// is no number, in the column of a number, which `Load` would read as 0.
    std::string FindMisfitValue(SqlConnection& connection) const;

    /// A copy of all that the row holds but its id.
    SqlRow ValuesOf(const SQLData& row) const;

    // These touch no object, so the writer's thread may call them.

    /// Returns the new row's id.
    int Insert(SqlConnection& connection, const SqlRow& values) const;
    /// For a configuration row, whose id is given.
    void InsertWithId(SqlConnection& connection, int id, SqlRow values) const;
    void Update(SqlConnection& connection, int id, SqlRow values) const;
    void Delete(SqlConnection& connection, int id) const;
    void DeleteAll(SqlConnection& connection) const;

private:
    explicit RecordSchema(const Type& recordClass);

    const Type& recordClass_;
    std::string tableName_;
    std::string quotedName_;
    std::vector<const Field*> columns_;
    std::string insert_;
    std::string update_;
};

}  // namespace Torvex
