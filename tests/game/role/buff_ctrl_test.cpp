/*
 * Adds, ages and removes buffs on one carrier, then checks its list, the layers and time left of
 * single buffs, and the changes told to a listener. The fixture loads the rows below, starts the
 * buff system and notes each change as a pair of id and kind. A test gives buffs by id, moves time
 * on with Loop::Advance and compares the state with the arithmetic of the rows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/time/time_task.h"
#include "game/data/config/entry_data.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/buffs/buff_system.h"
#include "game/role/buffs/buffer.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"

namespace Game {
namespace {

using enum BuffChangeType;
using Changes = std::vector<std::pair<int, BuffChangeType>>;

/// 1 and 2 stack to two layers, 2 only 3 s after it starts; 3, 4 and 8 are fire of levels 1, 2 and 1, and 5 is of no
/// group; 6 and 7 last until removed, and of them only 6 goes when the role dies.
constexpr char kBuffs[] = R"(ID,maxLayers,level,duration,delayAddLayer,field,group,isClearWhenRoleDie
    1,2,1,10,0,Buff_PropertyChange,None,false
    2,2,1,10,3,Buff_PropertyChange,None,false
    3,1,1,10,0,Buff_PropertyChange,Fire,false
    4,1,2,10,0,Buff_PropertyChange,Fire,false
    5,1,2,10,0,Buff_PropertyChange,None,false
    6,1,1,0,0,Buff_PropertyChange,Skill,true
    7,1,1,0,0,Buff_PropertyChange,SkillCD,false
    8,1,1,10,0,Buff_PropertyChange,Fire,false)";

class BuffCtrlTest : public testing::Test {
protected:
    // The rows go in before the system starts, and the listener is hooked before a test gives its
    // first buff, so the noted changes begin with that buff's Add.
    BuffCtrlTest() {
        GameUpdater::Instance();
        data.AddRows<BuffData>(kBuffs);
        data.Start<BuffSystem>();
        carrier->buffCtrl->OnBuffListChange.Add(Bind(
            listener, [this](Ptr<Buff> buff, BuffChangeType change) { changes.emplace_back(buff->data->ID, change); }));
    }

    Ptr<Buff> Give(int id) { return carrier->buffCtrl->AddBuff(id, carrier); }

    // Keeps the order of the list, which the group test compares as well as the ids.
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (const Ptr<Buff>& buff : carrier->buffCtrl->buffList)
            ids.push_back(buff->data->ID);
        return ids;
    }

    // Declared first, so the game data is in place before the carrier is built and is destroyed
    // after it.
    Testing::GameData data;
    const Ptr<Buffer> carrier = New<Buffer>();
    const Ptr<Object> listener = New<Object>();
    Changes changes;
};

TEST_F(BuffCtrlTest, ALayerRefreshesTheDurationOnlyBelowTheLimitAndEveryAddIsTold) {
    const Ptr<Buff> buff = Give(1);
    // After 4 of its 10 s the buff has 6 left; the second add returns the same object and sets it
    // back to 10.
    Loop::Advance(4);
    EXPECT_EQ(Give(1), buff);
    EXPECT_EQ(buff->curLayers, 2);
    EXPECT_NEAR(buff->timeTask->currentTime, 10, 0.05) << "the second add refreshes the duration";

    // Another 4 s leave 6, and this time the add finds both layers taken, so the 6 stay. A
    // listener still hears AddLayer, which therefore does not prove that the count grew.
    Loop::Advance(4);
    EXPECT_EQ(Give(1), buff);
    EXPECT_EQ(buff->curLayers, 2);
    EXPECT_NEAR(buff->timeTask->currentTime, 6, 0.05) << "at the limit the duration is not refreshed";
    EXPECT_EQ(changes, (Changes{{1, Add}, {1, AddLayer}, {1, AddLayer}}));

    // Just past the 6 s left. The buff ends as a whole, not layer by layer, and the pointer held
    // here then shows one layer again.
    Loop::Advance(6.1f);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(changes.back(), std::pair(1, Remove));
    EXPECT_EQ(buff->curLayers, 1);
}

TEST_F(BuffCtrlTest, DuringTheLayerDelayAnAddChangesNothingButIsStillTold) {
    const Ptr<Buff> buff = Give(2);
    // Both adds, at 1 s and 2 s, fall inside the 3 s delay: still one layer, and 10 - 2 = 8 s
    // left.
    Loop::Advance(1);
    Give(2);
    Loop::Advance(1);
    Give(2);
    EXPECT_EQ(buff->curLayers, 1);
    EXPECT_NEAR(buff->timeTask->currentTime, 8, 0.05);
    EXPECT_EQ(changes, (Changes{{2, Add}, {2, AddLayer}, {2, AddLayer}}));

    // This makes 3.1 s since the start. The layer is now granted, so the delay runs from the start
    // and the refused adds did not prolong it.
    Loop::Advance(1.1f);
    Give(2);
    EXPECT_EQ(buff->curLayers, 2);
}

TEST_F(BuffCtrlTest, OnlyAStrictlyHigherLevelOfTheSameGroupDetachesTheListedBuff) {
    // Level 2 pushes out level 1 of the same group, and the Remove of the old buff is told before
    // the Add of the new one.
    const Ptr<Buff> weak = Give(3);
    const Ptr<Buff> strong = Give(4);
    EXPECT_EQ(Listed(), (std::vector{4}));
    EXPECT_FALSE(weak->buffer) << "detached";
    EXPECT_EQ(changes, (Changes{{3, Add}, {3, Remove}, {4, Add}}));

    Give(3);
    EXPECT_EQ(Listed(), (std::vector{4, 3})) << "a lower level stays beside the higher one";
    Give(8);
    EXPECT_EQ(Listed(), (std::vector{4, 3, 8})) << "an equal level stays too";

    Give(1);
    Give(5);
    EXPECT_EQ(Listed(), (std::vector{4, 3, 8, 5})) << "the group None replaces like any other";

    // No time has passed since the first add, so 10.1 s outlast every buff here. One Remove of id
    // 3 is for the second, listed buff, the other for the first, whose time ran on after it was
    // detached.
    changes.clear();
    Loop::Advance(10.1f);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(std::ranges::count(changes, std::pair(3, Remove)), 2) << "the detached buff is told once more at its end";
}

TEST_F(BuffCtrlTest, DyingClearsOnlyTheMarkedBuffsAndLogsEach) {
    Give(6);
    Give(7);
    Give(1);
    // Starts after the adds, so that the one expected line can come only from the clearing.
    const Testing::GameLogCapture log;
    carrier->buffCtrl->Clear(BuffClearWhen::RoleDie);
    EXPECT_EQ(Listed(), (std::vector{7, 1}));
    EXPECT_THAT(log.lines, testing::ElementsAre(testing::HasSubstr("移除了id=6的buff")));

    carrier->buffCtrl->ClearAllBuff();
    EXPECT_TRUE(Listed().empty());
}

TEST_F(BuffCtrlTest, AListOfTheSameIdGivesOneBuffOfTwoLayers) {
    // The result has one entry for each id asked for, even where the second id only added a layer
    // to the first buff.
    const std::vector<Ptr<Buff>> buffs = carrier->buffCtrl->AddBuffs(carrier, {1, 1});
    ASSERT_EQ(buffs.size(), 2u);
    EXPECT_EQ(buffs[0], buffs[1]);
    EXPECT_EQ(buffs[0]->curLayers, 2);
}

TEST_F(BuffCtrlTest, ABuffWithoutDurationStaysUntilRemovedAndIgnoresAShorterDuration) {
    Give(7);
    carrier->ReduceDuration(7, 100);
    Loop::Advance(30);
    EXPECT_EQ(Listed(), (std::vector{7}));

    carrier->RemoveBuff(7);
    // The second removal finds nothing and tells nothing, hence the single Remove below.
    carrier->RemoveBuff(7);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(changes, (Changes{{7, Add}, {7, Remove}}));
}

TEST_F(BuffCtrlTest, AShorterDurationEndsTheBuffWhenItRunsOut) {
    const Ptr<Buff> buff = Give(1);
    carrier->ReduceDuration(1, 4);
    EXPECT_NEAR(buff->timeTask->currentTime, 6, 0.05);
    // Takes off more than the 6 s left. The check comes after a short step, so it does not say
    // whether the buff goes at once or with the next update.
    carrier->ReduceDuration(1, 100);
    Loop::Advance(0.1f);
    EXPECT_TRUE(Listed().empty());
}

}  // namespace
}  // namespace Game
