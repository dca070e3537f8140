/*
 * Checks when a node's task counts as done, without playing a battle. StartTask builds a
 * BattleFlow_TaskCtrl from a list of conditions, the small helpers send the events that a pickup,
 * a trigger item or a timeline would cause, and IsTaskSuccess is asked before and after. The guide
 * condition needs a started game, since it depends on GuideMgr.
 */
#include <gmock/gmock.h>

#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/tasks/battle_flow_task_ctrl.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/event_id.h"
#include "game/scene/pickables/prop_object.h"
#include "game/scene/triggers/scene_trigger_item.h"
#include "game/support/game_data.h"
#include "game/support/started_game.h"

namespace Game {
namespace {

using enum LevelTaskSuccessCondition;

// Conditions are joined with And unless the caller says otherwise. The node lives only for this
// call, so the task must not need it after StartNewTask returns.
Ptr<BattleFlow_TaskCtrl> StartTask(std::vector<TaskInfo> conditions, LogicalType logic = LogicalType::And) {
    NodeInfo node;
    node.taskInfos = std::move(conditions);
    node.logicalType = logic;
    const auto task = New<BattleFlow_TaskCtrl>();
    task->StartNewTask(node);
    return task;
}

/// On an object that stays outside the scene, so that none of its hooks run.
template <class T>
Ptr<SceneObject> Carrier(const std::string& name = "") {
    const Ptr<SceneObject> object = SceneObject::CreateDetached(name);
    object->AddComponent<T>();
    return object;
}

void PickProp(bool isKey) {
    const Ptr<SceneObject> prop = Carrier<PropObject>();
    prop->GetComponent<PropObject>()->isKey = isKey;
    // The object is local to this function, so the event's receivers have to read isKey while
    // SendEvent runs.
    EventCenter::SendEvent(EventType::Battle, EventID::GetProp, prop->GetComponent<PropObject>());
}

void TakeItem(const std::string& id) {
    const Ptr<SceneObject> item = Carrier<SceneTriggerItem_Weapon>();
    // The component was added as SceneTriggerItem_Weapon and is fetched by its base type, the type
    // that the event carries.
    item->GetComponent<SceneTriggerItem>()->id = id;
    EventCenter::SendEvent(EventType::Battle, EventID::GetSceneTriggerItem, item->GetComponent<SceneTriggerItem>());
}

void EndTimeLine(const std::string& name) {
    const Ptr<SceneObject> timeLine = Carrier<WzTimeLine>(name);
    EventCenter::SendEvent(EventType::Battle, EventID::TimeLinePlayComplete, timeLine->GetComponent<WzTimeLine>());
}

void PickDrop(int id) {
    EventCenter::SendEvent(EventType::Battle, EventID::PickUpMonsterDrop, id);
}

TEST(NodeTaskTest, AConditionWaitsForItsOwnEvent) {
    struct Case {
        TaskInfo condition;
        void (*notEnough)();
        void (*enough)();
    };
    // Each case holds events that must leave the condition open and then the one that closes it.
    // For "101_5_6" the drops 5, 5 and 101 are not enough, as the second 5 does not stand in for
    // 6; the drop 6 then completes the set.
    const Case cases[] = {
        {{GetKeyProp}, [] { PickProp(true), PickProp(false); }, [] { PickProp(true); }},
        {{ReceiveSpecialEventID, "Open"},
         [] { DefaultEventSender::Send("Shut"); },
         [] { DefaultEventSender::Send("Open"); }},
        {{GetSceneTriggerItem, "7"}, [] { TakeItem("8"); }, [] { TakeItem("7"); }},
        {{TLPlayComplete, "TL_End"}, [] { EndTimeLine("TL_Start"); }, [] { EndTimeLine("TL_End"); }},
        {{PickMonsterDrop, "101_5_6"}, [] { PickDrop(5), PickDrop(5), PickDrop(101); }, [] { PickDrop(6); }},
    };

    Testing::GameData data;
    data.Start<>();
    for (const Case& each : cases) {
        SCOPED_TRACE(EnumName(each.condition.condition));
        const auto task = StartTask({each.condition});
        each.notEnough();
        EXPECT_FALSE(task->IsTaskSuccess());
        each.enough();
        EXPECT_TRUE(task->IsTaskSuccess());
        // The conditions wait on shared events, so they are disposed of before the next case sends
        // its own.
        task->DisposeTaskCondition();
    }
}

TEST(NodeTaskTest, AGuideConditionWaitsForItsStep) {
    Testing::StartedGame game;
    game.Start();
    // Were guide 101 already done, the condition could be met before any step is raised.
    ASSERT_FALSE(GuideMgr::IsGuideDone(101));

    const auto task = StartTask({{ThisGuideDone, "101_Aim"}});
    // The argument "101_Aim" names guide 101 and its step Aim, so the end of Walk changes nothing.
    GuideMgr::onGuidSetpStop.Raise("Walk", GuideStepType::Custom);
    EXPECT_FALSE(task->IsTaskSuccess());
    GuideMgr::onGuidSetpStop.Raise("Aim", GuideStepType::Custom);
    EXPECT_TRUE(task->IsTaskSuccess());
}

TEST(NodeTaskTest, AndNeedsAllAndOrNeedsOne) {
    const std::vector<TaskInfo> both = {{ReceiveSpecialEventID, "A"}, {ReceiveSpecialEventID, "B"}};
    // Both tasks listen at the same time, so one event is judged by And and by Or.
    const auto all = StartTask(both);
    const auto any = StartTask(both, LogicalType::Or);

    DefaultEventSender::Send("B");
    EXPECT_FALSE(all->IsTaskSuccess());
    EXPECT_TRUE(any->IsTaskSuccess());
    DefaultEventSender::Send("A");
    EXPECT_TRUE(all->IsTaskSuccess());

    // With no conditions And holds and Or does not, as with std::all_of and std::any_of on an
    // empty range. A node without tasks therefore succeeds at once under And.
    EXPECT_TRUE(StartTask({})->IsTaskSuccess());
    EXPECT_FALSE(StartTask({}, LogicalType::Or)->IsTaskSuccess());
}

}  // namespace
}  // namespace Game
