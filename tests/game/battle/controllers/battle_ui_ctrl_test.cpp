#include <gmock/gmock.h>

#include "framework/core/events/event_center.h"
#include "game/battle/battle_flow.h"
#include "game/battle/level/level_mgr.h"
#include "game/data/event_id.h"
#include "game/support/battle_world.h"

// The node tips that the battle's screens show as the nodes are entered.

namespace Game {
namespace {

using Testing::BattleWorld;
using testing::ElementsAre;

/// Hears the tips that the HUD is given.
struct TipEar final : Object {
    TipEar() { EventCenter::AddListener(EventType::Battle, EventID::ShowNodeDescribe, Bind(this, &TipEar::OnTip)); }

    void OnTip(bool isLastExit, const std::string& content) {
        if (!isLastExit) tips.push_back(content);
    }

    std::vector<std::string> tips;
};

// A node's tip is its own, so that a play that starts further on, as the tower does at its saved floor, does not
// show the first node's tip at a later node.
TEST(BattleUICtrlTest, EachNodeShowsItsOwnTipWhereverThePlayStarts) {
    BattleWorld world;
    world.SetNodes(R"([{"describe": "node_clear_causeway", "args": "3",
                        "taskInfos": [{"condition": "LiveNSecond", "args": "600"}]},
                       {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]},
                       {"describe": "node_fell_lord", "taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])");
    const auto ear = New<TipEar>();
    world.Begin();
    EXPECT_THAT(ear->tips, ElementsAre("node_clear_causeway/3"));

    LevelMgr::GetLevelInfo(BattleWorld::kLevel)->Restart();
    BattleFlow::Instance().StartNodeFlow(2);
    world.WaitForPhase("OnNodeEnter 2");
    EXPECT_THAT(ear->tips, ElementsAre("node_clear_causeway/3", "node_fell_lord"));
}

}  // namespace
}  // namespace Game
