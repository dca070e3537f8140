/*
 * Exercises monster skills from use to cool-down, along with the shots, ground warnings and
 * delayed blasts that belong to them. Time moves only when a test calls Loop::Advance, and the
 * animation's release frame comes only when a test sends it, so the order of the two decides what
 * is being checked. A skill is made from a row by AddSkill, started by Use and made to strike by
 * SendReleaseOut, and hits are read from the target. Shots are found in the shared
 * MonsterSkillEffect::effectList, so a test that fires twice has to recycle the first volley
 * itself.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/render/lines.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/monster_fixture.h"
#include "game/monsters/skill_tips.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/role/damage/damage_info.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"
#include "game/support/walker.h"
#include "support/test_assets.h"

namespace Game {

/// A blow whose release lasts half a second, and which tells its phases.
class TimedMelee final : public MeleeSkill {
public:
    using MeleeSkill::MeleeSkill;

    // Filled by the hooks in the order they run, so a test can see a phase that was skipped as
    // well as one that came too early.
    std::vector<std::string> phases;

protected:
    float ReleaseTime() override { return 0.5f; }
    void OnCast() override { phases.push_back("cast"); }
    void OnRelease() override { phases.push_back("release"); }
    void OnComplete() override { phases.push_back("complete"); }
    void OnBreak() override {
        // The base handler still runs here, whereas the other hooks replace theirs.
        MeleeSkill::OnBreak();
        phases.push_back("break");
    }
};
// AddMelee asks for the class by this name as a string, so the two have to match.
TORVEX_MONSTER_SKILL(TimedMelee, MeleeSkill);

namespace {

using Testing::FixtureMonster;
using Testing::SkillRow;

class MonsterSkillTest : public testing::Test {
protected:
    MonsterSkillTest() {
        data_.Start();
        GameUpdater::Instance();
    }

    Ptr<TimedMelee> AddMelee(Ptr<MonsterSkillData> row) {
        return monster->AddSkill("TimedMelee", row).As<TimedMelee>();
    }
    void PlaceTarget(Vector3 position) const { monster->target->Owner().SetPosition(position); }

    Testing::GameData data_;
    const Ptr<FixtureMonster> monster = New<FixtureMonster>();
};

TEST_F(MonsterSkillTest, AMeleeBlowWindsUpStrikesInsideItsAreaOnlyAndCoolsDown) {
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("0_3_360", "2_90", 0.5f, 2));
    PlaceTarget(Vector3(0, 0, 1.5f));
    ASSERT_TRUE(skill->useCondition());

    monster->Use(*skill);
    EXPECT_TRUE(monster->Holds(MonsterState::UseSkill));
    EXPECT_EQ(monster->Skill->lastSkillId, 1);
    Loop::Advance(0.3f);
    EXPECT_THAT(skill->phases, testing::ElementsAre("cast"));
    EXPECT_FALSE(skill->useCondition());

    Loop::Advance(0.3f);
    EXPECT_THAT(skill->phases, testing::ElementsAre("cast", "release"));
    // The strike comes with this event and not with the change of phase, so the skill has to be in
    // its release before it is sent.
    monster->SendReleaseOut();
    ASSERT_EQ(monster->target->hits.size(), 1u);
    EXPECT_FLOAT_EQ(monster->target->hits[0]->damageValue, FixtureMonster::kBaseDamage * 2);

    Loop::Advance(0.6f);
    EXPECT_THAT(skill->phases, testing::ElementsAre("cast", "release", "complete"));
    EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
    EXPECT_FALSE(monster->Skill->isUsingSkill);
    EXPECT_TRUE(skill->cooling);
    Loop::Advance(1.5f);
    EXPECT_TRUE(skill->cooling);
    Loop::Advance(0.6f);
    EXPECT_FALSE(skill->cooling);

    // It faces the target while it winds up; one that has stepped aside by the blow, outside its 90 degrees though
    // inside the range of use, takes no damage.
    ASSERT_TRUE(skill->useCondition());
    monster->Use(*skill);
    // Passes the wind-up before the target moves. Moved earlier, the target would still be faced
    // and hit.
    Loop::Advance(0.6f);
    PlaceTarget(Vector3(1.5f, 0, 0));
    monster->SendReleaseOut();
    EXPECT_EQ(monster->target->hits.size(), 1u);
}

// Of the range "1_3_10" only the distances 1 and 3 count. The target at (-2, 0, 0) is 90 degrees
// off the front, far outside the 10, and is still usable.
TEST_F(MonsterSkillTest, TheUseRangeCountsFromTheChestInDistanceOnly) {
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("1_3_10", "2_90"));
    for (const auto& [position, usable] : std::vector<std::pair<Vector3, bool>>{{Vector3(0, 0, 0.5f), false},
                                                                                {Vector3(0, 0, 2), true},
                                                                                {Vector3(-2, 0, 0), true},
                                                                                {Vector3(0, 0, 3.1f), false}}) {
        PlaceTarget(position);
        EXPECT_EQ(skill->useCondition(), usable) << position.x << " " << position.z;
    }
}

TEST_F(MonsterSkillTest, OnlyItsOwnMonstersReleaseFrameStrikesAndOnlyWhileItIsTheCurrentSkill) {
    // A wind-up of 0 puts the skill into its release at once, so frames can be sent without
    // advancing the loop.
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("0_3_360", "2_360", 0));
    const Ptr<FixtureMonster> other = New<FixtureMonster>();
    PlaceTarget(Vector3(0, 0, 1));
    monster->Use(*skill);

    other->SendReleaseOut();
    EXPECT_TRUE(monster->target->hits.empty());
    // The same frame is sent with and without a current skill, so this pointer is the one thing
    // that differs between no hit and one hit.
    monster->Skill->curSkill = nullptr;
    monster->SendReleaseOut();
    EXPECT_TRUE(monster->target->hits.empty());
    monster->Skill->curSkill = skill;
    monster->SendReleaseOut();
    EXPECT_EQ(monster->target->hits.size(), 1u);
}

TEST_F(MonsterSkillTest, ABreakSkipsTheCompletionAndCoolsDown) {
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("0_3_360", "2_90", 0.5f, 2));
    PlaceTarget(Vector3(0, 0, 1));
    monster->Use(*skill);
    Loop::Advance(0.1f);
    skill->Break();

    // Goes past the point at 1.0 where completion was due, yet stays inside the cool-down of 2
    // that began with the break at 0.1.
    Loop::Advance(1.5f);
    EXPECT_THAT(skill->phases, testing::ElementsAre("cast", "break"));
    EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
    EXPECT_EQ(monster->Skill->lastSkillId, 0);
    EXPECT_TRUE(skill->cooling);
}

// With the UseSkill state taken away, the release still comes at 0.2, but the completion due at
// 0.7 returns early: no phase is recorded, no cool-down starts and isUsingSelf stays set.
TEST_F(MonsterSkillTest, ACompletionAfterTheStateWentElsewhereDoesNothing) {
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("0_3_360", "2_90", 0.2f, 2));
    PlaceTarget(Vector3(0, 0, 1));
    monster->Use(*skill);
    monster->State->RemoveStation(MonsterState::UseSkill);

    Loop::Advance(1);
    EXPECT_THAT(skill->phases, testing::ElementsAre("cast", "release"));
    EXPECT_FALSE(skill->cooling);
    EXPECT_TRUE(skill->isUsingSelf);
}

TEST_F(MonsterSkillTest, TheFirstCoolDownIsUsedOnceAndNoCoolDownEndsAtOnce) {
    Ptr<MonsterSkillData> row = SkillRow("0_3_360", "2_90", 0.5f, 10);
    // Used for the first cool-down only: that one ends between 2.9 and 3.1 seconds, while the next
    // is still running after 9.8 because it takes the row's 10.
    row->firstSkillCD = 3;
    const Ptr<TimedMelee> skill = AddMelee(row);
    skill->EnterCD();
    Loop::Advance(2.9f);
    EXPECT_TRUE(skill->cooling);
    Loop::Advance(0.2f);
    EXPECT_FALSE(skill->cooling);

    skill->EnterCD();
    Loop::Advance(9.8f);
    EXPECT_TRUE(skill->cooling);
    // A second start replaces the first timer rather than racing it.
    skill->EnterCD();
    // This is 10.2 seconds after the second start. Its timer would have run out at 10, so a skill
    // still cooling here shows that the old timer was dropped.
    Loop::Advance(0.4f);
    EXPECT_TRUE(skill->cooling);

    const Ptr<TimedMelee> instant = AddMelee(SkillRow("0_3_360", "2_90", 0.5f, 0));
    // With a cool-down of 0 the flag is already clear when the call returns, without a step of the
    // loop.
    instant->EnterCD();
    EXPECT_FALSE(instant->cooling);
}

TEST_F(MonsterSkillTest, ADisposedSkillNoLongerHearsTheReleaseFrame) {
    const Ptr<TimedMelee> skill = AddMelee(SkillRow("0_3_360", "2_360", 0));
    PlaceTarget(Vector3(0, 0, 1));
    // The skill is current and the target within reach, so only the disposal can keep the blow
    // from landing.
    monster->Skill->curSkill = skill;
    skill->Dispose();
    monster->SendReleaseOut();
    EXPECT_TRUE(monster->target->hits.empty());
}

// The lines stand after the "@" and are parted by "#". One is drawn at random, so 200 draws into a
// set make it all but certain that each turns up, and a line that does not belong would show as
// well. A talk of "0" holds no line at all.
TEST_F(MonsterSkillTest, EveryTalkLineComesUpAndASkillWithoutTalkSaysNothing) {
    struct Case {
        std::string monsterTalk;
        std::set<std::string> lines;
    };
    for (const Case& c : std::vector<Case>{{"0.3@talk_a#talk_b", {"talk_a", "talk_b"}},
                                           {"1@talk_a#talk_b#talk_c", {"talk_a", "talk_b", "talk_c"}},
                                           {"1@talk_a", {"talk_a"}}}) {
        const Ptr<MonsterSkillData> row = SkillRow("0_3_360", "2_90");
        row->monsterTalk = c.monsterTalk;
        const Ptr<TimedMelee> skill = AddMelee(row);
        std::set<std::string> said;
        for (int draw = 0; draw < 200; ++draw)
            said.insert(skill->GetTalkContent());
        EXPECT_EQ(said, c.lines) << c.monsterTalk;
    }
    const Ptr<MonsterSkillData> silent = SkillRow("0_3_360", "2_90");
    silent->monsterTalk = "0";
    const Ptr<TimedMelee> skill = AddMelee(silent);
    EXPECT_FALSE(skill->CanTalk());
    EXPECT_EQ(skill->GetTalkContent(), "");
}

TEST_F(MonsterSkillTest, ARowWithoutAWholeRangeIsRefused) {
    // A range needs three parts and "0_3" has two, so making the skill throws before it can be
    // used.
    EXPECT_THROW(AddMelee(SkillRow("0_3", "2_90")), std::invalid_argument);
}

// The run covers the 10 units to the target at 5 a second, which takes 2 seconds. With the wind-up
// of 0.2 it ends at 2.2, so the state still holds at 2.1 and is gone at 2.4.
TEST_F(MonsterSkillTest, AChargeLastsAsLongAsItsRunAndBitesOnce) {
    Ptr<MonsterSkillData> row = SkillRow("0_20_360", "1.6_90", 0.2f, 5);
    row->args = "5";
    const Ptr<Skill> charge = monster->AddSkill("FearlessSprintSkill", row);
    PlaceTarget(Vector3(0, 0, 10));
    monster->Use(*charge);

    Loop::Advance(1.8f);
    EXPECT_TRUE(monster->Holds(MonsterState::UseSkill));
    // Brought close only near the end of the run. The target stays there for both steps that
    // follow, and the count of one shows that the charge does not hit again.
    PlaceTarget(Vector3(0, 0, 1));
    Loop::Advance(0.3f);
    EXPECT_EQ(monster->target->hits.size(), 1u);
    EXPECT_TRUE(monster->Holds(MonsterState::UseSkill));
    Loop::Advance(0.3f);
    EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
    EXPECT_EQ(monster->target->hits.size(), 1u);
}

// Both 101 and 12 are pieces of the text "1012", so a search in the string would let them through.
// The ids have to be compared as whole numbers.
TEST_F(MonsterSkillTest, AComboFollowsOnlyASkillThatItListsAsAWholeNumber) {
    Ptr<MonsterSkillData> row = SkillRow("0_3_360", "2_90");
    row->args = "1012_2005";
    const Ptr<Skill> combo = monster->AddSkill("ComboMeleeSkill", row);
    PlaceTarget(Vector3(0, 0, 1));
    for (const auto& [last, usable] : std::vector<std::pair<int, bool>>{
             {0, false}, {2004, false}, {2005, true}, {1012, true}, {101, false}, {12, false}}) {
        monster->Skill->lastSkillId = last;
        EXPECT_EQ(combo->useCondition(), usable) << last;
    }
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

/// Shots from a release point 1 up, at a target 10 ahead.
class VolleyTest : public testing::Test {
protected:
    VolleyTest() {
        Testing::MountAssets({{"Skill_TestShot.xml", "<Object script='MonsterSkillEffect' aliveDuration='5'/>"},
                              {"Skill_TestFlame.xml", "<Object script='MSE_ShadowFlame' aliveDuration='5'/>"},
                              {"Skill_TestTrail.xml",
                               "<Object script='MonsterSkillEffect' aliveDuration='2'>"
                               "<Component type='TrailRenderer' startWidth='0.2'/></Object>"}});
        data_.Start();
        GameUpdater::Instance();
        CoroutineManager::Instance().Init(New<AsyncProcess>());
        muzzle_ = SceneObject::Create("Muzzle");
        muzzle_->SetParent(monster->body);
        // The muzzle and the target are both 1 up, so shots fly level along +z and their headings
        // can be read in the flat plane.
        muzzle_->SetLocalPosition(Vector3(0, 1, 0));
        monster->target->Owner().SetPosition(Vector3(0, 1, 10));
    }

    // Returns with the skill in its release: the wind-up is 0 and a short step follows Use. No
    // release frame has been sent yet, so a test can still move the target or set otherTrans
    // before the first shot.
    Ptr<Skill> Fire(const std::string& kind, const std::string& args, const std::string& effect = "Skill_TestShot") {
        Ptr<MonsterSkillData> row = Testing::SkillRow("0_20_360", "0", 0);
        row->type = SkillType::Remote;
        row->args = args;
        const Ptr<Skill> skill = monster->AddSkill(kind, row);
        skill->releaseTrans = muzzle_;
        skill->releaseEffect = effect;
        monster->Use(*skill);
        Loop::Advance(0.05f);
        return skill;
    }

    /// The headings of the shots that are out, in degrees to the right of +z, after they have flown a little.
    static std::vector<float> Headings() {
        // Headings come from real movement: positions are noted, the loop runs for 0.2 seconds and
        // the difference gives the way. The two passes pair shots by index, so none may appear or
        // expire in between.
        std::vector<Vector3> from;
        for (const Ref<MonsterSkillEffect>& shot : MonsterSkillEffect::effectList())
            from.push_back(shot->Owner().Position());
        Loop::Advance(0.2f);
        std::vector<float> headings;
        for (size_t index = 0; index < from.size(); ++index) {
            const Vector3 way = MonsterSkillEffect::effectList()[index]->Owner().Position() - from[index];
            // With x before z, zero is straight ahead and right is positive: a way of (1, 0, 1)
            // gives 45. Rounding to whole degrees allows exact comparison.
            headings.push_back(std::round(glm::degrees(std::atan2(way.x, way.z))));
        }
        return headings;
    }

    Testing::GameData data_;
    const Ptr<Testing::FixtureMonster> monster = New<Testing::FixtureMonster>();
    Ref<SceneObject> muzzle_;
};

TEST_F(VolleyTest, EveryKindRunsToItsCoolDownAndABreakInAnyPhaseLeavesNoRoutine) {
    // Taken before any skill runs, as the number that the count has to return to after each kind.
    const int idle = CoroutineManager::Instance().RunningCount();
    // The charge runs its ten units at five a second, and shows no shot.
    const std::vector<std::tuple<std::string, std::string, std::string, float>> kinds{
        {"MeleeSkill", "", "Skill_TestShot", 0.2f},
        {"RemoteSkill_Line", "10", "Skill_TestShot", 0.2f},
        {"RemoteSkill_Parabola", "10_2_0.4", "Skill_TestShot", 0.2f},
        {"ComboMeleeSkill", "1", "Skill_TestShot", 0.2f},
        {"FearlessSprintSkill", "5", "", 2.2f},
        {"OneDirectionFire", "10", "Skill_TestShot", 0.2f},
        {"TankDoubleFire", "10_10", "Skill_TestShot", 0.2f},
        {"ShadowFlame", "10_0_3_15", "Skill_TestShot", 0.2f},
        {"SectorBomb", "3_15_10", "Skill_TestShot", 0.2f},
        {"ShockWave", "5", "Skill_TestShot", 0.2f},
        {"RemoteSkillHJP", "10_2_0.5", "Skill_TestShot", 0.2f},
        {"Throw", "10_2_0.4", "Skill_TestShot", 0.2f}};
    for (const auto& [kind, args, effect, wait] : kinds) {
        SCOPED_TRACE(kind);
        const Ptr<Skill> skill = Fire(kind, args, effect);
        monster->SendReleaseOut();
        Loop::Advance(wait);
        EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
        EXPECT_TRUE(skill->cooling);

        // Both breaks fall inside the wind-up of 0.5 seconds, one with no time passed and one 0.05
        // in. The skill is then disposed of as well, and neither may leave the UseSkill state
        // behind.
        for (const float phase : {0.0f, 0.05f}) {
            Ptr<MonsterSkillData> row = Testing::SkillRow("0_20_360", "0", 0.5f);
            row->args = args;
            const Ptr<Skill> broken = monster->AddSkill(kind, row);
            broken->releaseTrans = muzzle_;
            broken->releaseEffect = effect;
            monster->Use(*broken);
            Loop::Advance(phase);
            broken->Break();
            broken->Dispose();
            EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
        }
        // Loops over a copy, because recycling a shot takes it out of the shared list.
        for (const Ref<MonsterSkillEffect>& shot : std::vector(MonsterSkillEffect::effectList()))
            shot->RecycleSelf();
        // Gives routines that were ended a step in which to leave the count.
        Loop::Advance(0.1f);
        EXPECT_EQ(CoroutineManager::Instance().RunningCount(), idle);
    }
}

TEST_F(VolleyTest, AShotTakesItsMakersScaleAndGivesItBackWhenItsLifeIsOver) {
    // Set before the shot is made, since a shot takes the scale at that moment. The trail's width
    // of 0.2 then becomes 0.4.
    monster->RunData->monsterData->viewScale = 2;
    Fire("RemoteSkill_Line", "0", "Skill_TestTrail");
    monster->SendReleaseOut();
    ASSERT_EQ(MonsterSkillEffect::effectList().size(), 1u);
    const Ref<MonsterSkillEffect> shot = MonsterSkillEffect::effectList()[0];
    const Ref<TrailRenderer> trail = shot->Owner().GetComponent<TrailRenderer>();
    EXPECT_FLOAT_EQ(shot->Owner().LocalScale().x, 2);
    EXPECT_FLOAT_EQ(trail->startWidth, 0.4f);

    // Just past the prefab's life of 2 seconds. The shot has left the list, and its trail is back
    // at 0.2, so the next maker does not scale an already scaled width.
    Loop::Advance(2.1f);
    EXPECT_FALSE(shot->isAlive());
    EXPECT_TRUE(MonsterSkillEffect::effectList().empty());
    EXPECT_FLOAT_EQ(trail->startWidth, 0.2f);
}

TEST_F(VolleyTest, ABurstFiresOneShotAFrameEventAllAlongTheFirstShotsLine) {
    Fire("OneDirectionFire", "10");
    monster->SendReleaseOut();
    // A shot aimed afresh would now head 90 degrees to the right, so three headings of 0 show that
    // the first shot's line is kept.
    monster->target->Owner().SetPosition(Vector3(10, 1, 0));
    monster->SendReleaseOut();
    monster->SendReleaseOut();
    ASSERT_EQ(MonsterSkillEffect::effectList().size(), 3u);
    EXPECT_THAT(Headings(), testing::ElementsAre(0, 0, 0));
}

TEST_F(VolleyTest, TwoBarrelsSpreadWiderWithEachVolleyOfARelease) {
    const Ref<SceneObject> left = SceneObject::Create("Left");
    const Ref<SceneObject> right = SceneObject::Create("Right");
    // Both barrels stand at the same point, so the headings show the spread alone and not an
    // offset between them.
    left->SetPosition(Vector3(0, 1, 0));
    right->SetPosition(Vector3(0, 1, 0));
    const Ptr<Skill> skill = Fire("TankDoubleFire", "10_10");
    skill->otherTrans = {left, right};
    // The aim was taken as the release began; the target moving off changes nothing.
    monster->target->Owner().SetPosition(Vector3(10, 1, 0));
    for (int volley = 0; volley < 3; ++volley)
        monster->SendReleaseOut();
    ASSERT_EQ(MonsterSkillEffect::effectList().size(), 6u);
    // Each volley widens by the second argument, 10 degrees: 0, then 10, then 20. The left barrel
    // fires first and turns to the negative side.
    EXPECT_THAT(Headings(), testing::ElementsAre(0, 0, -10, 10, -20, 20));
}

TEST_F(VolleyTest, AFanFiresItsOddCountInOrderAndAnEvenCountOneFewer) {
    // The third argument is the number of shots and the fourth the step in degrees, so 5 and 15
    // reach 30 to either side, in the order that FanDirections gives.
    Fire("ShadowFlame", "10_0_5_15", "Skill_TestFlame");
    monster->SendReleaseOut();
    EXPECT_THAT(Headings(), testing::ElementsAre(-15, -30, 0, 15, 30));
    EXPECT_EQ(MonsterSkillEffect::effectList()[0].As<MSE_ShadowFlame>()->secondBuffId, 0);

    // Clears the first fan, so that the count below covers the second alone, where 4 shots become
    // 3.
    for (const Ref<MonsterSkillEffect>& shot : std::vector(MonsterSkillEffect::effectList()))
        shot->RecycleSelf();
    Fire("ShadowFlame", "10_0_4_15", "Skill_TestFlame");
    monster->SendReleaseOut();
    EXPECT_EQ(MonsterSkillEffect::effectList().size(), 3u);
}

TEST_F(VolleyTest, AWaveWithoutASingleSpeedStaysWhereItStarts) {
    // Two numbers do not make a single speed, so the wave gets none. It appears 3 units ahead of
    // the muzzle, at (0, 1, 3), and has to be there still after half a second.
    Fire("ShockWave", "5_2");
    monster->SendReleaseOut();
    ASSERT_EQ(MonsterSkillEffect::effectList().size(), 1u);
    const Vector3 start = MonsterSkillEffect::effectList()[0]->Owner().Position();
    EXPECT_NEAR(glm::distance(start, Vector3(0, 1, 3)), 0, 1e-4f);
    Loop::Advance(0.5f);
    EXPECT_NEAR(glm::distance(MonsterSkillEffect::effectList()[0]->Owner().Position(), start), 0, 1e-4f);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

class SkillTipsTest : public testing::Test {
protected:
    SkillTipsTest() {
        Testing::MountContent();
        data_.Start();
        GameUpdater::Instance();
    }

    Testing::GameData data_;
};

// The arc of radius 6 is cut into 120 steps, which gives 121 points, with one vertex more for a
// total of 122. Its 120 triangles take three indices each, hence 360.
TEST_F(SkillTipsTest, AQuarterSectorHasItsPointsFromZToX) {
    const Ptr<SkillTips> tips = SkillTips::AllocateSkillTips(SkillTipsType::Circle, 1);
    tips->CreateMesh({6, 90});
    const Geometry& sector = tips->bg->mesh->GetGeometry();
    ASSERT_EQ(sector.vertices.size(), 122u);
    EXPECT_EQ(sector.triangles.size(), 360u);
    EXPECT_NEAR(glm::distance(sector.vertices.front(), Vector3(0, 0, 6)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(sector.vertices[120], Vector3(6, 0, 0)), 0, 1e-5f);
    // A type value that has no tips of its own gives null.
    EXPECT_FALSE(SkillTips::AllocateSkillTips(static_cast<SkillTipsType>(2), 1));
}

// The handle is dropped at the end of the inner block, halfway through the cast time of 2 seconds.
// The warning has to carry on without it and remove its objects when the time is over.
TEST_F(SkillTipsTest, TheWarningFillsOverTheCastTimeAndThenGoesByItself) {
    const Ref<SceneObject> monster = SceneObject::Create("Monster");
    Ref<SceneObject> root;
    {
        const Ptr<SkillTips> tips = SkillTips::AllocateSkillTips(SkillTipsType::Circle, 2);
        tips->CreateMesh({3, 120});
        tips->SetParent(monster);
        tips->UpdateMesh();
        // Kept outside the block, because this reference turns false once the object is gone,
        // which is the only trace left to check.
        root = tips->root;
        Loop::Advance(1);
        EXPECT_NEAR(tips->progress->Owner().LocalScale().x, 0.5f, 0.05f);
    }
    Loop::Advance(1.2f);
    EXPECT_FALSE(root);
}

TEST_F(SkillTipsTest, ADisposedWarningLeavesNothingBehind) {
    const Ptr<SkillTips> tips = SkillTips::AllocateSkillTips(SkillTipsType::CircleDrop, 2);
    tips->CreateMesh({3, 360});
    tips->UpdateMesh();
    Loop::Advance(0.5f);
    tips->Dispose();
    // The root is looked at after one more short step, well before the 2 seconds after which the
    // warning would have gone anyway.
    Loop::Advance(0.1f);
    EXPECT_FALSE(tips->root);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

/// A delayed blast round the origin, and a walker that carries the role's tag and takes hits.
class DelayedAreaTest : public testing::Test {
protected:
    DelayedAreaTest() {
        Testing::MountAssets(
            {{"Skill_TestBlast.xml", R"(<Object script="MonsterSkillEffectDelayDamage" aliveDuration="5"
            layerMask="all"><Component type="SphereCollider" isTrigger="true" radius="1"/></Object>)"}});
        data_.Start();
        GameUpdater::Instance();
        walker = Testing::AddWalker();
        victim = walker->AddComponent<Testing::TargetDummy>();
        // Far outside the blast's radius of 1 at the origin, so a test decides when the walker
        // steps in.
        walker->SetPosition(Vector3(0, 0, 20));
    }

    // Puts the blast at the origin and starts its delay. It is played before InitData sets the
    // delay, so a test's times count from this call.
    void Arm(float delay) {
        const Ref<MonsterSkillEffect> blast = MonsterSkillEffect::Allocate("Skill_TestBlast", monster, 0);
        blast->Play(nullptr, Vector3(0), Vector3(0), Vector3(0), Vector3(1));
        blast.As<MonsterSkillEffectDelayDamage>()->InitData(delay, 2);
    }

    Testing::GameData data_;
    const Ptr<Testing::FixtureMonster> monster = New<Testing::FixtureMonster>();
    Ref<SceneObject> walker;
    Ref<Testing::TargetDummy> victim;
};

// With a delay of 0.5 there is no hit at 0.4 and one at 0.7. At 1.3 the walker is still inside,
// and the count must not have grown.
TEST_F(DelayedAreaTest, ItHurtsTheRoleStandingInItOnceAndOnlyWhileArmed) {
    Arm(0.5f);
    walker->SetPosition(Vector3(0, 0, 0.5f));
    Loop::Advance(0.4f);
    EXPECT_TRUE(victim->hits.empty());
    Loop::Advance(0.3f);
    EXPECT_EQ(victim->hits.size(), 1u);
    Loop::Advance(0.6f);
    EXPECT_EQ(victim->hits.size(), 1u);
}

TEST_F(DelayedAreaTest, ItIsHarmlessAfterItsWindowAndToAnythingButTheRole) {
    walker->SetTag("Pet");
    walker->SetPosition(Vector3(0, 0, 0.5f));
    Arm(0.5f);
    Loop::Advance(1.6f);
    EXPECT_TRUE(victim->hits.empty());

    // The walker has not moved and the blast lives for 5 seconds, so at 1.6 it still exists. That
    // the role's tag now brings no hit shows that the window itself has closed.
    walker->SetTag("Player");
    Loop::Advance(1);
    EXPECT_TRUE(victim->hits.empty());
}

}  // namespace
}  // namespace Game
