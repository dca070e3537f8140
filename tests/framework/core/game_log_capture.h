#pragma once

#include <string>
#include <vector>

#include "framework/core/log/game_log.h"

namespace Testing {

/// Switches the game log on, and collects every line of the log while it is in scope.
class GameLogCapture {
public:
    GameLogCapture()
        : previous_(
              Engine::Log::SetSink([this](Engine::Log::Level, std::string_view line) { lines.emplace_back(line); })) {
        Torvex::GameLog::SetEnable(true);
    }
    GameLogCapture(const GameLogCapture&) = delete;
    ~GameLogCapture() {
        Torvex::GameLog::SetEnable(false);
        Engine::Log::SetSink(previous_);
    }

    std::vector<std::string> lines;

private:
    Engine::Log::Sink previous_;
};

}  // namespace Testing
