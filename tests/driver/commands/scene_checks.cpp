#include <fmt/core.h>

#include <map>
#include <string>

#include "driver/command.h"
#include "driver/playthrough.h"
#include "engine/core/loop.h"
#include "engine/render/lighting.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Testing;

/// For each text, how many lines had been logged when it was last checked.
std::map<std::string, size_t, std::less<>> checkedUpTo;

/// How many of the lines logged since TEXT was last checked end in it; the check then moves past them.
long CountNewLines(const std::string& text) {
    size_t& from = checkedUpTo[text];
    const std::vector<std::string> lines = LoggedLines(from);
    from += lines.size();
    return std::ranges::count_if(lines, [&](const std::string& line) { return line.ends_with(text); });
}

// Since the last check of TEXT, COUNT lines of the log ended in it; "N+" asks for at least N.
const Command kExpectLog("expect-log COUNT TEXT", [](const Arguments& given) {
    const long found = CountNewLines(given[1]);
    if (ExpectedCount(given[0]).IsMetBy(found)) return;
    throw PlayError(fmt::format("\"{}\" was logged {} times", given[1], found));
});

// From here to the next restart, the game may log errors ending in TEXT, which fail no step: for a journey that
// provokes them. It fails at the restart, or at the end, if none was logged.
const Command kExpectErrors("expect-errors TEXT", [](const Arguments& given) { ExpectErrors(given[0]); });

// As expect-log, for lines that threads of their own log: frames run until the lines come, for at most SECONDS of
// real time.
const Command kWaitLog("wait-log COUNT TEXT [SECONDS]", [](const Arguments& given) {
    const ExpectedCount count(given[0]);
    long found = 0;
    StepUntilInRealTime(
        [&] {
            found += CountNewLines(given[1]);
            return found >= count.wanted;
        },
        given.Seconds(2, kDefaultWaitSeconds));
    if (count.IsMetBy(found)) return;
    throw PlayError(fmt::format("\"{}\" was logged {} times", given[1], found));
});

// The scene object NAME stands between MIN and MAX along the world's AXIS, x, y or z.
const Command kExpectPlace("expect-place NAME AXIS MIN MAX", [](const Arguments& given) {
    const Engine::Ref<Engine::SceneObject> object = Engine::Scene::Find(given[0]);
    if (!object) throw PlayError(fmt::format("there is no '{}'", given[0]));
    const std::string_view axes = "xyz";
    const size_t axis = axes.find(given[1]);
    if (given[1].size() != 1 || axis == std::string_view::npos) throw PlayError("the axis is x, y or z");
    const float place = object->Position()[static_cast<int>(axis)];
    if (place < given.Number(2) || place > given.Number(3))
        throw PlayError(fmt::format("'{}' stands at {:.2f} along {}", given[0], place, given[1]));
});

// The scene's fog ends between MIN and MAX metres from the eye.
const Command kExpectFog("expect-fog MIN MAX", [](const Arguments& given) {
    const float end = Engine::Atmosphere::Current().fogEnd;
    if (end < given.Number(0) || end > given.Number(1)) throw PlayError(fmt::format("the fog ends at {:.1f}", end));
});

}  // namespace
}  // namespace Driver
