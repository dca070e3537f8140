#include <fmt/core.h>

#include <unordered_set>

#include "driver/command.h"
#include "engine/base/random.h"
#include "engine/canvas/canvas.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/input/pointer.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;

constexpr float kLongestPause = 0.4f;

/// One point on each control that a finger can reach.
std::vector<Vector2> TappablePoints() {
    std::unordered_set<Ref<SceneObject>> controls;
    std::vector<Vector2> points;
    for (const Ref<Graphic>& graphic : Canvas::VisibleGraphics()) {
        if (!graphic->hit) continue;
        const std::optional<Vector2> point =
            Pointers::FindUncoveredPoint(graphic->Owner(), graphic->Rectangle().ScreenRect());
        const Ref<SceneObject> control = point ? Pointers::PressTargetAt(*point) : nullptr;
        if (control && controls.insert(control).second) points.push_back(*point);
    }
    return points;
}

/// Taps until the time is up, or until a tap has made the game ask to quit: what it would tap then is a game that is
/// going away, so the monkey has done its part.
void TapAtRandom(const Arguments& given) {
    Random random(Random::Shared().NextBits());
    for (const double end = Clock::RealTime() + given.Seconds(0); Clock::RealTime() < end;) {
        if (Loop::IsQuitRequested()) {
            fmt::print("monkey: the game asks to quit\n");
            return;
        }
        if (const std::vector<Vector2> points = TappablePoints(); !points.empty()) {
            const Vector2& point = points[random.Range(0, static_cast<int>(points.size()))];
            fmt::print("monkey: {}\n", Pointers::PressTargetAt(point)->Path());
            Testing::TapAt(point);
        }
        Loop::Advance(random.Range(0.0f, kLongestPause));
    }
}

const Command kMonkey("monkey SECONDS", TapAtRandom);

}  // namespace
}  // namespace Driver
