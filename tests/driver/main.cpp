/*
 * Builds the settings from the command line, starts the greeting server if one is asked for, then
 * reads the journey and plays it. The exit status tells whether every leg succeeded. The server
 * and the fresh data folder are locals of the try block, so both outlive the play and are
 * destroyed on success and on an exception alike.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include <optional>
#include <stdexcept>
#include <string>

#include "driver/greeting_server.h"
#include "driver/playthrough.h"
#include "support/temp_folder.h"

namespace {

/// Two hexadecimal digits a byte. Throws std::invalid_argument for anything else.
std::string HexBytes(const std::string& hex) {
    if (hex.size() % 2 != 0) throw std::invalid_argument("an odd number of hexadecimal digits: " + hex);
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        std::size_t used = 0;
        // "4869" gives the two bytes of "Hi". `used` counts the characters that were read: "4g"
        // yields 4 with `used` at 1 and is refused below, while "zz" makes `stoi` itself throw.
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), &used, 16)));
        if (used != 2) throw std::invalid_argument("no hexadecimal byte: " + hex.substr(i, 2));
    }
    return bytes;
}

}  // namespace

// An exception that escapes main ends the program with its message, as a failed start should.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    Driver::Settings settings{.game = {.headless = true}};
    std::filesystem::path journey;

    CLI::App commandLine("Plays the game from a script, without a window and as fast as it can.", "torvex-drive");
    commandLine.add_option("journey", journey, "The script")->required()->option_text("FILE.journey");
    commandLine.add_option("--data-dir", settings.game.dataDir, "Keep the player's data here, not in a fresh folder")
        ->option_text("DIR");
    // Seeds the first leg only: Play adds one for each further leg, so 5 gives 5, 6, 7.
    commandLine.add_option("--seed", settings.seed, "Seed every random draw with this")->option_text("N");
    // Kept so that --server can exclude it: giving both is a parse error.
    CLI::Option* offline = commandLine.add_flag("--offline", settings.game.offline, "Play without a network");
    commandLine.add_option("--server", settings.game.server, "Use this game server, not the built-in one")
        ->option_text("URL")
        ->excludes(offline);
    commandLine.add_option("--scene", settings.game.scene, "Start with this template, not the boot scene")
        ->option_text("NAME");
    // The game's log is on in every journey, so that each error it logs fails the step; --log only prints all of it.
    settings.game.log = true;
    commandLine.add_flag("--log", settings.printsGameLog, "Print all of the game's log, not only its errors");
    commandLine.add_flag("--dev", settings.game.dev, "Let F12 open the cheat panel, and the test scenes start");
    // Without `allow_extra_args(false)` an option that fills a vector would also swallow the
    // arguments after its value, the journey's name among them.
    commandLine
        .add_option("--expect-errors", settings.expectedErrors,
                    "The journey logs errors ending in this, which fail no step; may be repeated")
        ->allow_extra_args(false)
        ->option_text("TEXT");
    commandLine.add_option("--assets", settings.assets, "Also load assets from this folder; may be repeated")
        ->check(CLI::ExistingDirectory)
        ->allow_extra_args(false)
        ->option_text("DIR");
    // Mounted after the game has started, whereas the --assets folders are mounted before.
    commandLine.add_option("--over", settings.overrides, "Load assets from this folder over the package's")
        ->check(CLI::ExistingDirectory)
        ->allow_extra_args(false)
        ->option_text("DIR");
    std::string tcpGreeting;
    commandLine
        .add_option("--tcp-greeting", tcpGreeting,
                    "Listen on this loopback port for one client, and send it these bytes when it connects")
        ->option_text("PORT:HEX");
    // "restart" is added by hand because the journey's reader handles it itself, not as a Command.
    commandLine.footer("Commands:\n" + Driver::Command::Usages() + "  restart");
    // Returns from main on --help or a bad option, before any process is started.
    CLI11_PARSE(commandLine, argc, argv);

    try {
        // Started before the game, whose test scenes connect as they start.
        std::optional<Driver::GreetingServer> greetingServer;
        if (!tcpGreeting.empty()) {
            const std::size_t colon = tcpGreeting.find(':');
            // "7000:4869" listens on port 7000 and sends "Hi".
            greetingServer.emplace(std::stoi(tcpGreeting.substr(0, colon)), HexBytes(tcpGreeting.substr(colon + 1)));
        }
        // One folder serves all legs, so a leg finds the data that the one before it left. It is
        // made even when --data-dir names another.
        const TempFolder freshData;
        if (settings.game.dataDir.empty()) settings.game.dataDir = freshData.Path();
        // The whole journey is read before Play starts, so a mistake in its last line fails before
        // any game process runs.
        return Driver::Play(Driver::ReadJourney(journey), settings) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
