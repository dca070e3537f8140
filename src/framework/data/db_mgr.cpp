/*
 * Keeps the opened databases in one pool by name, and carries a database's tables to JSON text and
 * back. OpenDB fills the pool, and GetDB, on which Json2DB and DeleteAllTable rely, throws for a
 * name that is not in it. A restore checks the save, picks its tables, then drops and rewrites
 * them in one transaction. It closes the database afterwards, so the restored rows show once it is
 * opened again.
 */
#include "framework/data/db_mgr.h"

#include <fmt/core.h>

#include <map>
#include <set>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/core/loop.h"
#include "framework/core/log/game_log.h"
#include "framework/data/cloud_save.h"

namespace Torvex::DBMgr {
namespace {

using Pool = std::map<std::string, Ptr<DB>>;

// Never destroyed: closing encrypts pages, which cannot be done once the cipher library has shut down.
Pool& DbPool() {
    static Pool& pool = *new Pool;
    return pool;
}

void CloseAll() {
    for (const auto& [name, db] : DbPool()) {
        // The pool keeps its entries, so GetDB still finds each database, in its off state.
        db->Close();
    }
}

// Exists for its initializer, which registers CloseAll at start-up; the comma then yields true.
[[maybe_unused]] const bool kClosesWithTheLoop = (Loop::OnShutdown().Add(CloseAll), true);

void CheckSingleRows(const Json& save, const std::set<std::string>& singleRowTables) {
    for (const std::string& name : singleRowTables) {
        const Json* items = save.Find(name);
        // A table that is no array passes here, and ReadRows refuses it if it is restored.
        if (items && items->IsArray() && items->Size() > 1) {
            items->Fail(fmt::format("the table {} holds {} rows where it may hold one", name, items->Size()));
        }
    }
}

/// Loaded, or in its file.
bool IsHeld(DB& db, const std::string& key) {
    return db.Tables().contains(key) || db.Open().HasTable(key);
}

void ReplaceTables(DB& db, const Json& save, const RestoreRules& rules) {
    CheckSingleRows(save, rules.singleRowTables);
    // Spans the drops and the inserts, so that a failure halfway commits neither. DeConvert begins
    // its own transaction inside this one, so SqlTransaction has to nest.
    SqlTransaction transaction(db.Open());
    std::vector<std::pair<std::string, const Json*>> restored;
    for (const auto& [key, items] : save.Members()) {
        if (rules.deviceTables.contains(key)) {
            Log::Warning(fmt::format("the cloud save's table {} stays on the device, and is left out", key));
        } else if (!rules.onlyHeldTables || IsHeld(db, key)) {
            restored.emplace_back(key, &items);
        } else {
            Log::Warning(fmt::format("the cloud save's table {} is not one of the save's, and is left out", key));
        }
    }
    // Loaded tables that the save lacks go too: with A and B loaded and only A in the save, both
    // are dropped and A alone is written back.
    for (const auto& [name, table] : db.Tables()) {
        if (rules.deviceTables.contains(name)) continue;
        db.DropTable(table->GetType());
        GameLog::LogFormat("DBMgr--->>>db.DropTable type={0}", table->FullName());
    }
    // Each table is found by its record class, so a fresh database, which holds none yet, gets them all back.
    bool restoredAny = false;
    for (const auto& [key, items] : restored) {
        GameLog::LogFormat("DBMgr--->>>db.DeConvert key = {0}", key);
        // With |= each table is restored; a short-circuiting || would stop after the first
        // success.
        restoredAny |= db.DeConvert(key, *items);
    }
    // Some other document, such as a server's refusal, must not pass for a save with nothing in it.
    if (!restoredAny && save.Size() > 0) save.Fail("the cloud save names no table");
    // An empty object gets this far as well, and commits the drops alone.
    transaction.Commit();
}

}  // namespace

Ptr<DB> OpenDB(const std::string& dbName, const std::string& password, SqlOpenFlags flags, SqlPageSize pageSize) {
    // A pooled database keeps the password, flags and page size it was made with; those given here
    // count only for a new one.
    Ptr<DB> db = DbPool().contains(dbName) ? GetDB(dbName) : New<DB>(dbName, password, flags, pageSize);
    if (db->State() == DBState::Off) db->Open();
    // Entered once it is open, so a first opening that throws leaves nothing in the pool.
    return DbPool()[dbName] = db;
}

void CloseDB(const std::string& dbName) {
    auto found = DbPool().find(dbName);
    if (found == DbPool().end() || found->second->State() == DBState::Off) return;
    // The extracted node keeps the database alive until Close returns.
    DbPool().extract(found).mapped()->Close();
}

void CloseAllDB() {
    CloseAll();
    DbPool().clear();
}

Ptr<DB> GetDB(const std::string& dbName) {
    auto found = DbPool().find(dbName);
    if (found == DbPool().end()) throw std::out_of_range("no database " + dbName + " has been opened");
    return found->second;
}

std::string DB2Json(const Ptr<DB>& db, const std::set<std::string>& deviceTables) {
    // Written as it goes: a save's document would take many times the time of its text.
    JsonTextWriter save;
    save.BeginObject();
    // Only loaded tables are written, so whatever the save must contain has to be loaded
    // beforehand.
    for (const auto& [name, table] : db->Tables()) {
        if (table->Count() == 0 || deviceTables.contains(name)) continue;
        save.Key(name);
        CloudSave::WriteRows(save, table->GetType(), table->Convert());
    }
    save.EndObject();
    return save.Take();
}

void Json2DB(std::string_view json, const std::string& dbName, const RestoreRules& rules) {
    Ptr<DB> db = GetDB(dbName);
    Json save = Json::Parse(json, "cloud save");
    if (!save.IsObject()) save.Fail("a cloud save must be an object");
    ReplaceTables(*db, save, rules);
    // The tables in memory still hold the rows from before the restore. Closing makes the next
    // Open discard them.
    db->Close();
}

void DeleteAllTable(const std::string& dbName) {
    Ptr<DB> db = GetDB(dbName);
    for (const auto& [name, table] : db->Tables()) {
        // DropTable leaves the map of loaded tables alone, so the loop over it stays valid.
        db->DropTable(table->GetType());
    }
}

}  // namespace Torvex::DBMgr
