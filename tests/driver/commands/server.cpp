#include <fmt/core.h>

#include <map>

#include "app/server_choice.h"
#include "driver/command.h"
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

}  // namespace
}  // namespace Driver
