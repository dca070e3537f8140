#include "game/support/saved_at_each_line.h"

#include <stdexcept>
#include <utility>

#include "framework/core/log/game_log.h"
#include "game/support/game_data.h"

namespace Testing {

SavedAtEachLine::SavedAtEachLine(std::vector<std::string> queries)
    : queries_(std::move(queries)),
      previous_(Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view text) {
          // The writer's thread logs too, and the reads wait for it.
          if (std::this_thread::get_id() == mainThread_ && !isLooking_) Look();
          if (!text.starts_with("<color=yellow>[")) previous_(level, text);
      })) {
    Torvex::GameLog::SetEnable(true);
}

SavedAtEachLine::~SavedAtEachLine() {
    Torvex::GameLog::SetEnable(false);
    Engine::Log::SetSink(previous_);
}

void SavedAtEachLine::Look() {
    isLooking_ = true;
    std::vector<long> moment;
    moment.reserve(queries_.size());
    try {
        for (const std::string& query : queries_) {
            moment.push_back(SavedNumber(query));
        }
        moments.push_back(std::move(moment));
    } catch (const std::exception&) {
        // Before the save is open and loaded the file is as the last run left it.
        ++linesPassedOver;
    }
    isLooking_ = false;
}

}  // namespace Testing
