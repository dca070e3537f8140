#pragma once

#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"

namespace Testing {

/// While it lives, switches the game log on and reads what the save's file holds by each of `queries` at every line
/// that the main thread logs: what a kill at that moment would leave, between the writes of one frame too. The game's
/// own lines go no further; the others go on to the sink that was set before. Lines logged while the save is closed, or
/// before its tables are loaded, are passed over.
///
///     const Testing::SavedAtEachLine file({"SELECT isGetReward FROM PlayerMonthCardData", "SELECT ..."});
///     ... the frame of the refresh ...
///     EXPECT_THAT(file.moments, Each(AnyOf(before, after)));
class SavedAtEachLine {
public:
    explicit SavedAtEachLine(std::vector<std::string> queries);
    SavedAtEachLine(const SavedAtEachLine&) = delete;
    SavedAtEachLine& operator=(const SavedAtEachLine&) = delete;
    ~SavedAtEachLine();

    /// One entry a moment, one number a query.
    std::vector<std::vector<long>> moments;
    /// Lines logged while the save could not be read.
    int linesPassedOver = 0;

private:
    void Look();

    std::vector<std::string> queries_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    bool isLooking_ = false;
    Engine::Log::Sink previous_;
};

}  // namespace Testing
