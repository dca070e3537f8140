#pragma once

#include <set>
#include <string>
#include <string_view>

#include "framework/data/db.h"

/// The open databases by name, and their cloud-save form. They are closed when the game quits.
namespace Torvex::DBMgr {

/// A name that is registered keeps the password, flags and page size that it was first opened with.
Ptr<DB> OpenDB(const std::string& dbName, const std::string& password, SqlOpenFlags flags,
               SqlPageSize pageSize = SqlPageSize::Small);
void CloseDB(const std::string& dbName);
/// Closes every database and forgets its name.
void CloseAllDB();
/// Throws std::out_of_range for a name that is not registered.
Ptr<DB> GetDB(const std::string& dbName);

/// The loaded tables that hold rows, from memory, but for `deviceTables`: `{"PlayerData":[{"ID":1,...}],...}`.
std::string DB2Json(const Ptr<DB>& db, const std::set<std::string>& deviceTables = {});
/// What a restore takes from a cloud save, and what it refuses.
struct RestoreRules {
    /// Tables that hold one row; a text with more rows in one of them is refused.
    std::set<std::string> singleRowTables;
    /// Restores only the tables that the database holds, loaded or in its file, and leaves any other out with a
    /// warning: a game's own save thus keeps out the other record classes, configuration tables among them.
    bool onlyHeldTables = false;
    /// Tables that stay on the device: a cloud save neither brings nor replaces them.
    std::set<std::string> deviceTables;
};

/// Replaces the loaded tables by those of the text, then closes the database. Each table of the text is rebuilt from
/// its record class, so that a fresh database gets them all; a name that is no record class is left out with an
/// error. When it throws (JsonError, SqlError), the database is as it was and still open: so it does for a text that
/// restores no table at all (some other document), and for one that breaks `rules`.
void Json2DB(std::string_view json, const std::string& dbName, const RestoreRules& rules = {});

/// Drops every loaded table from the file; the rows stay in memory.
void DeleteAllTable(const std::string& dbName);

}  // namespace Torvex::DBMgr
