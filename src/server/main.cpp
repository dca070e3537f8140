/*
 * Turns the command line into settings, then runs one game server until an ending signal comes; a
 * failed start is printed to stderr and becomes the exit code.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "engine/io/paths.h"
#include "server/ending_signals.h"
#include "server/local_server.h"

// An exception that escapes main ends the program with its message, as a failed start should.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    constexpr int kUsualPort = 8470;
    // These defaults stand unless an option below overwrites them: CLI11 writes into the fields it
    // is bound to.
    Server::Settings settings{Engine::Paths::DataDir() / "Server", Engine::Paths::PackageDir(), kUsualPort};

    CLI::App commandLine("Torvex's game server. It listens on 127.0.0.1 only; play with torvex --server URL.",
                         "torvex-server");
    commandLine.set_version_flag("--version", "Torvex " TORVEX_VERSION);
    commandLine.add_option("--data-dir", settings.dataFolder, "Keep the accounts here")->option_text("DIR");
    commandLine.add_option("--port", settings.port, "0 takes a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    // Returns from main here after --help, --version or a bad value such as port 70000, before any
    // server exists.
    CLI11_PARSE(commandLine, argc, argv);

    // Must come before the server is built: new threads inherit the signal mask of the thread that
    // starts them.
    const sigset_t endings = Server::BlockEndingSignals();
    try {
        const Server::LocalServer server(settings);
        Server::ServeUntilEnded(server, endings);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "torvex-server: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
