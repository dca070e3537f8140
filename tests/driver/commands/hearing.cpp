#include <fmt/core.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "driver/command.h"
#include "engine/core/loop.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/audio/sound.h"
#include "support/player.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace Testing;

/// The sound effects out of their pool at the end of the last frame: each plays from its loan to its return.
std::set<const Torvex::Sound*> playing;
/// For each name, how many of its sounds began since it was last checked.
std::map<std::string, long, std::less<>> begun;

void Listen() {
    std::set<const Torvex::Sound*> now;
    for (const Ref<Torvex::Sound>& sound : Torvex::PoolableUtil::GetPoolList<Torvex::Sound>()) {
        now.insert(sound.Get());
        if (!playing.contains(sound.Get())) ++begun[sound->name()];
    }
    playing = std::move(now);
}

const FrameTask kListen(FramePhase::Cleanup, Listen);

// Since the last check of NAME, the sound effect of that name began to play COUNT times; "N+" asks for at least N.
const Command kExpectHeard("expect-heard COUNT NAME", [](const Arguments& given) {
    const long heard = std::exchange(begun[given[1]], 0);
    if (ExpectedCount(given[0]).IsMetBy(heard)) return;
    throw PlayError(fmt::format("{} began to play {} times", given[1], heard));
});

}  // namespace
}  // namespace Driver
