#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "framework/core/log/game_log.h"

namespace Testing {

/// Collects the log's lines for as long as it lives, from any thread, and switches the game's log off at its end.
class LogLines {
public:
    LogLines() {
        previous_ = Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
            const std::scoped_lock hold(lock_);
            lines_.emplace_back(line);
            if (level == Engine::Log::Level::Error) errors_.emplace_back(line);
        });
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    ~LogLines() {
        Engine::Log::SetSink(previous_);
        Torvex::GameLog::SetEnable(false);
    }

    /// The lines since the last call.
    std::vector<std::string> Take() {
        const std::scoped_lock hold(lock_);
        return std::exchange(lines_, {});
    }

    /// The errors among all the lines, taken or not.
    std::vector<std::string> Errors() {
        const std::scoped_lock hold(lock_);
        return errors_;
    }

private:
    std::mutex lock_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
    Engine::Log::Sink previous_;
};

}  // namespace Testing
