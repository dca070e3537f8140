/*
 * Tests what happens to a level's objects as a node is entered: its start event is sent and its
 * triggers are placed. The event tests call BattleEventCtrl directly with a NodeInfo made by hand,
 * and catch the event in Ear and the trace through a log sink of their own. The trigger test plays
 * a whole BattleWorld instead and reads the placed triggers from their pool.
 */
#include <gmock/gmock.h>

#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/pools/poolable_util.h"
#include "game/battle/battle_flow.h"
#include "game/battle/controllers/level_object_ctrls.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_mgr.h"
#include "game/data/event_id.h"
#include "game/scene/scene_events.h"
#include "game/scene/triggers/trigger_item.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"

// What the controllers of a level's objects place and send as its nodes are entered and left.

namespace Game {
namespace {

using Testing::BattleWorld;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Serves both as the key that Ear listens for and as the id that the node sends, so the two cannot
// drift apart.
constexpr char kStartEvent[] = "Event_GateOpens";

/// Hears the node's start event.
struct Ear final : Object {
    Ear() { EventCenter::AddListener(EventType::Battle, kStartEvent, Bind(this, &Ear::OnEvent)); }

    // Joins the sender's key and the text, as in DefaultEventSender:north, so that one comparison
    // checks both. An event without a sender is still recorded, in words that fail the comparison
    // clearly.
    void OnEvent(Ref<IEventer> sender, const std::string& text) {
        heard.push_back(sender ? sender->eventKey() + ":" + text : "no sender:" + text);
    }

    std::vector<std::string> heard;
};

class BattleEventCtrlTest : public testing::Test {
protected:
    // SetSink returns the sink that it replaces, which is kept for the destructor. The new sink
    // writes to lines, so lines has to stay declared before previous_: members are built in that
    // order, and a line could be logged as soon as the sink is set.
    BattleEventCtrlTest()
        : previous_(Engine::Log::SetSink(
              [this](Engine::Log::Level, std::string_view line) { lines.push_back(MessageOf(line)); })) {
        GameLog::SetEnable(true);
    }

    // The sink captures this, so it has to be taken out before the fixture is gone, or the next
    // logged line would write to a dead object.
    ~BattleEventCtrlTest() override { Engine::Log::SetSink(previous_); }

    // The arguments are filled in even for an empty id, so the test without a start event shows
    // that the id alone decides whether something is sent.
    static Ptr<NodeInfo> NodeStarting(std::string eventId) {
        const auto node = New<NodeInfo>();
        node->startEvendId = std::move(eventId);
        node->startEventArgs = "north";
        return node;
    }

    const Ptr<Ear> ear = New<Ear>();
    std::vector<std::string> lines;

private:
    /// The game's log puts the frame before each message.
    static std::string MessageOf(std::string_view line) {
        // Only the text after the mark is kept, since the frame changes from run to run: a line
        // "7--->> done" becomes "done". A line without the mark is kept whole.
        constexpr std::string_view kMark = "--->> ";
        const std::size_t mark = line.find(kMark);
        return std::string(mark == std::string_view::npos ? line : line.substr(mark + kMark.size()));
    }

    Engine::Log::Sink previous_;
};

TEST_F(BattleEventCtrlTest, ANodeSendsItsStartEventFromTheDefaultSenderAndTracesEachStep) {
    BattleEventCtrl::Instance().OnNodeEnter(NodeStarting(kStartEvent));

    EXPECT_THAT(ear->heard, ElementsAre("DefaultEventSender:north"));
    // Steps 2 and 3 enclose the sending, so a node without a start event logs only 1 and 4, as the
    // next test expects.
    EXPECT_THAT(lines, ElementsAre("报空测试 BattleEventCtrl 1", "报空测试 BattleEventCtrl 2",
                                   "节点进入：发送事件：Event_GateOpens", "报空测试 BattleEventCtrl 3",
                                   "报空测试 BattleEventCtrl 4"));
    EXPECT_TRUE(BattleEventCtrl::Instance().IsNodeEnterDone());
}

TEST_F(BattleEventCtrlTest, ANodeWithoutAStartEventSendsNothing) {
    BattleEventCtrl::Instance().OnNodeEnter(NodeStarting(""));

    EXPECT_THAT(ear->heard, IsEmpty());
    EXPECT_THAT(lines, ElementsAre("报空测试 BattleEventCtrl 1", "报空测试 BattleEventCtrl 4"));
}

TEST_F(BattleEventCtrlTest, AMissingNodeIsReportedAndStillLetsTheFlowGoOn) {
    Testing::ExpectedErrors errors;
    BattleEventCtrl::Instance().OnNodeEnter(nullptr);

    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("BattleEventCtrl OnNodeEnter nodeInfo=null")));
    EXPECT_THAT(ear->heard, IsEmpty());
    EXPECT_TRUE(BattleEventCtrl::Instance().IsNodeEnterDone());
}

/// The events that the triggers in the scene would send.
std::vector<std::string> PlacedTriggers() {
    std::vector<std::string> events;
    for (const Ref<TriggerItem>& trigger : PoolableUtil::GetPoolList<TriggerItem>()) {
        events.push_back(trigger->arg1);
    }
    return events;
}

// Triggers follow the node that is entered, so that a play that starts further on, as the tower does at its saved
// floor, has that node's triggers rather than the first node's.
TEST(BattleTriggerCtrlTest, APlayThatStartsFurtherOnHasTheTriggersOfItsOwnNode) {
    BattleWorld world;
    // The first and third nodes send different events and the second has no trigger, so the event
    // found tells which node placed it.
    world.SetNodes(R"([
        {"triggerDatas": [{"type": "SendEvnet", "args1": "Event_First", "pos": "0_0_60", "size": "1_1_1"}],
         "taskInfos": [{"condition": "LiveNSecond", "args": "600"}]},
        {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]},
        {"triggerDatas": [{"type": "SendEvnet", "args1": "Event_Third", "pos": "0_0_60", "size": "1_1_1"}],
         "taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])");
    world.Begin();
    EXPECT_THAT(PlacedTriggers(), ElementsAre("Event_First"));

    LevelMgr::GetLevelInfo(BattleWorld::kLevel)->Restart();
    // Nodes count from 0, so 2 is the third node. Its trigger has to be the only one left, which
    // also shows that the first node's trigger is gone.
    BattleFlow::Instance().StartNodeFlow(2);
    world.WaitForPhase("OnNodeEnter 2");
    EXPECT_THAT(PlacedTriggers(), ElementsAre("Event_Third"));
}

}  // namespace
}  // namespace Game
