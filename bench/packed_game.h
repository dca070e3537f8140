#pragma once

#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "app/application.h"
#include "engine/assets/assets.h"
#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "framework/core/time/time_util.h"
#include "game/startup/game_entry.h"

namespace Game::Bench {

inline constexpr float kPatienceSeconds = 30;

inline void WaitUntil(const std::function<bool()>& condition, std::string_view what) {
    if (!Loop::StepUntil(condition, kPatienceSeconds)) throw std::runtime_error(fmt::format("waited for {}", what));
}

/// The packed game past its tutorial, seeded, in a data folder of its own, for the whole run. It has not entered the
/// lobby. A process starts it one way only.
class PackedGame {
public:
    /// Offline.
    static PackedGame& Started() {
        static PackedGame game(Network::Offline);
        return game;
    }
    /// With its built-in server, logged in.
    static PackedGame& StartedOnline() {
        static PackedGame game(Network::BuiltInServer);
        return game;
    }

    ~PackedGame() {
        Loop::Quit();
        Files::Remove(folder_);
    }

private:
    enum class Network { Offline, BuiltInServer };

    explicit PackedGame(Network network) {
        bool isStarted = false;
        GameEntry::insteadOfStartGame = Unowned([&isStarted] { isStarted = true; });
        Random::Shared().Seed(1);
        App::Start({.dataDir = folder_ / "data", .headless = true, .offline = network == Network::Offline});
        // A guide that is not in the list counts as done.
        Files::Write(folder_ / "assets/guides/GuideList.txt", "");
        Assets::Mount(folder_ / "assets");
        WaitUntil([&isStarted] { return isStarted; }, "the start");
        GameEntry::insteadOfStartGame = nullptr;
        // Offline there is no time service to ask.
        if (network == Network::Offline) TimeUtil::SetNetTime(Clock::UtcNow().AddSeconds(-1));
    }

    Files::Path folder_ = std::filesystem::temp_directory_path() / fmt::format("torvex-game-{}", getpid());
};

}  // namespace Game::Bench
