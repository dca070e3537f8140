#include <fmt/core.h>

#include <map>

#include "app/server_choice.h"
#include "driver/command.h"
#include "engine/core/loop.h"
#include "engine/io/json.h"
#include "framework/core/config/game_config.h"
#include "server/local_server.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Testing;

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
    Server::LocalServer* server = App::BuiltInServer();
    if (!server) throw PlayError("the game runs without its built-in server");
    server->SetFault(fault->second, given.words.size() > 1 ? given[1] : "/");
});

// From the next start on, the built-in server announces VERSION as the game's latest, with the package's data: a newer
// one than the game's makes the start stop for an update.
const Command kPublishVersion("publish-version VERSION", [](const Arguments& given) {
    Server::LocalServer* server = App::BuiltInServer();
    if (!server) throw PlayError("the game runs without its built-in server");
    const Engine::Json version =
        Engine::Json::Object({{"version", given[0]}, {"dataVersion", Torvex::GameConfig::Config().dataVersion}});
    server->Publish("GameVersion.json", version.Dump());
});

// The game has asked to be closed, as its quit button or a forced update does.
const Command kExpectQuitting("expect-quitting", [](const Arguments&) {
    if (!Engine::Loop::IsQuitRequested()) throw PlayError("the game has not asked to quit");
});

}  // namespace
}  // namespace Driver
