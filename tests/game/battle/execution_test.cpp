/*
 * Plays the role's finisher on stiff monsters in a running battle and checks that it ends cleanly.
 * One test executes six kinds one after the other through the player's operation; the other hands
 * two monsters to the timeline controller at once. The fixture listens for monster states and
 * collects deaths and ended stiffness, and the tests clear those lists before the part that they
 * measure. Both tests compare the number of running coroutines with the number at their start, so
 * that a routine left behind shows.
 */
#include <gmock/gmock.h>

#include "engine/base/text.h"
#include "engine/core/loop.h"
#include "engine/io/paths.h"
#include "framework/core/events/event_center.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/controllers/battle_time_line_ctrl.h"
#include "game/battle/timelines/wz_time_line.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/game_monster_modules.h"
#include "game/role/battle_role.h"
#include "game/support/battle_world.h"
#include "support/player.h"

// The role's finisher on a stiff monster of each kind, in a battle of the packed game.

namespace Game {
namespace {

using Testing::BattleWorld;

/// Longer than the execution, so that only the execution ends it.
constexpr float kStiffSeconds = 8;

class ExecutionTest : public testing::Test {
protected:
    ExecutionTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNode);
        world.Begin();
        // A death carries its DeadMode as the first argument, which tells an execution from any
        // other kill, such as a shot by the role.
        EventCenter::AddListener(EventType::Battle, EventID::MonsterAddState,
                                 Bind(listener_, [this](FrameMonster* monster, MonsterState state, const Args& args) {
                                     if (state == MonsterState::Death)
                                         deaths.emplace_back(monster, args.at(0).As<DeadMode>());
                                 }));
        // Ended stiffness is collected so that a timer which outlives its monster can be noticed
        // at the end of the first test.
        EventCenter::AddListener(EventType::Battle, EventID::MonsterRemoveState,
                                 Bind(listener_, [this](FrameMonster* monster, MonsterState state, const Args&) {
                                     if (state == MonsterState::Stiff) recoveries.push_back(monster);
                                 }));
    }

    /// Born and standing ahead of the role, which has its back to it so as not to shoot it.
    Ptr<FrameMonster> Spawn(MonsterModel model, int dataId, Vector3 position = Vector3(0, 0, 4)) {
        Testing::BattleWorld::TurnRoleAway();
        // Counted up before use, so the ids start at 101 and no two monsters of a test share one.
        return world.SpawnMonster(model, dataId, position, ++uid_);
    }

    BattleWorld world;
    std::vector<std::pair<FrameMonster*, DeadMode>> deaths;
    std::vector<FrameMonster*> recoveries;

private:
    const Ptr<Object> listener_ = New<Object>();
    int uid_ = 100;
};

TEST_F(ExecutionTest, EachKindIsExecutedToItsEndAndLeavesNothingRunning) {
    // Taken before the first monster is spawned, so that routines started for a monster or its
    // execution count as extra.
    const int idleRoutines = CoroutineManager::Instance().RunningCount();
    const std::vector<std::pair<MonsterModel, int>> kinds{
        {MonsterModel::Zombie, 101},   {MonsterModel::YoungDeal, 201},  {MonsterModel::ZombieArmed, 301},
        {MonsterModel::TankDeal, 401}, {MonsterModel::SpiderDeal, 501}, {MonsterModel::HellHunter, 601}};
    for (const auto& [model, dataId] : kinds) {
        SCOPED_TRACE(EnumName(model));
        const Ptr<FrameMonster> monster = Spawn(model, dataId);
        ASSERT_TRUE(monster->State->AddStation(MonsterState::Stiff, {kStiffSeconds}));
        // The operation below is given no target, so the monster has to be listed as stiff before
        // it is sent.
        BattleWorld::WaitUntil([] { return !BattleMonsterCtrl::Instance().GetStiffMonster().empty(); },
                               "the stiffness");
        // Entries of the kinds before are dropped, so that the check on deaths is about this
        // monster alone.
        deaths.clear();
        recoveries.clear();

        BattleRoleCtrl::Instance().DoOperate(PlayerOperate::Excute);
        ASSERT_TRUE(BattleMediation::curTimeLine) << "its timeline is missing";
        // Kept apart from curTimeLine, because the checks after the end still need this timeline.
        const Ref<ExecuteTimeLine> timeLine = BattleMediation::curTimeLine.As<ExecuteTimeLine>();
        ASSERT_TRUE(timeLine);
        EXPECT_TRUE(BattleMediation::role->ContainsState(RoleState::Execute));
        EXPECT_TRUE(monster->State->ContainsState(MonsterState::Executed));

        bool wasStruck = false;
        BattleWorld::WaitUntil(
            [&] {
                // The effect is off again by the end, so it has to be looked for on each pass of
                // the wait. The flag remembers that it was seen and limits the screenshot to the
                // first sight.
                if (!wasStruck && timeLine->effectPoint->IsActiveInScene()) {
                    wasStruck = true;
                    Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots" /
                                            Format("execute-{0}.png", EnumName(model)));
                }
                return !BattleMediation::role->ContainsState(RoleState::Execute);
            },
            "the end of the execution");
        EXPECT_TRUE(wasStruck) << "the blow shows";
        // Exactly one death is expected: a second entry would mean that the monster died twice,
        // and another mode that something else killed it.
        EXPECT_THAT(deaths, testing::ElementsAre(std::pair(monster.Get(), DeadMode::Excute)));
        EXPECT_FALSE(monster->State->ContainsState(MonsterState::Executed));
        EXPECT_FALSE(timeLine->Owner().IsActiveInScene()) << "back in its pool";
        EXPECT_FALSE(timeLine->effectPoint->IsActiveInScene());

        // Death comes before recycling, so the round waits for the latter. A monster still listed
        // as stiff would satisfy the next round's wait at once, before its own monster was ready.
        BattleWorld::WaitUntil([&] { return monster->State->ContainsState(MonsterState::Recycled); }, "the recycling");
        EXPECT_TRUE(BattleMonsterCtrl::Instance().GetStiffMonster().empty());
    }
    // A stiff timer left running would end the stiffness of a monster that is gone.
    recoveries.clear();
    // Waits 9 seconds, one more than the 8 that each stiffness was given, so that even a timer of
    // the last kind would have run out by then.
    Loop::Advance(kStiffSeconds + 1);
    EXPECT_THAT(recoveries, testing::IsEmpty());
    EXPECT_EQ(CoroutineManager::Instance().RunningCount(), idleRoutines);
}

TEST_F(ExecutionTest, SeveralAreExecutedInTurnAndTheRoleIsFreedAfterTheLast) {
    const int idleRoutines = CoroutineManager::Instance().RunningCount();
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, 101, Vector3(-2, 0, 4));
    const Ptr<FrameMonster> imp = Spawn(MonsterModel::YoungDeal, 201, Vector3(2, 0, 4));
    for (const Ptr<FrameMonster>& monster : {zombie, imp}) {
        // Both are stiff for 8 seconds from the start, so the second has to stay stiff while the
        // first is executed.
        ASSERT_TRUE(monster->State->AddStation(MonsterState::Stiff, {kStiffSeconds}));
    }
    deaths.clear();

    // Called directly with a list, which fixes the order: the zombie first, then the imp.
    BattleTimeLineCtrl::Instance().PlayExecuteTimeLine(std::vector{zombie, imp});
    EXPECT_TRUE(zombie->State->ContainsState(MonsterState::Executed));
    EXPECT_FALSE(imp->State->ContainsState(MonsterState::Executed)) << "its turn comes after the first";
    // The first entry in deaths is the zombie's, and at that moment the imp's execution is still
    // to come, so the role must not be free yet.
    BattleWorld::WaitUntil([&] { return !deaths.empty(); }, "the first execution");
    EXPECT_TRUE(BattleMediation::role->ContainsState(RoleState::Execute)) << "held between the two";
    BattleWorld::WaitUntil([] { return !BattleMediation::role->ContainsState(RoleState::Execute); },
                           "the last execution");

    EXPECT_THAT(deaths, testing::ElementsAre(std::pair(zombie.Get(), DeadMode::Excute),
                                             std::pair(imp.Get(), DeadMode::Excute)));
    // A drop that the last death let fall may still be loading its look; that routine ends on its own.
    BattleWorld::WaitUntil([&] { return CoroutineManager::Instance().RunningCount() <= idleRoutines; },
                           "the drops' looks");
    EXPECT_EQ(CoroutineManager::Instance().RunningCount(), idleRoutines);
}

}  // namespace
}  // namespace Game
