/*
 * Runs small behaviour trees on a fixture monster and checks which action is current, which states
 * it holds and which skills run as its state, hits and health change. The fixture mounts three
 * JSON trees and starts the game data and coroutine manager; RunTree then picks one tree by name
 * and lets it reach a leaf. From there a test changes the monster, moves time on with
 * Loop::Advance and looks again, because the trees act only while the loop runs. Flee points and
 * config rows are shared with the running tree, so edits to them take effect in the middle of a
 * test.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/behaviour_tree/bt_tree.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/monsters/modules/game_monster_modules.h"
#include "game/monsters/monster_fixture.h"
#include "game/role/bullets/bullet.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

/// A guard that charges when hurt and otherwise waits for its target, and a YoungDeal that may run away instead.
constexpr char kGuard[] = R"({"type": "Enter", "children": [{"type": "Selector", "children": [
    {"condition": "Game.IfDefensiveChase", "priority": 1, "children": [{"action": "Game.DoIdle", "name": "guard"}]},
    {"condition": "Game.IfChase", "priority": 2, "children": [{"action": "Game.DoIdle", "name": "wait"}]}]}]})";
constexpr char kCoward[] = R"({"type": "Enter", "children": [{"type": "Selector", "children": [
    {"condition": "Game.IfRunAway", "priority": 1, "children": [{"action": "Game.DoRunAway", "name": "flee"}]},
    {"condition": "Game.IfDefensiveChase", "priority": 2, "children": [{"action": "Game.DoIdle"}]}]}]})";

// With no selector or condition above it, the action is entered at once and has to wait by itself
// for the health to fall.
constexpr char kGlutton[] = R"({"type": "Enter", "children": [{"action": "Game.DoFoodKingUseSkill"}]})";

class MonsterTaskTest : public testing::Test {
protected:
    MonsterTaskTest() {
        Testing::MountAssets(
            {{"TestGuard.tree.json", kGuard}, {"TestCoward.tree.json", kCoward}, {"TestGlutton.tree.json", kGlutton}});
        data_.Start();
        GameUpdater::Instance();
        CoroutineManager::Instance().Init(New<AsyncProcess>());
        BattleListenerMgr::Instance();
        Row().stopMoveDistance = 2;
        monster->target->Owner().SetPosition(Vector3(0, 0, 10));
    }
    // The flee points live in a singleton, so without this they would leak into the next test of
    // the same process.
    ~MonsterTaskTest() override { BattleMonsterCtrl::Instance().curNodeFleePoints.clear(); }

    // Hands out the row that RunData points at, not a copy, so a test writes its limits straight
    // into what the monster reads.
    MonsterData& Row() const { return *monster->RunData->monsterData; }

    // The tree's name has to be in place before Init and StartUp. The closing 0.2 seconds let the
    // tree walk down to its first action, so Current() can be asked straight afterwards.
    void RunTree(const std::string& name) const {
        monster->MonsterInfo->defaultBT = name;
        monster->Dicision->Init();
        monster->Dicision->StartUp();
        Loop::Advance(0.2f);
    }

    // Both leaves of the guard's tree are Game.DoIdle; the "name" in the JSON is what tells them
    // apart.
    std::string Current() const { return monster->Dicision->btTree->curNode()->name; }

    /// A hit by one of the role's bullets.
    void Shoot(float damage) const {
        const Ref<SceneObject> shot = SceneObject::Create("Shot");
        const Ref<Bullet> bullet = shot->AddComponent<Bullet>();
        const Ptr<DamageInfo> hit = DamageInfo::CreateDamageInfo<DamageInfo_Normal>(bullet, nullptr, DamageType::None,
                                                                                    "", damage, Vector3(0, 0, 1), 0);
        // Hurt is left first so that each shot enters it afresh, and three shots in a row can
        // count as three hits.
        monster->State->RemoveStation(MonsterState::Hurt);
        monster->State->AddStation(MonsterState::Hurt, {hit});
    }

    // Declared before the monster, so it is constructed first and destroyed last.
    Testing::GameData data_;
    const Ptr<Testing::FixtureMonster> monster = New<Testing::FixtureMonster>();
};

TEST_F(MonsterTaskTest, ARunningActionGivesWayOnlyToALowerPriorityNumber) {
    RunTree("TestGuard");
    EXPECT_EQ(Current(), "wait");
    EXPECT_TRUE(monster->Holds(MonsterState::Idle));

    // Chase3 makes the condition of priority 1 hold, which takes over from the waiting action of
    // priority 2.
    monster->State->AddStation(MonsterState::Chase3);
    Loop::Advance(0.2f);
    EXPECT_EQ(Current(), "guard");

    // The guard goes on while it stands, though the chase, of a higher number, would hold again.
    monster->State->RemoveStation(MonsterState::Chase3);
    Loop::Advance(0.5f);
    EXPECT_EQ(Current(), "guard");
}

TEST_F(MonsterTaskTest, AWalkingZombieChargesAfterEnoughOfTheRolesHitsOrOneHeavyHit) {
    Row().maxHurtTimes = 3;
    Row().maxHurtHPPercentage = 0.5f;
    RunTree("TestGuard");
    monster->State->AddStation(MonsterState::Chase1);

    // A hit by anything but the role's weapons does not count.
    monster->State->AddStation(MonsterState::Hurt, {DamageInfo::CreateDamageInfo<DamageInfo_Normal>(
                                                       nullptr, nullptr, DamageType::None, "", 1, Vector3(0), 0)});
    // These make two counted hits, one short of maxHurtTimes. Had the hit without a bullet counted
    // as well, the total would be three and Chase3 would already hold at the next check.
    Shoot(1);
    Shoot(1);
    EXPECT_FALSE(monster->Holds(MonsterState::Chase3));
    Shoot(1);
    EXPECT_TRUE(monster->Holds(MonsterState::Chase3));

    // Chase3 is taken away so that its return must come from the next shot, whose damage is
    // exactly the 0.5 share set above.
    monster->State->RemoveStation(MonsterState::Chase3);
    Shoot(monster->RunData->maxHp * 0.5f);
    EXPECT_TRUE(monster->Holds(MonsterState::Chase3));
}

TEST_F(MonsterTaskTest, AYoungDealRunsAwayOnceAndOnlyToAPointBesideOrBehindIt) {
    monster->RunData->monsterBaseData->type = MonsterType::YoungDeal;
    const Ptr<GameMonsterBattle> battle = New<GameMonsterBattle>(monster);
    battle->targetDamagable = monster->target;
    battle->runAwayHPLimit = 0.3f;
    // Limits of 99 keep the skill counters from setting off the flight, which leaves health as the
    // trigger under test.
    battle->runAwayUseSkillTimes = 99;
    battle->runAwayUseMeleeSkillTimes = 99;
    monster->Battle = battle;
    // A reference to the controller's own list, so the point pushed later is seen by the tree
    // already running.
    std::vector<Vector3>& points = BattleMonsterCtrl::Instance().curNodeFleePoints;
    // Neither point will do: the first lies where the target stands, and the second falls just
    // short of the -7 that is accepted below.
    points = {Vector3(0, 0, 10), Vector3(0, 0, -6.9f)};
    RunTree("TestCoward");

    monster->RunData->curHp = 30;
    monster->State->AddStation(MonsterState::Hurt);
    Loop::Advance(0.3f);
    // Reaching the limit and running away are separate flags. With no fitting point the chance is
    // not used up, so the flight can still start once a point appears.
    EXPECT_TRUE(battle->reachHPLimit);
    EXPECT_FALSE(battle->haveRunAway);

    // Static, so the lambda can count without a capture; the value would survive a repeated run in
    // one process, hence the reset.
    static int runs;
    runs = 0;
    EventCenter::AddListener(EventType::Battle, EventID::MonsterAddState,
                             Bind(monster, [](Ref<FrameMonster>, MonsterState state, const Args&) {
                                 if (state == MonsterState::RunAway) ++runs;
                             }));
    points.push_back(Vector3(0, 0, -7));
    Loop::Advance(0.3f);
    EXPECT_TRUE(battle->haveRunAway);
    // Off the mesh it arrives at once, and stops running.
    Loop::Advance(0.3f);
    EXPECT_FALSE(monster->Holds(MonsterState::RunAway));

    // Health is still 30 and the good point is still listed, so a second flight would start here
    // if the first had not used up the chance.
    monster->State->AddStation(MonsterState::Hurt);
    Loop::Advance(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(MonsterTaskTest, ATreeOfAnEarlierLifeCountsNothing) {
    monster->RunData->monsterBaseData->type = MonsterType::YoungDeal;
    const Ptr<GameMonsterBattle> battle = New<GameMonsterBattle>(monster);
    battle->runAwayUseSkillTimes = 99;
    battle->runAwayUseMeleeSkillTimes = 99;
    monster->Battle = battle;
    BattleMonsterCtrl::Instance().curNodeFleePoints = {Vector3(0, 0, -10)};
    RunTree("TestCoward");
    // Holding the old tree keeps it alive past ReInit. If it still listened, the one skill use
    // below would be counted twice.
    const Ptr<BTTree> earlier = monster->Dicision->btTree;
    monster->Dicision->ReInit();
    monster->Dicision->StartUp();
    Loop::Advance(0.2f);

    monster->State->AddStation(MonsterState::UseSkill);
    EXPECT_EQ(battle->useSkillTimes, 1);
}

TEST_F(MonsterTaskTest, AFranticFoodKingFiresItsLastThreeSkillsAtOnceAndThenOnTheirCoolDowns) {
    std::vector<Ptr<Skill>> skills;
    // Six skills, so the last three are indices 3 to 5, with cool-downs of 2, 3 and 4 seconds.
    for (const float cd : {1.0f, 1.0f, 1.0f, 2.0f, 3.0f, 4.0f}) {
        skills.push_back(monster->AddSkill("MeleeSkill", Testing::SkillRow("0_3_360", "2_90", 0.5f, cd)));
    }
    monster->Skill->isEnable = true;
    RunTree("TestGlutton");
    // At full health even five seconds bring no use; the drop to 0.4 of the maximum is what sets
    // the skills off.
    Loop::Advance(5);
    EXPECT_FALSE(skills[3]->IsRunning());

    monster->RunData->curHp = monster->RunData->maxHp * 0.4f;
    Loop::Advance(0.2f);
    for (size_t index = 0; index < skills.size(); ++index)
        EXPECT_EQ(skills[index]->IsRunning(), index >= 3) << index;

    // Each of the three goes again on its own cool-down.
    Loop::Advance(1.9f);
    // About 2.1 seconds after the drop, the cool-down of 2 has run out and that of 3 has not.
    EXPECT_TRUE(skills[3]->IsRunning());
    EXPECT_FALSE(skills[4]->IsRunning());
}

TEST_F(MonsterTaskTest, AFranticFoodKingShortOfSixSkillsFiresWhatItHasOnceAndReportsTheRow) {
    std::vector<Ptr<Skill>> skills;
    skills.reserve(4);
    for (int count = 0; count < 4; ++count) {
        skills.push_back(monster->AddSkill("MeleeSkill", Testing::SkillRow("0_3_360", "2_90", 0.5f, 1)));
    }
    monster->Skill->isEnable = true;
    RunTree("TestGlutton");
    Loop::Advance(5);

    Testing::ExpectedErrors errors;
    monster->RunData->curHp = monster->RunData->maxHp * 0.4f;
    Loop::Advance(0.2f);
    EXPECT_TRUE(skills[3]->IsRunning());
    // Exactly one report is expected, and the second Take below shows that it is not repeated.
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("fewer than six")));

    // Nothing comes back on a cool-down, and the battle goes on.
    Loop::Advance(3);
    // The cool-down is 1 second, so three more seconds would have brought a second use if the
    // skills were kept in rotation.
    EXPECT_FALSE(skills[3]->IsRunning());
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

}  // namespace
}  // namespace Game
