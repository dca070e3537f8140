#pragma once

#include "engine/base/date_time.h"
#include "engine/core/object.h"
#include "game/namespace.h"

namespace Engine {
class Text;
}

namespace Torvex {
class TimerSlot;
}

namespace Game::UI {

/// What is left of the PVP season; none once it is over.
TimeSpan SeasonTimeLeft();

/// Writes the season's time left into `text`: whole days from one day on, else hours, which `hourly` then writes
/// again an hour later.
void ShowSeasonTimeLeft(const Ref<Text>& text, TimerSlot& hourly);

}  // namespace Game::UI
