/*
 * Runs the boss skills one at a time and checks what they do to the monster, its target and the
 * effects that are out. Each test makes a skill from a string of numbers joined by underscores,
 * sends the releases itself and steps the loop by fixed times, so the expected values follow from
 * those numbers. One test drives the whole table of kinds through full and broken uses; the others
 * look closely at one or two kinds. The effect list, the pools, the events and the fury flag are
 * static and outlive a skill, which is why leftovers are checked for.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/monsters/boss_skill_fixture.h"
#include "game/monsters/skills/asmodeus_skills.h"
#include "game/monsters/skills/belphegor_aerolite.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/role/damage/damage_info.h"

// The skills of the Mount, Asmodeus and Belphegor, on the plainest monster.

namespace Game {
namespace {

/// Every effect that these skills play by name, most as a plain effect.
Testing::AssetFiles BossAssets() {
    Testing::AssetFiles files{{"Skill_TestShot.xml", "<Object script='MonsterSkillEffect' aliveDuration='5'/>"},
                              {"Skill_TestStar.xml", "<Object script='MSE_BelphegorStar' aliveDuration='5'/>"},
                              {"Skill_TestChains.xml", "<Object script='MSE_ImprisonedChains' aliveDuration='1'/>"},
                              {"Skill_TestShield.xml", "<Object script='MSE_BelphegorShield'/>"}};
    // Particle_TestFx is the effect that tests pass in themselves; the others are asked for by the
    // skills, so a name missing here would leave a skill without its asset.
    for (auto& plain : Testing::PlainEffects(
             {"Particle_TestFx", "Particle_MountDiveBomb", "Particle_MountWave", "Particle_Asmodeus_ShuangChuiZaDi",
              "Particle_ImprisonedChainsTip", "Particle_BelphegorHeiDong", "Particle_BelphegorShieldBomb",
              "Particle_BelphegorSummon", "Particle_MonsterSummonBron", "Particle_MonsterSummonBronDone",
              "Particle_Belphegor_Disorder1", "Particle_Belphegor_Disorder2"})) {
        // The list is a temporary that lives until the loop ends, so its entries can be moved out.
        files.push_back(std::move(plain));
    }
    return files;
}

// Counts the scene effects that the pool lists under a name, given without the .xml. The cast to
// int lets the count be compared with plain literals.
int Out(std::string_view name) {
    return static_cast<int>(PoolableUtil::GetPoolList<SceneEffect>(name).size());
}

class BossSkillTest : public Testing::BossSkillFixture {
protected:
    // Two other points rather than none, because MountMissile refuses to be made without a launch
    // point.
    BossSkillTest() : BossSkillFixture(BossAssets(), 2) {}
};

// One row of the life-cycle test: what to make and how long to let it run. How many numbers args
// holds, and what they mean, depends on the kind.
struct Kind {
    std::string name;
    std::string args;
    std::string effect;
    /// Long enough for a use to run out.
    float wait;
};

// Built once and shared by reference. The wait has to outlast the times in args: MountDive is
// hidden for 0.2 s and then flies two legs of 0.3 s, 0.8 s in all, against a wait of 1.2 s. Raise
// the wait along with any longer time in args.
const std::vector<Kind>& EveryKind() {
    static const std::vector<Kind> kinds{{"MountDive", "10_3_3_0.3_0.3_0.2_0.2", "Particle_TestFx", 1.2f},
                                         {"MountMissile", "20_0.2_0.1_20", "Skill_TestShot", 0.2f},
                                         {"MountSprint", "10", "Particle_TestFx", 3.2f},
                                         {"MountStandingJump", "", "Particle_TestFx", 0.2f},
                                         {"AsmodeusChargedHammer", "3_60_2", "Particle_TestFx", 0.2f},
                                         {"AsmodeusDeathDash", "10_2_0.5_2", "Particle_TestFx", 1.2f},
                                         {"AsmodeusFuriousRoar", "1", "Particle_TestFx", 0.2f},
                                         {"AsmodeusImprisonedChains", "1_0.2_4_6", "Skill_TestChains", 0.2f},
                                         {"BelphegorMeteor", "6_3_5_4_3_0.2_0.5_0.2_2", "Skill_TestStar", 0.8f},
                                         {"BelphegorAerolite", "", "Particle_TestFx", 7},
                                         {"BelphegorShadowLine", "10", "Skill_TestShot", 0.2f},
                                         {"BelphegorBloodMistShock", "", "Particle_TestFx", 0.2f},
                                         {"BelphegorMelee", "", "Particle_TestFx", 0.2f},
                                         {"BelphegorAddBuff", "", "Particle_TestFx", 0.2f},
                                         {"BelphegorShield", "0.2_0.5", "Skill_TestShield", 0.8f},
                                         {"BelphegorSunmmon", "0", "Particle_TestFx", 0.2f}};
    return kinds;
}

// Uses each kind once to its natural end and three times with a break, then compares the number of
// running coroutines with the number before the first use. The pools are checked by name, so an
// effect that is new to these skills must also be listed in BossAssets to be covered.
TEST_F(BossSkillTest, EveryKindRunsToItsCoolDownAndADisposalInAnyPhaseLeavesNothingOut) {
    const int idle = CoroutineManager::Instance().RunningCount();
    for (const Kind& kind : EveryKind()) {
        SCOPED_TRACE(kind.name);
        const Ptr<Skill> skill = Use(kind.name, kind.args, kind.effect);
        monster->SendReleaseOut();
        Loop::Advance(kind.wait);
        EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
        EXPECT_TRUE(skill->cooling);
        skill->Dispose();

        // Killed in its cast, at its release, and half way through its release.
        for (const float phase : {0.1f, 0.52f, 0.5f + kind.wait / 2}) {
            SCOPED_TRACE(phase);
            // Earlier uses may have moved the monster, so each phase starts from the origin again.
            monster->body->SetPosition(Vector3(0));
            const Ptr<Skill> broken = Use(kind.name, kind.args, kind.effect, 0.5f);
            // Use has already run 0.02 s, so with a wait of 1.2 the break comes at 0.12 s, 0.54 s
            // or 1.12 s, against a cast of 0.5 s.
            Loop::Advance(phase);
            // Sent in the first phase too, where the cast is still under way, so a release that
            // comes too early is covered as well.
            monster->SendReleaseOut();
            broken->Break();
            broken->Dispose();
            // Read after the break, which may itself move the monster, as the aerolite's puts it
            // at the origin. Only a later move counts as a leftover.
            const Vector3 where = monster->body->Position();
            // Covers the full cast and the full release, so anything still scheduled has time to
            // show itself.
            Loop::Advance(kind.wait + 0.5f);
            EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
            EXPECT_EQ(monster->body->Position(), where) << "nothing moves the monster";
            EXPECT_TRUE(MonsterSkillEffect::effectList().empty());
            for (const auto& [file, text] : BossAssets()) {
                // Cuts off the four characters of .xml, since the pools go by the bare asset name.
                EXPECT_EQ(Out(file.substr(0, file.size() - 4)), 0) << file;
            }
        }
        EXPECT_EQ(CoroutineManager::Instance().RunningCount(), idle);
    }
    // The flag is static, so a fury left on here would carry over into later tests.
    EXPECT_FALSE(AsmodeusFuriousRoar::isBuffState);
}

// The rows fail for different reasons: too few numbers, a zero, a word in place of a number, or no
// text at all. MountMissile takes four numbers, so 20_1_0.5 is one short, while 20_1_0.5_0 has the
// right count but ends in a zero.
TEST_F(BossSkillTest, ARowThatItsKindCannotUseIsRefused) {
    const std::vector<std::pair<std::string, std::string>> rows{{"MountDive", "10_3_3"},
                                                                {"MountMissile", "20_1_0.5"},
                                                                {"MountMissile", "20_1_0.5_0"},
                                                                {"MountSprint", "0"},
                                                                {"MountSprint", "fast"},
                                                                {"AsmodeusChargedHammer", "3_60"},
                                                                {"AsmodeusDeathDash", "0_2_0.5_2"},
                                                                {"AsmodeusFuriousRoar", ""},
                                                                {"AsmodeusImprisonedChains", "0.5_0.2_4"},
                                                                {"BelphegorMeteor", "6_3_5_4_3_0_0.5_1_2"},
                                                                {"BelphegorMeteor", "6_3_5"},
                                                                {"BelphegorShadowLine", "0"},
                                                                {"BelphegorShield", "0.2"},
                                                                {"BelphegorSunmmon", ""}};
    for (const auto& [kind, args] : rows) {
        SCOPED_TRACE(fmt::format("{} {}", kind, args));
        // The refusal must come when the skill is made, before any use.
        EXPECT_THROW(Make(kind, args), std::invalid_argument);
    }
    // The row below is one that MountMissile accepts elsewhere, so the empty list of points is the
    // only reason left to refuse it.
    monster->View->MonoComponent->skillConfigs[0].otherTrans.clear();
    EXPECT_THROW(
        {
            const Ptr<MonsterSkillData> row = Testing::SkillRow("0_50_360", "20_360", 0);
            row->args = "20_1_0.5_20";
            monster->AddSkill("MountMissile", row);
        },
        std::invalid_argument)
        << "no launch point";
}

// Fifty units at 10 a second take 5 s, which carries the monster 20 past the target. The checks
// fall at 4.52 s, when it has come about 45 units, and at 5.12 s, when it must have stopped. The
// path leads through the target, yet it may be hit only once.
TEST_F(BossSkillTest, ASprintAtTenOnATargetThirtyAwayLastsFiveSecondsAndCoversFifty) {
    PlaceTarget(Vector3(0, 0, 30));
    const Ptr<Skill> sprint = Use("MountSprint", "10");
    Loop::Advance(4.5f);
    EXPECT_TRUE(monster->Holds(MonsterState::UseSkill));
    EXPECT_LT(monster->body->Position().z, 50);
    Loop::Advance(0.6f);
    EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
    EXPECT_NEAR(monster->body->Position().z, 50, 0.01f);
    EXPECT_EQ(monster->target->hits.size(), 1u) << "once on the way";
}

TEST_F(BossSkillTest, ADiveLandsWhereTheTargetStoodAsTheDiveLegBeganAndABreakTakesTheTipAtOnce) {
    // Keeps each on and off signal in order, so the matchers below also catch one that is sent
    // twice.
    std::vector<bool> tips;
    const Ptr<Object> listener = New<Object>();
    EventCenter::AddListener(EventType::Battle, EventID::OnMountDive,
                             Bind(listener, [&tips](bool isOn) { tips.push_back(isOn); }));
    // Hidden 0.2 s, 0.3 s to the middle point, 0.3 s down.
    Use("MountDive", "10_3_3_0.3_0.3_0.2_0.2");
    EXPECT_THAT(tips, testing::ElementsAre(true));
    EXPECT_GT(glm::length(monster->body->Position()), 1000) << "out of sight";
    PlaceTarget(Vector3(4, 0, 6));
    // This reaches 0.57 s. The leg down began at 0.5 s, after 0.2 s hidden and 0.3 s to the middle
    // point, so the landing place is already fixed at (4, 0, 6).
    Loop::Advance(0.55f);
    monster->Skill->skills.back()->Break();
    EXPECT_THAT(tips, testing::ElementsAre(true, false));
    // Moved once the leg has begun, so a dive that still followed the target would land here
    // instead.
    PlaceTarget(Vector3(-8, 0, 2));
    Loop::Advance(0.5f);
    EXPECT_NEAR(glm::distance(monster->body->Position(), Vector3(4, 0, 6)), 0, 0.01f) << "the break let it land";
    // The landing comes at about 0.8 s and the bomb lasts 0.3 s, so it is still out now, at 1.07
    // s. A longer wait above would miss it.
    EXPECT_EQ(Out("Particle_MountDiveBomb"), 1);
    EXPECT_EQ(Out("Particle_TestFx"), 0) << "the flying effect is gone";
}

TEST_F(BossSkillTest, MissilesPastTheLastLaunchPointStartAgainFromTheFirst) {
    const Ptr<Skill> missile = Make("MountMissile", "20_1_0.5_20", "Skill_TestShot");
    const Ref<SceneObject> second = SceneObject::Create("Second");
    second->SetPosition(Vector3(5, 1, 0));
    // The points lie apart, so a shot's position tells which one it left from; the fixture's own
    // list only repeats a single point.
    missile->otherTrans = {point_, second};
    monster->Use(*missile);
    Loop::Advance(0.02f);
    // The loop does not run between the releases, so the shots are still at their launch points
    // when they are compared. With two points, the three shots leave from the first, the second
    // and the first again.
    for (int volley = 0; volley < 3; ++volley)
        monster->SendReleaseOut();
    const std::vector<Ref<MonsterSkillEffect>>& out = MonsterSkillEffect::effectList();
    // Stops the test on a wrong count, since entries 1 and 2 are read next.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2]->Owner().Position(), point_->Position());
    EXPECT_EQ(out[1]->Owner().Position(), second->Position());
}

// The arguments 3_60_2 give the inner strike a reach of 3, a sector of 60 degrees and a damage
// factor of 2. A target 2.5 ahead is hit and one 3.5 ahead is too far. The one at (1.2, 1.6) is
// only 2 away but about 37 degrees off the front, outside the 30 to either side.
TEST_F(BossSkillTest, TheHammersFirstBlowIsTheInnerStrikeWithinItsOwnSector) {
    monster->RunData->monsterData->baseDamage = 7;
    for (const auto& [where, isHit] : std::vector<std::pair<Vector3, bool>>{
             {Vector3(0, 0, 2.5f), true}, {Vector3(0, 0, 3.5f), false}, {Vector3(1.2f, 0, 1.6f), false}}) {
        SCOPED_TRACE(testing::Message() << where.x << " " << where.z);
        // The target is shared by all three places, so hits from the last one must not count
        // again.
        monster->target->hits.clear();
        PlaceTarget(where);
        const Ptr<Skill> hammer = Use("AsmodeusChargedHammer", "3_60_2");
        monster->SendReleaseOut();
        ASSERT_EQ(monster->target->hits.size(), isHit ? 1u : 0u);
        // The base damage of 7 times the factor of 2.
        if (isHit) EXPECT_FLOAT_EQ(monster->target->hits[0]->damageValue, 14);
        monster->SendReleaseOut();
        // The second blow reaches all three places, so the count goes from 1 to 2 inside the
        // sector and from 0 to 1 outside it.
        EXPECT_EQ(monster->target->hits.size(), isHit ? 2u : 1u) << "then the blow itself";
        hammer->Dispose();
    }
}

TEST_F(BossSkillTest, AFuriousHammersWarningFillsInItsCastOverTheAttackSpeedAndAFuryOfNoTimeEndsAtOnce) {
    const Ptr<Skill> roar = Use("AsmodeusFuriousRoar", "1");
    EXPECT_FALSE(AsmodeusFuriousRoar::isBuffState) << "no buff, no lasting fury";

    // Set by hand, because the roar's own fury has already ended. It has to be on before the
    // hammer is made and used.
    AsmodeusFuriousRoar::isBuffState = true;
    const Ptr<Skill> hammer = Make("AsmodeusChargedHammer", "0", "Particle_TestFx", 2);
    hammer->attackSpeed = 1.5f;
    monster->Use(*hammer);
    // Searches the body's children anew at each call, so a warning that has been taken away gives
    // an empty reference instead of an old one.
    const auto warning = [this] {
        for (const Ref<SceneObject>& child : monster->body->Children()) {
            if (child->Name() == "skillTips") return child;
        }
        return Ref<SceneObject>();
    };
    // A cast of 2 s at an attack speed of 1.5 takes 1.33 s. The checks fall on either side of
    // that, at 1.25 s and 1.45 s.
    Loop::Advance(1.25f);
    EXPECT_TRUE(warning());
    Loop::Advance(0.2f);
    // Passes whether the full warning is removed or only switched off.
    EXPECT_FALSE(warning() && warning()->IsActiveInScene()) << "full after 1.33 s";
    hammer->Break();
    roar->Break();
    EXPECT_FALSE(AsmodeusFuriousRoar::isBuffState);
}

// The first number in args is the share of health, here 0.5, so the answer must change between 100
// and 50. Only the condition is asked; the skill is never used.
TEST_F(BossSkillTest, TheHealthSkillsWaitForTheBossToFallToTheirShare) {
    for (const auto& [kind, args] : std::vector<std::pair<std::string, std::string>>{
             {"AsmodeusFuriousRoar", "0.5"}, {"AsmodeusImprisonedChains", "0.5_0.2_4_6"}}) {
        SCOPED_TRACE(kind);
        monster->RunData->curHp = 100;
        const Ptr<Skill> skill = Make(kind, args);
        EXPECT_FALSE(skill->useCondition());
        monster->RunData->curHp = 50;
        EXPECT_TRUE(skill->useCondition());
        skill->Dispose();
    }
}

// Starts a rise of 1 s to a height of 4, starts it again half way, and samples the pillar every
// 0.04 s. If both rises ran on together, the first would begin its fall at 1 s and pull the pillar
// down while the second was still lifting it.
TEST_F(BossSkillTest, APillarRisingAgainReplacesTheRiseUnderWay) {
    const Ref<SceneObject> arena = SceneObject::Create("Arena");
    const Ref<SceneObject> pillar = SceneObject::Create("Pillar");
    pillar->SetParent(arena);
    const Ref<AsmodeusImprisonedChain4Scene> scene = arena->AddComponent<AsmodeusImprisonedChain4Scene>();
    scene->zhuzi = pillar;
    scene->height = 4;
    scene->upTime = 1;
    scene->downTime = 1;
    AsmodeusImprisonedChains::onAsmodeusImprisonedChainsStart.Raise();
    Loop::Advance(0.5f);
    AsmodeusImprisonedChains::onAsmodeusImprisonedChainsStart.Raise();
    // The first rise would have ended at 1 s; the second ends at 1.5 s, at the top.
    float last = pillar->LocalPosition().y;
    float top = last;
    for (int step = 1; step <= 30; ++step) {
        Loop::Advance(0.04f);
        const float now = pillar->LocalPosition().y;
        // Step 24 is at 1.46 s, the last sample before the rise ends at 1.5 s. The samples after
        // it may already be falling.
        if (step <= 24) EXPECT_GE(now, last - 0.001f) << "rising at " << 0.5f + 0.04f * step << " s";
        top = std::max(top, now);
        last = now;
    }
    // The samples can miss the exact peak, hence the wide tolerance.
    EXPECT_NEAR(top, 4, 0.1f);
    // The samples ended at 1.7 s, so this reaches 2.9 s, past the end of the fall at 2.5 s.
    Loop::Advance(1.2f);
    EXPECT_NEAR(pillar->LocalPosition().y, 0, 0.01f);

    arena->Destroy();
    Loop::Step();
    // The event is static and outlives the arena, so this raise would reach a component that was
    // still listening after its destruction.
    AsmodeusImprisonedChains::onAsmodeusImprisonedChainsStart.Raise();
}

// In these arguments 6 is the radius around the boss, 3 and 5 bound the height, 4 is the number of
// holes in a wave, 3 the number of waves and 1.5 the delay between them. The holes therefore count
// 4, 8 and 12 at 0, 1.5 and 3 s.
TEST_F(BossSkillTest, MeteorWavesComeEveryDelayAndABrokenReleasesHolesGoAfterItsLastWave) {
    // Far from both the origin and the target, so the distance check below shows that the holes
    // lie around the boss.
    monster->body->SetPosition(Vector3(20, 0, 0));
    Use("BelphegorMeteor", "6_3_5_4_3_1.5_0.5_1_2", "Skill_TestStar");
    EXPECT_EQ(Out("Particle_BelphegorHeiDong"), 4);
    for (const Ref<SceneEffect>& hole : PoolableUtil::GetPoolList<SceneEffect>("Particle_BelphegorHeiDong")) {
        const Vector3 at = hole->Owner().Position();
        EXPECT_THAT(at.y, testing::AllOf(testing::Ge(3), testing::Le(5)));
        EXPECT_LE(glm::distance(Vector3(at.x, 0, at.z), Vector3(20, 0, 0)), 6.001f);
    }
    monster->Skill->skills.back()->Break();
    Loop::Advance(1.5f);
    EXPECT_EQ(Out("Particle_BelphegorHeiDong"), 8) << "a break lets the waves come";
    Loop::Advance(1.5f);
    EXPECT_EQ(Out("Particle_BelphegorHeiDong"), 12);
    // Now 3.12 s in, just after the third wave, when the broken skill must have cleared the holes
    // of all its waves.
    Loop::Advance(0.1f);
    EXPECT_EQ(Out("Particle_BelphegorHeiDong"), 0);
}

TEST_F(BossSkillTest, TheAeroliteLandsAtTheOriginAfterItsFallAndABreakInTheFallLandsItWithoutTheBlow) {
    int starts = 0;
    int stops = 0;
    const Ptr<Object> listener = New<Object>();
    BelphegorAerolite::onBelphegorAeroliteStart.Add(Bind(listener, [&starts] { ++starts; }));
    BelphegorAerolite::onBelphegorAeroliteStop.Add(Bind(listener, [&stops] { ++stops; }));
    // The same skill runs once whole and once broken in its fall; both must end at the origin, but
    // only the whole one may hit.
    for (const bool isBroken : {false, true}) {
        SCOPED_TRACE(isBroken ? "broken" : "whole");
        // Away from the origin, so that ending there proves a landing.
        monster->body->SetPosition(Vector3(5, 0, 5));
        PlaceTarget(Vector3(1, 0, 1));
        monster->target->hits.clear();
        // The blow is judged from where the boss is just before it lands.
        const Ptr<Skill> aerolite = Make("BelphegorAerolite", "");
        // The boss is more than 900 units away during its fall, so a shorter reach would leave the
        // target unhit even in the whole run.
        aerolite->damageDistance = 2000;
        monster->Use(*aerolite);
        Loop::Advance(0.02f);
        EXPECT_GT(glm::length(monster->body->Position()), 900);
        Loop::Advance(3);
        if (isBroken) {
            aerolite->Break();
            // Checked with no loop step after the break, so the landing has to happen within the
            // call itself.
            EXPECT_EQ(monster->body->Position(), Vector3(0));
            EXPECT_TRUE(monster->target->hits.empty());
        }
        Loop::Advance(3.8f);
        EXPECT_EQ(monster->body->Position(), Vector3(0));
        EXPECT_EQ(monster->target->hits.size(), isBroken ? 0u : 1u);
        aerolite->Dispose();
    }
    EXPECT_EQ(starts, 2);
    // A start is sent once for each use, but a use may send more than one stop, so only the lower
    // bound is fixed.
    EXPECT_GE(stops, 2);
}

TEST_F(BossSkillTest, AShieldTakesItsShareOfTheBossesHealthAndANewOneBreaksTheOld) {
    monster->RunData->maxHp = 10000;
    const Ptr<Skill> shield = Use("BelphegorShield", "0.2_30", "Skill_TestShield");
    // Picks the shields out of all skill effects; the cast gives an empty reference for any other
    // kind, which the condition skips.
    const auto standing = [] {
        std::vector<Ref<MSE_BelphegorShield>> shields;
        for (const Ref<MonsterSkillEffect>& effect : MonsterSkillEffect::effectList()) {
            if (const Ref<MSE_BelphegorShield> one = effect.As<MSE_BelphegorShield>()) shields.push_back(one);
        }
        return shields;
    };
    ASSERT_EQ(standing().size(), 1u);
    // A share of 0.2 of 10000.
    EXPECT_FLOAT_EQ(standing()[0]->curHp, 2000);

    Loop::Advance(0.1f);
    monster->Use(*shield);
    Loop::Advance(0.02f);
    EXPECT_EQ(standing().size(), 1u) << "the first one fell";
    EXPECT_EQ(Out("Particle_BelphegorShieldBomb"), 1);

    // Set directly, without a hit, so the shield has to notice its empty health in its own update.
    standing()[0]->curHp = 0;
    Loop::Advance(0.05f);
    EXPECT_TRUE(standing().empty());
    const std::vector<Ref<SceneEffect>> bombs = PoolableUtil::GetPoolList<SceneEffect>("Particle_BelphegorShieldBomb");
    ASSERT_FALSE(bombs.empty());
    // The first shield's bomb lasts 0.3 s and may still be listed, so the newest is taken from the
    // back. It must stand 3 above the release point, at a height of 4 here.
    EXPECT_NEAR(bombs.back()->Owner().Position().y, point_->Position().y + 3, 0.01f);
    shield->Dispose();
}

}  // namespace
}  // namespace Game
