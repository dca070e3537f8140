#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/data_system.h"
#include "support/temp_folder.h"

namespace Testing {

/// The real data system on a temporary folder, with only the configuration rows that the test gives. The tag is A, the
/// random numbers are seeded, and both clocks read `kStartTime`.
///
///     Testing::GameData data;
///     data.AddRows<CurrencyData>("ID,type,name\n1,Medal,medal");
///     data.Start<CurrencySystem>();
///     ...
///     data.Restart<CurrencySystem>();
/// The one number that `query` reads from the save's file once the queued writes are in it: what a kill at that moment
/// would leave.
long SavedNumber(const std::string& query);

class GameData {
public:
    /// A Wednesday, in UTC.
    static inline const Engine::DateTime kStartTime{2025, 3, 12, 10, 30, 0};

    GameData();
    ~GameData();

    // Rows are added before `Start`, or before a `Restart`. One without an ID gets the next free one.

    /// In the CSV form of content/tables; the lines may be indented.
    template <class T>
    void AddRows(std::string_view csv) {
        AddRows(Engine::TypeOf<T>(), csv);
    }
    void AddRow(const Engine::Ptr<Torvex::SQLData>& row);

    /// Starts the tag and the data system, and then the given systems in that order.
    template <class... Systems>
    void Start() {
        StartDataSystem();
        (Init(Systems::Instance()), ...);
    }

    /// Lets the queued writes finish and reads everything anew from the files. Tables and rows from before are stale,
    /// and the systems are the same objects: only what their `Init` does is done again.
    template <class... Systems>
    void Restart() {
        Stop();
        Start<Systems...>();
    }

    /// Lets the queued writes finish and closes the databases.
    void Stop();

    /// Points the game's own server, in debug and release builds alike, at `url`; every other address stays
    /// unreachable.
    static void UseServer(const std::string& url);

    /// Runs frames until the system's `Init` is complete, and throws when it never is.
    static void Init(Torvex::SingletonBase& system);

    /// Writes the configuration database of that name into the package, from the rows given so far.
    void PackConfig(const std::string& dbName) const;
    /// A connection of the test's own to the save's file, after the queued writes.
    Engine::SqlConnection OpenSave() const;
    std::string SaveFile() const;

private:
    void AddRows(const Engine::Type& recordClass, std::string_view csv);
    void StartDataSystem();

    TempFolder folder_;
    std::vector<Engine::Ptr<Torvex::SQLData>> rows_;
};

}  // namespace Testing
