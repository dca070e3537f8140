#include <stdexcept>

#include "app/server_choice.h"
#include "driver/command.h"
#include "engine/core/clock.h"
#include "framework/core/time/time_util.h"

namespace Driver {
namespace {

using namespace Engine;

// The wall clock, which the built-in server reads too, moves on by HOURS at once; a restart after it starts the game
// and its server that much later, as if it had been closed all that time.
const Command kPassHours("pass-hours HOURS",
                         [](const Arguments& given) { Clock::SetUtcNow(Clock::UtcNow().AddHours(given.Number(0))); });

/// Moves the device's clock and the built-in server's on while the game runs, and has the game ask the server's time
/// again, so that the daily, weekly and monthly resets come as they would then.
void MoveClocksOn(TimeSpan span) {
    Clock::SetUtcNow(Clock::UtcNow() + span);
    App::MoveBuiltInServerClock(span);
    Torvex::TimeUtil::GetNetTime();
}

// The clocks move on by DAYS.
const Command kDaysPass("days-pass DAYS", [](const Arguments& given) {
    if (given.Integer(0) < 0) throw std::invalid_argument("days-pass moves the clocks forward only");
    MoveClocksOn(TimeSpan::FromDays(given.Integer(0)));
});

// The clocks move on to HOUR o'clock UTC, unless the day is past that hour already, so that a journey whose days must
// pass a reset early in the morning does not depend on the hour at which it is played.
const Command kHourAtLeast("hour-at-least HOUR", [](const Arguments& given) {
    const int hour = given.Integer(0);
    if (hour < 0 || hour > 23) throw std::invalid_argument("hour-at-least takes an hour from 0 to 23");
    const DateTime now = Clock::UtcNow();
    const DateTime then = now.Date().AddHours(hour);
    if (then > now) MoveClocksOn(then - now);
});

}  // namespace
}  // namespace Driver
