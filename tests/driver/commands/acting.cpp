#include <fmt/core.h>

#include "driver/command.h"
#include "engine/core/loop.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace Testing;

const Command kTap("tap NAME [SECONDS]", [](const Arguments& given) { Tap(given[0], given.Seconds(1)); });

/// For a window that comes only now and then, as the one of a new player level after a battle.
const Command kTapIfShown("tap-if-shown NAME SECONDS",
                          [](const Arguments& given) { TapIfShown(given[0], given.Seconds(1)); });

// NAME is on the screen, but something over it takes its touches.
const Command kExpectCovered("expect-covered NAME", [](const Arguments& given) {
    if (!IsVisible(given[0])) throw PlayError(fmt::format("'{}' is hidden", given[0]));
    if (TakesTouch(given[0])) throw PlayError(fmt::format("'{}' takes touches", given[0]));
});

const Command kDrag("drag NAME DX DY",
                    [](const Arguments& given) { Drag(given[0], {given.Number(1), given.Number(2)}); });

const Command kKey("key KEY [SECONDS]", [](const Arguments& given) { PressKey(given[0], given.Seconds(1)); });

const Command kType("type TEXT", [](const Arguments& given) { TypeText(given[0]); });

}  // namespace
}  // namespace Driver
