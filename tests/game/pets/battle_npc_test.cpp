/*
 * Checks the allied soldier and his pet in real battles: how they join, whom they shoot, how they
 * follow pauses and restarts, and what happens when their rows or looks are missing. A test puts
 * the nodes and the ally's info into the level first and begins the battle afterwards; the
 * controller then holds the npc and the pet, each with a view that carries its behaviour tree.
 * Some tests go below that and drive tree leaves, a pet skill or the weapon's spread by hand.
 * Config rows and the level are shared, so a test that spoils a row puts it back.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/animation/animator.h"
#include "engine/core/loop.h"
#include "engine/navigation/nav_agent.h"
#include "framework/core/log/game_log.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_flow.h"
#include "game/battle/controllers/battle_npc_ctrl.h"
#include "game/battle/level/level_mgr.h"
#include "game/data/config/ally_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/data_system.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_npc.h"
#include "game/pets/battle_npc_tasks.h"
#include "game/pets/battle_npc_view.h"
#include "game/pets/battle_npc_weapon.h"
#include "game/pets/pet_skill.h"
#include "game/startup/wz_type_util.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using Testing::BattleWorld;

// The same name stands as startEvendId in kTwoZombies. The nodes without that field never send it,
// which keeps the ally hidden there.
constexpr char kEvent[] = "Event_AllyJoins";
constexpr int kAlly = 1;  // the packed ally: a rifle of 8 shots a second, and a pet

/// Two zombies that the role meets at once: one 5 units ahead of it, the other 7 behind it, beside the ally.
constexpr std::string_view kTwoZombies = R"([{
    "startEvendId": "Event_AllyJoins",
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_5", "angle": "0_180_0"},
                     {"UID": 2, "model": "Zombie", "dataId": 101, "pos": "-4.5_0_-5.3", "angle": "0_0_0"}]}]}])";

Ptr<BattleNpcInfo> AllyInfo(std::string eventId, int npcId = kAlly) {
    const auto info = New<BattleNpcInfo>();
    info->eventId = std::move(eventId);
    info->npcId = npcId;
    // Position and angles are parted by an underscore and their parts by '#': here x -4, y 0.1, z
    // -2.5, turned 90 degrees about y.
    info->npcPosition = "-4#0.1#-2.5_0#90#0";
    info->petPosition = "-4#0.1#-1_0#90#0";
    return info;
}

class BattleNpcTest : public ::testing::Test {
protected:
    // The nodes and the ally's info have to be in the level before the battle begins, because the
    // npc and pet are expected to exist as soon as Begin returns.
    void Begin(Ptr<BattleNpcInfo> info, std::string_view nodes = kTwoZombies) {
        world.SetNodes(nodes);
        LevelMgr::GetLevelInfo(BattleWorld::kLevel)->battleNpcInfo = std::move(info);
        world.Begin();
    }

    static BattleNpcCtrl& Ctrl() { return BattleNpcCtrl::Instance(); }

    /// Keeps the zombies alive however often they are hit.
    static void Harden(const std::vector<Ptr<FrameMonster>>& monsters) {
        for (const Ptr<FrameMonster>& monster : monsters) {
            // Both figures are raised together, so health below the maximum still shows that a
            // monster was hit.
            monster->RunData->maxHp = monster->RunData->curHp = 1e9f;
        }
    }

    BattleWorld world;
};

TEST_F(BattleNpcTest, TheAllyComesInOnTheEventAndShootsTheMonsterNearestTheRoleAtHisGunsRate) {
    Begin(AllyInfo(kEvent));
    ASSERT_TRUE(Ctrl().npc && Ctrl().pet);
    const Ref<BattleNpcView> soldier = Ctrl().npc->view;
    ASSERT_TRUE(soldier && Ctrl().pet->view);
    EXPECT_TRUE(Ctrl().npc->isStartUp) << "the first node sends the event as it is entered";
    EXPECT_TRUE(soldier->Owner().IsActive());
    EXPECT_EQ(Ctrl().pet->npc, Ctrl().npc);

    const std::vector<Ptr<FrameMonster>> zombies = BattleWorld::WaitForMonsters(2);
    Harden(zombies);
    // The zombies may be listed in either order, so they are told apart by place: one starts at z
    // 5, the other at z -5.3.
    const Ptr<FrameMonster> ahead = zombies[0]->location()->Position().z > 2 ? zombies[0] : zombies[1];
    const Ptr<FrameMonster> beside = ahead == zombies[0] ? zombies[1] : zombies[0];
    // Makes sure the two rules would choose differently. By the starting places, the one beside is
    // about 2.8 from the soldier against 8.5 for the one ahead, while from the origin they are
    // about 7 and 5 away.
    ASSERT_LT(glm::distance(soldier->Owner().Position(), beside->location()->Position()),
              glm::distance(soldier->Owner().Position(), ahead->location()->Position()));

    // Each shot flashes at the muzzle; a flash lasts less than two shots apart.
    std::set<const Object*> seen;
    std::vector<double> shots;
    BattleWorld::WaitUntil(
        [&] {
            std::set<const Object*> now;
            for (const Ref<SceneEffect>& flash :
                 PoolableUtil::GetPoolList<SceneEffect>(BattleNpcWeapon::kMuzzleEffect)) {
                now.insert(flash.Get());
                if (!seen.contains(flash.Get())) shots.push_back(TimeUtil::CurTime());
            }
            // Replaced, not added to: the pool may hand out the same object again for a later
            // shot, and that flash must count as new.
            seen = now;
            return shots.size() == 9;
        },
        "nine shots");
    EXPECT_EQ(Ctrl().npc->targetMonster, ahead) << "the nearest to the role, not to the soldier";
    EXPECT_LT(ahead->RunData->curHp, ahead->RunData->maxHp);
    for (size_t index = 1; index < shots.size(); ++index) {
        // Eight shots a second are 0.125 seconds apart; the tolerance of 0.02 leaves room for the
        // length of a frame.
        EXPECT_NEAR(shots[index] - shots[index - 1], 0.125, 0.02) << "between shots " << index - 1 << " and " << index;
    }
}

TEST_F(BattleNpcTest, BeforeItsEventTheAllyStandsHiddenAndPausesLeaveHimAlone) {
    // This node names no start event, so the ally is made and placed but not started.
    world.SetNodes(R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "30"}]}])");
    LevelMgr::GetLevelInfo(BattleWorld::kLevel)->battleNpcInfo = AllyInfo(kEvent);
    world.Begin();
    const Ref<BattleNpcView> soldier = Ctrl().npc->view;
    ASSERT_TRUE(soldier);
    EXPECT_FALSE(Ctrl().npc->isStartUp);
    EXPECT_FALSE(soldier->Owner().IsActive());
    EXPECT_NEAR(soldier->Owner().Position().x, -4, 0.01);
    EXPECT_NEAR(soldier->Owner().Position().z, -2.5, 0.01);
    EXPECT_NEAR(soldier->Owner().EulerAngles().y, 90, 0.01);

    BattleFlow::Instance().Pause();
    // The loop has to turn once before the state is read, so that a pause acting on the next frame
    // would show.
    Engine::Loop::Advance(0.1f);
    EXPECT_EQ(soldier->btTree()->btState(), BTState::UnStart) << "a pause does not touch a tree that never ran";
    BattleFlow::Instance().UnPause();
}

TEST_F(BattleNpcTest, WithoutAnEventTheAllyStartsAfterEachRestartStopsWithThePauseAndMovesAgainAfterTheRolesDeath) {
    // An empty event id means that the ally waits for no event and starts by himself.
    Begin(AllyInfo(""));
    BattleWorld::WaitUntil([] { return Ctrl().npc->isStartUp; }, "the ally's start");
    const Ref<BattleNpcPetView> pet = Ctrl().pet->view;
    EXPECT_TRUE(Ctrl().pet->isStartUp);
    EXPECT_EQ(pet->btTree()->btState(), BTState::Running);

    BattleFlow::Instance().Pause();
    Engine::Loop::Advance(0.1f);
    EXPECT_EQ(pet->btTree()->btState(), BTState::Paused);
    EXPECT_EQ(Ctrl().npc->view->btTree()->btState(), BTState::Paused);
    BattleFlow::Instance().UnPause();
    Engine::Loop::Advance(0.1f);
    EXPECT_EQ(pet->btTree()->btState(), BTState::Running);

    // The role dies and the level is fought again without a revival: the ally comes back moving.
    Ctrl().OnRoleDie();
    // The role's death switches the animator off, so the restart has to switch it on again as well
    // as run the tree.
    EXPECT_FALSE(pet->animator->IsEnabled());
    BattleFlow::Instance().RestartBattle();
    world.WaitForPhase("OnRestartDone");
    BattleWorld::WaitUntil([&] { return pet->btTree()->btState() == BTState::Running; }, "the ally's second start");
    EXPECT_TRUE(pet->animator->IsEnabled());
    EXPECT_TRUE(Ctrl().npc->view->animator->IsEnabled());
}

TEST_F(BattleNpcTest, AnAllyWhoseRowsAreMissingIsNotMadeAndTheBattleGoesOn) {
    // The pointer leads to the table's own row, so the changes below are seen by everything that
    // looks it up. That is why a copy is kept and written back after each case.
    const Ptr<BattleNpcData> row =
        DataSystem::GetConfigTable<BattleNpcData>()->Where([](const BattleNpcData& data) { return data.ID == kAlly; });
    const BattleNpcData kept = *row;  // NOLINT(performance-unnecessary-copy-initialization): restored after each case
    struct Case {
        const char* what;
        int npcId;
        // A plain function pointer is enough, since none of the lambdas captures anything.
        void (*spoil)(BattleNpcData&);
    };
    const Case cases[] = {
        {"no ally row", 999, [](BattleNpcData&) {}},
        {"no gun row", kAlly, [](BattleNpcData& data) { data.weaponId = 7; }},
        {"no skill row", kAlly, [](BattleNpcData& data) { data.petSkill = 999; }},
        {"a skill that is no pet's", kAlly, [](BattleNpcData& data) { data.petSkill = 1; }},
    };
    // Logging is switched on because the cases below expect each missing row to reach the log.
    GameLog::SetEnable(true);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        test.spoil(*row);
        // A new collector for each case, so that a report from one case cannot satisfy the next.
        Testing::ExpectedErrors errors;
        const auto info = AllyInfo(kEvent, test.npcId);
        const auto npc = New<BattleNpc>(info);
        const auto pet = New<BattleNpcPet>(info);
        // One incomplete half is enough: a case may spoil only the soldier's gun or only the pet's
        // skill.
        EXPECT_FALSE(npc->IsComplete() && pet->IsComplete());
        EXPECT_FALSE(errors.Take().empty()) << "the missing row is logged";
        *row = kept;
    }

    Testing::ExpectedErrors errors;
    // The same fault inside a whole battle: Begin still returns, and neither the soldier nor the
    // pet is kept.
    Begin(AllyInfo(kEvent, 999));
    EXPECT_FALSE(Ctrl().npc);
    EXPECT_FALSE(Ctrl().pet);
    EXPECT_FALSE(errors.Take().empty());
}

TEST_F(BattleNpcTest, AnAllyWhoseLooksDoNotLoadIsLeftOutAndTheBattleGoesOn) {
    // Damaged copies hide the packed looks.
    Testing::MountAssets({{"pets/BattleNpc_Ranger.xml", "<Object"}, {"pets/BattleNpcPet_Wolf.xml", "<Object"}});
    Testing::ExpectedErrors errors;
    Begin(AllyInfo(kEvent));
    // Unlike an ally without rows, this one is made, since its data is whole; only the views are
    // absent. Code that reaches for a view must therefore allow for an npc that has none.
    ASSERT_TRUE(Ctrl().npc && Ctrl().pet);
    EXPECT_FALSE(Ctrl().npc->view);
    EXPECT_FALSE(Ctrl().pet->view);
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("BattleNpc_Ranger")))
        << "the damaged look is logged";
}

TEST_F(BattleNpcTest, ThePetKeepsNearTheSoldierWithinTwoAndItsSkillNeedsATarget) {
    world.SetNodes(R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "30"}]}])");
    LevelMgr::GetLevelInfo(BattleWorld::kLevel)->battleNpcInfo = AllyInfo("");
    world.Begin();
    BattleWorld::WaitUntil([] { return Ctrl().pet->isStartUp; }, "the ally's start");
    // Started first and then paused, so that the pet's own tree does not move it while the leaves
    // are driven by hand.
    BattleFlow::Instance().Pause();
    const Ptr<BattleNpcPet>& pet = Ctrl().pet;
    const Args args{Ref<BattleNpcPet>(pet), pet->battleNpcData, pet->view};
    // Builds one leaf by its registered name and takes it through Init and OnStart, leaving Update
    // to the caller. Every call makes a fresh node, so no result carries over from an earlier
    // check.
    const auto leaf = [&](std::string_view name) {
        const Ptr<BTNodeRunTime> node = WzTypeUtil::CreateInstance<BTNodeRunTime>(name);
        node->Init(args);
        node->OnStart();
        return node;
    };

    SceneObject& soldier = Ctrl().npc->view->Owner();
    // The pet is set exactly 2 away and later 2.1 away: the first distance must count as near and
    // the second as far, so the comparison is strict.
    pet->view->Owner().SetPosition(soldier.Position() + Vector3(2, 0, 0));
    EXPECT_EQ(leaf("BNPC_IfFarawayNPC")->Update(), BTNodeResult::Failed) << "exactly 2 is near";
    // Already near enough, the move has nothing left to do and succeeds on its first update.
    EXPECT_EQ(leaf("BNPC_Move2NPC")->Update(), BTNodeResult::Success);
    pet->view->Owner().SetPosition(soldier.Position() + Vector3(2.1f, 0, 0));
    EXPECT_EQ(leaf("BNPC_IfFarawayNPC")->Update(), BTNodeResult::Success);

    // With no monster in the node there is nothing to strike, and the skill is not used.
    EXPECT_EQ(leaf("BNPA_DoUseSkill")->Update(), BTNodeResult::Failed);
    EXPECT_FALSE(pet->skill->canAddBuff) << "a use would have opened the buff's chance";
    EXPECT_FALSE(pet->targetMonster);
}

TEST(NpcPetSkillTest, TheAllysPetSkillTakesTheRowsFiguresEndsAClipOfNoLengthAtOnceAndNeverGivesABuff) {
    BattleWorld world;
    const auto row = New<PetSkillData>();
    row->field = "NpcPetSkill1";
    row->cd = 5;
    row->damage = 30;
    // A factor of 2 would turn the damage of 30 into 60, so the check below shows that it is left
    // out.
    row->damageFac = 2;
    row->usingRange = "1_15_30";
    row->damageRange = "0_15_10";
    row->anim = "NoSuchClip";
    // The skill is given an empty reference in place of its pet; building, using and disposing of
    // it must all work without one.
    const Ptr<NpcPetSkill> skill = WzTypeUtil::CreateInstance<NpcPetSkill>(row->field, {row, Ref<BattleNpcPet>()});
    ASSERT_TRUE(skill.As<NpcPetSkill1>());
    EXPECT_EQ(skill->cd, 5);
    EXPECT_EQ(skill->damage, 30) << "the row's damage, without a factor";
    EXPECT_EQ(skill->maxDamageDistance, 15);
    EXPECT_FALSE(skill->isAddBuff());
    EXPECT_FALSE(skill->useCondition()) << "without its pet";

    // Use is called although useCondition has just said no: the condition is for the caller to
    // ask, and Use does not stop on it.
    skill->Use();
    Engine::Loop::Advance(0.1f);
    EXPECT_TRUE(skill->cooling) << "a clip of no length releases at once and cools";
    // The cool-down is 5 seconds and part of it has already passed, so this step carries it beyond
    // its end.
    Engine::Loop::Advance(5);
    EXPECT_FALSE(skill->cooling);

    row->cd = 0;
    // A second skill is built after the row has changed, so that it starts out with the cool-down
    // of 0.
    const Ptr<NpcPetSkill> instant = WzTypeUtil::CreateInstance<NpcPetSkill>(row->field, {row, Ref<BattleNpcPet>()});
    instant->Use();
    Engine::Loop::Advance(0.1f);
    EXPECT_FALSE(instant->cooling) << "no cool-down at all";
    skill->Dispose();
    instant->Dispose();
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST(BattleNpcWeaponTest, AShotSpreadsByTheGunsFireAccuracyAroundTheMuzzlesForwardDirection) {
    const Ptr<SceneObject> gun = SceneObject::CreateDetached("Gun");
    const Ref<BattleNpcWeapon> weapon = gun->AddComponent<BattleNpcWeapon>();
    const Ptr<SceneObject> muzzle = SceneObject::CreateDetached("Muzzle");
    muzzle->SetParent(gun);
    // The muzzle is turned a quarter away from the gun, so a direction worked out from the gun's
    // own axes would fail every check below.
    muzzle->SetLocalEulerAngles(Vector3(0, 90, 0));
    weapon->shootPoint = muzzle;
    weapon->weaponData = New<WeaponData>();

    weapon->weaponData->w_fireAccuracy = 0;
    const Vector3 straight = weapon->ShotDirection(0.01f, -0.01f);
    EXPECT_NEAR(glm::distance(straight, muzzle->Forward()), 0, 1e-5f) << "no accuracy, no spread";

    weapon->weaponData->w_fireAccuracy = 2.5f;
    const Vector3 spread = weapon->ShotDirection(0.01f, -0.01f);
    // The offsets are multiplied by the accuracy figure: 0.01 times 2.5 gives 0.025 to the right,
    // and -0.01 gives -0.025 along up.
    EXPECT_NEAR(glm::dot(spread, muzzle->Right()), 0.025f, 1e-5f);
    EXPECT_NEAR(glm::dot(spread, muzzle->Up()), -0.025f, 1e-5f);
    // The forward part stays at 1, so the direction is not normalised. Normalising would bring it
    // down to about 0.9994, outside the tolerance; callers must not count on unit length.
    EXPECT_NEAR(glm::dot(spread, muzzle->Forward()), 1, 1e-5f);
}

}  // namespace
}  // namespace Game
