/*
 * Changes the reachability that the host reports, steps the loop frame by frame and compares what
 * an early and a late listener heard.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/host/host.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "game/services/net_system.h"
#include "game/support/game_data.h"

namespace Game {
namespace {

using testing::ElementsAre;

TEST(NetSystemTest, ListenersHearEachChangeOnceOnTheFirstFrameThatSeesIt) {
    Testing::GameData data;
    data.Start<CoroutineManager>();
    Host::Facts().reachability = NetworkReachability::ViaLocalNetwork;
    std::vector<bool> early;
    std::vector<bool> late;
    NetSystem& net = NetSystem::Instance();
    net.AddOnNetChangedListener(Unowned([&early](bool isNet) { early.push_back(isNet); }));
    net.Init(New<AsyncProcess>());
    // A second Init adds no second report: early holds one true for the first state.
    net.Init(New<AsyncProcess>());
    Loop::Step();
    // Joins after the first report, so its list starts with the false below.
    net.AddOnNetChangedListener(Unowned([&late](bool isNet) { late.push_back(isNet); }));
    Loop::Step();

    Host::Facts().reachability = NetworkReachability::NotReachable;
    Loop::Step();
    // Nothing has changed since the last frame, so neither list grows.
    Loop::Step();
    Host::Facts().reachability = NetworkReachability::ViaCarrierData;
    Loop::Step();
    EXPECT_THAT(early, ElementsAre(true, false, true));
    EXPECT_THAT(late, ElementsAre(false, true));
}

}  // namespace
}  // namespace Game
