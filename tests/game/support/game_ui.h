#pragma once

#include "game/data/enums/screen_names.h"
#include "support/ui_stage.h"

namespace Testing {

/// A `UiStage` for the game's own screens and pop-ups: it adds the packed sprites, and runs the timers. A test that
/// also has a `GameData` makes that first.
class GameUi : public UiStage {
public:
    explicit GameUi(std::string_view moreTexts = "{}");
};

}  // namespace Testing
