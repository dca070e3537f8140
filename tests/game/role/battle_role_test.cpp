#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/support/battle_world.h"

namespace Game {
namespace {

class BattleRoleTest : public testing::Test {
protected:
    BattleRoleTest() {
        // On a last node without monsters the battle counts as won, and nothing hurts.
        world.SetNodes(R"([{"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]},
                           {"taskInfos": [{"condition": "LiveNSecond", "args": "1"}]}])");
        world.Begin();
        // Past the hands' first take-out.
        Loop::Advance(3);
    }

    static void Hit(float damage) {
        Role().CutHpByValue(nullptr, DamageType::Physical, "Melee", damage);
        Loop::Step();
    }

    static BattleRole& Role() { return *BattleMediation::role; }
    static BattleRoleDataCtrl& Data() { return *Role().DataCtrl; }

    Testing::BattleWorld world;
};

TEST_F(BattleRoleTest, EntersWithAWeaponInHand) {
    const BattleRoleEquipmentCtrl& equipment = *Role().EquipmentCtrl;
    EXPECT_FALSE(equipment.weapons.empty());
    ASSERT_TRUE(equipment.currentWeapon);
    EXPECT_FALSE(equipment.isSwitchingWeapon);
}

TEST_F(BattleRoleTest, TemporaryArmourGoesFirstThenTheArmour) {
    Data().ChangeCurArmor(ChangeDataType::Add, true, 50);
    Data().SetTempArmor(30, false);
    ASSERT_FALSE(Role().ContainsState(RoleState::God));
    const int hp = Data().curHp;

    Hit(45);
    EXPECT_EQ(Data().tempArmor, 0);
    EXPECT_EQ(Data().CurArmor, 35);
    EXPECT_EQ(Data().curHp, hp);
}

TEST_F(BattleRoleTest, ARevivalRestoresHealthAndGivesThreeSecondsOfSafety) {
    Hit(1e7f);
    world.WaitForPhase("OnRoleDie");
    EXPECT_FALSE(Role().isAlive());

    BattleFlow::Instance().RoleRevive();
    Loop::Step();
    Loop::Step();
    EXPECT_TRUE(Role().isAlive());
    EXPECT_EQ(Data().curHp, Data().roleProperty.r_maxHp);

    Loop::Advance(2.5f);
    const int full = Data().curHp;
    Hit(10);
    EXPECT_EQ(Data().curHp, full) << "still safe";
    Loop::Advance(1);
    Data().ChangeCurArmor(ChangeDataType::Add, true, 0);
    Hit(10);
    EXPECT_EQ(Data().curHp, full - 10);
}

}  // namespace
}  // namespace Game
