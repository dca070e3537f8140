#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "game_benchmarks.h"

// The benchmarks that start the game run after the others, each in a process of its own that this one starts: a
// started game keeps running in every frame that a benchmark steps, and its clock, pools and scene would carry over
// into the figures of the benchmarks that follow.

namespace {

/// Set in the environment of a process that runs the game's benchmarks.
constexpr const char* kGameProcess = "TORVEX_BENCH_GAME";
/// Set in the environment of such a process when the run's context has already been printed.
constexpr const char* kContextShown = "TORVEX_BENCH_CONTEXT_SHOWN";
/// The exit status of that process when the filter selects none of them.
constexpr int kNoneSelected = 3;

/// Passes what is written to it on to the standard error, but for the line that says that no benchmark matched: that is
/// for the first process to say, once all have run.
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

/// Swallows what is written to it.
class Discarded : public std::streambuf {
protected:
    int overflow(int character) override { return traits_type::not_eof(character); }
};

/// The display of the default reporter, which leaves out the machine's description when another process of the run
/// has printed it.
class Display : public benchmark::BenchmarkReporter {
public:
    explicit Display(bool showsContext)
        : display_(benchmark::CreateDefaultDisplayReporter()), showsContext_(showsContext) {}

    bool ReportContext(const Context& context) override {
        Forward();
        if (showsContext_) return display_->ReportContext(context);
        Discarded discarded;
        std::ostream nowhere(&discarded);
        display_->SetErrorStream(&nowhere);
        const bool goesOn = display_->ReportContext(context);
        display_->SetErrorStream(&GetErrorStream());
        return goesOn;
    }
    void ReportRuns(const std::vector<Run>& report) override {
        Forward();
        display_->ReportRuns(report);
    }
    void Finalize() override { display_->Finalize(); }

private:
    void Forward() {
        display_->SetOutputStream(&GetOutputStream());
        display_->SetErrorStream(&GetErrorStream());
    }

    std::unique_ptr<benchmark::BenchmarkReporter> display_;
    bool showsContext_;
};

/// Runs the registered benchmarks that the command line selects, and says how many there were.
size_t RunSelected(bool showsContext = true) {
    Display display(showsContext);
    WithoutNoMatch filter;
    std::ostream errors(&filter);
    display.SetErrorStream(&errors);
    const size_t count = benchmark::RunSpecifiedBenchmarks(&display);
    errors.flush();
    return count;
}

/// Whether the command line sets the flag that lists the benchmarks instead of running them.
bool ListsOnly(const std::vector<std::string>& arguments) {
    constexpr std::string_view kList = "--benchmark_list_tests";
    bool lists = false;
    for (const std::string_view argument : arguments) {
        if (!argument.starts_with(kList)) continue;
        const std::string_view value = argument.substr(kList.size());
        lists = value.empty() || !(value == "=false" || value == "=0" || value == "=no" || value == "=f" ||
                                   value == "=n" || value == "=FALSE" || value == "=False");
    }
    return lists;
}

/// A filter that matches the benchmark of that full name and no other.
std::string OnlyThis(std::string_view name) {
    std::string pattern = "--benchmark_filter=^";
    for (const char character : name) {
        if (std::string_view(R"(\^$.|?*+()[]{})").find(character) != std::string_view::npos) pattern += '\\';
        pattern += character;
    }
    return pattern + "$";
}

/// The `index`th game process writes its results beside this process's, in FILE.game.INDEX for --benchmark_out=FILE.
std::vector<std::string> GameArguments(std::vector<std::string> arguments, size_t index) {
    constexpr std::string_view kOut = "--benchmark_out=";
    for (std::string& argument : arguments) {
        if (argument.starts_with(kOut) && argument.size() > kOut.size()) argument += fmt::format(".game.{}", index);
    }
    return arguments;
}

/// Runs this program again with these arguments, for the game's benchmarks; what it writes to its standard output goes
/// to `output` when that is given. Returns its exit status.
int RunGameProcess(const std::vector<std::string>& arguments, bool contextShown, std::string* output = nullptr) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::cout.flush();
    std::fflush(stdout);

    std::array<int, 2> pipeEnds{-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        if (pipe(pipeEnds.data()) != 0) return EXIT_FAILURE;
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    }
    setenv(kGameProcess, "1", 1);
    if (contextShown) setenv(kContextShown, "1", 1);
    pid_t child = 0;
    const int failure = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    unsetenv(kGameProcess);
    unsetenv(kContextShown);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        close(pipeEnds[1]);
        std::array<char, 4096> buffer;
        for (ssize_t got = 0; failure == 0 && (got = read(pipeEnds[0], buffer.data(), buffer.size())) != 0;) {
            if (got > 0) output->append(buffer.data(), static_cast<size_t>(got));
            if (got < 0 && errno != EINTR) break;
        }
        close(pipeEnds[0]);
    }
    int status = 0;
    if (failure != 0 || waitpid(child, &status, 0) != child) {
        std::cerr << "The game's benchmarks cannot start.\n";
        return EXIT_FAILURE;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE;
}

/// The full names of the game's benchmarks that the command line selects, as a process of their own lists them.
std::optional<std::vector<std::string>> SelectedGameBenchmarks(std::vector<std::string> arguments) {
    arguments.emplace_back("--benchmark_list_tests=true");
    std::string listed;
    const int status = RunGameProcess(arguments, true, &listed);
    if (status == kNoneSelected) return std::vector<std::string>();
    if (status != EXIT_SUCCESS) return std::nullopt;
    std::vector<std::string> names;
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

/// Runs each selected game benchmark in a process of its own, in the order listed. Returns the exit status of the run:
/// `kNoneSelected` when there were none.
int RunGameBenchmarks(const std::vector<std::string>& arguments, bool contextShown) {
    if (ListsOnly(arguments)) return RunGameProcess(arguments, contextShown);
    const std::optional<std::vector<std::string>> names = SelectedGameBenchmarks(arguments);
    if (!names) return EXIT_FAILURE;
    if (names->empty()) return kNoneSelected;
    int status = EXIT_SUCCESS;
    for (size_t i = 0; i < names->size(); ++i) {
        std::vector<std::string> alone = GameArguments(arguments, i + 1);
        alone.push_back(OnlyThis((*names)[i]));
        const int result = RunGameProcess(alone, contextShown || i > 0);
        if (result != EXIT_SUCCESS) status = EXIT_FAILURE;
    }
    return status;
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
        Game::UploadBench::Register();
        const size_t count = RunSelected(!std::getenv(kContextShown));
        benchmark::Shutdown();
        return count > 0 ? EXIT_SUCCESS : kNoneSelected;
    }

    const size_t count = RunSelected();
    const int game = RunGameBenchmarks(arguments, count > 0);
    if (count == 0 && game == kNoneSelected) {
        std::cerr << "Failed to match any benchmarks against regex: " << benchmark::GetBenchmarkFilter() << "\n";
    }
    benchmark::Shutdown();
    return game == EXIT_SUCCESS || game == kNoneSelected ? EXIT_SUCCESS : EXIT_FAILURE;
}
