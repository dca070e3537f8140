#include "driver/playthrough.h"

#include <fmt/core.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;

/// What outlives a leg's process, even one that crashes.
struct Handover {
    std::optional<DateTime> clock;
    /// The source of the step under way.
    std::array<char, 512> place{};
    bool hasReported = false;
    /// The leg asked to be killed, so its end is no crash.
    bool isKilled = false;
};

/// The handover of the leg that this process plays.
Handover* legHandover = nullptr;

std::atomic<int> errorCount = 0;

std::mutex logLock;
std::vector<std::string> loggedLines;
/// Those of the errors that no step has taken.
std::vector<std::string> errorLines;

Handover& NewSharedHandover() {
    void* memory = mmap(nullptr, sizeof(Handover), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "mmap");
    return *new (memory) Handover;
}

void PrintAndCount(Log::Level level, std::string_view text) {
    const bool isError = level == Log::Level::Error;
    errorCount += isError;
    {
        const std::scoped_lock hold(logLock);
        loggedLines.emplace_back(text);
        if (isError) errorLines.emplace_back(text);
    }
    fmt::print(stderr, "{}{}\n", isError ? "error: " : "", text);
}

bool Attempt(const std::string& place, Handover& handover, const std::function<void()>& action) {
    handover.place = {};
    place.copy(handover.place.data(), handover.place.size() - 1);
    try {
        action();
        if (errorCount > 0) throw std::runtime_error("the game logged an error");
        return true;
    } catch (const std::exception& error) {
        if (std::exchange(handover.hasReported, true)) return false;
        fmt::print(stderr, "On the screen:\n{}{}: {}\n", Testing::DumpUi(), place, error.what());
        return false;
    }
}

void StartGame(const Settings& settings, const Handover& handover) {
    Random::Shared().Seed(settings.seed);
    if (handover.clock) Clock::SetUtcNow(*handover.clock);
    for (const std::filesystem::path& folder : settings.assets) {
        Assets::Mount(folder);
    }
    App::Start(settings.game);
    for (const std::filesystem::path& folder : settings.overrides) {
        Assets::Mount(folder);
    }
    Loop::Step();
}

bool PlayLeg(const Leg& leg, const Settings& settings, Handover& handover) {
    Log::SetSink(PrintAndCount);
    const auto play = [&](const Step& step) {
        return Attempt(step.source, handover, [&] { step.command->Run(step.arguments); });
    };
    const bool hasPlayed = Attempt("while starting", handover, [&] { StartGame(settings, handover); }) &&
                           std::ranges::all_of(leg.steps, play);
    handover.clock = Clock::UtcNow();
    return Attempt("while quitting", handover, Loop::Quit) && hasPlayed;
}

bool PlayInNewProcess(const Leg& leg, const Settings& settings, Handover& handover) {
    const pid_t child = fork();
    if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
        legHandover = &handover;
        std::exit(PlayLeg(leg, settings, handover) ? EXIT_SUCCESS : EXIT_FAILURE);
    }

    int status = 0;
    const bool hasEnded = waitpid(child, &status, 0) == child;
    if (hasEnded && status == 0) return true;
    const bool isKilled = hasEnded && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (std::exchange(handover.isKilled, false) && isKilled) return true;
    if (!handover.hasReported) fmt::print(stderr, "{}: the game crashed\n", handover.place.data());
    return false;
}

}  // namespace

void KillGame() {
    if (!legHandover) throw Testing::PlayError("no leg is under way");
    legHandover->clock = Clock::UtcNow();
    legHandover->isKilled = true;
    std::fflush(stdout);
    std::fflush(stderr);
    raise(SIGKILL);
    std::abort();
}

std::vector<std::string> LoggedLines(size_t from) {
    const std::scoped_lock hold(logLock);
    if (from >= loggedLines.size()) return {};
    return {loggedLines.begin() + static_cast<std::ptrdiff_t>(from), loggedLines.end()};
}

std::vector<std::string> TakeErrors() {
    const std::scoped_lock hold(logLock);
    errorCount -= static_cast<int>(errorLines.size());
    return std::exchange(errorLines, {});
}

bool Play(const std::vector<Leg>& legs, Settings settings) {
    Handover& handover = NewSharedHandover();
    for (const Leg& leg : legs) {
        Settings legSettings = settings;
        if (leg.isOffline) {
            legSettings.game.offline = true;
            legSettings.game.server.clear();
        }
        if (!PlayInNewProcess(leg, legSettings, handover)) return false;
        // With the same draws, the next run would make the same "unique" ids again.
        ++settings.seed;
    }
    return true;
}

}  // namespace Driver
