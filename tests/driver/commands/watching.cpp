/*
 * Registers the commands that wait for, check and record what the interface shows. Each handler
 * reads its arguments by position and fails its step by throwing `PlayError`, while a plain return
 * passes it.
 */
#include <fmt/core.h>

#include "driver/command.h"
#include "engine/base/text.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace Testing;

const Command kWaitFor("wait-for NAME [SECONDS]",
                       [](const Arguments& given) { WaitFor(given[0], given.Seconds(1, kDefaultWaitSeconds)); });

const Command kWaitGone("wait-gone NAME [SECONDS]",
                        [](const Arguments& given) { WaitGone(given[0], given.Seconds(1, kDefaultWaitSeconds)); });

const Command kAdvance("advance SECONDS", [](const Arguments& given) { Loop::Advance(given.Seconds(0)); });

// Looks once, without running a frame, and passes if one of the texts under NAME equals TEXT in
// full. Otherwise the message lists them all, so "A" and "B" read as: it shows "A", "B".
const Command kExpectText("expect-text NAME TEXT", [](const Arguments& given) {
    const std::vector<std::string> texts = TextsOf(given[0]);
    if (std::ranges::count(texts, given[1]) > 0) return;
    throw PlayError(fmt::format("it shows \"{}\"", Join(texts, "\", \"")));
});

// Runs frames until NAME shows TEXT, for at most SECONDS.
const Command kWaitText("wait-text NAME SECONDS TEXT", [](const Arguments& given) {
    // Visibility is tested first, so texts are read only from something that is on show.
    const auto shows = [&] { return IsVisible(given[0]) && std::ranges::count(TextsOf(given[0]), given[2]) > 0; };
    if (Loop::StepUntil(shows, given.Seconds(1))) return;
    throw PlayError(fmt::format("'{}' did not show \"{}\" within {} s", given[0], given[2], given[1]));
});

const Command kDumpUi("dump-ui", [](const Arguments&) { fmt::print("{}", DumpUi()); });

const Command kScreenshot("screenshot FILE.png", [](const Arguments& given) { SaveScreenshot(given[0]); });

// Fractions are cut off, so 1280.7 becomes 1280. The step gives the game one frame at the new size
// before the next command.
const Command kResize("resize WIDTH HEIGHT", [](const Arguments& given) {
    Screen::SetSize(static_cast<int>(given.Number(0)), static_cast<int>(given.Number(1)));
    Loop::Step();
});

}  // namespace
}  // namespace Driver
