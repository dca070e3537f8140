#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/monster_info.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/support/battle_world.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// One zombie of the packed rows, 10 units ahead of the role, born after half a second.
constexpr std::string_view kOneZombie = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_10", "angle": "0_180_0",
                      "delayBron": "0.5"}]}]}])";

Ptr<DamageInfo> Hit(FrameMonster& monster, float value, MonsterPart part = MonsterPart::Body) {
    const Ref<DamagePart> zone = monster.View->MonoComponent->GetDamagePart(part);
    return DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, zone, DamageType::None, "", value, Vector3(0), 0);
}

class MonsterLifeTest : public testing::Test {
protected:
    void SetUp() override {
        world.SetNodes(kOneZombie);
        world.Begin();
    }

    Ptr<FrameMonster> WaitForZombie() { return BattleWorld::WaitForMonsters(1).front(); }

    /// With its back to the zombie, so that it does not shoot.
    static void TurnRoleAway() {
        BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0, 180, 0));
    }

    BattleWorld world;
};

TEST_F(MonsterLifeTest, AZombieIsBornWalksAtTheRoleAndFallsDead) {
    TurnRoleAway();
    const Ptr<FrameMonster> zombie = WaitForZombie();
    EXPECT_TRUE(zombie->IsLiving());
    EXPECT_TRUE(zombie->View->Transform()->IsActiveInScene());
    EXPECT_FLOAT_EQ(zombie->RunData->curHp, 300);
    const float startZ = zombie->View->Transform()->Position().z;

    Loop::Advance(2);
    EXPECT_LT(zombie->View->Transform()->Position().z, startZ - 0.5f) << "it walks towards the role";

    zombie->Ctrl->DoHurt(Hit(*zombie, 1000), zombie->View->MonoComponent->GetDamagePart(MonsterPart::Body));
    EXPECT_TRUE(zombie->State->ContainsState(MonsterState::Death));
    EXPECT_FALSE(zombie->IsLiving());

    // It falls, dissolves and goes into the cache.
    BattleWorld::WaitUntil([&] { return zombie->State->ContainsState(MonsterState::Recycled); }, "the recycling");
    EXPECT_FALSE(zombie->View->Transform()->IsActiveInScene());
}

TEST_F(MonsterLifeTest, TheRolesShotsHurtTheZombieItFaces) {
    const Ptr<FrameMonster> zombie = WaitForZombie();
    BattleWorld::PlaceRole(Vector3(0, 0.1f, 4));
    Loop::Advance(3);
    EXPECT_LT(zombie->RunData->curHp, 300);
}

}  // namespace
}  // namespace Game
