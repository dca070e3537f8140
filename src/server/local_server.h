#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"

namespace Server {

struct Settings {
    /// Holds the accounts. Files below "publish/" in it are served in place of the package's version and databases.
    std::filesystem::path dataFolder;
    /// The app package: its configuration, databases and downloadable assets.
    std::filesystem::path packageFolder;
    /// 0 takes a free one.
    int port = 0;
    /// Called on the server's threads.
    std::function<Engine::DateTime()> utcNow = Engine::DateTime::SystemUtcNow;
};

/// Ways for a test to make the server misbehave.
enum class Fault {
    None,
    /// Answers after a quarter of a second.
    Slow,
    /// Never answers.
    Silent,
    /// Answers with status 200 and a body that is no JSON.
    Garbled,
    /// Answers with status 500.
    Failing,
    /// Announces a body and sends half of it before it hangs up.
    Short,
    /// Sends its true answer a few bytes at a time, slowly.
    Drip,
};

/// The game server, on threads of its own. It listens on the loopback address only.
class LocalServer {
public:
    /// It is listening when this returns. Throws IoError when it cannot open its data or its port, or when another
    /// server runs on its data folder, in this process or another; then it has written nothing there.
    explicit LocalServer(Settings settings);
    ~LocalServer();

    /// "http://127.0.0.1:<port>"
    std::string Url() const;
    /// Where the downloadable assets lie.
    static std::string AssetsUrl(const std::string& serverUrl) { return serverUrl + "/assets"; }

    /// For every path that begins with `pathPrefix`, until the next call.
    void SetFault(Fault fault, std::string pathPrefix = "/");
    /// Serves `bytes` from now on in place of the package's file `name`: "GameVersion.json" or a database
    /// ("GameA.db"). Throws IoError for any other name.
    void Publish(const std::string& name, std::string_view bytes);

private:
    class State;
    std::unique_ptr<State> state_;
};

}  // namespace Server
