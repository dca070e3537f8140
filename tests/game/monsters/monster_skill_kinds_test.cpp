/*
 * Runs monster skills of many kinds against one fixture monster and checks what they leave in the
 * world: pooled effects, shots, hits, the body's position and live timers. Make() writes a skill
 * config and a data row and adds the skill to the monster; a test then uses it, advances the loop
 * past its cast, and calls SendReleaseOut() for the animation's marked frame, at which shots and
 * bombs appear. Results are read from the effect pools, from the list of live shots and from the
 * target's recorded hits. Pools, shots and managers are shared, so tests that use several skills
 * clear up between them.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/monsters/monster_fixture.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/role/damage/damage_info.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

/// Timers and tweens alive now, by class, and the routines that are running.
std::map<std::string, int> LiveTimersTweensAndRoutines() {
    // Classes are matched by a part of their name, so every class with TimeTask or Tween in its
    // name gets its own entry. The routines join the same map, which lets one comparison of two
    // snapshots cover all three and a failure print the entry that differs.
    std::map<std::string, int> live;
    for (const auto& [name, count] : CountLiveObjects()) {
        for (const char* kind : {"TimeTask", "Tween"}) {
            if (name.find(kind) != std::string::npos) live[name] = count;
        }
    }
    live["running routines"] = CoroutineManager::Instance().RunningCount();
    return live;
}

int ScenesOut(const std::string& name) {
    // The pool list holds the effects that are out: the count drops to 0 as soon as they are
    // recycled.
    return static_cast<int>(PoolableUtil::GetPoolList<SceneEffect>(name).size());
}

/// The kinds on a monster at the origin facing +z, with a muzzle 1 up, two extra points at its sides, and a target
/// 10 ahead. Its jumping speed is 2 units a second.
class MonsterSkillKindTest : public testing::Test {
protected:
    // Far longer than the 3.6 seconds that a full run is given below, so a skill that has finished
    // is still cooling when it is checked.
    static constexpr float kCoolDown = 10;

    MonsterSkillKindTest() {
        Testing::MountContent();
        Testing::MountAssets(
            {{"Skill_TestShot.xml", "<Object script='MonsterSkillEffect' aliveDuration='5'/>"},
             {"Skill_TestLaser.xml", "<Object script='MSE_LaserStrafing' aliveDuration='5'/>"},
             {"Skill_TestBomb.xml", "<Object script='MonsterSkillEffectCorrosiveBomb'/>"},
             {"Skill_TestShield.xml", "<Object script='MSE_Shield' aliveDuration='30'/>"},
             {"Skill_TestPrey.xml", "<Object script='MonsterSkillEffectBeAttacked' flyTextPrefab='PreyFlyText'/>"},
             {"Skill_TestCoreShot.xml", "<Object script='MSE_MammonCoreAttack' aliveDuration='5'/>"}});
        data_.Start();
        GameUpdater::Instance();
        // The manager is a singleton that outlives a test, so each test hands it a new process to
        // run its routines on.
        CoroutineManager::Instance().Init(New<AsyncProcess>());
        muzzle_ = Point("Muzzle", Vector3(0, 1, 0));
        left_ = Point("Left", Vector3(-1, 1, 0));
        right_ = Point("Right", Vector3(1, 1, 0));
        MonsterData& row = *monster->RunData->monsterData;
        row.baseSpeed = 2;
        // A factor of 0 would make a monster that cannot jump, and the jumping kinds would refuse
        // their rows.
        row.jumpSpeedFac = 1;
        monster->RunData->finallyProperty.baseSpeed = 2;
        PlaceTarget(Vector3(0, 1, 10));
    }

    Ref<SceneObject> Point(const std::string& name, Vector3 at) const {
        const Ref<SceneObject> point = SceneObject::Create(name);
        // The parent is set before the local position, which makes `at` an offset from the body;
        // the point then follows the body when a skill moves or turns it.
        point->SetParent(monster->body);
        point->SetLocalPosition(at);
        return point;
    }

    void PlaceTarget(Vector3 position) const { monster->target->Owner().SetPosition(position); }

    /// A skill of that kind whose body gives it every point, made from a row with these `args`.
    Ptr<Skill> Make(const std::string& kind, const std::string& args, const std::string& effect = "Skill_TestShot",
                    float castTime = 0.5f, const std::string& range = "0_20_360") {
        // The flames of a cast are shots too.
        const std::string castEffect = kind == "FlameJet" ? effect : "";
        // Each call appends one more config under the same id 1, so a test that makes several
        // skills leaves several configs behind. The second effect, the one for the cast, stays
        // empty for every kind but FlameJet.
        monster->View->MonoComponent->skillConfigs.push_back({.id = 1,
                                                              .castTrans = muzzle_,
                                                              .castEffect = castEffect,
                                                              .castAnim = "Fixture@Skill@Cast",
                                                              .releaseTrans = muzzle_,
                                                              .releaseEffect = effect,
                                                              .releaseAnim = "Fixture@Skill@Release",
                                                              .otherTrans = {left_, right_}});
        Ptr<MonsterSkillData> row = Testing::SkillRow(range, "20_360", castTime, kCoolDown);
        row->args = args;
        // A kind that cannot use its row throws std::invalid_argument from here, so Make() then
        // returns no skill.
        return monster->AddSkill(kind, row);
    }

    static void RecycleShots() {
        // The list is copied before the walk, because recycling a shot takes it out of
        // effectList() and would upset a loop over the list itself.
        for (const Ref<MonsterSkillEffect>& shot : std::vector(MonsterSkillEffect::effectList()))
            shot->RecycleSelf();
    }

    Testing::GameData data_;
    // Members are built in the order of their declaration and before the constructor's body, so
    // the monster exists before any content is mounted. They go in reverse order, so data_
    // outlasts the monster.
    const Ptr<Testing::FixtureMonster> monster = New<Testing::FixtureMonster>();
    Ref<SceneObject> muzzle_;
    Ref<SceneObject> left_;
    Ref<SceneObject> right_;
};

// One row of the sweep over the kinds: `args` holds the kind's own numbers joined by underscores,
// and `effect` is the release effect, left empty for kinds that are run without one.
struct Kind {
    std::string name;
    std::string args;
    std::string effect;
};

// The parts of `args` mean something else for each kind. For BulletsRainedDown, 3_4_1_0.5 reads as
// a roleRadius of 3, a count of 4, a damageTime of 1 and a damageCD of 0.5; for CorrosiveBomb,
// 10_2_0.5_2_3 starts with a flySpeed of 10 and a height of 2.
const std::vector<Kind> kKinds{
    {"BulletsRainedDown", "3_4_1_0.5", "Skill_TestLaser"},
    {"CallRing", "5", ""},
    {"FlameJet", "0.2", "Skill_TestShot"},
    {"CorrosiveBomb", "10_2_0.5_2_3", "Skill_TestBomb"},
    {"AimingFire", "10_1_0.5", "Skill_TestShot"},
    {"AlternateFire", "10", "Skill_TestShot"},
    {"AccumulatorAttack", "", ""},
    {"FlashSkill", "3_5", ""},
    {"BelphegorFlash", "3_5", ""},
    {"ForwardThrust", "20", ""},
    {"ImprisonedCurse", "3_3", "Skill_TestShot"},
    {"ImprisonedMeleeSkill", "2_1", ""},
    {"ImprisonedBubble", "10", "Skill_TestShot"},
    {"JumpSkill", "1_1_1_0.5", ""},
    {"JumpAttackSkill", "1_0.5_0_2", ""},
    {"JumpRemoteAttackSkill", "3_1_1_0.5_10_1_3_15", "Skill_TestShot"},
    {"SituJumpAttackSkill", "0.5_0.5", ""},
    {"RocketBombing", "2_0.5", "Skill_TestShot"},
    {"SelfDestruct", "", ""},
    {"SwallowShock", "1_0.2_0.1_0.1", "Skill_TestShot"},
    {"SummonShield", "0.2_0.3", "Skill_TestShield"},
    {"RecoverSkill", "0.2_5", ""},
};

TEST_F(MonsterSkillKindTest, EveryKindRunsToItsCoolDownAndLeavesNothingWhenBrokenOrDisposedInAnyPhase) {
    // The monster's turn toward its target is a routine of its own, which outlives any skill.
    const Ptr<Skill> plain = Make("MeleeSkill", "", "");
    monster->Use(*plain);
    Loop::Advance(0.6f);
    plain->Dispose();
    Loop::Advance(0.1f);
    // The baseline is taken after a plain skill has come and gone, so whatever the monster itself
    // keeps running is already counted and cannot be blamed on a kind.
    const std::map<std::string, int> idle = LiveTimersTweensAndRoutines();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const Ptr<Skill> skill = Make(kind.name, kind.args, kind.effect);
        monster->Use(*skill);
        Loop::Advance(0.6f);
        // The cast takes 0.5 s, so at 0.6 s the skill is in its release and can answer the marked
        // frame.
        monster->SendReleaseOut();
        Loop::Advance(3);
        EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
        EXPECT_TRUE(skill->cooling);
        // Disposed while it is still cooling, so the timer of the cool-down has to go as well.
        skill->Dispose();

        // Into the cast, into the release, and after the marked frame: a break, then the monster's death.
        for (const float phase : {0.1f, 0.55f, 0.7f}) {
            // A new skill for each phase. With a cast of 0.5 s, 0.1 falls into the cast and 0.55
            // into the release before the marked frame; at 0.7 the marked frame is sent too.
            // Dispose() follows Break() directly, so it has to cope with a skill that is already
            // broken off.
            const Ptr<Skill> broken = Make(kind.name, kind.args, kind.effect);
            monster->Use(*broken);
            Loop::Advance(phase);
            if (phase > 0.6f) monster->SendReleaseOut();
            broken->Break();
            broken->Dispose();
            EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
        }
        // Shots still out are sent back by hand before the count, so that a difference from `idle`
        // comes from the skills and not from a shot in flight. The half second lets anything that
        // is just ending run out.
        RecycleShots();
        Loop::Advance(0.5f);
        EXPECT_EQ(LiveTimersTweensAndRoutines(), idle);
        EXPECT_EQ(ScenesOut("Particle_RocketBombingTip") + ScenesOut("Particle_Centurion_ZiDanEffect") +
                      ScenesOut("Particle_MiaoZhunXian") + ScenesOut("Particle_MiaoZhunPoint") +
                      ScenesOut("Particle_ImprisonedCurseTip") + ScenesOut("Particle_RocketEffect"),
                  0);
        // Dashes and leaps have moved the body. Each kind must start at the origin facing +z, or
        // its distance to the target would depend on the kind before it.
        monster->body->SetPosition(Vector3(0));
        monster->body->SetRotation(Quaternion(1, 0, 0, 0));
    }
}

TEST_F(MonsterSkillKindTest, ARowThatItsKindCannotUseIsRefusedWithItsReason) {
    // Each row gives a kind, its args, its cast time and a part of the expected message. A row is
    // refused either for having too few parts or for a 0 where the kind needs a number above it.
    // The cast time is listed because FlameJet accepts 0.2 with a cast of 0.5 s but not with a
    // cast of 0.
    const std::vector<std::tuple<std::string, std::string, float, std::string>> rows{
        {"BulletsRainedDown", "3_4_1", 0.5f, "not roleRadius_count_damageTime_damageCD"},
        {"BulletsRainedDown", "3_4_1_0", 0.5f, "damageCD of 0"},
        {"FlameJet", "0", 0.5f, "damage cadence of 0"},
        {"FlameJet", "0.2", 0, "castTime of 0"},
        {"CorrosiveBomb", "10_2_0.5", 0.5f, "not flySpeed_height_process_quagmireRadius_quagmireTime"},
        {"CorrosiveBomb", "0_2_0.5_2_3", 0.5f, "flySpeed of 0"},
        {"AimingFire", "10_1", 0.5f, "not flySpeed_width_process"},
        {"AlternateFire", "0", 0.5f, "flySpeed of 0"},
        {"ForwardThrust", "0", 0.5f, "dash speed of 0"},
        {"ImprisonedCurse", "3", 0.5f, "not roleRadius_count"},
        {"JumpSkill", "1_1_1", 0.5f, "not direction_distance_height_process"},
        {"JumpRemoteAttackSkill", "3_1_1_0.5_10_1_3", 0.5f, "not direction"},
        {"SwallowShock", "1_0_0.1_0.1", 0.5f, "recoverCD of 0"},
        {"SummonShield", "0.2", 0.5f, "not bloodPercent_stayTime"},
        {"RecoverSkill", "", 0.5f, "not addPercent_addDis"},
    };
    for (const auto& [kind, args, castTime, reason] : rows) {
        SCOPED_TRACE(fmt::format("{} {}", kind, args));
        // Caught by hand because the message has to be read as well as the type. The failure line
        // is reached just when Make() returns; an exception of another type leaves the loop and
        // fails the test.
        try {
            Make(kind, args, "Skill_TestShot", castTime);
            ADD_FAILURE() << "made";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(reason));
        }
    }

    // A body without the two extra points, and a monster that cannot jump.
    monster->View->MonoComponent->skillConfigs.push_back({.id = 1, .releaseAnim = "Fixture@Skill@Release"});
    Ptr<MonsterSkillData> row = Testing::SkillRow("0_20_360", "20_360");
    // These args are the ones that the same kinds accept in kKinds, so the refusal has to come
    // from the body here, and further down from the monster's jumping factor of 0.
    row->args = "0.2";
    EXPECT_THROW(monster->AddSkill("FlameJet", row), std::invalid_argument);
    row->args = "3_3";
    EXPECT_THROW(monster->AddSkill("ImprisonedCurse", row), std::invalid_argument);
    monster->RunData->monsterData->jumpSpeedFac = 0;
    row->args = "1_1_1_0.5";
    EXPECT_THROW(monster->AddSkill("JumpSkill", row), std::invalid_argument);

    // What a refused skill had begun to listen to is gone with it.
    monster->SendReleaseOut();
    // A listener left over from a refused skill would be called by that frame on an object that no
    // longer exists. There is nothing to compare: getting through without an error is the check.
    Loop::Advance(0.1f);
}

TEST_F(MonsterSkillKindTest, TheRainsMarksTurnIntoLasersAtTheMarkedFrameAndABreakTakesItsBullet) {
    const Ptr<Skill> skill = Make("BulletsRainedDown", "3_4_1_0.5", "Skill_TestLaser");
    monster->Use(*skill);
    Loop::Advance(0.55f);
    // One mark for each of the 4 in the args, all out by the end of the cast.
    EXPECT_EQ(ScenesOut("Particle_RocketBombingTip"), 4);
    monster->SendReleaseOut();
    // Nothing advances between the marked frame and these checks: the marks go, the bullet comes
    // and the four lasers start within the one call.
    EXPECT_EQ(ScenesOut("Particle_RocketBombingTip"), 0);
    EXPECT_EQ(ScenesOut("Particle_Centurion_ZiDanEffect"), 1);
    ASSERT_EQ(MonsterSkillEffect::effectList().size(), 4u);
    for (const Ref<MonsterSkillEffect>& laser : MonsterSkillEffect::effectList()) {
        const Vector3 mark = laser->Owner().Position();
        // The target stands 1 above the ground, yet the lasers belong on it. Across the ground
        // each lies within the roleRadius of 3 around (0, 0, 10), with a little room for rounding.
        EXPECT_NEAR(mark.y, 0, 1e-4f);
        EXPECT_LE(glm::distance(Vector3(mark.x, 0, mark.z), Vector3(0, 0, 10)), 3 + 1e-4f);
    }
    skill->Break();
    EXPECT_EQ(ScenesOut("Particle_Centurion_ZiDanEffect"), 0);
}

TEST_F(MonsterSkillKindTest, TheSecondMuzzlesTurnComesAfterTheFirstAndAThirdFrameBeginsAgain) {
    const Ptr<Skill> skill = Make("AlternateFire", "10");
    monster->Use(*skill);
    Loop::Advance(0.55f);
    // Three marked frames within one release, with no advance between them, so each shot is still
    // at its muzzle and its x tells which one fired: -1 is the left point, 1 the right.
    for (int frame = 0; frame < 3; ++frame)
        monster->SendReleaseOut();
    ASSERT_EQ(MonsterSkillEffect::effectList().size(), 3u);
    std::vector<float> from;
    for (const Ref<MonsterSkillEffect>& shot : MonsterSkillEffect::effectList())
        from.push_back(shot->Owner().Position().x);
    EXPECT_THAT(from, testing::ElementsAre(-1, 1, -1));
}

TEST_F(MonsterSkillKindTest, AnAimBrokenOffTakesItsLineAndMarkAwayOnce) {
    const Ptr<Skill> skill = Make("AimingFire", "10_1_0.5");
    monster->Use(*skill);
    // Still inside the cast of 0.5 s, which is when the aim is shown.
    Loop::Advance(0.2f);
    EXPECT_EQ(ScenesOut("Particle_MiaoZhunXian"), 1);
    EXPECT_EQ(ScenesOut("Particle_MiaoZhunPoint"), 1);
    const Ref<SceneEffect> line = PoolableUtil::GetPoolList<SceneEffect>("Particle_MiaoZhunXian")[0];
    // The line is stretched along z to the distance from the muzzle at (0, 1, 0) to the target at
    // (0, 1, 10), which is 10.
    EXPECT_NEAR(line->Owner().LocalScale().z, 10, 1e-3f);
    skill->Break();
    EXPECT_EQ(ScenesOut("Particle_MiaoZhunXian") + ScenesOut("Particle_MiaoZhunPoint"), 0);

    // Another aim takes the pooled line; the broken skill's second break leaves it alone.
    const Ptr<Skill> other = Make("AimingFire", "10_1_0.5");
    monster->Use(*other);
    Loop::Advance(0.2f);
    // `skill` has already given its line back, and the pool may have handed that very object to
    // `other`. A break that recycled it again would take away a line in use.
    skill->Break();
    EXPECT_EQ(ScenesOut("Particle_MiaoZhunXian"), 1);
}

TEST_F(MonsterSkillKindTest, ARallyingCallWantsMoreThanTwoOthersOfTheNodeWithinItsDistance) {
    const Ptr<Skill> call = Make("CallRing", "5", "");
    std::vector<Ptr<Testing::FixtureMonster>> others;
    // With a distance of 5, the monsters at 2 and -3 are near and the one at 5.5 is not. That
    // makes two, which is not more than two. The one at 5 makes three and also shows that the
    // limit itself counts as near.
    for (const float x : {2.0f, -3.0f, 5.5f, 5.0f}) {
        others.push_back(New<Testing::FixtureMonster>());
        others.back()->body->SetPosition(Vector3(x, 0, 0));
    }
    BattleMonsterCtrl::Monsters& node = BattleMonsterCtrl::Instance().curNodeMonsters;
    // Two near and one beyond; the caster itself does not count.
    node = {monster, others[0], others[1], others[2]};
    EXPECT_FALSE(call->useCondition());
    node.push_back(others[3]);
    EXPECT_TRUE(call->useCondition()) << "a third at exactly its distance";
    // The list belongs to a singleton, so it would keep this test's monsters alive into the next
    // one if it were not emptied.
    node.clear();
}

TEST_F(MonsterSkillKindTest, AChargesEffectGoesWhenItsRunEndsAndWhenItIsBrokenOff) {
    // The effect stays until it is recycled by hand, so a broken charge must take it too.
    for (const bool isBroken : {false, true}) {
        SCOPED_TRACE(isBroken ? "broken" : "run out");
        const Ptr<Skill> charge = Make("FearlessSprintSkill", "5", "Particle_MiaoZhunPoint");
        monster->Use(*charge);
        Loop::Advance(0.6f);
        // The charge gets a release effect with a name of its own, so that the pool's count for
        // that name speaks for this skill alone.
        EXPECT_EQ(ScenesOut("Particle_MiaoZhunPoint"), 1);
        if (isBroken) {
            charge->Break();
        } else {
            // Together with the 0.6 s before, 3.1 s have passed since the use, enough for the
            // charge to end by itself.
            Loop::Advance(2.5f);
        }
        EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
        EXPECT_EQ(ScenesOut("Particle_MiaoZhunPoint"), 0);
        monster->body->SetPosition(Vector3(0));
    }
}

TEST_F(MonsterSkillKindTest, AFansCastEffectShowsAfterItsDelayAndGoesAtTheMarkedFrameOrWithABreak) {
    const auto shown = [] { return ScenesOut("Particle_MiaoZhunPoint"); };
    const auto use = [this](float delay) {
        const Ptr<Skill> skill = Make("SectorBomb", "3_15_10");
        // Make() gives this kind no cast effect, so it is set on the skill itself, along with the
        // delay. Both have to be there before Use(), which starts the cast that reads them.
        skill->castEffect = "Particle_MiaoZhunPoint";
        skill->delayCastTime = delay;
        monster->Use(*skill);
        return skill;
    };

    const Ptr<Skill> undelayed = use(0);
    Loop::Advance(0.45f);
    EXPECT_EQ(shown(), 0) << "without a delay there is no cast effect";
    undelayed->Break();

    // The delay of 0.3 s lies inside the cast of 0.5 s. At 0.15 nothing shows, at 0.45 the effect
    // is out, and at 0.55 the release has begun and the marked frame takes the effect away.
    const Ptr<Skill> delayed = use(0.3f);
    Loop::Advance(0.15f);
    EXPECT_EQ(shown(), 0);
    Loop::Advance(0.3f);
    EXPECT_EQ(shown(), 1);
    Loop::Advance(0.1f);
    monster->SendReleaseOut();
    EXPECT_EQ(shown(), 0);
    delayed->Break();

    // Broken before its delay is over, it shows nothing later; broken after, it takes the effect away.
    for (const float breakAt : {0.15f, 0.45f}) {
        SCOPED_TRACE(breakAt);
        const Ptr<Skill> broken = use(0.3f);
        Loop::Advance(breakAt);
        broken->Break();
        EXPECT_EQ(shown(), 0);
        // After a break at 0.15 this wait reaches 0.45, past the moment at which the effect would
        // have come. A delay timer that survived the break would show itself here.
        Loop::Advance(0.3f);
        EXPECT_EQ(shown(), 0);
    }
    RecycleShots();
}

TEST_F(MonsterSkillKindTest, ADashCoversTheDistanceAtItsSpeedHurtsOnceAndStopsWithTheMonster) {
    // The target is put on the ground at the monster's own height, so the dash runs along z alone.
    // With a cast of 0 it starts at once.
    PlaceTarget(Vector3(0, 0, 10));
    const Ptr<Skill> skill = Make("ForwardThrust", "5", "", 0, "0_20_360");
    monster->Use(*skill);
    Loop::Advance(1);
    // At 5 units a second it is about halfway after one second; the wide tolerance allows for the
    // frames it takes to get going.
    EXPECT_NEAR(monster->body->Position().z, 5, 0.5f);
    Loop::Advance(1.2f);
    // By now 2.2 s at that speed would make 11 units, but the dash ends at the target's 10. The
    // single hit shows that passing through the target does not hurt it frame after frame.
    EXPECT_NEAR(monster->body->Position().z, 10, 1e-3f);
    EXPECT_EQ(monster->target->hits.size(), 1u);
    EXPECT_TRUE(skill->cooling);

    // A dash of a monster that dies on the way stops there.
    monster->body->SetPosition(Vector3(0));
    // Thirty units would take six seconds, so after one second the monster is sure to be still on
    // its way.
    PlaceTarget(Vector3(0, 0, 30));
    const Ptr<Skill> dying = Make("ForwardThrust", "5", "", 0);
    monster->Use(*dying);
    Loop::Advance(1);
    dying->Dispose();
    const float stopped = monster->body->Position().z;
    Loop::Advance(1);
    EXPECT_FLOAT_EQ(monster->body->Position().z, stopped);
}

TEST_F(MonsterSkillKindTest, ALeapLastsItsLengthAtTheJumpingSpeedAndABreakLetsItLand) {
    // Four units ahead at two a second.
    const Ptr<Skill> skill = Make("JumpSkill", "1_4_1_0.5", "", 0);
    monster->Use(*skill);
    Loop::Advance(1);
    EXPECT_GT(monster->body->Position().y, 0.1f);
    // The leap takes 4 / 2 = 2 seconds, so the break comes at its middle, in the air. The body
    // must still land at its full distance, as it would otherwise hang above the ground.
    skill->Break();
    Loop::Advance(1.1f);
    EXPECT_NEAR(glm::distance(monster->body->Position(), Vector3(0, 0, 4)), 0, 1e-3f);

    // Leaping at the target lands two short of it.
    monster->body->SetPosition(Vector3(0));
    PlaceTarget(Vector3(0, 0, 10));
    const Ptr<Skill> atTarget = Make("JumpSkill", "0_0_1_0.5", "", 0);
    monster->Use(*atTarget);
    Loop::Advance(0.1f);
    // The start of the args picks the leap at the target, which ends at 10 - 2 = 8. It is there
    // within 0.1 s although 8 units at two a second would take four, so the distance of 0 in the
    // args sets the time, not the way covered.
    EXPECT_NEAR(glm::distance(monster->body->Position(), Vector3(0, 0, 8)), 0, 1e-3f);
}

TEST_F(MonsterSkillKindTest, ALeapsFanHasItsOddCountAndAnEvenCountOneFewer) {
    // The count is the seventh part of the args. An odd one is taken as it stands, 5 giving 5 and
    // 1 giving 1, while 4 gives 3.
    for (const auto& [count, shots] : std::vector<std::pair<std::string, size_t>>{{"5", 5}, {"4", 3}, {"1", 1}}) {
        SCOPED_TRACE(count);
        const Ptr<Skill> skill = Make("JumpRemoteAttackSkill", "3_1_1_0.5_10_1_" + count + "_15", "Skill_TestShot", 0);
        monster->Use(*skill);
        Loop::Advance(0.1f);
        monster->SendReleaseOut();
        EXPECT_EQ(MonsterSkillEffect::effectList().size(), shots);
        // No shot is recycled by hand here: disposing the skill has to take its whole fan back, or
        // the next count would include it.
        skill->Dispose();
        EXPECT_TRUE(MonsterSkillEffect::effectList().empty());
        monster->body->SetPosition(Vector3(0));
    }
}

TEST_F(MonsterSkillKindTest, AShieldHasItsShareOfHealthAndOneShotDownBreaksTheSkillOnce) {
    // The shield may stay for 5 seconds, far longer than this test runs, so it can end just by
    // being shot down.
    const Ptr<Skill> skill = Make("SummonShield", "0.2_5", "Skill_TestShield", 0);
    monster->Use(*skill);
    Loop::Advance(0.1f);
    ASSERT_EQ(MonsterSkillEffect::effectList().size(), 1u);
    const Ref<MSE_Shield> shield = MonsterSkillEffect::effectList()[0].As<MSE_Shield>();
    ASSERT_TRUE(shield);
    // A share of 0.2 comes to 20, as the monster's full health is 100.
    EXPECT_FLOAT_EQ(shield->curHp, 20);

    // The health is set directly, without a hit, so the skill has to notice the empty shield in
    // the next frames. It then ends its use, starts to cool and leaves one burst effect.
    shield->curHp = 0;
    Loop::Advance(0.1f);
    EXPECT_TRUE(skill->cooling);
    EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
    EXPECT_TRUE(MonsterSkillEffect::effectList().empty());
    EXPECT_EQ(ScenesOut("Particle_ShieldBomb"), 1);
    // A shield taken out again by another is not sent back by the one that broke.
    const Ptr<Skill> other = Make("SummonShield", "0.2_5", "Skill_TestShield", 0);
    monster->Use(*other);
    Loop::Advance(0.1f);
    skill->Dispose();
    EXPECT_EQ(MonsterSkillEffect::effectList().size(), 1u);
}

TEST_F(MonsterSkillKindTest, EveryHitOnAShootableEffectShowsItsNumberOverItEvenOnceShotDown) {
    struct Case {
        const char* effect;
        std::string prefab;
    };
    // The listener below writes into this by reference. Declared first, it is destroyed after the
    // listener.
    std::vector<std::pair<std::string, Ref<SceneObject>>> numbers;
    const Ptr<Object> listener = New<Object>();
    EventCenter::AddListener(EventType::Battle, EventID::ShowObjFlyText,
                             Bind(listener, [&numbers](const std::string& prefab, Ptr<DamageInfo>,
                                                       Ref<SceneObject> over) { numbers.emplace_back(prefab, over); }));
    const Ptr<Skill> owner = Make("MeleeSkill", "");
    // The shield's asset names no flyTextPrefab and gets ObjFlyText; the prey's asset names its
    // own.
    for (const Case& shootable : {Case{"Skill_TestShield", "ObjFlyText"}, Case{"Skill_TestPrey", "PreyFlyText"}}) {
        SCOPED_TRACE(shootable.effect);
        numbers.clear();
        const Ref<ShootableSkillEffect> effect =
            MonsterSkillEffect::Allocate(shootable.effect, monster.Get(), owner.Get()).As<ShootableSkillEffect>();
        ASSERT_TRUE(effect);
        // Three hits of 6 against a health of 10 leave 4, then 0, then still 0: health stops at 0
        // instead of falling to -2. The third hit lands on an effect that is already down and must
        // still send its number.
        effect->curHp = effect->maxHp = 10;
        for (int hit = 0; hit < 3; ++hit) {
            effect->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, effect.Get(), DamageType::None, "",
                                                                           6, Vector3(0), 0));
        }
        EXPECT_FLOAT_EQ(effect->curHp, 0);
        ASSERT_EQ(numbers.size(), 3u);
        for (const auto& [prefab, over] : numbers) {
            EXPECT_EQ(prefab, shootable.prefab);
            EXPECT_EQ(over, Ref<SceneObject>(effect->Owner()));
        }
        effect->RecycleSelf();
    }
}

TEST_F(MonsterSkillKindTest, ACorrosiveBombRisesItsWholeHeightEvenAtATargetCloseBy) {
    // The target is just 2 units away, while the bomb flies at 10 a second with a height of 2, so
    // the whole arc is over in a fraction of a second.
    PlaceTarget(Vector3(0, 1, 2));
    const Ptr<Skill> skill = Make("CorrosiveBomb", "10_2_0.5_2_3", "Skill_TestBomb");
    monster->Use(*skill);
    Loop::Advance(0.55f);
    monster->SendReleaseOut();
    ASSERT_EQ(MonsterSkillEffect::effectList().size(), 1u);
    const Ref<MonsterSkillEffect> bomb = MonsterSkillEffect::effectList()[0];
    float top = 0;
    // The peak lies somewhere within the flight, so the highest point is gathered frame by frame
    // over a quarter of a second.
    for (int frame = 0; frame < 15; ++frame) {
        Loop::Advance(1.0f / 60);
        top = std::max(top, bomb->Owner().Position().y);
    }
    // The line runs from 1 up to just below the target, 0.9 high at its middle; an arc whose middle point is 2 above
    // that peaks 1 above it.
    EXPECT_GT(top, 1.8f);
}

TEST_F(MonsterSkillKindTest, AShotWhoseMakerIsGoneWhileItFliesHurtsNobodyAndEndsAsEver) {
    // A tagged trigger hung under the target, so that a shot touching it can find its way to the
    // target whose hits are counted.
    const Ref<SceneObject> zone = SceneObject::Create("RoleZone");
    zone->SetParent(&monster->target->Owner());
    zone->SetTag(GameConst::Tag_Player);
    const Ref<SphereCollider> role = zone->AddComponent<SphereCollider>();
    role->SetTrigger(true);
    const auto shoot = [](const std::string& effect, const Ref<FrameMonster>& maker) {
        const Ref<MonsterSkillEffect> shot = MonsterSkillEffect::Allocate(effect, maker, 0);
        shot->Play(nullptr, Vector3(0, 1, 5), Vector3(0), Vector3(0), Vector3(1));
        // As<>() gives an empty reference for any other kind, so each shot gets just the data of
        // its own kind and the plain one gets none.
        if (const Ref<MSE_MammonCoreAttack> coreShot = shot.As<MSE_MammonCoreAttack>()) coreShot->SetData(7);
        if (const Ref<MSE_LaserStrafing> laser = shot.As<MSE_LaserStrafing>()) laser->InitData(5, 0.2f);
        return shot;
    };
    for (const std::string effect : {"Skill_TestShot", "Skill_TestLaser", "Skill_TestCoreShot"}) {
        SCOPED_TRACE(effect);
        const Ref<MonsterSkillEffect> mine = shoot(effect, monster.Get());
        // The touch is delivered by a direct call, so the test does not depend on the physics step
        // finding it.
        static_cast<Component&>(*mine).OnTriggerEnter(*role);
        EXPECT_FALSE(monster->target->hits.empty()) << "a shot of a maker that is there hurts";
        // Whether a touch ends a shot differs by kind. It is noted from the shot with a living
        // maker and then asked of the one without.
        const bool endsOnTouch = !mine->isAlive();
        RecycleShots();
        monster->target->hits.clear();

        Ptr<Testing::FixtureMonster> maker = New<Testing::FixtureMonster>();
        const Ref<MonsterSkillEffect> shot = shoot(effect, maker.Get());
        // This drops the test's reference to the maker, and the step lets its removal take effect.
        // The assertion makes sure that the shot really has no maker left before it touches
        // anything.
        maker = nullptr;
        Loop::Step();
        ASSERT_FALSE(shot->damageMaker);
        EXPECT_NO_THROW(static_cast<Component&>(*shot).OnTriggerEnter(*role));
        EXPECT_EQ(shot->isAlive(), !endsOnTouch) << "it ends on the touch as a shot of a maker that is there";
        // A laser that stays strikes again and again.
        Loop::Advance(0.5f);
        // The hits of the first shot were cleared above, so whatever is found here would come from
        // the shot without a maker, be it from the touch or from a later strike of the laser.
        EXPECT_TRUE(monster->target->hits.empty());
        RecycleShots();
    }
}

}  // namespace
}  // namespace Game
