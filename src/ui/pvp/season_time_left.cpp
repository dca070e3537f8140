/*
 * Turns the PVP season's end into a label in whole days or hours, with a timer passed in by the
 * caller.
 */
#include "ui/pvp/season_time_left.h"

#include <algorithm>

#include "engine/canvas/text.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_util.h"
#include "framework/core/time/timer_slot.h"
#include "game/engagement/pvp_road_system.h"

namespace Game::UI {
namespace {

constexpr float kHourSeconds = 3600;

}  // namespace

TimeSpan SeasonTimeLeft() {
    // The floor of zero keeps an ended season from giving negative days or hours.
    return std::max(PVPRoadSystem::Instance().GetSeasonEndTime() - TimeUtil::NetNow(), TimeSpan());
}

void ShowSeasonTimeLeft(const Ref<Text>& text, TimerSlot& hourly) {
    const TimeSpan left = SeasonTimeLeft();
    // 25 hours left read as 1 day, and 23 hours 59 minutes as 23 hours.
    if (left.Days() >= 1) {
        text->SetText(ToLocalizationTextFormat("pvptime01", left.Days()));
        return;
    }
    text->SetText(ToLocalizationTextFormat("pvptime02", left.Hours()));
    hourly.Start(kHourSeconds, Unowned([text] {
                     if (text) text->SetText(ToLocalizationTextFormat("pvptime02", SeasonTimeLeft().Hours()));
                 }));
}

}  // namespace Game::UI
