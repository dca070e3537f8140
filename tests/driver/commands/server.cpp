#include <fmt/core.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "app/server_choice.h"
#include "driver/command.h"
#include "driver/playthrough.h"
#include "engine/base/text.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/sql.h"
#include "framework/core/config/game_config.h"
#include "framework/data/db.h"
#include "server/local_server.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Testing;

Server::LocalServer& RunningBuiltInServer() {
    Server::LocalServer* server = App::BuiltInServer();
    if (!server) throw PlayError("the game runs without its built-in server");
    return *server;
}

// The built-in server misbehaves on every path that begins with PATH ("/" when left out), until the next call:
// "slow", "silent", "failing", "garbled", "short", "drip", or "none" for a server that answers again. Downloads lie
// below "/assets/".
const Command kServerFault("server-fault FAULT [PATH]", [](const Arguments& given) {
    static const std::map<std::string, Server::Fault> kFaults = {
        {"none", Server::Fault::None},       {"slow", Server::Fault::Slow},       {"silent", Server::Fault::Silent},
        {"failing", Server::Fault::Failing}, {"garbled", Server::Fault::Garbled}, {"short", Server::Fault::Short},
        {"drip", Server::Fault::Drip}};
    const auto fault = kFaults.find(given[0]);
    if (fault == kFaults.end()) throw PlayError(fmt::format("there is no fault '{}'", given[0]));
    RunningBuiltInServer().SetFault(fault->second, given.words.size() > 1 ? given[1] : "/");
});

// From the next start on, the built-in server announces VERSION as the game's latest, with the package's data: a newer
// one than the game's makes the start stop for an update.
const Command kPublishVersion("publish-version VERSION", [](const Arguments& given) {
    const Engine::Json version =
        Engine::Json::Object({{"version", given[0]}, {"dataVersion", Torvex::GameConfig::Config().dataVersion}});
    RunningBuiltInServer().Publish("GameVersion.json", version.Dump());
});

/// A statement for one table of a configuration database, given its quoted name and its columns but the id, each
/// with its declared type.
using TableChange = std::function<std::string(const std::string& table,
                                              const std::vector<std::pair<std::string, std::string>>& columns)>;

/// Sets every column that the filter keeps to the text 'zzz'.
TableChange FillWithZzz(bool (*keeps)(const std::string& type)) {
    return [keeps](const std::string& table, const std::vector<std::pair<std::string, std::string>>& columns) {
        std::vector<std::string> settings;
        for (const auto& [column, type] : columns) {
            if (keeps(type)) settings.push_back(Engine::SqlConnection::Quote(column) + " = 'zzz'");
        }
        return settings.empty() ? std::string("SELECT 1")
                                : fmt::format("UPDATE {} SET {}", table, Engine::Join(settings, ", "));
    };
}

/// The package's configuration database `file` after `change`.
std::string ChangedDatabase(const std::filesystem::path& file, const TableChange& change) {
    const std::filesystem::path copy = Engine::Paths::DataDir() / "published.db";
    Engine::Files::Write(copy, Engine::Files::Read(file));
    {
        Engine::SqlConnection db(copy, Torvex::GameConfig::Config().dbPassword, Engine::SqlOpenFlags::ReadWrite,
                                 Torvex::kConfigPageSize);
        const auto tables =
            db.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'").rows;
        for (const Engine::SqlRow& row : tables) {
            const std::string table = row.at(0).AsText();
            std::vector<std::pair<std::string, std::string>> columns;
            for (const Engine::SqlRow& column :
                 db.Query("PRAGMA table_info(" + Engine::SqlConnection::Quote(table) + ")").rows) {
                if (column.at(1).AsText() != "ID") columns.emplace_back(column.at(1).AsText(), column.at(2).AsText());
            }
            db.Execute(change(Engine::SqlConnection::Quote(table), columns));
        }
    }
    std::string bytes = Engine::Files::Read(copy);
    Engine::Files::Remove(copy);
    return bytes;
}

// From the next start on, the built-in server offers the data version VERSION of the game's own version, made from the
// package's configuration databases by CHANGE: "none" keeps them as they are, "no-rows" empties every table, "zzz"
// writes the text zzz into every field and "zzz-texts" into every field of text.
const Command kPublishData("publish-data VERSION CHANGE", [](const Arguments& given) {
    const std::map<std::string, TableChange> kChanges = {
        {"none", [](const std::string&, const auto&) { return std::string("SELECT 1"); }},
        {"no-rows", [](const std::string& table, const auto&) { return "DELETE FROM " + table; }},
        {"zzz", FillWithZzz([](const std::string&) { return true; })},
        {"zzz-texts", FillWithZzz([](const std::string& type) { return type == "TEXT"; })}};
    const auto change = kChanges.find(given[1]);
    if (change == kChanges.end()) throw PlayError(fmt::format("there is no change '{}'", given[1]));

    Server::LocalServer& server = RunningBuiltInServer();
    const Torvex::GameConfigInfo& config = Torvex::GameConfig::Config();
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Paths::PackageDir() / config.dbLocalFolder)) {
        if (entry.path().extension() != ".db") continue;
        server.Publish(entry.path().filename().string(), ChangedDatabase(entry.path(), change->second));
    }
    const Engine::Json version = Engine::Json::Object({{"version", config.version}, {"dataVersion", given[0]}});
    server.Publish("GameVersion.json", version.Dump());
});

// Writes the built-in server's address to the file FILE and waits, without running a frame, until a file of that name
// and ".ready" is there, for at most SECONDS: so that a script can besiege the server from outside before the game goes
// on with its start.
const Command kAwaitSiege("await-siege FILE SECONDS", [](const Arguments& given) {
    const std::filesystem::path file = given[0];
    Engine::Files::Write(file, RunningBuiltInServer().Url());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(given.Seconds(1, 0));
    std::filesystem::path ready = file;
    ready += ".ready";
    while (!Engine::Files::Exists(ready)) {
        if (std::chrono::steady_clock::now() >= deadline) throw PlayError("no siege came");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
});

// The game has asked to be closed, as its quit button or a forced update does.
const Command kExpectQuitting("expect-quitting", [](const Arguments&) {
    if (!Engine::Loop::IsQuitRequested()) throw PlayError("the game has not asked to quit");
});

// The game is killed on the spot, as the system kills it: nothing of the quitting runs. It ends its leg, so a restart
// follows it, which starts the game again.
const Command kKill("kill", [](const Arguments&) { KillGame(); }, Command::Then::EndOfLeg);

}  // namespace
}  // namespace Driver
