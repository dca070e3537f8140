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

// The device's clock and the built-in server's move on by DAYS while the game runs, and the game asks the server's
// time again, so that the daily, weekly and monthly resets come as they would on those days.
const Command kDaysPass("days-pass DAYS", [](const Arguments& given) {
    if (given.Integer(0) < 0) throw std::invalid_argument("days-pass moves the clocks forward only");
    const TimeSpan days = TimeSpan::FromDays(given.Integer(0));
    Clock::SetUtcNow(Clock::UtcNow() + days);
    App::MoveBuiltInServerClock(days);
    Torvex::TimeUtil::GetNetTime();
});

}  // namespace
}  // namespace Driver
