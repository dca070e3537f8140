#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "game_benchmarks.h"

// The benchmarks that start the game run after the others, in a process of their own that this one starts: a started
// game keeps running in every frame that a benchmark steps, and would weigh on the figures of all that follow.

namespace {

/// Set in the environment of the process that runs the game's benchmarks.
constexpr const char* kGameProcess = "TORVEX_BENCH_GAME";
/// The exit status of that process when the filter selects none of them.
constexpr int kNoneSelected = 3;

/// Passes what is written to it on to the standard error, but for the line that says that no benchmark matched: that is
/// for the first process to say, once both have run.
class WithoutNoMatch : public std::streambuf {
protected:
    int overflow(int character) override {
        if (character == traits_type::eof()) return traits_type::not_eof(character);
        line_ += static_cast<char>(character);
        if (character == '\n') PassOn();
        return character;
    }

    int sync() override {
        PassOn();
        return 0;
    }

private:
    void PassOn() {
        if (!line_.starts_with("Failed to match any benchmarks")) std::cerr << line_ << std::flush;
        line_.clear();
    }

    std::string line_;
};

/// Runs the registered benchmarks that the command line selects, and says how many there were.
size_t RunSelected() {
    benchmark::BenchmarkReporter* display = benchmark::CreateDefaultDisplayReporter();
    WithoutNoMatch filter;
    std::ostream errors(&filter);
    display->SetErrorStream(&errors);
    const size_t count = benchmark::RunSpecifiedBenchmarks(display);
    errors.flush();
    display->SetErrorStream(&std::cerr);
    return count;
}

/// The game's benchmarks write their results beside this process's, in FILE.game for --benchmark_out=FILE.
std::vector<std::string> GameArguments(std::vector<std::string> arguments) {
    constexpr std::string_view kOut = "--benchmark_out=";
    for (std::string& argument : arguments) {
        if (argument.starts_with(kOut) && argument.size() > kOut.size()) argument += ".game";
    }
    return arguments;
}

/// Runs this program again on the same command line, for the game's benchmarks. Returns its exit status.
int RunGameProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::cout.flush();
    std::fflush(stdout);

    setenv(kGameProcess, "1", 1);
    pid_t child = 0;
    const int failure = posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ);
    unsetenv(kGameProcess);
    int status = 0;
    if (failure != 0 || waitpid(child, &status, 0) != child) {
        std::cerr << "The game's benchmarks cannot start.\n";
        return EXIT_FAILURE;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;

    if (std::getenv(kGameProcess)) {
        benchmark::ClearRegisteredBenchmarks();
        Game::BattleBench::Register();
        Game::CharacterBench::Register();
        Game::DealShopBench::Register();
        Game::RankListBench::Register();
        Game::MailBench::Register();
        const size_t count = RunSelected();
        benchmark::Shutdown();
        return count > 0 ? EXIT_SUCCESS : kNoneSelected;
    }

    const size_t count = RunSelected();
    const int game = RunGameProcess(GameArguments(arguments));
    if (count == 0 && game == kNoneSelected) {
        std::cerr << "Failed to match any benchmarks against regex: " << benchmark::GetBenchmarkFilter() << "\n";
    }
    benchmark::Shutdown();
    return game == EXIT_SUCCESS || game == kNoneSelected ? EXIT_SUCCESS : EXIT_FAILURE;
}
