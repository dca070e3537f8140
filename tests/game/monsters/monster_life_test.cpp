/*
 * Drives real monsters through a simulated battle and checks what they do: birth, walking, seeing,
 * being held, buffs, skills, death and reuse from the cache. A fixture starts a battle world from
 * a level text, turns the role away and records each monster state that is added or removed. Tests
 * then either spawn monsters themselves or wait for those of a level's wave, act on them through
 * their control, state, view or skill modules, and let game time pass. The outcome is read from
 * the monsters' own data, the recorded state events and the pools. Many expectations depend on
 * order: a monster must be allocated before it is born, and recycled before the cache can hand it
 * out again.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/behaviour_tree/bt_tree.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/monster_enums.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/modules/game_monster_modules.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill.h"
#include "game/progression/level_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/role/damage/fire_area.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/scene/pickables/monster_drop_objects.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"

// The life of the packed monsters in a battle of their own. Figures are read from the rows, not written here.

namespace Game {
namespace {

using Testing::BattleWorld;

// The level texts below repeat 101 and 401 as plain digits, so changing a constant here does not
// change the monsters that those levels make.
constexpr int kZombie = 101;
constexpr int kYoungDeal = 201;
constexpr int kTank = 401;
/// Another variant, of another grade, that a zombie's body can serve.
constexpr int kArmed = 301;
/// Its sac is a cover that bursts.
constexpr int kSpitter = 501;
/// What covers a monster in a defensive chase.
constexpr int kDefensiveBuff = 18;
/// Hurts its carrier now and every second, for five seconds.
constexpr int kPoison = 2103;
/// Stuns its carrier for two seconds.
constexpr int kStun = 2106;

/// One zombie of the packed rows, 10 units ahead of the role, born after half a second.
constexpr std::string_view kOneZombie = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_10", "angle": "0_180_0",
                      "delayBron": "0.5"}]}]}])";
/// One bombard of the packed rows, 16 units ahead of the role.
constexpr std::string_view kOneTank = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "TankDeal", "dataId": 401, "pos": "0_0_16", "angle": "0_180_0"}]}]}])";

// Builds a blow without dealing it, so a test can also score it or ask for its reduction. The zone
// is looked up on the monster's body, which must therefore still exist; passing no part leaves the
// zone null, which is how a blow without a zone is made.
Ptr<DamageInfo> Hit(FrameMonster& monster, float value, Ref<IDamageMaker> maker = nullptr,
                    std::optional<MonsterPart> part = MonsterPart::Body) {
    const Ref<DamagePart> zone = part ? monster.View->MonoComponent->GetDamagePart(*part) : nullptr;
    return DamageInfo::CreateDamageInfo<DamageInfo_Normal>(maker, zone, DamageType::None, "", value, Vector3(0), 0);
}

// Deals the blow straight to the monster's control, with the zone taken back out of the damage
// record. The zone's own OnHurt is not called here, so a test about a zone that bursts has to call
// that itself.
void Hurt(FrameMonster& monster, float value, Ref<IDamageMaker> maker = nullptr,
          std::optional<MonsterPart> part = MonsterPart::Body) {
    const Ptr<DamageInfo> damage = Hit(monster, value, maker, part);
    monster.Ctrl->DoHurt(damage, damage->damagable.As<DamagePart>());
}

/// A trigger ball of that radius, with that component.
template <class T>
Ref<T> Place(Vector3 position, float radius) {
    // The asked-for component goes on last, when the trigger, its radius and its place are already
    // set.
    const Ref<SceneObject> ball = SceneObject::Create("Ball");
    const Ref<SphereCollider> trigger = ball->AddComponent<SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(radius);
    ball->SetPosition(position);
    return ball->AddComponent<T>();
}

// Counts what the pool lists under that name. Tests compare the count before and after an action
// to tell whether an effect came out, was taken back, or came out twice.
int EffectsOut(std::string_view name) {
    return static_cast<int>(PoolableUtil::GetPoolList<SceneEffect>(name).size());
}

// Base of the tests here. With the default quiet node the tests make their own monsters through
// Allocate or Spawn; a derived fixture passes a level text instead.
class MonsterLifeTest : public testing::Test {
protected:
    explicit MonsterLifeTest(std::string_view nodes = Testing::BattleWorld::kQuietNode) {
        // The nodes must be set before Begin, which starts the battle from them. The listeners
        // come after Begin, so states set while the world starts are not in the lists.
        world.SetNodes(nodes);
        world.Begin();
        BattleWorld::TurnRoleAway();
        EventCenter::AddListener(EventType::Battle, EventID::MonsterAddState,
                                 Bind(listener_, [this](FrameMonster*, MonsterState state, const Args& args) {
                                     added.push_back({state, args});
                                 }));
        EventCenter::AddListener(
            EventType::Battle, EventID::MonsterRemoveState,
            Bind(listener_, [this](FrameMonster*, MonsterState state, const Args&) { removed.push_back(state); }));
    }

    /// Null when it cannot be made. A monster from the cache arrives at once.
    Ptr<FrameMonster> Allocate(MonsterModel model, int dataId, Vector3 position = Vector3(0, 0, 10)) {
        // The counter is raised before use, so the first monster gets 101 and stays clear of the
        // UID 1 that the level texts give to theirs.
        return world.AllocateMonster(model, dataId, position, ++uid_);
    }

    /// Born, and standing ready.
    Ptr<FrameMonster> Spawn(MonsterModel model, int dataId, Vector3 position = Vector3(0, 0, 10)) {
        // Uses the result unchecked, so the data id must have a row; a test of a missing row calls
        // Allocate instead. The end of the birth is read from the Born state and not from a fixed
        // time, which lets rows with different birth times share this helper.
        const Ptr<FrameMonster> monster = Allocate(model, dataId, position);
        monster->Ctrl->OnBron();
        BattleWorld::WaitUntil([&] { return !monster->State->ContainsState(MonsterState::Born); }, "the birth");
        return monster;
    }

    static void WaitForRecycling(const Ptr<FrameMonster>& monster) {
        BattleWorld::WaitUntil([&] { return monster->State->ContainsState(MonsterState::Recycled); }, "the recycling");
    }

    // Counts events since the list was last cleared, not present states: a state added twice
    // counts 2, and one that has since been removed still counts.
    int Added(MonsterState state) const {
        return static_cast<int>(std::ranges::count_if(added, [&](const auto& each) { return each.first == state; }));
    }
    int Removed(MonsterState state) const { return static_cast<int>(std::ranges::count(removed, state)); }

    // Declared first, so it is made before the lists and the listener object and destroyed after
    // them.
    BattleWorld world;
    // The arguments are kept with the state because tests read them later: the duration of a
    // stiffness, or the way of dying and the killing blow of a death.
    std::vector<std::pair<MonsterState, Args>> added;
    std::vector<MonsterState> removed;

private:
    const Ptr<Object> listener_ = New<Object>();
    int uid_ = 100;
};

// Here the level's own wave makes the zombie, so the tests wait for it to appear and do not spawn
// it.
class LevelZombieTest : public MonsterLifeTest {
protected:
    // The level goes through the base constructor because the battle begins there; by the time a
    // test body runs it would be too late.
    LevelZombieTest() : MonsterLifeTest(kOneZombie) {}
};

TEST_F(LevelZombieTest, AZombieIsBornWalksAtTheRoleAndFallsDead) {
    const Ptr<FrameMonster> zombie = BattleWorld::WaitForMonsters(1).front();
    EXPECT_TRUE(zombie->IsLiving());
    EXPECT_TRUE(zombie->View->Transform()->IsActiveInScene());
    EXPECT_FLOAT_EQ(zombie->RunData->curHp, zombie->RunData->monsterData->maxHp);
    // The role stands near z = 0 and the zombie is placed at z = 10, so walking towards the role
    // makes z smaller.
    const float startZ = zombie->View->Transform()->Position().z;

    Loop::Advance(2);
    EXPECT_LT(zombie->View->Transform()->Position().z, startZ - 0.5f) << "it walks towards the role";

    // A blow meant to be far beyond the row's health, so the test need not know the figure.
    Hurt(*zombie, 1e6f);
    EXPECT_TRUE(zombie->State->ContainsState(MonsterState::Death));
    EXPECT_FALSE(zombie->IsLiving());

    // It falls, dissolves and goes into the cache.
    WaitForRecycling(zombie);
    EXPECT_FALSE(zombie->View->Transform()->IsActiveInScene());
}

TEST_F(LevelZombieTest, TheRolesShotsHurtTheZombieItFaces) {
    const Ptr<FrameMonster> zombie = BattleWorld::WaitForMonsters(1).front();
    // No shot is asked for here. The role is moved to 4 units along the zombie's line, and the
    // three seconds that follow must be enough for its own firing to land.
    BattleWorld::PlaceRole(Vector3(0, 0.1f, 4));
    Loop::Advance(3);
    EXPECT_LT(zombie->RunData->curHp, zombie->RunData->monsterData->maxHp);
}

TEST_F(MonsterLifeTest, OneKilledDuringItsBirthEffectNeverStartsUp) {
    const Ptr<FrameMonster> zombie = Allocate(MonsterModel::Zombie, kZombie);
    zombie->Ctrl->OnBron();
    Hurt(*zombie, 1e6f);

    bool wasShown = false;
    // Steps frame by frame, for at most 240 / 60 = 4 seconds, and looks at the body after each
    // step. Waiting for the recycling in one go would miss a body that was shown for a moment and
    // hidden again.
    for (int frame = 0; frame < 240 && !zombie->State->ContainsState(MonsterState::Recycled); ++frame) {
        Loop::Advance(1 / 60.0f);
        wasShown = wasShown || zombie->View->Transform()->IsActiveInScene();
    }
    EXPECT_FALSE(wasShown);
    // The missing tree shows that the start-up after birth never ran: the blow landed while the
    // birth was still going on.
    EXPECT_FALSE(zombie->Dicision->btTree);
}

TEST_F(MonsterLifeTest, AHoldEndsTheOneThatItReplacesAndLaterShortHoldsStillCount) {
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    FrameMonsterCtrl& ctrl = *zombie->Ctrl;
    const auto holds = [&](MonsterState state) { return zombie->State->ContainsState(state); };

    // The lengths of the holds are chosen so that each call is either longer than what is left,
    // and replaces it, or shorter, and is refused: 3 then 4 s, later 1, 0.5 and 2 s.
    ctrl.Imprison(3);
    EXPECT_TRUE(holds(MonsterState::Imprisoned));
    EXPECT_EQ(EffectsOut("Particle_Imprisoned"), 1);

    // Dizziness replaces the imprisonment, its state and its effect.
    ctrl.Dizziness(4);
    EXPECT_FALSE(holds(MonsterState::Imprisoned));
    EXPECT_TRUE(holds(MonsterState::Dizziness));
    EXPECT_EQ(EffectsOut("Particle_Imprisoned"), 0);
    Loop::Advance(4.2f);
    EXPECT_FALSE(holds(MonsterState::Dizziness));
    // What is left must fall to zero when a hold ends. If part of the 4 s stayed behind, the hold
    // of 1 s that follows could count as too short and be refused.
    EXPECT_FLOAT_EQ(ctrl.leftTime(), 0);

    // A hold of a second is taken after the others have ended; one no longer than what is left is not.
    ctrl.Imprison(1);
    EXPECT_TRUE(holds(MonsterState::Imprisoned));
    ctrl.Imprison(0.5f);
    EXPECT_EQ(EffectsOut("Particle_Imprisoned"), 1);

    // A longer one replaces it, and its own timer ends it.
    ctrl.Imprison(2);
    EXPECT_EQ(EffectsOut("Particle_Imprisoned"), 1);
    // At 1.5 s the replaced hold of 1 s would be over, so still being imprisoned shows that its
    // timer no longer counts. A further 0.7 s makes 2.2 s, just past the end of the 2 s hold.
    Loop::Advance(1.5f);
    EXPECT_TRUE(holds(MonsterState::Imprisoned));
    Loop::Advance(0.7f);
    EXPECT_FALSE(holds(MonsterState::Imprisoned));
    EXPECT_EQ(EffectsOut("Particle_Imprisoned"), 0);
}

TEST_F(MonsterLifeTest, AMonsterFromTheCacheIsANewOneOfItsNewRow) {
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    // The level before reuse; the same call is compared again after the monster has taken its new
    // row.
    EXPECT_EQ(zombie->sortBy(), std::vector{static_cast<int>(MonsterLevel::C)});
    Hurt(*zombie, 1);
    EXPECT_TRUE(zombie->Dicision->btTree->btState() == BTState::Paused) << "the first hit makes it flinch";
    zombie->Ctrl->JustDie();
    WaitForRecycling(zombie);

    // Asks for the zombie model with the armed one's data id, so that the cache can serve the
    // request with the body that has just been recycled.
    const Ptr<FrameMonster> armed = Allocate(MonsterModel::Zombie, kArmed);
    // The rest is about reuse, so it means nothing unless this is the very same object; hence the
    // test stops here if it is not.
    ASSERT_EQ(armed, zombie);
    const FrameMonsterRunData& data = *armed->RunData;
    EXPECT_EQ(data.monsterData->ID, kArmed);
    EXPECT_EQ(data.monsterBaseData->ID, data.monsterData->baseData) << "the base row of the new row, not the first";
    EXPECT_EQ(armed->sortBy(), std::vector{static_cast<int>(data.monsterBaseData->level)})
        << "sorted by the level of its new row, not of its first life";
    EXPECT_EQ(data.dangerList.size(), 2u);
    EXPECT_FLOAT_EQ(data.curHp, data.monsterData->maxHp);
    EXPECT_FALSE(armed->View->Transform()->IsActiveInScene()) << "hidden until it is born";

    armed->Ctrl->OnBron();
    BattleWorld::WaitUntil([&] { return !armed->State->ContainsState(MonsterState::Born); }, "the birth");
    EXPECT_TRUE(armed->IsLiving());
    Loop::Advance(2.5f);
    Hurt(*armed, 1);
    // Pausing again shows that the first-hit flinch was reset between the lives and not used up in
    // the first one.
    EXPECT_TRUE(armed->Dicision->btTree->btState() == BTState::Paused) << "it flinches like a new one";
}

TEST_F(MonsterLifeTest, AnUnlockDropIsLeftAboveTheDeadUntilARestartButNotInAPassedLevel) {
    constexpr int kHerald = 9101;
    // A copy of the zombie's row, given its own id before it joins the table. The marker is set on
    // the copy, so ordinary zombies keep dropping nothing extra.
    const auto row = New<MonsterData>(*DataSystem::GetConfigTable<MonsterData>()->Where(
        [](const MonsterData& candidate) { return candidate.ID == kZombie; }));
    row->ID = kHerald;
    row->unlockDropParticle = static_cast<int>(SceneEffectName::Particle_UnlockDrop_Handbook);
    DataSystem::GetConfigTable<MonsterData>()->AddRow(row);
    constexpr char kMarker[] = "Particle_UnlockDrop_Handbook";

    const Ptr<FrameMonster> herald = Spawn(MonsterModel::Zombie, kHerald, Vector3(3, 0, 10));
    BattleWorld::Kill(*herald);
    const std::vector<Ref<SceneEffect>> markers = PoolableUtil::GetPoolList<SceneEffect>(kMarker);
    ASSERT_EQ(markers.size(), 1u);
    const Vector3 at = markers.front()->Owner().Position();
    // The marker hangs 1.5 units above the place where the body died, which is why the body's
    // position is read before the restart moves on.
    EXPECT_NEAR(glm::distance(at, herald->View->Transform()->Position() + Vector3(0, 1.5f, 0)), 0, 0.01f);
    herald->Ctrl->OnReStart();
    EXPECT_EQ(EffectsOut(kMarker), 0) << "a restart takes the marker back";

    const LevelData& level = *BattleModeSystem::Instance().curBattleMode->levelData;
    // Marks the level now being played as passed. The count was zero just before, so a marker
    // found after the second death could come only from that death.
    LevelSystem::Instance().PassLevel(BattleMode::BattleMode_Main, level.ID, level.chapter);
    BattleWorld::Kill(*Spawn(MonsterModel::Zombie, kHerald, Vector3(-3, 0, 10)));
    EXPECT_EQ(EffectsOut(kMarker), 0) << "a passed level has nothing left to unlock";
}

TEST_F(MonsterLifeTest, AMonsterFromTheCacheIsATargetOfTheCrosshairAgain) {
    // What the crosshair finds along a ray from the role's eyes to the monster's chest.
    const auto aimed = [](const FrameMonster& monster) -> Ref<FireArea> {
        const Vector3 eye(0, 1.6f, 0);
        const Vector3 chest = monster.location()->Position() + Vector3(0, 1, 0);
        // The ray meets the aim layer alone, so the ground or the hit zones of the body cannot
        // stop it. A miss gives null, which is what the tests below take as not being a target.
        const auto hit = Physics::Raycast(eye, chest - eye, 100, LayerMask::Of({"MonsterAim"}));
        return hit ? hit->collider->Owner().GetComponentInParent<FireArea>() : nullptr;
    };
    // Two models are tried because each has a body and an aim area of its own. Each round ends
    // with the monster recycled, so nothing of it stands in the next ray.
    for (const MonsterModel model : {MonsterModel::Zombie, MonsterModel::TankDeal}) {
        SCOPED_TRACE(EnumName(model));
        const int dataId = model == MonsterModel::Zombie ? kZombie : kTank;
        const Ptr<FrameMonster> first = Spawn(model, dataId, Vector3(0, 0, 20));
        Loop::Step();
        ASSERT_TRUE(aimed(*first));
        BattleWorld::Kill(*first);
        WaitForRecycling(first);

        const Ptr<FrameMonster> second = Spawn(model, dataId, Vector3(0, 0, 20));
        ASSERT_EQ(second, first);
        Loop::Step();
        const Ref<FireArea> area = aimed(*second);
        ASSERT_TRUE(area) << "its aim area, hidden at its last death, is shown again";
        // Finding an area is not enough: it must lead back to the monster of this life, or a shot
        // at it would be credited elsewhere.
        EXPECT_EQ(area->monsterComponent->Monster.Get(), second.Get());
        BattleWorld::Kill(*second);
        WaitForRecycling(second);
    }
}

TEST_F(MonsterLifeTest, TheCacheKeepsOneOfAClassAndDestroysTheRest) {
    const Ptr<FrameMonster> first = Spawn(MonsterModel::Zombie, kZombie, Vector3(-2, 0, 10));
    const Ptr<FrameMonster> second = Spawn(MonsterModel::Zombie, kZombie, Vector3(2, 0, 10));
    // Counts the event for the second monster alone. That the first one was kept is shown further
    // down, when the cache hands it out.
    int destroyed = 0;
    const Ptr<Object> listener = New<Object>();
    EventCenter::AddListener(EventType::Battle, EventID::ClearMonsterCacheOnDestroy,
                             Bind(listener, [&](FrameMonster* monster) { destroyed += monster == second.Get(); }));

    // The repeated call must change nothing. The cache has room for one of this class, so the
    // second monster is the one that must be destroyed.
    first->Recycle2Cache();
    first->Recycle2Cache();
    second->Recycle2Cache();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Added(MonsterState::Recycled), 0) << "recycling the modules has set the state already";

    // The first comes back and leaves the cache empty, so the next request has to build a new
    // monster, and the destroyed one must not return.
    EXPECT_EQ(Allocate(MonsterModel::Zombie, kZombie), first);
    const Ptr<FrameMonster> third = Allocate(MonsterModel::Zombie, kZombie);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(MonsterLifeTest, ADestroyedMonstersBuffsEndWithIt) {
    const Ptr<FrameMonster> cached = Spawn(MonsterModel::Zombie, kZombie, Vector3(-2, 0, 10));
    const Ptr<FrameMonster> destroyed = Spawn(MonsterModel::Zombie, kZombie, Vector3(2, 0, 10));
    // Both monsters get the same two buffs, one that ticks and one that ends by itself, so that
    // the cached and the destroyed body face the same pending timers.
    for (const Ptr<FrameMonster>& monster : {cached, destroyed}) {
        for (const int buff : {kPoison, kStun}) {
            monster->AddBuff(buff);
            ASSERT_TRUE(monster->buffCtrl->IsHaveBuff(buff)) << buff;
        }
    }

    // The order decides their fates: the first to be recycled takes the single place in the cache,
    // and the one after it is destroyed.
    cached->Recycle2Cache();
    destroyed->Recycle2Cache();
    EXPECT_TRUE(destroyed->buffCtrl->buffList.empty()) << "its buffs are gone with its body";
    // A wave still holds the monster: the poison's ticks and the stun's end would reach a body that is no more.
    Loop::Advance(3);
    // Three seconds cover the 2 s end of the stun and several of the poison's one-second ticks,
    // while the poison's five seconds are not over. The monster object and its view outlive the
    // body, whose reference must now read as null.
    EXPECT_FALSE(destroyed->View->MonoComponent);
}

TEST_F(MonsterLifeTest, TheBodyOwnsTheTreeOfTheCurrentLifeOnly) {
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    // The body stays with the cached monster, so this one reference can be used to look at both
    // lives.
    const Ref<MonsterComponent> body = zombie->View->MonoComponent;
    const Ref<BTTree> first = zombie->Dicision->btTree;
    ASSERT_TRUE(first);
    EXPECT_EQ(body->btTree(), first);

    // Put on by hand, so that its removal together with the tree can be seen.
    body->Owner().AddComponent<BTOwner>();
    zombie->Recycle2Cache();
    EXPECT_FALSE(body->btTree()) << "a stopped tree steers nothing";
    EXPECT_FALSE(body->Owner().GetComponent<BTOwner>()) << "the owner mark goes with the tree";

    // The body must now point to the tree that the decision module holds for the new life; the two
    // are compared with each other and not with the tree of the first life.
    ASSERT_EQ(Allocate(MonsterModel::Zombie, kZombie), zombie);
    EXPECT_TRUE(body->btTree());
    EXPECT_EQ(body->btTree(), zombie->Dicision->btTree);
}

TEST_F(MonsterLifeTest, ANewRunnerHasItsRunAwayLimitsInItsFirstLife) {
    // Only allocated, never born: the limits have to be in place as soon as the monster is made.
    const Ptr<FrameMonster> imp = Allocate(MonsterModel::YoungDeal, kYoungDeal);
    // The cast is to a reference, so a battle module of another type throws and fails the test at
    // this line.
    const auto& battle = dynamic_cast<const GameMonsterBattle&>(*imp->Battle);
    const MonsterData& row = *imp->RunData->monsterData;
    // The row's limit must be above zero, or the next comparison could pass with a field that was
    // never filled.
    EXPECT_GT(row.runAwayHPLimit, 0);
    EXPECT_FLOAT_EQ(battle.runAwayHPLimit, row.runAwayHPLimit);
    EXPECT_EQ(battle.runAwayUseSkillTimes, row.runAwayUseSkillTimes);
    EXPECT_EQ(battle.runAwayUseMeleeSkillTimes, row.runAwayUseMeleeSkillTimes);
    EXPECT_FALSE(battle.haveRunAway);
}

TEST_F(MonsterLifeTest, AMonsterWithoutItsRowIsReportedAndNotMade) {
    Testing::ExpectedErrors errors;
    EXPECT_FALSE(Allocate(MonsterModel::Zombie, 999999));
    // One report for each failed request. The second count further down is 1 again, so it relies
    // on Take emptying the list.
    EXPECT_EQ(errors.Take().size(), 1u);

    // Nor is one from the cache.
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    zombie->Recycle2Cache();
    EXPECT_FALSE(Allocate(MonsterModel::Zombie, 999999));
    EXPECT_EQ(errors.Take().size(), 1u);
}

TEST_F(MonsterLifeTest, TheStateRulesClearHoldAndStack) {
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    FrameMonsterState& state = *zombie->State;
    // The birth has already put states into both lists; clearing them makes the counts below start
    // from zero.
    added.clear();
    removed.clear();

    // No game time passes in this test, so each rule has to act within the call that adds the
    // state.
    EXPECT_TRUE(state.AddStation(MonsterState::Hurt));
    EXPECT_TRUE(state.AddStation(MonsterState::Hurt));
    EXPECT_EQ(Added(MonsterState::Hurt), 2) << "stackable";

    ASSERT_TRUE(state.AddStation(MonsterState::Stiff, {0.5f}));
    // A refused state returns false and raises no event, which the count on the next line
    // confirms.
    EXPECT_FALSE(state.AddStation(MonsterState::Chase1)) << "no chase while stiff";
    EXPECT_EQ(Added(MonsterState::Chase1), 0);
    // Taken off by hand, long before the half second given above is over, so that the chase can be
    // tried again at once.
    state.RemoveStation(MonsterState::Stiff);
    state.AddStation(MonsterState::Idle);
    EXPECT_TRUE(state.AddStation(MonsterState::Chase1));
    EXPECT_EQ(Removed(MonsterState::Idle), 1);

    // The Hurt state added earlier is still there and must survive both the skill and the
    // imprisonment, while the imprisonment clears the chase. Together the two checks show that the
    // clearing picks its states.
    state.AddStation(MonsterState::UseSkill);
    EXPECT_TRUE(state.ContainsState(MonsterState::Hurt));
    state.AddStation(MonsterState::Chase3);
    state.AddStation(MonsterState::Imprisoned);
    EXPECT_FALSE(state.ContainsState(MonsterState::Chase3));
    EXPECT_TRUE(state.ContainsState(MonsterState::Hurt));
}

TEST_F(MonsterLifeTest, HowAMonsterDiesDependsOnTheBlow) {
    const Ref<IDamageMaker> weapon = BattleMediation::currentWeapon;
    ASSERT_TRUE(weapon);
    // One way to die: who deals the last blow, whether the one-time kill flag is set, whether the
    // blow is worth the whole health, where it lands, and the mode that the death must report.
    struct Case {
        const char* what;
        Ref<IDamageMaker> maker;
        bool isKillNow;
        bool isWholeHealth;
        std::optional<MonsterPart> part;
        DeadMode mode;
    };
    const std::vector<Case> cases{
        {"an outright kill uses up its charge", weapon, true, false, MonsterPart::Body, DeadMode::YJBS},
        {"a shot of its whole health", weapon, false, true, MonsterPart::Body, DeadMode::Instantkill},
        {"a head shot", nullptr, false, false, MonsterPart::Head, DeadMode::Head},
        {"without a zone", nullptr, false, false, std::nullopt, DeadMode::Excute},
        {"the body", nullptr, false, false, MonsterPart::Body, DeadMode::Normal},
    };
    for (const Case& each : cases) {
        const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
        // Leaves exactly 1 health, so that a blow of 1 is enough to kill: with 100 health, 99 go
        // here and the last one in the blow under test. The flag is set only afterwards, so this
        // blow cannot use it up.
        Hurt(*zombie, zombie->RunData->curHp - 1);
        added.clear();
        BattleMediation::isKillNow = each.isKillNow;
        Hurt(*zombie, each.isWholeHealth ? zombie->RunData->maxHp : 1, each.maker, each.part);
        ASSERT_EQ(Added(MonsterState::Death), 1) << each.what;
        // The first argument of the Death event is the mode. The list was cleared before the last
        // blow, so the entry found belongs to it.
        const auto death = std::ranges::find(added, MonsterState::Death, &std::pair<MonsterState, Args>::first);
        EXPECT_EQ(death->second.at(0).As<DeadMode>(), each.mode) << each.what;
        // Holds for each case: the outright kill has consumed the flag, and in the other cases it
        // was never set.
        EXPECT_FALSE(BattleMediation::isKillNow) << each.what;
        WaitForRecycling(zombie);
    }
}

TEST_F(MonsterLifeTest, BelowItsThresholdAMonsterStiffensOnceACoolDownAndEachTimeForLess) {
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    const MonsterData& row = *zombie->RunData->monsterData;
    // Collects the durations since the test began. The list is not cleared in between, so the last
    // check sees the whole sequence.
    const auto stiffnesses = [&] {
        std::vector<float> durations;
        for (const auto& [state, args] : added) {
            if (state == MonsterState::Stiff) durations.push_back(args.at(0).As<float>());
        }
        return durations;
    };
    // Leaves the health one point below the threshold. With 100 health and a share of 0.3, the
    // blow is 100 * 0.7 + 1 = 71 and 29 are left, below 30.
    Hurt(*zombie, zombie->RunData->maxHp * (1 - row.stiffPercent) + 1);
    Hurt(*zombie, 1);
    // Two blows, one stiffness: the cool-down holds back a second one.
    EXPECT_THAT(stiffnesses(), testing::ElementsAre(row.stiffDuration));

    // Waits out both the stiffness and its cool-down, with 0.2 s to spare, so that the next blow
    // may stiffen again.
    Loop::Advance(row.stiffDuration + row.stiffCD + 0.2f);
    Hurt(*zombie, 1);
    Loop::Advance(row.stiffDuration + row.stiffCD + 0.2f);
    Hurt(*zombie, 1);
    // Later ones last half of the row's duration, and the third is not halved again: with 2 s in
    // the row the sequence is 2, 1, 1.
    EXPECT_THAT(stiffnesses(), testing::ElementsAre(row.stiffDuration, row.stiffDuration / 2, row.stiffDuration / 2));
}

TEST_F(MonsterLifeTest, ABuffsShareOfHealthIsCappedAndHurtsThroughTheBody) {
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    const float maxHp = zombie->RunData->maxHp;
    // Half of the health is asked for but the cap is a tenth of it, so 0.9 is left.
    zombie->CutHpByPercent(nullptr, DamageType::Physical, "Melee", 0.5f, maxHp / 10);
    EXPECT_FLOAT_EQ(zombie->RunData->curHp, maxHp * 0.9f);
    zombie->CutHpByPercent(nullptr, DamageType::Physical, "Melee", 0.2f, maxHp);
    // The share is taken from the maximum, not from what is left: 0.9 - 0.2 = 0.7, where a fifth
    // of the present health would have left 0.72.
    EXPECT_FLOAT_EQ(zombie->RunData->curHp, maxHp * 0.7f);
    zombie->RevertHpByPercent(0.5f);
    // 0.7 + 0.5 would be 1.2 of the maximum, so the gain is cut off at 1.
    EXPECT_FLOAT_EQ(zombie->RunData->curHp, maxHp) << "never above its maximum";
}

TEST_F(MonsterLifeTest, AShotOffSacBurstsAndHurtsItsOwnMonster) {
    const Ptr<FrameMonster> spitter = Spawn(MonsterModel::SpiderDeal, kSpitter);
    const auto& zones = spitter->View->MonoComponent->damageParts;
    const auto sac =
        std::ranges::find(zones, MonsterPartType::Cover, [](const Ref<DamagePart>& zone) { return zone->partType; });
    // Without a cover zone the iterator could not be read, so the test stops here if none is
    // found.
    ASSERT_NE(sac, zones.end());
    const float maxHp = spitter->RunData->maxHp;
    // One point more than the sac holds, the least that surely bursts it, and read before the blow
    // changes that figure.
    const float shot = (*sac)->partHp + 1;

    (*sac)->OnHurt(
        DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, *sac, DamageType::None, "", shot, Vector3(0), 0));
    // The sac does not shield its owner: the monster loses the whole shot and then the burst as
    // well. With 100 health and a sac of 10, 100 - 11 - 50 = 39 would be left.
    EXPECT_FLOAT_EQ(spitter->RunData->curHp, maxHp - shot - maxHp / 2) << "the shot, and the burst of half its health";
    EXPECT_TRUE(spitter->IsLiving());
}

TEST_F(MonsterLifeTest, APVPHitScoresItsShareOfHealthAndAKillTheGradesWholeScore) {
    PVPSystem& pvp = PVPSystem::Instance();
    // The grade B score is far from those of grade C, so taking the wrong grade would show at
    // once.
    pvp.CMonsterScore = 4;
    pvp.CMonsterDieScore = 10;
    pvp.BMonsterScore = 100;
    BattleValueCtrl& values = BattleValueCtrl::Instance();
    // The figures live in a shared instance, so the player's score is set to zero before it is
    // counted.
    values.pvpPlayerScore = 0;

    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    ASSERT_EQ(zombie->RunData->monsterBaseData->level, MonsterLevel::C);
    const float maxHp = zombie->RunData->maxHp;
    zombie->SetPVPScoreOnMonsterHurt(*Hit(*zombie, maxHp / 4));
    // A quarter of the health earns a quarter of the score of 4, which is 1. The scoring is called
    // directly and no blow is dealt, so the zombie's health plays no part.
    EXPECT_FLOAT_EQ(values.pvpPlayerScore, 1);
    zombie->SetPVPScoreOnMonsterHurt(*Hit(*zombie, maxHp * 2.5f));
    // 2.5 times the health counts as one whole: 1 + 4 = 5, not 1 + 10 = 11.
    EXPECT_FLOAT_EQ(values.pvpPlayerScore, 5) << "the share is at most the whole";

    // A death without a killing blow, as after an execution, is the player's.
    zombie->SetPVPScoreOnMonsterDie(nullptr);
    // The kill adds the full 10 to the 5 already scored, whatever the hits have earned before.
    EXPECT_FLOAT_EQ(values.pvpPlayerScore, 15);
    EXPECT_FLOAT_EQ(values.pvpAIScore, 0);
}

TEST_F(MonsterLifeTest, TheHeaviestSkillIsChosenTheFirstOfEqualsAndNoneAtBirth) {
    // Allocated but not born, so that the test itself can put on the Born state and take it off.
    const Ptr<FrameMonster> zombie = Allocate(MonsterModel::Zombie, kZombie);
    MonsterData& row = *zombie->RunData->monsterData;
    const std::string packed = row.skills;
    // Writes the column into the monster's own row, has the skill module read it anew, and returns
    // the id of the chosen skill, or 0 when there is none. Entries are written as id_weight and
    // separated by @.
    const auto choose = [&](const std::string& column) {
        row.skills = column;
        zombie->Skill->ReInit();
        const Ptr<Skill> skill = zombie->Skill->GetSkill(SkillType::Melee, false);
        return skill ? skill->id : 0;
    };

    zombie->State->AddStation(MonsterState::Born);
    EXPECT_EQ(choose("1001_10"), 0) << "nothing while it is being born";
    zombie->State->RemoveStation(MonsterState::Born);
    EXPECT_EQ(choose("1001_10"), 1001) << "one entry";
    // 2001 and 3001 both weigh 30 and beat 10; of these two the earlier entry wins.
    EXPECT_EQ(choose("1001_10@2001_30@3001_30"), 2001);
    // 999999 would be the heaviest with 50, but it has no row; of the two that remain, 20 beats
    // 10.
    EXPECT_EQ(choose("1001_10@999999_50@3001_20"), 3001) << "an entry without a row is passed over";
    EXPECT_EQ(zombie->Skill->GetSkills().size(), 2u);
    EXPECT_EQ(choose(""), 0);
    // The row is changed in place, so the original column is put back for whoever reads it next.
    row.skills = packed;
}

TEST_F(MonsterLifeTest, ADefensiveChaseHalvesTheDamageThatTheMonsterTakesForTheChasesTime) {
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    // Made once and asked three times: the factor has to come from the buffs that the monster
    // carries at the moment of asking, not from those at the making of the record. A factor of 1
    // means full damage.
    const Ptr<DamageInfo> hit = DamageInfo::CreateDamageInfo<DamageInfo_Normal>(
        nullptr, zombie->View->MonoComponent->GetDamagePart(MonsterPart::Body), DamageType::Physical, "Melee", 100,
        Vector3(0), 0);
    EXPECT_FLOAT_EQ(hit->GetDamageReduction(), 1);

    zombie->State->AddStation(MonsterState::Chase3);
    EXPECT_TRUE(zombie->buffCtrl->IsHaveBuff(kDefensiveBuff));
    EXPECT_FLOAT_EQ(hit->GetDamageReduction(), 0.5f);

    // The buff lasts for the row's defensive time; the extra 0.1 s puts the check just past its
    // end.
    Loop::Advance(zombie->RunData->monsterData->defensiveTime + 0.1f);
    EXPECT_FALSE(zombie->buffCtrl->IsHaveBuff(kDefensiveBuff));
    EXPECT_FLOAT_EQ(hit->GetDamageReduction(), 1);
}

TEST_F(MonsterLifeTest, AMonsterSeesTheRoleWhileMoreThanTwoOfItsFieldPointsAreInSight) {
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    const std::vector<Ref<SceneObject>>& points = BattleMediation::role->ViewCtrl->fieldPoints;
    ASSERT_GE(points.size(), 3u);
    // Keeps the original places, since the points belong to the role and are put back for the last
    // part of the test.
    std::vector<Vector3> placed(points.size());
    std::ranges::transform(points, placed.begin(), [](const Ref<SceneObject>& point) { return point->Position(); });
    // Seeing is renewed as time passes and not when it is read, so each change of the points is
    // followed by 0.6 s before the result is checked.
    Loop::Advance(0.6f);
    EXPECT_TRUE(zombie->Perceive->canSee);

    // Far out of its sight.
    const auto hide = [&](size_t index) { points.at(index)->SetPosition(Vector3(1000, 1, 0)); };
    // Leaves points 0, 1 and 2 in place. Three is more than two, so the role is still seen; hiding
    // one more brings it down to two.
    for (size_t index = 3; index < points.size(); ++index) {
        hide(index);
    }
    Loop::Advance(0.6f);
    EXPECT_TRUE(zombie->Perceive->canSee) << "three";
    hide(2);
    Loop::Advance(0.6f);
    EXPECT_FALSE(zombie->Perceive->canSee) << "two";

    // The points in sight may come last.
    for (size_t index = 0; index < points.size(); ++index) {
        points[index]->SetPosition(placed[index]);
    }
    hide(0);
    hide(1);
    Loop::Advance(0.6f);
    // With the first two hidden, the number in sight is the size less two. Five points leave
    // three, which is enough; four leave two, which is not.
    EXPECT_EQ(zombie->Perceive->canSee, points.size() > 4) << "all but the first two";
}

TEST_F(MonsterLifeTest, AMonsterLooksForTheFieldPointsOfTheTargetThatItHasNow) {
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    const Ref<IDamagable> role = BattleMediation::role->ViewCtrl;
    const Ref<IDamagable> body = zombie->View->MonoComponent->GetDamagePart(MonsterPart::Body);
    ASSERT_TRUE(body);
    Loop::Advance(0.6f);

    // A part of a body has no field points of its own, whatever target was looked at before it.
    const std::pair<Ref<IDamagable>, bool> looks[] = {{role, true}, {body, false}, {role, true}, {body, false}};
    for (const auto& [target, sees] : looks) {
        // The target is set and asked about in the same step, so the answer cannot come from an
        // earlier timed look.
        zombie->Battle->targetDamagable = target;
        EXPECT_EQ(zombie->Perceive->IsSeeTarget(), sees) << (sees ? "the role" : "a part");
    }
}

TEST_F(MonsterLifeTest, AQuagmireGivesItsBuffToTheRoleOnlyAndOnlyWhileTheRoleStandsInIt) {
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    // About 8.5 units from the origin, far beyond the pool's radius of 2, so the role is outside
    // until it is placed there.
    const Vector3 middle(6, 0, -6);
    const Ref<MonsterSkillEffectQuagmire> quagmire = Place<MonsterSkillEffectQuagmire>(middle, 2);
    quagmire->damageMaker = zombie;
    // The defensive buff serves here merely as one that is easy to look for on the role.
    quagmire->buffId = kDefensiveBuff;
    const BuffCtrl& buffs = *BattleMediation::role->buffCtrl;

    const Ref<SceneObject> stranger = SceneObject::Create("Stranger");
    // The stranger gets a mover so that it enters the trigger as a walking body would, without
    // being the role.
    stranger->AddComponent<CharacterMover>();
    stranger->SetPosition(middle);
    Loop::Advance(0.2f);
    EXPECT_FALSE(buffs.IsHaveBuff(kDefensiveBuff)) << "another body coming in";

    BattleWorld::PlaceRole(middle + Vector3(0, 0.1f, 0));
    Loop::Advance(0.2f);
    EXPECT_TRUE(buffs.IsHaveBuff(kDefensiveBuff));
    // The stranger leaves while the role stays, so taking the buff away at each exit would be
    // caught here.
    stranger->SetPosition(middle + Vector3(20, 0, 0));
    Loop::Advance(0.2f);
    EXPECT_TRUE(buffs.IsHaveBuff(kDefensiveBuff)) << "another body going out";

    BattleWorld::PlaceRole(Vector3(0, 0.1f, 0));
    Loop::Advance(0.2f);
    EXPECT_FALSE(buffs.IsHaveBuff(kDefensiveBuff));
}

TEST_F(MonsterLifeTest, ACoinPaysOnceHoweverOftenItTouchesTheRoleOnItsWay) {
    int payments = 0;
    const Ptr<Object> listener = New<Object>();
    // Adds up the gold instead of counting events: a coin of 7 that paid twice would give 14.
    EventCenter::AddListener(EventType::Battle, EventID::GetKlokGold,
                             Bind(listener, [&payments](int gold) { payments += gold; }));
    const Vector3 spot(4, 0.8f, -4);
    const Ref<KlokDrop> coin = Place<KlokDrop>(spot, 0.6f);
    coin->SetData(7);

    // The role steps onto it, off it and onto it again while it flies.
    for (int touch = 0; touch < 3; ++touch) {
        BattleWorld::PlaceRole(spot - Vector3(0, 0.7f, 0));
        BattleWorld::PlaceRole(Vector3(0, 0.1f, 0));
    }
    Loop::Advance(2);
    EXPECT_EQ(payments, 7);
}

TEST_F(MonsterLifeTest, AMonsterIsBornAfterItsDelay) {
    const auto birthTime = [this](const std::string& delay, Vector3 position) {
        const Ptr<FrameMonster> zombie = Allocate(MonsterModel::Zombie, kZombie, position);
        // The delay is read from the monster's info at its birth, so it has to be set between the
        // allocation and OnBron.
        zombie->MonsterInfo->delayBron = delay;
        const double start = Clock::Time();
        zombie->Ctrl->OnBron();
        BattleWorld::WaitUntil([&] { return !zombie->State->ContainsState(MonsterState::Born); }, "the birth");
        return Clock::Time() - start;
    };
    const double plain = birthTime("0", Vector3(-3, 0, 10));
    // A birth takes time of its own even without a delay. Subtracting the plain one leaves the
    // delay alone, 1.5 s within 0.05.
    EXPECT_NEAR(birthTime("1.5", Vector3(3, 0, 10)) - plain, 1.5, 0.05);
}

TEST_F(MonsterLifeTest, AMonsterWalksRoundAWallThroughTheGateAndRunsOnceHurt) {
    // The role at the foot of the causeway, and the zombie in the court beyond, behind the wall west of the gate. A
    // straight line between them would cross the wall at x = -8.1.
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie, Vector3(-10.5f, 0, 26));
    Loop::Advance(1);
    EXPECT_TRUE(zombie->State->ContainsState(MonsterState::Chase1)) << "it walks";

    Hurt(*zombie, 1);
    BattleWorld::WaitUntil([&] { return zombie->State->ContainsState(MonsterState::Chase2); }, "the run");

    constexpr float kWallZ = 20;
    // Set once, at the first step on the near side of the wall, and so keeps the place of the
    // crossing even if the zombie drifts sideways later.
    std::optional<float> crossedAt;
    BattleWorld::WaitUntil(
        [&] {
            const Vector3 at = zombie->location()->Position();
            if (!crossedAt && at.z < kWallZ) crossedAt = at.x;
            // Waits for 2 units beyond the wall, so that the crossing has surely been noted by
            // then.
            return at.z < kWallZ - 2;
        },
        "the zombie through the gate");
    ASSERT_TRUE(crossedAt);
    EXPECT_LT(std::abs(*crossedAt), 3) << "through the gate, not the wall, at " << *crossedAt;
}

TEST_F(MonsterLifeTest, AMonsterStrikesAtTheMarkedFrameOfItsReleaseClip) {
    double usedAt = 0;
    double releasedAt = 0;
    const Ptr<Object> listener = New<Object>();
    // Registered before the zombie exists, so its first release cannot be missed; later releases
    // leave the noted time alone.
    EventCenter::AddListener(EventType::Battle, EventID::SkillReleaseOut, Bind(listener, [&](Ref<FrameMonster>) {
                                 if (releasedAt == 0) releasedAt = Clock::Time();
                             }));
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie, Vector3(0, 0, 1.5f));
    BattleWorld::WaitUntil(
        [&] {
            // The start of the skill is noticed by looking at each check of the wait, not by an
            // event, so it can be a step late; the tolerance of 0.05 s below allows for that.
            if (usedAt == 0 && zombie->State->ContainsState(MonsterState::UseSkill)) usedAt = Clock::Time();
            return releasedAt != 0;
        },
        "the blow");
    ASSERT_NE(usedAt, 0);

    // The club comes down at 0.35 of the 0.8 s "Attack" clip, after the wind-up of the skill's row.
    const Ptr<Skill> club = zombie->Skill->curSkill;
    ASSERT_TRUE(club);
    // The mark lies 0.35 * 0.8 = 0.28 s into the clip. With a wind-up of 0.5 s, for example, the
    // blow would be due 0.78 s after the skill began.
    EXPECT_NEAR(releasedAt - usedAt, club->castTime + 0.35 * 0.8, 0.05);
}

// The same arrangement as the zombie's level, with a monster that shoots from a distance.
class LevelTankTest : public MonsterLifeTest {
protected:
    LevelTankTest() : MonsterLifeTest(kOneTank) {}
};

TEST_F(LevelTankTest, ARangedMonsterKeepsItsDistanceAndItsShotsCanBeDodged) {
    const Ptr<FrameMonster> tank = BattleWorld::WaitForMonsters(1).front();
    const BattleRoleDataCtrl& figures = *BattleMediation::role->DataCtrl;
    // Armour is added to the health because a hit may be taken by either; looking at the health
    // alone could miss one.
    const auto health = [&figures] { return figures.curHp + figures.CurArmor; };
    float nearest = std::numeric_limits<float>::max();
    // Called in both halves of the test, so that the nearest approach covers the whole fight and
    // not just its end.
    const auto watch = [&] {
        const Vector3 role = BattleMediation::role->ViewCtrl->Owner().Position();
        nearest = std::min(nearest, glm::distance(tank->location()->Position(), role));
    };

    // Standing still, the role is hit.
    const int unhurt = health();
    BattleWorld::WaitUntil(
        [&] {
            watch();
            return health() < unhurt;
        },
        "a hit");
    // Shots still in the air from the first burst could hit during the dodging and spoil its
    // count.
    BattleWorld::WaitUntil([] { return MonsterSkillEffect::effectList().empty(); }, "the end of the burst");

    // Stepping aside as each burst comes out, it is not.
    int dodged = 0;
    bool wasOut = false;
    float side = 4;
    int previous = health();
    for (const double end = Clock::Time() + 12; Clock::Time() < end;) {
        const bool isOut = !MonsterSkillEffect::effectList().empty();
        // Acts on the change from no effects to some, so there is one step aside for each burst,
        // however long its effects stay out.
        if (isOut && !wasOut) {
            // Starts at 4 and is flipped before use: the role goes to -4 first, then to 4, and so
            // moves 8 units from the second dodge on.
            side = -side;
            BattleMediation::role->ViewCtrl->SetPosition(Vector3(side, 0.1f, 0), Vector3(0, 180, 0));
            ++dodged;
        }
        wasOut = isOut;
        EXPECT_GE(health(), previous) << "hit after " << dodged << " dodges";
        // Compared with the step before and not with the start, so a single hit is reported once.
        previous = health();
        watch();
        Loop::Step();
    }
    // Without this, a monster that never fired would pass as one whose shots were dodged.
    EXPECT_GE(dodged, 2);
    // One unit of leeway is allowed below the distance at which the row makes it stop.
    EXPECT_GT(nearest, tank->RunData->monsterData->stopMoveDistance - 1) << "it keeps its distance";
}

TEST_F(MonsterLifeTest, AMonsterKilledInAnyPhaseOfItsSkillLeavesNoRoutineSkillOrEffectBehind) {
    // Taken before the first monster exists. The test must come back to this very number, so a
    // routine left running by any of the twelve deaths would show.
    const int idle = CoroutineManager::Instance().RunningCount();
    Ref<FrameMonster> released;
    const Ptr<Object> listener = New<Object>();
    EventCenter::AddListener(EventType::Battle, EventID::SkillReleaseOut,
                             Bind(listener, [&released](Ref<FrameMonster> monster) { released = monster; }));
    // Each kind where it uses its skill on the role. The second of each comes from the cache, and must not stand in the
    // pose in which the first died, or its skills would aim from there.
    const std::vector<std::tuple<MonsterModel, int, float>> kinds{
        {MonsterModel::Zombie, 101, 1.5f}, {MonsterModel::YoungDeal, 201, 1.2f}, {MonsterModel::ZombieArmed, 301, 1.5f},
        {MonsterModel::TankDeal, 401, 12}, {MonsterModel::SpiderDeal, 501, 11},  {MonsterModel::HellHunter, 601, 16}};
    for (const auto& [model, dataId, distance] : kinds) {
        for (const bool inRelease : {false, true}) {
            SCOPED_TRACE(testing::Message() << EnumName(model) << (inRelease ? " in its release" : " in its cast"));
            released = nullptr;
            const Ptr<FrameMonster> monster = Spawn(model, dataId, Vector3(0, 0, distance));
            BattleWorld::WaitUntil(
                [&] {
                    // The release is known by its event, the cast by the state. The noted monster
                    // is cleared before each round, since the same object returns from the cache
                    // and would match an old release.
                    if (inRelease) return released == monster;
                    return monster->State->ContainsState(MonsterState::UseSkill);
                },
                "the skill");
            // A copy that holds on to the skills, so they can still be asked after the recycling
            // has dealt with the monster's own list.
            const std::vector<Ptr<Skill>> skills = monster->Skill->GetSkills();
            BattleWorld::Kill(*monster);
            WaitForRecycling(monster);
            for (const Ptr<Skill>& skill : skills) {
                EXPECT_FALSE(skill->IsRunning()) << skill->id;
            }
        }
    }
    // Shots already fired may fly on after their maker's death. They end by themselves, and their
    // routines must be over before the count is compared.
    BattleWorld::WaitUntil([] { return MonsterSkillEffect::effectList().empty(); }, "the shots' ends");
    EXPECT_EQ(CoroutineManager::Instance().RunningCount(), idle);
}

TEST_F(MonsterLifeTest, AStiffMonsterDiesByItsExecutionWithoutADamageRecord) {
    const Ptr<FrameMonster> zombie = Spawn(MonsterModel::Zombie, kZombie);
    const MonsterData& row = *zombie->RunData->monsterData;
    // Brings the health one point below the stiffening threshold, and the small second blow
    // follows; the stiffness is asserted because the execution is meant to start from it.
    Hurt(*zombie, zombie->RunData->maxHp * (1 - row.stiffPercent) + 1);
    Hurt(*zombie, 1);
    ASSERT_TRUE(zombie->State->ContainsState(MonsterState::Stiff));
    added.clear();

    // As the execution's timeline holds it, and lets it go at its end.
    ASSERT_TRUE(zombie->State->AddStation(MonsterState::Executed));
    // The health drops to zero at once, but the death waits until the Executed state is taken off;
    // in between the monster has no health and yet no Death event.
    EXPECT_FLOAT_EQ(zombie->RunData->curHp, 0);
    EXPECT_EQ(Added(MonsterState::Death), 0);
    zombie->State->RemoveStation(MonsterState::Executed);
    ASSERT_EQ(Added(MonsterState::Death), 1);
    const auto death = std::ranges::find(added, MonsterState::Death, &std::pair<MonsterState, Args>::first);
    EXPECT_EQ(death->second.at(0).As<DeadMode>(), DeadMode::Excute);
    // The second argument of the Death event carries the killing blow, so code that handles a
    // death has to accept a null one here.
    EXPECT_FALSE(death->second.at(1).As<Ptr<DamageInfo>>()) << "no killing blow";
    WaitForRecycling(zombie);
}

}  // namespace
}  // namespace Game
