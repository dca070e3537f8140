/*
 * The command line of the packer: it reads the folders from the arguments, runs one pack, and
 * turns the outcome into messages and an exit code that a build can act on.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "pack/packer.h"

namespace {

// A relative XDG_CACHE_HOME is passed over, as the XDG specification asks. Without HOME the cache
// ends up below the current folder.
std::filesystem::path DefaultCacheFolder() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && cacheHome[0] == '/') return std::filesystem::path(cacheHome) / "torvex";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".cache/torvex";
}

// Any problem makes the run a failure, even if files were written. A run that had nothing to write
// succeeds silently.
int Report(const Pack::Outcome& outcome, const Pack::Folders& folders) {
    for (const std::string& problem : outcome.problems) {
        fmt::print(stderr, "error: {}\n", problem);
    }
    if (!outcome.problems.empty()) {
        fmt::print(stderr, "torvex-pack: {} problem(s) in {}\n", outcome.problems.size(), folders.content.string());
        return EXIT_FAILURE;
    }
    if (outcome.writtenFiles > 0) fmt::print("Packed {} file(s)\n", outcome.writtenFiles);
    return EXIT_SUCCESS;
}

}  // namespace

// An exception that escapes main ends the program with its message, as a failed start should.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    Pack::Folders folders{.cache = DefaultCacheFolder()};
    CLI::App commandLine("Checks Torvex's content and turns it into the app package.", "torvex-pack");
    commandLine.set_version_flag("--version", "torvex-pack " TORVEX_VERSION);
    commandLine.add_option("content", folders.content, "The sources")->required()->check(CLI::ExistingDirectory);
    commandLine.add_option("package", folders.package, "The folder to bring up to date")->required();
    commandLine.add_option("--cache", folders.cache, "Keep synthesised sounds here, not in $XDG_CACHE_HOME/torvex")
        ->option_text("DIR");
    // Returns from main by itself for --help, --version and wrong arguments.
    CLI11_PARSE(commandLine, argc, argv);

    // Problems in the content come back in the outcome; an exception caught here ended the run
    // early.
    try {
        return Report(Pack::PackContent(folders), folders);
    } catch (const std::exception& error) {
        fmt::print(stderr, "torvex-pack: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
