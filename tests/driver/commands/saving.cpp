#include <fmt/core.h>

#include "driver/command.h"
#include "engine/core/loop.h"
#include "framework/data/table_handler.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Testing;

/// Whether the save's file holds every write made so far. The writes already queued are waited for at once; those
/// that an open write group holds back are left to the frames that close it.
bool HoldsEveryWrite() {
    Torvex::TableHandler::Drain();
    return Torvex::TableHandler::IsSettled();
}

// Waits until the save's file holds every write that the game has made: no write group is open, and the save's writer
// has run each write queued. A kill that is to come after a write comes after this. Frames run only while a group
// stays open, for at most SECONDS; a save that is settled already runs none.
const Command kWaitSaved("wait-saved [SECONDS]", [](const Arguments& given) {
    const float seconds = given.Seconds(0, kDefaultWaitSeconds);
    if (Engine::Loop::StepUntil(HoldsEveryWrite, seconds)) return;
    throw PlayError(fmt::format("a write group was still open after {} s", seconds));
});

}  // namespace
}  // namespace Driver
