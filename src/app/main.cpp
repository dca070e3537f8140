/*
 * Reads the command line into one `App::Options`, hands it to `App::Run`, and turns the outcome
 * into the process's exit code. The parser writes straight into the options' fields, so parsing
 * must end before the run starts.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/application.h"
#include "engine/host/heap_pages.h"

// An exception that escapes main ends the program with its message, as a failed start should.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    // The start builds most of what the game holds.
    Engine::PreferLargeHeapPages(std::size_t{64} << 20);
    // A field whose flag is not given keeps its default from the struct.
    App::Options options;
    CLI::App commandLine("Torvex, a first-person action shooter. F11 switches to full screen and back.", "torvex");
    commandLine.set_version_flag("--version", "Torvex " TORVEX_VERSION);
    commandLine.add_option("--data-dir", options.dataDir, "Keep the player's data here, not in $XDG_DATA_HOME/torvex")
        ->option_text("DIR");
    CLI::Option* offline = commandLine.add_flag("--offline", options.offline, "Play without a game server");
    // Given together with --offline, this fails the parse.
    commandLine.add_option("--server", options.server, "Use this game server, not the built-in one")
        ->option_text("URL")
        ->excludes(offline);
    commandLine.add_flag("--headless", options.headless, "Run without a window, as fast as possible");
    // Without the flag the optional stays empty and the run has no limit. With 0 the game still
    // starts, but the loop ends before its first step.
    commandLine.add_option("--frames", options.frames, "Quit after this many frames")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()))
        ->option_text("N");
    commandLine.add_flag("--log", options.log, "Write the game's log to the terminal");
    commandLine.add_flag("--dev", options.dev, "Let F12 open the developer's cheat panel, and the test scenes start");
    commandLine.add_option("--scene", options.scene, "Start with this test scene (with --dev)")->option_text("NAME");
    commandLine.add_flag("--start-only", options.startOnly, "Quit as soon as every system is up");
    // Returns from `main` here on --help, --version or a bad option, before any data folder or
    // window is touched.
    CLI11_PARSE(commandLine, argc, argv);

    try {
        App::Run(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // `App::Run` has unwound by now, so a game whose start failed midway is already shut down.
        fmt::print(stderr, "torvex: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
