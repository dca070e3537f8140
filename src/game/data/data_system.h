#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "framework/data/db.h"
#include "game/namespace.h"

namespace Game {

/// Owns the two databases, the read-only configuration of the player's tag and the save, and hands out their tables.
class DataSystem final : public Singleton<DataSystem> {
public:
    /// A flag of `CacheDataMgr` that asks for a fresh save at the next start.
    static constexpr char kDeletePlayerDBFlag[] = "deletePlayerDB";

    /// The text keys that `onOpenFailed` gives.
    static constexpr char kConfigUnreadableText[] = "error_config_unreadable";
    static constexpr char kSaveUnreadableText[] = "error_save_unreadable";

    /// Loaded on first use. These give the same table on every call, and throw while its database is not open.
    template <class T>
    static Ptr<Table<T>> GetConfigTable() {
        return GetConfigDB()->GetTable<T>();
    }
    template <class T>
    static Ptr<Table<T>> GetPlayerTable() {
        return GetPlayerDB()->GetTable<T>();
    }
    /// From the database that the record class's name points to.
    template <class T>
    static Ptr<Table<T>> GetTable() {
        return IsPlayerTable(TypeOf<T>().Name()) ? GetPlayerTable<T>() : GetConfigTable<T>();
    }
    static bool IsPlayerTable(std::string_view recordClass) { return recordClass.starts_with("Player"); }

    static Ptr<DB> GetConfigDB();
    static Ptr<DB> GetPlayerDB();
    /// Where the database of that name lies in the player's data.
    static std::string FileOf(const std::string& dbName);
    /// Empty when the file is a configuration database that the game can use in place of the package's copy of
    /// `dbName`: it opens with the package's password and is sound, and holds every table and column of that copy,
    /// with rows wherever the copy has some, each of which reads into its record class. Otherwise it says what is
    /// wrong.
    static std::string FindConfigFault(const std::string& file, const std::string& dbName);

    /// Opens both databases, then loads and repairs the save. When one cannot be opened, its file is left alone,
    /// `onOpenFailed` is raised and the process stays pending, so that the start goes no further.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    /// Reopens the configuration if the version check has replaced it. It fails as `Init` does.
    Ptr<AsyncProcess> ReInit(Ptr<AsyncProcess> process);
    /// Opens the configuration of the current tag, unless that is the one open. Throws IoError.
    void ResetConfigDB();
    /// Deletes the configuration files of all tags. The next open copies its file from the package again.
    void DeleteAllGameDB();

    /// Every table of the save that has rows, as the cloud save holds them.
    std::string PlayerDB2Json() const;
    /// `PlayerDB2Json` as a copy of what the save's file holds: taken once no write group is open, and handed on, on a
    /// later frame, once every write queued before it has reached the file. None when one of them failed, or when the
    /// save was closed for good meanwhile.
    void TakeStoredPlayerDB2Json(const Callback<void(std::optional<std::string>)>& callBack) const;
    /// Replaces the tables of a database by those of a cloud save, and closes it. Only the tables that the database
    /// holds come back: no other record class gets into the save.
    void Json2DB(std::string_view json, const std::string& dbName);

    /// Deletes the save's file, now and again at the next start. For the rest of the run its tables live in memory
    /// only.
    void DeleteSave();

    /// Stores the writes that are still queued, and closes both databases. `Init` opens them again.
    void Close();
    /// Closes for good: later writes change memory only.
    void OnSingletonDispose() override;

    /// Gives the key of the text that tells the player why the game cannot start.
    Signal<const std::string&> onOpenFailed;

private:
    bool TryOpen(void (DataSystem::*open)(), const std::string& failureText);
    /// Opens the configuration if its file has not changed since it passed the full check. False when it must be
    /// checked in full.
    bool OpenCheckedBefore(const std::string& dbName);
    /// The fault of the configuration's file, as `FindConfigFault` finds it; a file that passes is remembered.
    std::string CheckConfigFully(const std::string& dbName);
    void OpenPlayerDB();

    Ptr<DB> configDB_;
    Ptr<DB> playerDB_;
};

}  // namespace Game
