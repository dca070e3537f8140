/*
 * Plays three bosses from the packed game data in a whole battle, each alone against the role. One
 * test lets every boss choose its own skills for up to 25 s and then kills it; the others pause
 * its decisions and use a single skill by hand. Spawn has to come first in each test, since it
 * sets up the level, begins it and fills in the monster. Where the length of a step depends on the
 * data, the tests wait for a condition instead of a fixed time.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/physics/physics.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/level/level_text.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/asmodeus_skills.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/support/battle_world.h"

// The Mount, Asmodeus and Belphegor, each alone against the role, on the packed rows, bodies and trees.

namespace Game {
namespace {

using Testing::BattleWorld;

struct BossCase {
    std::string model;
    int dataId = 0;
};

// Serves both TEST_P and TEST_F. A TEST_F has no parameter, so it must name its boss itself and
// not call GetParam.
class ChapterTwoBossTest : public testing::TestWithParam<BossCase> {
protected:
    /// The first node's one monster, 9 units before the role, which turns its back so as not to shoot it first.
    void Spawn(const BossCase& boss) {
        // Only {0} and {1} are filled in; the braces of the JSON stand single, which fmt::format
        // would not accept.
        const std::string wave = Format(R"({"wave": 0, "monsters": [{"UID": 1, "model": "{0}", "dataId": {1},
            "pos": "0_0_9", "angle": "0_180_0"}], "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster",
            "args": "0"}]})",
                                        boss.model, boss.dataId);
        // The second node asks for 600 s of survival, so the battle still has a task open after
        // the boss dies and the test can watch what is left.
        world.SetNodes(R"([{"taskInfos": [{"condition": "KillAllMonster"}], "monsterWaveDatas": [)" + wave +
                       R"(]}, {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])");
        world.Begin();
        Testing::BattleWorld::TurnRoleAway();
        monster = BattleWorld::WaitForMonsters(1).front();
    }

    BattleWorld world;
    Ptr<FrameMonster> monster;
};

TEST_P(ChapterTwoBossTest, ItIsMadeWithEverySkillOfItsRowFightsWithThemAndLeavesNothingWhenKilled) {
    Spawn(GetParam());
    // The row joins its skills with @, so the number of parts is the number of skills that must
    // have been made.
    const size_t listed = Split(monster->RunData->monsterData->skills, '@').size();
    EXPECT_EQ(monster->Skill->skills.size(), listed) << "no row is refused";

    std::set<int> used;
    // At 60 frames a second this is 25 s of battle, or less if the boss dies first.
    for (int frame = 0; frame < 60 * 25 && monster->IsLiving(); ++frame) {
        Loop::Advance(1.0f / 60);
        // The id is 0 until a skill has been used.
        if (monster->Skill->lastSkillId != 0) used.insert(monster->Skill->lastSkillId);
    }
    EXPECT_FALSE(used.empty()) << "no skill was used";

    BattleWorld::Kill(*monster);
    BattleWorld::WaitUntil([&] { return monster->State->ContainsState(MonsterState::Recycled); }, "the recycling");
    // Shots can outlive the boss that fired them, so they are waited for separately, after its
    // recycling.
    BattleWorld::WaitUntil([] { return MonsterSkillEffect::effectList().empty(); }, "the shots' ends");
}

// The last argument names each case by its model, so a failure shows Mount, for instance, instead
// of an index. Test names allow no spaces or punctuation, so a model must not hold any.
INSTANTIATE_TEST_SUITE_P(Bosses, ChapterTwoBossTest,
                         testing::Values(BossCase{"Mount", 910}, BossCase{"Asmodeus", 920}, BossCase{"Belphegor", 930}),
                         [](const testing::TestParamInfo<BossCase>& info) { return info.param.model; });

constexpr int kBelphegorShield = 12307;

std::vector<Ref<MonsterSkillEffect>> Shields() {
    return PoolableUtil::GetPoolList<MonsterSkillEffect>("Skill_BelphegorShield");
}

/// The skill of that row, used by hand once the boss is free, its decisions off; null when it has none.
Ptr<Skill> UseByHand(FrameMonster& boss, int skillId) {
    boss.Dicision->Pause();
    Ptr<Skill> found;
    // Runs through the whole list, so the last skill with this id would win.
    for (const Ptr<Skill>& skill : boss.Skill->skills) {
        if (skill->id == skillId) found = skill;
    }
    if (!found) return nullptr;
    BattleWorld::WaitUntil([&] { return !boss.Skill->isUsingSkill; }, "a free moment");
    // The skill is used directly, so the test itself has to record it as the current one.
    boss.Skill->curSkill = found;
    found->Use();
    return found;
}

/// Belphegor raises its shield by hand.
Ref<MSE_BelphegorShield> RaiseShield(FrameMonster& boss) {
    if (!UseByHand(boss, kBelphegorShield)) return nullptr;
    // Raising takes time, so the shield is not there as soon as Use returns.
    BattleWorld::WaitUntil([&] { return Shields().size() == 1; }, "the shield");
    return Shields()[0].As<MSE_BelphegorShield>();
}

TEST_F(ChapterTwoBossTest, BelphegorsShieldStandsInTheRolesLineOfFireWithAFifthOfItsHealth) {
    Spawn({"Belphegor", 930});
    const Ref<MSE_BelphegorShield> shield = RaiseShield(*monster);
    const auto out = [] { return Shields(); };
    ASSERT_TRUE(shield);
    EXPECT_FLOAT_EQ(shield->curHp, monster->RunData->maxHp * 0.2f);

    // Looks from 1.2 above the origin straight at the shield, with the camera's own hit mask, so
    // the ray meets what a shot of the role would meet. The boss stood 9 ahead when spawned,
    // within the ray's 20.
    const Vector3 eye(0, 1.2f, 0);
    const std::optional<RaycastHit> hit = Physics::Raycast(eye, Normalized(shield->Owner().Position() - eye), 20,
                                                           BattleMediation::mainCamera->hitLayerMask);
    ASSERT_TRUE(hit);
    const Ref<IDamagable> struck = hit->collider->Owner().GetComponent<IDamagable>();
    ASSERT_EQ(struck.As<MSE_BelphegorShield>(), shield) << "the shield takes the shot, not the boss behind it";
    // One hit of a million, meant to empty the shield at once.
    struck->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, struck, DamageType::Physical, "Melee", 1e6f,
                                                                   Vector3(0, 0, 1), 0));
    Loop::Advance(0.1f);
    EXPECT_TRUE(out().empty());
    EXPECT_EQ(PoolableUtil::GetPoolList<SceneEffect>("Particle_BelphegorShieldBomb").size(), 1u);
}

TEST_F(ChapterTwoBossTest, BelphegorsShieldFallsWhenTheRoleDies) {
    Spawn({"Belphegor", 930});
    ASSERT_TRUE(RaiseShield(*monster));
    // The state is added directly, with no damage done, so the shield has to react to the death
    // itself.
    BattleMediation::role->AddStation(RoleState::Death);
    Loop::Advance(0.1f);
    EXPECT_TRUE(Shields().empty());
}

constexpr int kAsmodeusChains = 12204;

TEST_F(ChapterTwoBossTest, AsmodeusChainsTheRoleBelowHalfHealthWithSixMarksAroundIt) {
    Spawn({"Asmodeus", 920});
    monster->Dicision->Pause();
    int starts = 0;
    const Ptr<Object> listener = New<Object>();
    AsmodeusImprisonedChains::onAsmodeusImprisonedChainsStart.Add(Bind(listener, [&starts] { ++starts; }));
    // Exactly half, the edge of the allowed range. UseByHand does not ask for the use condition,
    // so this only sets the scene.
    monster->RunData->curHp = monster->RunData->maxHp * 0.5f;
    ASSERT_TRUE(UseByHand(*monster, kAsmodeusChains));
    BattleWorld::WaitUntil(
        [] { return !PoolableUtil::GetPoolList<SceneEffect>("Particle_ImprisonedChainsTip").empty(); }, "the marks");
    EXPECT_EQ(starts, 1);
    const Vector3 centre = BattleMediation::role->ViewCtrl->centerTrans->Position();
    const std::vector<Ref<SceneEffect>> marks = PoolableUtil::GetPoolList<SceneEffect>("Particle_ImprisonedChainsTip");
    ASSERT_EQ(marks.size(), 6u);
    for (const Ref<SceneEffect>& mark : marks) {
        const Vector3 at = mark->Owner().Position();
        // The marks lie 1 below the role's centre point, and their distance from it is measured
        // flat, without the height. The extra 0.001 on the radius of 4 allows for rounding.
        EXPECT_NEAR(at.y, centre.y - 1, 0.01f);
        EXPECT_LE(glm::distance(Vector3(at.x, 0, at.z), Vector3(centre.x, 0, centre.z)), 4.001f);
    }
}

}  // namespace
}  // namespace Game
