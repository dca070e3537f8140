#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "driver/playthrough.h"
#include "support/temp_folder.h"

// An exception that escapes main ends the program with its message, as a failed start should.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    Driver::Settings settings{.game = {.headless = true}};
    std::filesystem::path journey;

    CLI::App commandLine("Plays the game from a script, without a window and as fast as it can.", "torvex-drive");
    commandLine.add_option("journey", journey, "The script")->required()->option_text("FILE.journey");
    commandLine.add_option("--data-dir", settings.game.dataDir, "Keep the player's data here, not in a fresh folder")
        ->option_text("DIR");
    commandLine.add_option("--seed", settings.seed, "Seed every random draw with this")->option_text("N");
    CLI::Option* offline = commandLine.add_flag("--offline", settings.game.offline, "Play without a network");
    commandLine.add_option("--server", settings.game.server, "Use this game server, not the built-in one")
        ->option_text("URL")
        ->excludes(offline);
    commandLine.add_option("--scene", settings.game.scene, "Start with this template, not the boot scene")
        ->option_text("NAME");
    commandLine.add_flag("--log", settings.game.log, "Switch the game's log on from the start");
    commandLine.add_flag("--dev", settings.game.dev, "Let F12 open the cheat panel, and the test scenes start");
    commandLine.add_option("--assets", settings.assets, "Also load assets from this folder; may be repeated")
        ->check(CLI::ExistingDirectory)
        ->allow_extra_args(false)
        ->option_text("DIR");
    commandLine.add_option("--over", settings.overrides, "Load assets from this folder over the package's")
        ->check(CLI::ExistingDirectory)
        ->allow_extra_args(false)
        ->option_text("DIR");
    commandLine.footer("Commands:\n" + Driver::Command::Usages() + "  restart");
    CLI11_PARSE(commandLine, argc, argv);

    try {
        const TempFolder freshData;
        if (settings.game.dataDir.empty()) settings.game.dataDir = freshData.Path();
        return Driver::Play(Driver::ReadJourney(journey), settings) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
