#pragma once

#include <set>
#include <string>
#include <string_view>

#include "framework/data/db.h"

/// The open databases by name, and their cloud-save form. They are closed when the game quits.
namespace Torvex::DBMgr {

/// A name that is registered keeps the password and flags that it was first opened with.
Ptr<DB> OpenDB(const std::string& dbName, const std::string& password, SqlOpenFlags flags);
void CloseDB(const std::string& dbName);
/// Throws std::out_of_range for a name that is not registered.
Ptr<DB> GetDB(const std::string& dbName);

/// The loaded tables that hold rows, from memory: `{"PlayerData":[{"ID":1,...}],...}`.
std::string DB2Json(const Ptr<DB>& db);
/// Replaces the loaded tables by those of the text, then closes the database. Only the tables that the database holds
/// are restored; any other is left out with a warning. When it throws (JsonError, SqlError), the database is as it was
/// and still open: so it does for a table of `singleRowTables` with more than one row.
void Json2DB(std::string_view json, const std::string& dbName, const std::set<std::string>& singleRowTables = {});

/// Drops every loaded table from the file; the rows stay in memory.
void DeleteAllTable(const std::string& dbName);

}  // namespace Torvex::DBMgr
