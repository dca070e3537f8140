#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace {

using namespace Engine;

double Seconds(timeval time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

/// Runs the game's program until its systems are up, and gives what that process used.
std::optional<rusage> RunStart(const Files::Path& dataDir) {
    const Files::Path program = Paths::ProgramDir() / "torvex";
    const char* arguments[] = {program.c_str(), "--headless", "--start-only", "--data-dir", dataDir.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) return {};

    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || status != 0) return {};
    return usage;
}

/// The time shown is the processor time of the whole process. The budget is 0.5 s and 100 MB.
void WarmStart(benchmark::State& state) {
    const Files::Path dataDir = std::filesystem::temp_directory_path() / ("torvex-start-" + std::to_string(getpid()));
    RunStart(dataDir);
    for (auto _ : state) {
        const std::optional<rusage> usage = RunStart(dataDir);
        if (!usage) {
            state.SkipWithError("the program torvex is not built, or does not start");
            break;
        }
        state.SetIterationTime(Seconds(usage->ru_utime) + Seconds(usage->ru_stime));
        state.counters["peak_MB"] = static_cast<double>(usage->ru_maxrss) / 1024;
    }
    Files::Remove(dataDir);
}
BENCHMARK(WarmStart)->Name("Start/Warm")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
