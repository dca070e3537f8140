/*
 * Checks that pooled battle widgets are handed out and all come back. A table pairs each widget's
 * name with a function that counts how many are lent, and a frame task samples those counts into a
 * shared map of peaks while watching is on. `watch-pools` must run first, since it empties the map
 * and turns sampling on; `expect-returned` then reads both the peaks and the present counts.
 */
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <map>

#include "driver/command.h"
#include "engine/base/text.h"
#include "engine/core/loop.h"
#include "framework/core/pools/poolable_util.h"
#include "support/player.h"
#include "ui/battle/widgets/blood_line.h"
#include "ui/battle/widgets/flay_text.h"
#include "ui/battle/widgets/kill_notices.h"
#include "ui/battle/widgets/role_hurt_effect.h"
#include "ui/battle/widgets/screen_markers.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace Game::UI;
using namespace Testing;

/// The battle widgets that come from a pool, each by the name of its class.
struct PooledWidget {
    std::string_view name;
    size_t (*lent)();
};

template <class T>
size_t Lent() {
    return Torvex::PoolableUtil::GetPoolList<T>().size();
}

constexpr std::array kPooledWidgets{
    PooledWidget{"BloodLine", Lent<BloodLine>},   PooledWidget{"FlayText", Lent<FlayText>},
    PooledWidget{"FlyText", Lent<FlyText>},       PooledWidget{"RoleHurtIndicator", Lent<RoleHurtIndicator>},
    PooledWidget{"PickUpItem", Lent<PickUpItem>}, PooledWidget{"MonsterTips", Lent<MonsterTips>},
    PooledWidget{"ObjFlyText", Lent<ObjFlyText>},
};

/// The most of each that were out at once since `watch-pools`.
std::map<std::string_view, size_t>& MostLent() {
    static std::map<std::string_view, size_t> mostLent;
    return mostLent;
}

bool isWatching = false;

// Keeps the highest count seen at each sample: counts of 2, 5 and 3 leave 5. A widget lent and
// returned between two samples leaves no trace.
void Watch() {
    if (!isWatching) return;
    for (const PooledWidget& widget : kPooledWidgets) {
        size_t& most = MostLent()[widget.name];
        most = std::max(most, widget.lent());
    }
}

const FrameTask kWatch(FramePhase::Cleanup, Watch);

// A misspelt name throws here, so it can't pass for a widget with nothing out.
const PooledWidget& Find(std::string_view name) {
    const auto found = std::ranges::find(kPooledWidgets, name, &PooledWidget::name);
    if (found == kPooledWidgets.end()) throw PlayError(fmt::format("no pooled widget is called {}", name));
    return *found;
}

std::vector<std::string> Names(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        names.push_back(TakeWord(text));
    }
    return names;
}

// Watched widgets that never appeared are listed too, as in "3 BloodLine, 0 FlayText".
std::string Tally() {
    std::vector<std::string> counts;
    for (const auto& [name, most] : MostLent()) {
        counts.push_back(fmt::format("{} {}", most, name));
    }
    return "at most out at once: " + Join(counts, ", ");
}

const Command kWatchPools("watch-pools", [](const Arguments&) {
    MostLent().clear();
    isWatching = true;
});

// Each named widget was handed out since `watch-pools`, and none is out now.
const Command kExpectReturned("expect-returned TEXT", [](const Arguments& given) {
    // Samples once more, so that a widget lent since the last frame task counts as shown.
    Watch();
    for (const std::string& name : Names(given[0])) {
        const PooledWidget& widget = Find(name);
        // The key is the table's own name, not the local string: the map stores only views, and
        // `[]` may insert one that must outlive this loop.
        if (MostLent()[widget.name] == 0) throw PlayError(fmt::format("no {} was shown; {}", name, Tally()));
        if (const size_t out = widget.lent(); out > 0) {
            throw PlayError(fmt::format("{} {} did not go back to the pool", out, name));
        }
    }
    // Reached only when every name passed; a failed check leaves the watch on.
    isWatching = false;
});

}  // namespace
}  // namespace Driver
