#include "app/server_choice.h"

#include <fmt/core.h>

#include <atomic>
#include <cstdint>

#include "engine/assets/asset_groups.h"
#include "engine/base/log.h"
#include "engine/core/clock.h"
#include "engine/host/host.h"
#include "engine/io/paths.h"
#include "framework/core/config/game_config.h"
#include "server/local_server.h"

namespace App {
namespace {

using namespace Engine;

/// It runs until the process exits, so that the reports sent while quitting still arrive.
std::optional<Server::LocalServer>& RunningServer() {
    static std::optional<Server::LocalServer> server;
    return server;
}

/// How far the running server's clock has been moved on since it started, in ticks. The server's thread reads it.
std::atomic<std::int64_t> serverClockShift = 0;

/// Its address, or "" when it cannot start.
std::string StartBuiltInServer() {
    // It keeps the game's wall clock, which a test may have set.
    const TimeSpan clockOffset = Clock::UtcNow() - DateTime::SystemUtcNow();
    serverClockShift = 0;
    try {
        return RunningServer()
            .emplace(Server::Settings{.dataFolder = Paths::DataDir() / "Server",
                                      .packageFolder = Paths::PackageDir(),
                                      .utcNow =
                                          [clockOffset] {
                                              return DateTime::SystemUtcNow() + clockOffset +
                                                     TimeSpan::FromTicks(serverClockShift.load());
                                          }})
            .Url();
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("the built-in server cannot start, so the game is offline: {}", error.what()));
        return {};
    }
}

}  // namespace

void ConnectToServer(const Options& options) {
    std::string url = options.server;
    if (url.ends_with('/')) url.pop_back();
    if (url.empty() && !options.offline) url = StartBuiltInServer();

    if (url.empty()) {
        Host::Facts().reachability = NetworkReachability::NotReachable;
        return;
    }
    Torvex::GameConfig::UseServer(url);
    AssetGroups::SetSource(Server::LocalServer::AssetsUrl(url));
}

void MoveBuiltInServerClock(TimeSpan by) {
    serverClockShift += by.Ticks();
}

Server::LocalServer* BuiltInServer() {
    return RunningServer() ? &*RunningServer() : nullptr;
}

void StopBuiltInServer() {
    if (RunningServer()) {
        RunningServer().reset();
        // Its address is then no source of assets.
        AssetGroups::SetSource({});
    }
    serverClockShift = 0;
}

}  // namespace App
