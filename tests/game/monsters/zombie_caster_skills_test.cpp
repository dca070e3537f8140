/*
 * Drives single skills by hand on a real zombie in a running battle and checks what they leave in
 * the world. The fixture begins a quiet battle, allocates the caster, waits out its birth and
 * pauses its behaviour tree, so that only the test uses skills. Make builds a skill from a row
 * written in code and Use starts it; the tests then wait on the summon list, the effect pools or
 * the skill's own flags.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/level_text.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/monsters/skills/skill.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/startup/wz_type_util.h"
#include "game/support/battle_world.h"

// Skills on a zombie of the packed rows, with its own clips, in a battle of its own.

namespace Game {
namespace {

using Testing::BattleWorld;

constexpr int kZombie = 101;
/// The zombie's body has the clips of this skill.
constexpr int kZombieSkill = 1001;

class ZombieCasterTest : public testing::Test {
protected:
    ZombieCasterTest() {
        world.SetNodes(Testing::BattleWorld::kQuietNode);
        world.Begin();
        Testing::BattleWorld::TurnRoleAway();
        const Ptr<MonsterInfo> info = New<MonsterInfo>();
        info->UID = 1;
        info->model = MonsterModel::Zombie;
        info->dataId = kZombie;
        info->pos = LevelText::FromVector(Vector3(0, 0, 6));
        info->InitBT();
        // The monster arrives through the callback, possibly later, so the constructor has to wait
        // until caster is set before it touches it.
        FrameMonster::Allocate(info, Bind(listener_, [this](Ptr<FrameMonster> monster) { caster = monster; }));
        BattleWorld::WaitUntil([&] { return static_cast<bool>(caster); }, "the caster");
        caster->Ctrl->OnBron();
        BattleWorld::WaitUntil([&] { return !caster->State->ContainsState(MonsterState::Born); }, "the birth");
        // Paused only after the birth is over; a running tree could start skills of its own and
        // disturb the one under test.
        caster->Dicision->Pause();
        caster->Battle->targetDamagable = BattleMediation::role->ViewCtrl;
    }

    // Only the kind and its arguments differ between tests. The class is created by name, and a
    // skill that refuses its arguments throws out of this call.
    Ptr<Skill> Make(const std::string& kind, const std::string& args) const {
        const Ptr<MonsterSkillData> row = New<MonsterSkillData>();
        row->ID = kZombieSkill;
        row->objField = kind;
        row->range = "0_30_360";
        row->castTime = 0.8f;
        row->cd = 10;
        row->damageType = DamageType::Physical;
        row->damageSubType = "Melee";
        row->args = args;
        return WzTypeUtil::CreateInstance<Skill>(kind, {Ref<FrameMonster>(caster), Ptr<FrameMonsterSkillSql>(row), 1});
    }

    // The caster is told of its current skill before the use starts. It is given a plain pointer,
    // so the caller must keep the skill alive.
    void Use(Skill& skill) const {
        caster->Skill->curSkill = &skill;
        skill.Use();
    }

    static const BattleMonsterCtrl::Monsters& Listed() { return BattleMonsterCtrl::Instance().summonMonsters; }

    BattleWorld world;
    Ptr<FrameMonster> caster;

private:
    const Ptr<Object> listener_ = New<Object>();
};

// Joins six fields with underscores. std::to_string writes a float with six decimals, so a delay
// of 0.2 becomes "0.200000".
std::string Ring(int count, float delay, int limit) {
    return "1_" + std::to_string(kZombie) + "_" + std::to_string(static_cast<int>(MonsterModel::Zombie)) + "_" +
           std::to_string(count) + "_" + std::to_string(delay) + "_" + std::to_string(limit);
}

TEST_F(ZombieCasterTest, ARingWakesAtTheReleaseAroundItsCasterUpToItsCapAndABreakKillsEverySummon) {
    const Ptr<Skill> skill = Make("SummonSkill", Ring(3, 0.2f, 3));
    caster->Skill->skills.push_back(skill);
    Use(*skill);
    BattleWorld::WaitUntil([&] { return Listed().size() == 3; }, "the ring");
    BattleWorld::WaitUntil([&] { return !Listed().back()->State->ContainsState(MonsterState::Born); }, "the wake");
    for (const Ptr<FrameMonster>& summoned : Listed()) {
        const float distance = glm::distance(summoned->View->Transform()->Position(), Vector3(0, 0, 6));
        // The ring lies between 3 and 5 units from the caster's place at (0, 0, 6), with 0.01
        // allowed for rounding.
        EXPECT_GE(distance, 3 - 0.01f);
        EXPECT_LE(distance, 5 + 0.01f);
    }
    BattleWorld::WaitUntil([&] { return !skill->IsRunning(); }, "the end of the use");
    // The cool-down is cleared by hand so that the refusal can be put down to the cap: three stand
    // and the limit is three.
    skill->cooling = false;
    EXPECT_FALSE(skill->useCondition()) << "three stand already";

    // A copy, because the break empties the list itself; its pointers keep the monsters at hand
    // for the last check.
    const std::vector<Ptr<FrameMonster>> ring = Listed();
    Use(*skill);
    skill->Break();
    EXPECT_TRUE(Listed().empty());
    for (const Ptr<FrameMonster>& summoned : ring) {
        EXPECT_FALSE(summoned->IsLiving());
    }
}

TEST_F(ZombieCasterTest, ABreakBeforeTheCallAndTheCastersDeathAfterItLeaveNoneBehind) {
    const Ptr<Skill> early = Make("SummonSkill", Ring(2, 0.5f, 5));
    Use(*early);
    // Broken at 0.2 seconds, before the call due at 0.5. The two seconds that follow would reveal
    // a call that had survived the break.
    Loop::Advance(0.2f);
    early->Break();
    Loop::Advance(2);
    EXPECT_TRUE(Listed().empty());

    // Called but not yet woken when the caster dies: those go back unseen.
    const Ptr<Skill> late = Make("SummonSkill", Ring(2, 0.1f, 5));
    Use(*late);
    // 0.3 seconds is past the delay of 0.1 but still within the row's cast time of 0.8.
    Loop::Advance(0.3f);
    late->Dispose();
    Loop::Advance(2);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(ZombieCasterTest, ASummonerOfAMonsterWithoutItsRowIsRefused) {
    EXPECT_THROW(Make("SummonSkill", "1_999999_1_3_0.2_3"), std::invalid_argument);
    EXPECT_THROW(Make("SummonSlimeSkill", "1_999999_9_3_2_4_2_0_3"), std::invalid_argument);
    // Four fields where Ring writes six.
    EXPECT_THROW(Make("SummonSkill", "1_101_1_3"), std::invalid_argument);
    EXPECT_THROW(Make("SummonSkill", "1_101_99_3_0.2_3"), std::invalid_argument) << "an unknown model";
}

TEST_F(ZombieCasterTest, TheRainsBulletFliesUntilTheEndOfTheUse) {
    const Ptr<Skill> skill = Make("BulletsRainedDown", "2_3_1_0.5");
    skill->releaseTrans = caster->View->Transform();
    skill->releaseEffect = "Skill_RainLaser";
    Use(*skill);
    // Asks the pool anew at each call, so the same lambda serves for the bullet's arrival and for
    // its return.
    const auto bullets = [] { return PoolableUtil::GetPoolList<SceneEffect>("Particle_Centurion_ZiDanEffect").size(); };
    BattleWorld::WaitUntil([&] { return bullets() == 1; }, "the bullet");
    EXPECT_EQ(MonsterSkillEffect::effectList().size(), 3u);
    EXPECT_TRUE(skill->IsRunning());
    BattleWorld::WaitUntil([&] { return !skill->IsRunning(); }, "the end of the use");
    // The row's cool-down is 10 seconds, so the skill is still cooling when its use has just
    // ended.
    EXPECT_TRUE(skill->cooling);
    EXPECT_EQ(bullets(), 0u);
}

}  // namespace
}  // namespace Game
