#pragma once

#include <map>
#include <string>

#include "engine/io/sql.h"
#include "pack/problems.h"
#include "pack/sources.h"

namespace Pack {

/// A configuration database while it is built: a table for every record class, and the place where each row was
/// written.
class ConfigDatabase {
public:
    /// Builds it in `file`, which must not exist, from CSV and SQL files.
    ConfigDatabase(const Path& file, const std::string& password, SourceFiles sources, Problems& problems);

    /// The same text for as long as the tables' columns and their sources stay the same.
    const std::string& Inputs() const { return inputs_; }

    /// The statement may name `Enumeration::Member`.
    SqlResult Query(const std::string& statement);
    /// Throws when the table has no such column.
    void RequireColumn(const std::string& table, const std::string& column) const;
    /// "file:line"
    const std::string& OriginOf(const std::string& table, int id) const { return origins_.at({table, id}); }

private:
    const Type& RecordClass(const std::string& table) const;
    std::string ResolveEnumerations(const std::string& statement) const;
    [[noreturn]] void Rethrow(const SqlError& error) const;

    void CreateTables();
    void AddRows(const SourceFile& file);
    void PrepareForScripts();
    void RunScript(const SourceFile& file);
    void RunStatement(const std::string& statement, const std::string& location);
    void CheckNumbers(const std::string& table, const Type& recordClass);

    Path file_;
    SqlConnection connection_;
    Problems& problems_;
    std::map<std::string, const Type*> recordClasses_;
    std::map<std::string, const EnumType*> enumerations_;
    std::map<std::pair<std::string, int>, std::string> origins_;
    std::string inputs_;
};

}  // namespace Pack
