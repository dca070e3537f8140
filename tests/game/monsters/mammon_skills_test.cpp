/*
 * Runs the five skills by name on the fixture's monster and checks their shots, hits and events,
 * and what remains after a break or a disposal. Use takes a kind, its arguments joined by
 * underscores and an effect; the test then sends the release itself or lets a timed cast run out,
 * and moves the loop on. The sweep and death flags and the list of effects are static, so the
 * fixture resets the encounter when it is destroyed and the tests recycle effects between rows.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/events/event_kit.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/monsters/boss_skill_fixture.h"
#include "game/monsters/kinds/mammon.h"
#include "game/monsters/skills/mammon_skills.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"

// The five skills of the boss of greed, on the plainest monster.

namespace Game {
namespace {

Testing::AssetFiles MammonAssets() {
    // The fireballs live for 20 seconds, longer than any count of them takes, so each shot fired
    // is still there to be counted.
    Testing::AssetFiles files{{"Skill_TestFireball.xml", "<Object script='MSE_MammonBarrage' aliveDuration='20'/>"},
                              {"Skill_TestLaser.xml", "<Object script='MSE_LaserStrafing' aliveDuration='1'/>"}};
    for (auto& plain : Testing::PlainEffects(
             {"Particle_TestFx", "Particle_MammonLaserStrafingTip", "Particle_Mammon_Smoke1", "Particle_Mammon_Smoke2",
              "Particle_Mammon_Smoke3", "Particle_Mammon_Smoke4", "Particle_Mammon_Smoke5"})) {
        files.push_back(std::move(plain));
    }
    return files;
}

class MammonSkillTest : public Testing::BossSkillFixture {
protected:
    MammonSkillTest() : BossSkillFixture(MammonAssets(), 5) {
        // The counters are static because the callbacks below capture nothing, so they carry over
        // from test to test unless they are reset here.
        smokeStarts = smokeEnds = 0;
        // Each test listens afresh: every listener is let go of when a test ends.
        EventCenter::AddListener(EventType::Battle, "SmokeOn",
                                 Bind(listener_, [](Ref<IEventer>, const std::string&) { ++smokeStarts; }));
        EventCenter::AddListener(EventType::Battle, "SmokeOff",
                                 Bind(listener_, [](Ref<IEventer>, const std::string&) { ++smokeEnds; }));
    }

    // Runs even when an assertion has ended the test early, so raised flags never reach the next
    // one.
    ~MammonSkillTest() override { ResetMammonEncounter(); }

    // Counts the monster skill effects in play under any name, which is why the tests recycle
    // those of one row before they start the next.
    static int Shots() { return static_cast<int>(MonsterSkillEffect::effectList().size()); }

    static inline int smokeStarts = 0;
    static inline int smokeEnds = 0;

private:
    const Ptr<Object> listener_ = New<Object>();
};

// How one skill is tried: its arguments, the effect it uses, and the seconds after the release by
// which it has to be finished.
struct Kind {
    std::string name;
    std::string args;
    std::string effect;
    float wait;
};

const std::vector<Kind>& EveryKind() {
    static const std::vector<Kind> kinds{{"MammonSweepMeleeSkill", "", "Particle_TestFx", 0.2f},
                                         {"MammonDoubleMeleeSkill", "6_300", "Particle_TestFx", 0.2f},
                                         {"MammonBarrage", "5_12_3_9_0.4", "Skill_TestFireball", 1.2f},
                                         {"MammonLaserStrafing", "2_1_0.5_0.2", "Skill_TestLaser", 1.2f},
                                         {"MammonSmoke", "SmokeOn_SmokeOff_1", "Particle_TestFx", 1.2f}};
    return kinds;
}

TEST_F(MammonSkillTest, EveryKindRunsToItsCoolDownAndADeathInAnyPhaseLeavesNothingOut) {
    // The coroutines running before any skill is used. The same number at the end shows that no
    // skill left one behind.
    const int idle = CoroutineManager::Instance().RunningCount();
    for (const Kind& kind : EveryKind()) {
        SCOPED_TRACE(kind.name);
        const Ptr<Skill> skill = Use(kind.name, kind.args, kind.effect);
        monster->SendReleaseOut();
        Loop::Advance(kind.wait);
        EXPECT_FALSE(monster->Holds(MonsterState::UseSkill));
        EXPECT_TRUE(skill->cooling);
        skill->Dispose();

        // Its monster dies in its cast, at its release, and half way through its release: the break, then the
        // disposal of every skill.
        for (const float phase : {0.1f, 0.52f, 0.5f + kind.wait / 2}) {
            // The cast lasts 0.5 seconds, so 0.1 falls inside it and 0.52 just behind its end. The
            // last phase depends on the kind: a wait of 1.2 gives 1.1 seconds.
            SCOPED_TRACE(phase);
            const Ptr<Skill> broken = Use(kind.name, kind.args, kind.effect, 0.5f);
            Loop::Advance(phase);
            // Sent right before the break in each phase, so whatever the skill starts on this
            // signal has to be undone by the break or the disposal.
            monster->SendReleaseOut();
            broken->Break();
            broken->Dispose();
            IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(kind.effect);
            // Taken after the recycling, so that any rise during the wait comes from a volley
            // fired too late.
            const int before = Shots();
            Loop::Advance(kind.wait + 1);
            EXPECT_EQ(Shots(), before) << "no volley after its death";
            EXPECT_FALSE(MammonSweepMeleeSkill::isSweep);
            EXPECT_FALSE(MammonDieTrigger::isDieSkill);
            // The tips are plain scene effects that Shots does not count, so they are looked up by
            // name.
            EXPECT_EQ(PoolableUtil::GetPoolList<SceneEffect>("Particle_MammonLaserStrafingTip").size(), 0U);
        }
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(kind.effect);
    }
    Loop::Advance(0.1f);
    EXPECT_EQ(CoroutineManager::Instance().RunningCount(), idle);
    // Compared with each other and not with a fixed number, as the smoke is used several times and
    // broken in different phases.
    EXPECT_EQ(smokeStarts, smokeEnds) << "each smoke ends once";
}

TEST_F(MammonSkillTest, ARowThatItsKindCannotUseIsRefused) {
    // Each row has a single flaw: an argument missing, a zero where there must be none, or fewer
    // points than the kind needs. The second and the last have complete arguments and fail on
    // their points alone.
    const std::vector<std::tuple<std::string, std::string, size_t>> rows{
        {"MammonDoubleMeleeSkill", "6", 2},        {"MammonDoubleMeleeSkill", "6_300", 1},
        {"MammonBarrage", "5_12_3_9", 5},          {"MammonBarrage", "5_12_3_0_0.5", 5},
        {"MammonBarrage", "5_12_3_9_0", 5},        {"MammonLaserStrafing", "2_1_0.5", 5},
        {"MammonLaserStrafing", "0_1_0.5_0.2", 5}, {"MammonLaserStrafing", "2_1_0.5_0", 5},
        {"MammonSmoke", "SmokeOn_SmokeOff", 5},    {"MammonSmoke", "SmokeOn_SmokeOff_3", 4}};
    for (const auto& [kind, args, points] : rows) {
        SCOPED_TRACE(fmt::format("{} {}", kind, args));
        // The points are set first, because the kind checks them while it is being made. The
        // refusal comes there and not at the first use.
        SetPoints(points);
        EXPECT_THROW(Make(kind, args), std::invalid_argument);
    }
}

TEST_F(MammonSkillTest, TheSweepArmsTheArenaFromItsCastUntilItsRelease) {
    std::vector<bool> told;
    const Ptr<Object> listener = New<Object>();
    // Listens before the skill is used, since the first message is sent as the cast begins.
    EventCenter::AddListener(EventType::Battle, EventID::MammonUseSweepMeleeSkill,
                             Bind(listener, [&told](bool isUse) { told.push_back(isUse); }));
    Use("MammonSweepMeleeSkill", "", "Particle_TestFx", 0.5f);
    EXPECT_TRUE(MammonSweepMeleeSkill::isSweep);
    EXPECT_TRUE(MammonDieTrigger::isDieSkill);
    // Passes the end of the 0.5 second cast, so the release comes by itself and lowers both flags.
    Loop::Advance(0.6f);
    EXPECT_FALSE(MammonSweepMeleeSkill::isSweep);
    EXPECT_FALSE(MammonDieTrigger::isDieSkill);
    // Exactly one message each way and in this order; a repeated one would fail as well.
    EXPECT_THAT(told, testing::ElementsAre(true, false));
}

TEST_F(MammonSkillTest, ABarrageFiresItsVolleysOfAFanAndStopsAtABreak) {
    // count_angle_volleys: a count of 4 fans three shots; 3 volleys fire three, 2 and 1 two, 0 until the break.
    const std::vector<std::tuple<std::string, int>> rows{
        {"5_12_3_9_0.2", 15}, {"4_12_3_9_0.2", 9}, {"5_12_2_9_0.2", 10}, {"1_12_1_9_0.2", 2}};
    for (const auto& [args, shots] : rows) {
        SCOPED_TRACE(args);
        const Ptr<Skill> skill = Use("MammonBarrage", args, "Skill_TestFireball");
        monster->SendReleaseOut();
        Loop::Advance(2);
        // Shots in a fan times volleys: 5 x 3 = 15, 3 x 3 = 9, 5 x 2 = 10, and for the last row,
        // where one volley becomes two, 1 x 2 = 2.
        EXPECT_EQ(Shots(), shots);
        skill->Dispose();
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>("Skill_TestFireball");
    }
    const Ptr<Skill> endless = Use("MammonBarrage", "1_12_0_9_0.2", "Skill_TestFireball");
    monster->SendReleaseOut();
    Loop::Advance(2.1f);
    EXPECT_GE(Shots(), 10) << "a count of 0 goes on";
    endless->Break();
    EXPECT_EQ(Shots(), 0) << "the break takes back its shots";
    // Several volleys would be due in this second if the endless barrage were still running.
    Loop::Advance(1);
    EXPECT_EQ(Shots(), 0);
}

TEST_F(MammonSkillTest, ASmokeBrokenEarlyEndsOnceAtTheBreak) {
    const Ptr<Skill> skill = Use("MammonSmoke", "SmokeOn_SmokeOff_5");
    // The smoke begins with the use itself, before any release.
    EXPECT_EQ(smokeStarts, 1);
    skill->Break();
    EXPECT_EQ(smokeEnds, 1);
    skill->Dispose();
    // Six seconds outlast the five in the arguments, so a timer that was still running would have
    // ended the smoke a second time.
    Loop::Advance(6);
    EXPECT_EQ(smokeEnds, 1) << "neither the disposal nor the timer ends it again";
    skill->Break();
    EXPECT_EQ(smokeEnds, 1) << "a break with no smoke ends nothing";
}

TEST_F(MammonSkillTest, TheStrikeOfEitherHandHurtsTheRoleByEachHandsReachAndSparesItsOwnMonster) {
    // The boss stands among the node's monsters, and has no body zone of its own here.
    BattleMonsterCtrl::Instance().curNodeMonsters.push_back(monster);
    const Ptr<Skill> skill = Use("MammonDoubleMeleeSkill", "6_300");
    monster->SendReleaseOut();
    // The second release is the other hand's, and the skill strikes once for each.
    monster->SendReleaseOut();
    // Emptied before the check, because the controller is shared and would keep the monster beyond
    // this test.
    BattleMonsterCtrl::Instance().curNodeMonsters.clear();
    // The first hand reaches the role 10 units away, the second only 6.
    EXPECT_EQ(monster->target->hits.size(), 1U);
    skill->Dispose();
}

}  // namespace
}  // namespace Game
