/*
 * Starts battles with one or two monsters placed well ahead of the role and checks how much health
 * a hit takes from them or from one of their zones. The fixture passes node rows to the battle
 * world, begins the battle, turns the role away and returns the monsters once they have appeared.
 * Each test then works on those live objects, in most cases overwriting health, boosts and
 * reductions first so that the expected loss can be worked out by hand. The hits are damage
 * records handed straight to a target, except in the rocket test, where the role fires a launcher.
 */
#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/properties/role_property.h"
#include "game/items/item_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/monster_component.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/damage/damage_part.h"
#include "game/role/damage/explosion.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/support/battle_world.h"

namespace Game {
namespace {

using Testing::BattleWorld;

/// Two zombies of the packed rows side by side, far ahead of the role.
constexpr std::string_view kTwoZombies = R"([{"taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "-1_0_24", "angle": "0_180_0"},
                     {"UID": 2, "model": "Zombie", "dataId": 101, "pos": "1_0_24", "angle": "0_180_0"}]}]},
    {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])";

/// A monster of the packed rows far ahead of the role, with a second node so that its death is not the battle's end.
std::string OneMonster(std::string_view model, int dataId) {
    // The raw string is broken around the two arguments: the model lands inside quotes and the id
    // as a bare number, as in "model": "Zombie", "dataId": 101. The model is inserted without
    // escaping, so it must not hold a quote or a backslash.
    return R"([{"taskInfos": [{"condition": "KillAllMonster"}],
        "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
            "monsters": [{"UID": 1, "model": ")" +
           std::string(model) + R"(", "dataId": )" + std::to_string(dataId) +
           R"(, "pos": "0_0_24", "angle": "0_180_0"}]}]},
        {"taskInfos": [{"condition": "LiveNSecond", "args": "600"}]}])";
}

constexpr int kRocketLauncher = 31301201;

/// Deals the damage of its figures.
class Shooter final : public Object, public IDamageMaker {
public:
    Ref<SceneObject> location() const override { return nullptr; }
    // Points at the shooter's own member, so the pointer is good only while the shooter lives, and
    // it shows changes made to the figures later.
    const IDamageBoost* damageBoost() const override { return &figures; }

    RoleChangableProperty figures;
};

class MonsterHitTest : public testing::Test {
protected:
    Ptr<FrameMonster> Enter(std::string_view model, int dataId) {
        return EnterNodes(OneMonster(model, dataId), 1).front();
    }

    // The nodes have to be in place before the battle begins, and the role is turned before the
    // wait so that it is not facing the monsters while they appear.
    std::vector<Ptr<FrameMonster>> EnterNodes(std::string_view nodes, int count) {
        world.SetNodes(nodes);
        world.Begin();
        // Looking away, so that its own weapon stays silent.
        Testing::BattleWorld::TurnRoleAway();
        return BattleWorld::WaitForMonsters(count);
    }

    BattleWorld world;
};

// Worked through: 100 x 1.25 = 125, x 0.8 = 100, x 2.5 = 250, x 1.2 = 300, which leaves 700 of
// 1000. The critical and weak factors are added, 1.5 + 2 - 1 = 2.5; multiplying them would give 3,
// a loss of 360 and 640 left.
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
    // A probability of 1 makes the critical hit certain, so the result does not depend on chance.
    shooter->figures.w_critProb = 1;
    shooter->figures.w_critDamage = 1.5f;
    shooter->figures.w_weakDamage = 2;
    const auto rifle = New<WeaponData>();
    rifle->weaponType = WeaponType::Rifle;

    // Enough health that the loss of 300 does not end at zero, with the maximum raised alongside
    // so that the current value does not exceed it.
    zombie->RunData->maxHp = zombie->RunData->curHp = 1000;
    head->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_RoleWeapon>(
        shooter, head, DamageType::Weapon, "Rifle", 100, Vector3(0, 0, 1), 0, {rifle, Value::Box(shooter->figures)}));
    EXPECT_FLOAT_EQ(zombie->RunData->curHp, 700) << "100 x 1.25 x 0.8 x (1.5 + 2 - 1) x 1.2";
}

TEST_F(MonsterHitTest, AnExplosionHurtsEachMonsterInRangeOnceWhateverItsZones) {
    const std::vector<Ptr<FrameMonster>> zombies = EnterNodes(kTwoZombies, 2);
    const Vector3 center(0, 1, 24);
    // Counts the colliders in the sphere that lead to this zombie. The sphere can also return
    // colliders whose owner has nothing damagable, hence the null check before the agent is
    // compared.
    const auto zonesOf = [&](const FrameMonster& zombie) {
        return std::ranges::count_if(Physics::OverlapSphere(center, 3, LayerMask::All()),
                                     [&](const Ref<Collider>& hit) {
                                         const Ref<IDamagable> target = hit->Owner().GetComponent<IDamagable>();
                                         return target && target->agent().Get() == &zombie;
                                     });
    };
    // With a single zone in range, the test would pass even if an explosion hurt a monster once
    // for each zone.
    ASSERT_GT(zonesOf(*zombies[0]), 1) << "a zombie has more than one zone in range";

    // The health comes from the monster rows here, so it is noted per zombie, in the same order as
    // the list, and compared by index below.
    std::vector<float> hp;
    hp.reserve(zombies.size());
    for (const Ptr<FrameMonster>& zombie : zombies) {
        hp.push_back(zombie->RunData->curHp);
    }
    // Each listed target takes a fixed 10, so a monster listed twice would lose 20 and fail the
    // check.
    for (const auto& [target, offset] : IExplosiveEx::GetIdamagables(center, 3, LayerMask::All())) {
        target->OnExplosionHurt(
            DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, target, DamageType::None, "", 10, offset, 0));
    }
    for (size_t each = 0; each < zombies.size(); ++each) {
        EXPECT_FLOAT_EQ(zombies[each]->RunData->curHp, hp[each] - 10) << each;
    }
}

TEST_F(MonsterHitTest, ARocketHurtsEachMonsterInItsRangeOnce) {
    // Given to the role before the battle begins, because the launcher is then looked for among
    // the weapons the role carries in battle.
    RoleSystem::Instance().LoadItem(ItemSystem::Instance().CreateItemInfo(kRocketLauncher));
    const std::vector<Ptr<FrameMonster>> zombies = EnterNodes(kTwoZombies, 2);
    BattleRoleEquipmentCtrl& equipment = *BattleMediation::role->EquipmentCtrl;
    const auto launcher = std::ranges::find(equipment.weapons, WeaponType::RPG, [](const Ptr<Weapon4Battle>& weapon) {
        return weapon->basicData->weaponType;
    });
    ASSERT_NE(launcher, equipment.weapons.end());
    const WeaponData& row = *(*launcher)->basicData;

    equipment.OnPlayerOperate(PlayerOperate::SwitchWeapon, {row.ID});
    BattleWorld::WaitUntil([&] { return equipment.currentWeapon == *launcher && !equipment.isSwitchingWeapon; },
                           "the launcher in hand");
    // Plain figures, so that one hit takes exactly the weapon's damage.
    RoleChangableProperty& figures = BattleMediation::role->DataCtrl->roleProperty;
    figures.w_damage = 100;
    // The zombies are placed 2 m apart, so a rocket that strikes one has the other within its
    // range of 3.
    figures.w_damageRange = 3;
    // The property's name is put together from the weapon's own damage types, in the form
    // DamageBoost_Weapon_Rifle, so the test need not know which types the launcher has.
    figures.SetValue(Format("DamageBoost_{0}_{1}", row.damageType, row.damageSubType), 0);
    // With a head factor of 1 and both reductions at 0, it does not matter which zone the rocket
    // meets: the hit takes 100 either way.
    for (const Ptr<FrameMonster>& zombie : zombies) {
        zombie->RunData->monsterBaseData->headHurtFac = 1;
        zombie->RunData->finallyProperty.damageReduction = 0;
        zombie->RunData->finallyProperty.SetValue(Format("DamageReduction_{0}_{1}", row.damageType, row.damageSubType),
                                                  0);
        zombie->RunData->maxHp = zombie->RunData->curHp = 1000;
    }

    // Ten steps before them, facing one.
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(zombies[1]->location()->Position().x - 0.2f, 0.1f, 14),
                                                 Vector3(0));
    Loop::Step();
    // The trigger is held for a single step, and the count is compared afterwards to prove that a
    // rocket left before its damage is looked for.
    const int before = (*launcher)->CurBulletCount();
    (*launcher)->StartFire();
    Loop::Step();
    (*launcher)->StopFire();
    ASSERT_LT((*launcher)->CurBulletCount(), before) << "one rocket";
    // Time for the rocket to cross the 10 m from z 14 to z 24 and for a wrong second hit to show:
    // one hit leaves 900, two would leave 800.
    Loop::Advance(1.5f);
    for (const Ptr<FrameMonster>& zombie : zombies) {
        EXPECT_FLOAT_EQ(zombie->RunData->curHp, 900);
    }
}

TEST_F(MonsterHitTest, AResetCoverHasItsWholeHealthAgain) {
    const Ptr<FrameMonster> spitter = Enter("SpiderDeal", 501);
    const auto& zones = spitter->View->MonoComponent->damageParts;
    const auto sac =
        std::ranges::find(zones, MonsterPartType::Cover, [](const Ref<DamagePart>& zone) { return zone->partType; });
    ASSERT_NE(sac, zones.end());
    const float whole = (*sac)->partHp;
    // The hit takes all but 1 of the cover's health, so it is damaged and not used up. A cover of
    // 50 would lose 49 and keep 1 until the reset brings back 50.
    ASSERT_GT(whole, 2);

    (*sac)->OnHurt(
        DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, *sac, DamageType::None, "", whole - 1, Vector3(0), 0));
    ASSERT_FLOAT_EQ((*sac)->partHp, 1);
    spitter->View->MonoComponent->Reset();
    EXPECT_FLOAT_EQ((*sac)->partHp, whole);
}

}  // namespace
}  // namespace Game
