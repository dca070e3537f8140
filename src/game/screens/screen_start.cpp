/*
 * Keeps the function pointers that screens register for the start sequence and calls them on
 * demand, treating an unset one as nothing to do.
 */
#include "game/screens/screen_start.h"

#include <array>

namespace Game::ScreenStart {
namespace {

// DevilGuide must stay the last Stage: its value 5 plus 1 sizes the table at 6.
constexpr std::size_t kStages = static_cast<std::size_t>(Stage::DevilGuide) + 1;

// Filled with nulls at compile time, so a SetStage call during static initialization is not
// overwritten later.
constinit std::array<StageInit, kStages> stages_{};
constinit void (*preloadTips_)() = nullptr;

}  // namespace

void SetStage(Stage stage, StageInit init) {
    stages_.at(static_cast<std::size_t>(stage)) = init;
}

void SetPreloadTips(void (*preload)()) {
    preloadTips_ = preload;
}

bool HasStage(Stage stage) {
    return stages_.at(static_cast<std::size_t>(stage)) != nullptr;
}

Ptr<AsyncProcess> InitStage(Stage stage, Ptr<AsyncProcess> process) {
    const StageInit init = stages_.at(static_cast<std::size_t>(stage));
    return init ? init(std::move(process)) : process;
}

void PreloadTips() {
    if (preloadTips_) preloadTips_();
}

}  // namespace Game::ScreenStart
