#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/properties/role_property.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/monster_component.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/damage/damage_part.h"
#include "game/support/battle_world.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// A monster of the packed rows far ahead of the role, with a second node so that its death is not the battle's end.
std::string OneMonster(std::string_view model, int dataId) {
    return R"([{"taskInfos": [{"condition": "KillAllMonster"}],
        "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
            "monsters": [{"UID": 1, "model": ")" +
           std::string(model) + R"(", "dataId": )" + std::to_string(dataId) +
           R"(, "pos": "0_0_24", "angle": "0_180_0"}]}]},
        {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])";
}

/// Deals the damage of its figures.
class Shooter final : public Object, public IDamageMaker {
public:
    Ref<SceneObject> location() const override { return nullptr; }
    const IDamageBoost* damageBoost() const override { return &figures; }

    RoleChangableProperty figures;
};

class MonsterHitTest : public testing::Test {
protected:
    Ptr<FrameMonster> Enter(std::string_view model, int dataId) {
        world.SetNodes(OneMonster(model, dataId));
        world.Begin();
        // Looking away, so that its own weapon stays silent.
        BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0), Vector3(0, 180, 0));
        return BattleWorld::WaitForMonsters(1).front();
    }

    BattleWorld world;
};

TEST_F(MonsterHitTest, ACriticalRifleShotOnAWeakHeadTakesTheHeadsFactorLast) {
    const Ptr<FrameMonster> zombie = Enter("Zombie", 101);
    zombie->RunData->monsterBaseData->headHurtFac = 1.2f;
    zombie->RunData->finallyProperty.DamageReduction_Weapon_Rifle = 0.2f;
    const Ref<DamagePart> head = zombie->View->MonoComponent->GetDamagePart(MonsterPart::Head);
    ASSERT_TRUE(head);
    head->isWeak = true;

    const auto shooter = New<Shooter>();
    shooter->figures.w_damage = 100;
    shooter->figures.DamageBoost_Weapon_Rifle = 0.25f;
    shooter->figures.w_critProb = 1;
    shooter->figures.w_critDamage = 1.5f;
    shooter->figures.w_weakDamage = 2;
    const auto rifle = New<WeaponData>();
    rifle->weaponType = WeaponType::Rifle;

    zombie->RunData->maxHp = zombie->RunData->curHp = 1000;
    head->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_RoleWeapon>(
        shooter, head, DamageType::Weapon, "Rifle", 100, Vector3(0, 0, 1), 0, {rifle, Value::Box(shooter->figures)}));
    EXPECT_FLOAT_EQ(zombie->RunData->curHp, 700) << "100 x 1.25 x 0.8 x (1.5 + 2 - 1) x 1.2";
}

TEST_F(MonsterHitTest, AResetCoverHasItsWholeHealthAgain) {
    const Ptr<FrameMonster> spitter = Enter("SpiderDeal", 501);
    const auto& zones = spitter->View->MonoComponent->damageParts;
    const auto sac =
        std::ranges::find(zones, MonsterPartType::Cover, [](const Ref<DamagePart>& zone) { return zone->partType; });
    ASSERT_NE(sac, zones.end());
    const float whole = (*sac)->partHp;
    ASSERT_GT(whole, 2);

    (*sac)->OnHurt(
        DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, *sac, DamageType::None, "", whole - 1, Vector3(0), 0));
    ASSERT_FLOAT_EQ((*sac)->partHp, 1);
    spitter->View->MonoComponent->Reset();
    EXPECT_FLOAT_EQ((*sac)->partHp, whole);
}

}  // namespace
}  // namespace Game
