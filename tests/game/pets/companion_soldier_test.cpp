/*
 * Takes a companion soldier through hits, falling, revival, healing, weapon choice, targeting,
 * buffs and disposal. Each test begins a BattleWorld first and then asks BattleAllies::Create for
 * the soldier. Damage enters through the view's OnHurt, and the result is read from the soldier's
 * data, where armour and health are separate figures. Time passes by stepping the loop, either for
 * a number of seconds or until a condition holds.
 */
#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "framework/core/log/game_log.h"
#include "game/battle/battle_mediation.h"
#include "game/data/data_system.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/allies/battle_allies.h"
#include "game/pets/allies/battle_allies_view.h"
#include "game/pets/allies/battle_allies_weapon.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/support/battle_world.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using Testing::BattleWorld;

constexpr int kSoldier = 1;  // the packed row: a rifle, a pistol and a chest core
// Away from the role at the origin, and also the place to which a fallen soldier must return.
constexpr Vector3 kSpawn{2, 0, 1};
/// Hurts its carrier now and every second, for five seconds.
constexpr int kPoison = 2103;
/// Stuns its carrier for two seconds.
constexpr int kStun = 2106;

/// Two zombies of the packed rows at the same distance from the role, which stands at the origin.
constexpr std::string_view kTwoZombies = R"([{
    "taskInfos": [{"condition": "KillAllMonster"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "-6_0_12", "angle": "0_180_0"},
                     {"UID": 2, "model": "Zombie", "dataId": 101, "pos": "6_0_12", "angle": "0_180_0"}]}]}])";

// Sends a hit with no maker through the view, so armour and the check for a fallen soldier apply
// as in a fight. Setting curHp directly would pass both by.
void Hit(BattleAllies& soldier, float damage) {
    soldier.view->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, soldier.view, DamageType::None, "",
                                                                         damage, Vector3(0), 0));
}

// Steps until the game clock has passed the end, so it may run over by up to one step. Checks
// around a deadline therefore need a margin.
void RunFor(float seconds) {
    const double end = Clock::Time() + seconds;
    while (Clock::Time() < end) {
        Loop::Step();
    }
}

Ptr<BattleAllies> Soldier() {
    const Ptr<BattleAllies> soldier = BattleAllies::Create(kSoldier, kSpawn, Vector3(0));
    // A function that returns a value cannot use ASSERT_TRUE, so a missing soldier is reported by
    // an exception, which fails the test.
    if (!soldier) throw std::runtime_error("no soldier");
    return soldier;
}

TEST(CompanionSoldierTest, ArmourTakesAWholeHitAndTheFallenSoldierRevivesAtHisPlaceFiveSecondsLater) {
    BattleWorld world;
    world.SetNodes(Testing::BattleWorld::kQuietNode);
    world.Begin();
    const Ptr<BattleAllies> soldier = Soldier();
    BattleAlliesData& data = *soldier->data;
    const float maxHp = static_cast<float>(data.finallyProperty.r_maxHp);
    // Health has to outlast the 50 taken below, or the soldier would fall before the hit that is
    // meant to fell him.
    ASSERT_GT(maxHp, 100);
    ASSERT_GT(data.finallyProperty.r_maxArmor, 0);
    EXPECT_EQ(data.curHp, maxHp);

    // One point of armour is enough to take the whole hit of 50: armour goes to 1 - 50 = -49 and
    // nothing spills over into health. Armour below zero no longer protects, so the second hit
    // reaches health.
    data.curArmor = 1;
    Hit(*soldier, 50);
    EXPECT_EQ(data.curHp, maxHp) << "armour absorbs the whole hit";
    EXPECT_EQ(data.curArmor, -49);
    Hit(*soldier, 50);
    EXPECT_EQ(data.curHp, maxHp - 50) << "the next hit takes health";

    // Moved off his place before he falls, since otherwise the check of the revival place would
    // pass without any move.
    soldier->view->Owner().SetPosition(kSpawn + Vector3(5, 0, 5));
    // Health is at the maximum less 50, so this hit leaves -50. If the next one counted as well,
    // the figure would be -100.
    Hit(*soldier, maxHp);
    EXPECT_FALSE(soldier->view->canHurt());
    Hit(*soldier, 50);
    EXPECT_EQ(data.curHp, -50) << "a fallen soldier is not hurt again";

    // The two runs stop just before and just after the five seconds, at 4.9 and 5.1.
    RunFor(4.9f);
    EXPECT_FALSE(data.isAlive());
    RunFor(0.2f);
    EXPECT_EQ(data.curHp, maxHp);
    EXPECT_EQ(data.curArmor, static_cast<float>(data.finallyProperty.r_maxArmor));
    EXPECT_LT(glm::distance(soldier->view->Owner().Position(), kSpawn), 0.5f);
    EXPECT_TRUE(soldier->view->canHurt());
    ASSERT_TRUE(soldier->view->btTree());
    EXPECT_EQ(soldier->view->btTree()->btState(), BTState::Running) << "its tree runs again";
}

TEST(CompanionSoldierTest, HealingStopsAtFullHealth) {
    BattleWorld world;
    world.SetNodes(Testing::BattleWorld::kQuietNode);
    world.Begin();
    const Ptr<BattleAllies> soldier = Soldier();
    // Without this the armour would absorb the hit and there would be nothing to heal.
    soldier->data->curArmor = 0;
    Hit(*soldier, 300);
    soldier->RevertHpByValue(200);
    EXPECT_EQ(soldier->data->curHp, static_cast<float>(soldier->data->finallyProperty.r_maxHp) - 100);
    // Only 100 are still missing at this point, and the result must be the exact maximum, however
    // much the call would add.
    soldier->RevertHpByPercent(1);
    EXPECT_EQ(soldier->data->curHp, static_cast<float>(soldier->data->finallyProperty.r_maxHp));
}

TEST(CompanionSoldierTest, TheWeaponChosenIsARifleShotgunOrRocketWithAShotLeftElseThePistol) {
    BattleWorld world;
    world.SetNodes(Testing::BattleWorld::kQuietNode);
    world.Begin();
    const Ptr<BattleAllies> soldier = Soldier();
    const auto row = [](WeaponType type) {
        const Ptr<WeaponData> data = New<WeaponData>();
        data->weaponType = type;
        data->costBulletCount = 1;
        return data;
    };
    const auto rifle = New<BattleAlliesWeapon_Rifle>(row(WeaponType::Rifle), nullptr, soldier);
    // The same class as the rifle with another row: the choice goes by the row's weaponType, not
    // by the C++ class.
    const auto shotGun = New<BattleAlliesWeapon_Rifle>(row(WeaponType::ShotGun), nullptr, soldier);
    const auto pistol = New<BattleAlliesWeapon_Pistol>(row(WeaponType::Pistol), nullptr, soldier);
    // The pistol stands first in the list, so it must be passed over for a better weapon that has
    // bullets.
    soldier->view->weapons = {pistol, rifle, shotGun};

    struct Case {
        int rifleBullets;
        int shotGunBullets;
        Ptr<BattleAlliesWeapon> chosen;
    };
    // A weapon counts as loaded when it has more bullets than one shot costs. With a cost of 1,
    // one bullet is not enough and the pistol is chosen, while two bullets are. When both are
    // loaded, the rifle wins here.
    for (const Case& c : {Case{0, 5, shotGun}, Case{0, 1, pistol}, Case{2, 5, rifle}, Case{1, 0, pistol}}) {
        rifle->curBulletCount = c.rifleBullets;
        shotGun->curBulletCount = c.shotGunBullets;
        EXPECT_EQ(soldier->view->GetWeapon(), Ref<BattleAlliesWeapon>(c.chosen))
            << "rifle " << c.rifleBullets << ", shotgun " << c.shotGunBullets;
    }
}

TEST(CompanionSoldierTest, TheSoldierFightsTheLaterOfTwoMonstersEquallyNearTheRoleAndShoots) {
    BattleWorld world;
    world.SetNodes(kTwoZombies);
    world.Begin();
    // Both zombies start at the square root of 36 + 144, about 13.4 units, from the origin, so
    // neither is nearer to the role.
    BattleWorld::PlaceRole(Vector3(0));
    const auto zombies = BattleWorld::WaitForMonsters(2);
    // Made after both monsters have appeared, so that his first choice is between the two.
    const Ptr<BattleAllies> soldier = Soldier();

    BattleWorld::WaitUntil([&] { return soldier->isFight && soldier->targetMonster; }, "the soldier takes aim");
    EXPECT_EQ(soldier->targetMonster, zombies.back());
    const Ref<BattleAlliesWeapon> rifle = soldier->view->curWeapon;
    ASSERT_TRUE(rifle);
    EXPECT_EQ(rifle->weaponData->weaponType, WeaponType::Rifle);
    BattleWorld::WaitUntil([&] { return rifle->curBulletCount < rifle->maxBullet; }, "the soldier shoots");
}

TEST(CompanionSoldierTest, ADisposedSoldiersBuffsEndWithIt) {
    BattleWorld world;
    world.SetNodes(Testing::BattleWorld::kQuietNode);
    world.Begin();
    const Ptr<BattleAllies> soldier = Soldier();
    for (const int buff : {kPoison, kStun}) {
        soldier->AddBuff(buff);
        ASSERT_TRUE(soldier->buffCtrl->IsHaveBuff(buff)) << buff;
    }
    soldier->data->curArmor = 0;
    // Read after the poison was added, because it hurts at once. Armour is at zero, so a later
    // tick would show in this figure.
    const float hp = soldier->data->curHp;

    soldier->Dispose();
    EXPECT_TRUE(soldier->buffCtrl->buffList.empty()) << "its buffs are gone with its body";
    // The battle still holds the soldier: a poison's ticks would go on hurting a body that is no more.
    RunFor(6);
    EXPECT_EQ(soldier->data->curHp, hp);
}

TEST(CompanionSoldierTest, ASoldierWithoutARowOrModelIsNotMadeAndSaysWhy) {
    BattleWorld world;
    world.SetNodes(Testing::BattleWorld::kQuietNode);
    world.Begin();
    // The reason for the refusal is looked for among the logged errors, so logging has to be on
    // before Create is called.
    GameLog::SetEnable(true);
    Testing::ExpectedErrors errors;
    EXPECT_FALSE(BattleAllies::Create(999, kSpawn, Vector3(0)));
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("companion 999")));
}

}  // namespace
}  // namespace Game
