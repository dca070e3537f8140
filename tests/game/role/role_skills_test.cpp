/*
 * Drives the role's active skills in a battle against three zombies and checks what they cost,
 * whom they hurt and how they cool down. The fixture starts the battle, waits for the zombies and
 * gives them round figures; a test then takes a skill from RoleSystem or builds one with
 * MakeSkill. The shock wave and storm tests put it in curActiveSkill and use it through the
 * battle's controller, while the cool-down test calls Use directly and steps Loop to known
 * moments.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/time/time_util.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/data/config/monster_data.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/skills/role_skill.h"
#include "game/startup/wz_type_util.h"
#include "game/support/battle_world.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// The buff that the shock wave leaves on what it struck.
constexpr int kShockWaveBuff = 19;

bool HasBuff(const FrameMonster& monster, int id) {
    return std::ranges::any_of(monster.buffCtrl->buffList,
                               [id](const Ptr<Buff>& buff) { return buff->data->ID == id; });
}

class RoleSkillTest : public testing::Test {
protected:
    RoleSkillTest() {
        world.SetNodes(Testing::BattleWorld::kThreeZombies);
        world.Begin();
        zombies = BattleWorld::WaitForMonsters(3);
        // Looking away, so that its own weapon stays silent.
        Role().ViewCtrl->SetPosition(Vector3(0, 0.1f, 20), Vector3(0, 180, 0));
        Loop::Advance(0.1f);
        for (const Ptr<FrameMonster>& zombie : zombies) {
            // Without reductions a hit takes exactly what the skill deals, so a test can expect
            // 1000 - 60 to the point.
            zombie->RunData->finallyProperty.damageReduction = 0;
            zombie->RunData->finallyProperty.DamageReduction_Explosion_Mechanisms = 0;
            zombie->RunData->maxHp = zombie->RunData->curHp = 1000;
        }
    }

    static BattleRole& Role() { return *BattleMediation::role; }
    static BattleRoleDataCtrl& Data() { return *Role().DataCtrl; }

    // A failed ASSERT_TRUE leaves only this function: the test itself goes on with the skill that
    // was there before.
    static void Equip(Ptr<RoleSkill> skill) {
        ASSERT_TRUE(skill);
        Role().SkillCtrl->curActiveSkill = skill;
    }

    /// What the skill button sends.
    static void UseSkill() {
        BattleRoleCtrl::Instance().DoOperate(PlayerOperate::UseSkill);
        Loop::Step();
    }

    /// An active skill of that class with no player row, whose first level is `level` with the shock wave's buff.
    static Ptr<RoleSkill> MakeSkill(int id, const std::string& className, const Ptr<RoleSkillUpgradData>& level) {
        // Completes the caller's own level row and leaves fields such as cd and args as the caller
        // set them. The row id comes from the skill id: skill 98 gets level row 9801.
        const auto row = New<RoleSkillData>();
        row->ID = id;
        row->type = RoleSkillType::Active;
        row->skillName = className;
        level->ID = id * 100 + 1;
        level->skillId = id;
        level->level = 1;
        level->buffId = kShockWaveBuff;
        // The level must be in the table before the skill is made: the new skill is handed only
        // its skill row and has to find its level through the table.
        DataSystem::GetConfigTable<RoleSkillUpgradData>()->AddRow(level);
        return WzTypeUtil::CreateInstance<RoleSkill>(className, {row});
    }

    // The current armour is added to what the role already holds, so the figure is exact only for
    // a role that starts with none.
    void GiveArmour(int maximum, int current) {
        Data().roleProperty.r_maxArmor = maximum;
        Data().roleProperty.DamageBoost_Explosion_Mechanisms = 0;
        Data().ChangeCurArmor(ChangeDataType::Add, true, static_cast<float>(current));
    }

    BattleWorld world;
    std::vector<Ptr<FrameMonster>> zombies;
};

TEST_F(RoleSkillTest, AShockWaveSpendsItsShareOfTheArmourAndHitsWithWhatWasReallySpent) {
    Equip(RoleSystem::Instance().GetRoleSkill(RoleSkillName::RoleSkill_ShockWave));
    // The wave asks for 100, finds 30 and must count its damage from the 30, which leaves each
    // zombie 940. Counted from the 100 it would take 200.
    GiveArmour(200, 30);

    UseSkill();
    EXPECT_EQ(Data().CurArmor, 0) << "half of 200 is asked, and all 30 go";
    for (const Ptr<FrameMonster>& zombie : zombies) {
        EXPECT_FLOAT_EQ(zombie->RunData->curHp, 1000 - 60) << "30 spent, times 2";
        EXPECT_TRUE(HasBuff(*zombie, kShockWaveBuff));
    }
    EXPECT_TRUE(Role().SkillCtrl->curActiveSkill->isCooling);

    Loop::Advance(3.5f);
    for (const Ptr<FrameMonster>& zombie : zombies) {
        EXPECT_FALSE(HasBuff(*zombie, kShockWaveBuff)) << "taken back when the wave ends";
    }
}

TEST_F(RoleSkillTest, MonstersThatDieOfAShockWaveLeaveNoneOfTheOthersUnhit) {
    Equip(RoleSystem::Instance().GetRoleSkill(RoleSkillName::RoleSkill_ShockWave));
    GiveArmour(200, 200);
    for (const Ptr<FrameMonster>& zombie : zombies) {
        // One point of health makes each hit kill while the wave is still being dealt out, so a
        // walk over the targets that a death upsets would leave a zombie alive.
        zombie->RunData->curHp = 1;
    }

    UseSkill();
    for (const Ptr<FrameMonster>& zombie : zombies) {
        EXPECT_FALSE(zombie->IsLiving());
    }
}

TEST_F(RoleSkillTest, ACoolDownCountsRealTimeAndWhatACutLeavesCountsGameTime) {
    const Ptr<RoleSkillUpgradData> level = New<RoleSkillUpgradData>();
    level->cd = 20;
    const Ptr<RoleSkill> skill = MakeSkill(98, "RoleSkill_AddBuff", level);
    EXPECT_FALSE(skill->isUnlock) << "without a player row";
    EXPECT_EQ(skill->level, 1);
    EXPECT_EQ(skill->skillUpgradData, level);

    int uses = 0;
    std::vector<float> cuts;
    const Ptr<Object> listener = New<Object>();
    EventCenter::AddListener(EventType::Battle, EventID::UseSkill, Bind(listener, [&uses](RoleSkill*) { ++uses; }));
    skill->onCdInBattleChanged.Add(Bind(listener, [&cuts](float rest) { cuts.push_back(rest); }));
    Data().defaultData.r_skillCDReduction = 0.25f;
    // The reset carries the changed defaultData into the role's current figures: 20 s less a
    // quarter gives a cool-down of 15 s.
    Data().ResetRoleProperty();

    skill->ReduceCdInBattle(5);
    EXPECT_TRUE(cuts.empty()) << "a skill that is not cooling is not cut";

    skill->Use();
    EXPECT_EQ(uses, 1);
    EXPECT_TRUE(skill->isCooling);
    skill->Use();
    EXPECT_EQ(uses, 1) << "no use while cooling";
    TimeUtil::SetTimeScale(0.5f);
    // Advance counts real seconds: 7 of the 15 go by and leave 8. Counted in game time at half
    // speed, 11.5 would be left.
    Loop::Advance(7);
    EXPECT_NEAR(skill->leftTime, 8, 0.05) << "15 s of real time, at any time scale";
    skill->ReduceCdInBattle(5);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_NEAR(cuts[0], 3, 0.05);
    // Four real seconds are two of game time, so 1 of the 3 is left; the next 2.1 are 1.05 of game
    // time and finish it.
    Loop::Advance(4);
    EXPECT_TRUE(skill->isCooling) << "the 3 s left count game time, which runs at half speed";
    Loop::Advance(2.1f);
    EXPECT_FALSE(skill->isCooling);
    TimeUtil::SetTimeScale(1);

    skill->Use();
    Loop::Advance(7);
    // With 8 s left, a cut of 10 passes the end by 2, and the listener gets that -2 unclamped.
    skill->ReduceCdInBattle(10);
    EXPECT_FALSE(skill->isCooling) << "a cut past the end ends it at once";
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_NEAR(cuts[1], -2, 0.05);

    // Only the health is set, with no death state added, so Use has to look at the health itself.
    Data().curHp = 0;
    skill->Use();
    EXPECT_EQ(uses, 2) << "no use by a dead role";
    EXPECT_FALSE(skill->isCooling);
}

TEST_F(RoleSkillTest, WithoutASkillOrAPetTheButtonDoesNoHarm) {
    Role().SkillCtrl->curActiveSkill = nullptr;
    EXPECT_NO_THROW(Role().SkillCtrl->OnPlayerOperate(PlayerOperate::UseSkill, {}));

    // A storm of the pet's damage, with no pet in the battle.
    const Ptr<RoleSkillUpgradData> level = New<RoleSkillUpgradData>();
    level->args = "2_1_Explosion_Mechanisms_0.1_8";
    const Ptr<RoleSkill> storm = MakeSkill(99, "RoleSkill_BladeStorm", level);
    Equip(storm);

    UseSkill();
    Loop::Advance(0.5f);
    // Shows that the storm did start; otherwise the unhurt zombies would prove nothing.
    ASSERT_TRUE(storm.As<RoleSkill_Duration>()->isActive);
    for (const Ptr<FrameMonster>& zombie : zombies) {
        EXPECT_FLOAT_EQ(zombie->RunData->curHp, 1000);
    }
    Loop::Advance(2);
    EXPECT_FALSE(storm.As<RoleSkill_Duration>()->isActive);
}

}  // namespace
}  // namespace Game
