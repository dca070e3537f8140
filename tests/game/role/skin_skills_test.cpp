#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/time_util.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/role_data.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/skills/role_skill.h"
#include "game/role/skills/skin_skill_time_pause.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

constexpr int kGoldArmour = 18;
constexpr int kTimePause = 17;

class SkinSkillsTest : public testing::Test {
protected:
    SkinSkillsTest() {
        world.SetNodes(R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]},
                           {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]}])");
        world.Begin();
        Loop::Advance(3);
    }

    /// Puts the skill on the skin button of this battle.
    static Ptr<RoleSkill> Find(int id) {
        for (const Ptr<RoleSkill>& skill : RoleSystem::Instance().roleSkills) {
            if (skill->skillData->ID == id) return skill;
        }
        throw std::runtime_error("no such skill");
    }

    static RoleSkill& Wear(int id) {
        const Ptr<RoleSkill> skill = Find(id);
        BattleMediation::role->SkillCtrl->curSkinSkill = skill;
        return *skill;
    }

    static BattleRoleDataCtrl& Data() { return *BattleMediation::role->DataCtrl; }

    Testing::BattleWorld world;
};

TEST_F(SkinSkillsTest, GoldArmourDoublesTheBaseFiguresForItsDurationAndARestartUndoesIt) {
    RoleSkill& skill = Wear(kGoldArmour);
    const int maxHp = Data().defaultData.r_maxHp;
    skill.Use();
    EXPECT_EQ(Data().defaultData.r_maxHp, 2 * maxHp);
    EXPECT_TRUE(skill.isCooling) << "it counts as cooling while it lasts";
    ASSERT_FALSE(skill.cdTT) << "the cool-down waits for the end";
    Loop::Advance(10.5f);
    EXPECT_EQ(Data().defaultData.r_maxHp, maxHp);
    EXPECT_TRUE(skill.cdTT);

    skill.ResetRollSkill();
    skill.Use();
    ASSERT_EQ(Data().defaultData.r_maxHp, 2 * maxHp);
    BattleFlow::Instance().RestartBattle();
    world.WaitForPhase("OnRestartDone");
    EXPECT_EQ(Data().defaultData.r_maxHp, maxHp);
}

TEST_F(SkinSkillsTest, AGoldArmourFactorOfNothingIsRefused) {
    const Ptr<RoleSkill> skill = Find(kGoldArmour);
    skill->skillUpgradData->args = "0_10";
    skill->UpdateActiveSkillLevel(1);
    Wear(kGoldArmour);
    const int maxHp = Data().defaultData.r_maxHp;
    GameLog::SetEnable(true);
    Testing::ExpectedErrors errors;
    skill->Use();
    EXPECT_EQ(errors.Take().size(), 1u);
    EXPECT_EQ(Data().defaultData.r_maxHp, maxHp);
    EXPECT_FALSE(skill->isCooling);
}

TEST_F(SkinSkillsTest, TimePauseSlowsTheGameToAFifthAndAPauseMenuKeepsItFrozenPastItsEnd) {
    RoleSkill& skill = Wear(kTimePause);
    skill.Use();
    EXPECT_FLOAT_EQ(TimeUtil::TimeScale(), 0.2f);
    EXPECT_TRUE(RoleSkill_SkinSkill_TimePause::isTimePause);

    Loop::Advance(4);
    BattleFlow::Instance().Pause();
    Loop::Advance(2);
    EXPECT_FALSE(RoleSkill_SkinSkill_TimePause::isTimePause) << "the pause lasts real seconds";
    EXPECT_FLOAT_EQ(TimeUtil::TimeScale(), 0) << "the menu keeps the game stopped";
    EXPECT_TRUE(skill.cdTT);

    BattleFlow::Instance().UnPause();
    Loop::Step();
    EXPECT_FLOAT_EQ(TimeUtil::TimeScale(), 1);
    skill.Use();
    EXPECT_FALSE(RoleSkill_SkinSkill_TimePause::isTimePause) << "cooling";
}

}  // namespace
}  // namespace Game
