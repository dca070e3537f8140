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

#include "driver/missing_content.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;

/// How many errors the settings may expect of the whole journey.
constexpr size_t kMostJourneyErrors = 16;

/// What outlives a leg's process, even one that crashes.
struct Handover {
    std::optional<DateTime> clock;
    /// The source of the step under way.
    std::array<char, 512> place{};
    bool hasReported = false;
    /// The leg asked to be killed, so its end is no crash.
    bool isKilled = false;
    /// For each error that the settings expect, whether a leg has logged it.
    std::array<bool, kMostJourneyErrors> hasJourneyErrorCome{};
};

/// The handover of the leg that this process plays.
Handover* legHandover = nullptr;

/// The errors that fail the step under way.
std::atomic<int> errorCount = 0;

/// An error that the leg provokes, by the end of its line.
struct ExpectedError {
    std::string end;
    bool hasCome = false;
    /// Set for an error that the whole journey expects, which a leg need not log.
    bool* hasComeInJourney = nullptr;
};

std::mutex logLock;
std::vector<std::string> loggedLines;
std::vector<ExpectedError> expectedErrors;
bool printsGameLog = false;

Handover& NewSharedHandover() {
    void* memory = mmap(nullptr, sizeof(Handover), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "mmap");
    return *new (memory) Handover;
}

/// Whether the line comes from the game's own log, which only writes while it is switched on: its lines begin with the
/// frame number, and those of the device's kit with the kit's mark.
bool IsGameLogLine(std::string_view text) {
    return text.starts_with("<color=yellow>[") || text.starts_with("Torvex ===> SDK: ");
}

/// Whether an error line is a fault: one that the leg does not provoke. Called under the log's lock.
bool IsFault(std::string_view error) {
    bool isExpected = false;
    for (ExpectedError& expected : expectedErrors) {
        if (!error.ends_with(expected.end)) continue;
        expected.hasCome = true;
        if (expected.hasComeInJourney) *expected.hasComeInJourney = true;
        isExpected = true;
    }
    return !isExpected;
}

/// Errors and lines that report missing content, at whatever level, fail the step unless they are normal or expected.
void PrintAndCount(Log::Level level, std::string_view text) {
    const bool isError = level == Log::Level::Error || ReportsMissingContent(text);
    bool isFault = false;
    {
        const std::scoped_lock hold(logLock);
        loggedLines.emplace_back(text);
        isFault = isError && IsFault(text);
    }
    errorCount += isFault;
    if (isFault) {
        fmt::print(stderr, "error: {}\n", text);
    } else if (isError) {
        fmt::print(stderr, "expected error: {}\n", text);
    } else if (printsGameLog || !IsGameLogLine(text)) {
        fmt::print(stderr, "{}\n", text);
    }
}

/// Throws unless every error that the leg provokes has come.
void CheckExpectedErrors() {
    const std::scoped_lock hold(logLock);
    for (const ExpectedError& expected : expectedErrors) {
        if (!expected.hasCome && !expected.hasComeInJourney)
            throw std::runtime_error(fmt::format("no error ending in \"{}\" was logged", expected.end));
    }
}

bool Attempt(const std::string& place, Handover& handover, const std::function<void()>& action) {
    handover.place = {};
    place.copy(handover.place.data(), handover.place.size() - 1);
    try {
        action();
        if (errorCount > 0) throw std::runtime_error("the game logged an error or missing content");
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
    printsGameLog = settings.printsGameLog;
    for (size_t i = 0; i < settings.expectedErrors.size(); ++i) {
        expectedErrors.push_back(
            {.end = settings.expectedErrors[i], .hasComeInJourney = &handover.hasJourneyErrorCome.at(i)});
    }
    Log::SetSink(PrintAndCount);
    const auto play = [&](const Step& step) {
        return Attempt(step.source, handover, [&] { step.command->Run(step.arguments); });
    };
    const bool hasPlayed = Attempt("while starting", handover, [&] { StartGame(settings, handover); }) &&
                           std::ranges::all_of(leg.steps, play) &&
                           Attempt("at the end of the leg", handover, CheckExpectedErrors);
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

void ExpectErrors(std::string end) {
    const std::scoped_lock hold(logLock);
    expectedErrors.push_back({.end = std::move(end)});
}

std::vector<std::string> LoggedLines(size_t from) {
    const std::scoped_lock hold(logLock);
    if (from >= loggedLines.size()) return {};
    return {loggedLines.begin() + static_cast<std::ptrdiff_t>(from), loggedLines.end()};
}

bool Play(const std::vector<Leg>& legs, Settings settings) {
    if (settings.expectedErrors.size() > kMostJourneyErrors) throw std::invalid_argument("too many expected errors");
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
    for (size_t i = 0; i < settings.expectedErrors.size(); ++i) {
        if (handover.hasJourneyErrorCome.at(i)) continue;
        fmt::print(stderr, "no error ending in \"{}\" was logged\n", settings.expectedErrors[i]);
        return false;
    }
    return true;
}

}  // namespace Driver
