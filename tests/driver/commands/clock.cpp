#include "engine/core/clock.h"
#include "driver/command.h"

namespace Driver {
namespace {

using namespace Engine;

// The wall clock, which the built-in server reads too, moves on by HOURS at once; a restart after it starts the game
// and its server that much later, as if it had been closed all that time.
const Command kPassHours("pass-hours HOURS",
                         [](const Arguments& given) { Clock::SetUtcNow(Clock::UtcNow().AddHours(given.Number(0))); });

}  // namespace
}  // namespace Driver
