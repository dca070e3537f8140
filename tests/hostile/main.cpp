#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <map>

#include "engine/io/paths.h"
#include "server/ending_signals.h"
#include "server/local_server.h"
#include "support/temp_folder.h"

// The game server with a fault on every route, for playing the game against a server that misbehaves.
// An exception that escapes main ends the program with its message, as a failed start should.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    static const std::map<std::string, Server::Fault> kFaults = {{"garbled", Server::Fault::Garbled},
                                                                 {"failing", Server::Fault::Failing},
                                                                 {"short", Server::Fault::Short},
                                                                 {"drip", Server::Fault::Drip}};
    Server::Fault fault = Server::Fault::Garbled;
    CLI::App commandLine("A game server that answers every route badly, on a free port of 127.0.0.1.",
                         "torvex-hostile");
    commandLine.add_option("--fault", fault, "garbled, failing, short or drip")
        ->required()
        ->transform(CLI::CheckedTransformer(kFaults));
    CLI11_PARSE(commandLine, argc, argv);

    const sigset_t endings = Server::BlockEndingSignals();
    try {
        const TempFolder accounts;
        Server::LocalServer server({accounts.Path(), Engine::Paths::PackageDir()});
        server.SetFault(fault);
        Server::ServeUntilEnded(server, endings);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "torvex-hostile: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
