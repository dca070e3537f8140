#include "driver/command.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Testing;

const Command kTap("tap NAME [SECONDS]", [](const Arguments& given) { Tap(given[0], given.Seconds(1)); });

const Command kDrag("drag NAME DX DY",
                    [](const Arguments& given) { Drag(given[0], {given.Number(1), given.Number(2)}); });

const Command kKey("key KEY [SECONDS]", [](const Arguments& given) { PressKey(given[0], given.Seconds(1)); });

const Command kType("type TEXT", [](const Arguments& given) { TypeText(given[0]); });

}  // namespace
}  // namespace Driver
