/*
 * Exercises a PVP opponent without a battle: its state rules, health, ammunition, weapon choice,
 * rate of fire and effect names. The fixture builds the role and its data controller, and each
 * test that needs weapons adds them with Carry, then calls Init and ReInit on the equipment
 * controller, which fill the magazines and put a weapon in hand. Tests that depend on time move
 * the shared clock with Loop::Advance or Loop::Step. Some also write to singletons such as the
 * battle mode, which outlive the fixture.
 */
#include "game/modes/pvp/pvp_role.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "framework/core/log/game_log.h"
#include "game/battle/controllers/battle_pvp_ctrl.h"
#include "game/data/config/skin_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/role/damage/damage_info.h"
#include "game/startup/frame_drivers.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

/// An opponent of 1000 health and armour with no scene, holding the weapons given.
class PVPRoleTest : public testing::Test {
protected:
    // The health pool is the sum of health and armour, 800 + 200 = 1000. ReInit comes after the
    // figures because it fills the current health from them. The equipment controller stays
    // uninitialised here, since it works on weapons that a test has yet to add.
    void SetUp() override {
        role = New<PVPRole>();
        role->dataCtrl = New<PVPRoleDataCtrl>();
        role->dataCtrl->Init(role);
        role->dataCtrl->roleProperty.SetMaxHp(800);
        role->dataCtrl->roleProperty.SetMaxArmor(200);
        role->dataCtrl->roleProperty.r_bulletNormalMaxCount = 100;
        role->dataCtrl->roleProperty.r_bulletShrapnelMaxCount = 20;
        role->dataCtrl->roleProperty.r_bulletRocketMaxCount = 4;
        role->dataCtrl->ReInit();
        role->equipmentCtrl = New<PVPRoleEquipmentCtrl>();
    }

    // Appends a weapon with its own new row, so a test can change weaponData without touching
    // another weapon. The kind and bullet type are also written on the weapon itself after Init.
    // Call it before the equipment controller's ReInit, which fills the weapons already in the
    // list; cost is the number of bullets one shot takes.
    Ptr<PVPRoleWeapon> Carry(WeaponType kind, BulletType bullets, int cost = 1) {
        const Ptr<WeaponData> row = New<WeaponData>();
        row->weaponType = kind;
        row->costBulletCount = cost;
        const Ptr<PVPRoleWeapon> weapon = New<PVPRoleWeapon>();
        weapon->Init(role, row);
        weapon->weaponType = kind;
        weapon->bulletType = bullets;
        role->weapons.push_back(weapon);
        return weapon;
    }

    // Each call makes a new damage object, so no hit carries anything over from an earlier one.
    static Ptr<DamageInfo> Hit(float value) {
        const Ptr<DamageInfo> damage = New<DamageInfo_Normal>();
        damage->SetDamageValue(value);
        return damage;
    }

    Ptr<PVPRole> role;
};

TEST_F(PVPRoleTest, StateRulesClearRefuseAndStack) {
    role->AddStation(PVPRoleState::God);
    EXPECT_TRUE(role->AddStation(PVPRoleState::Run));
    // GetSelfValue is compared as a whole rather than flag by flag, so the check also proves that
    // no other state is left beside Run.
    EXPECT_EQ(role->GetSelfValue(), static_cast<int>(PVPRoleState::Run)) << "a run ends god mode";
    EXPECT_FALSE(role->AddStation(PVPRoleState::Shoot)) << "no shot while running";

    EXPECT_TRUE(role->AddStation(PVPRoleState::FightIdle));
    role->AddStation(PVPRoleState::Sprint);
    // A shot was refused during the run and is accepted here, so one of the two states added
    // before it must have ended the run.
    EXPECT_TRUE(role->AddStation(PVPRoleState::Shoot));
    EXPECT_EQ(role->GetSelfValue(), static_cast<int>(PVPRoleState::Shoot)) << "a shot clears idle and sprint";
    EXPECT_TRUE(role->AddStation(PVPRoleState::Shoot)) << "shots stack";
    // FightIdle may join a shot in progress, although a shot removes FightIdle. The rule depends
    // on which of the two comes later.
    EXPECT_TRUE(role->AddStation(PVPRoleState::FightIdle));
    EXPECT_FALSE(role->AddStation(PVPRoleState::FightIdle)) << "other states do not stack";

    EXPECT_TRUE(role->AddStation(PVPRoleState::Move));
    EXPECT_FALSE(role->AddStation(PVPRoleState::Hurt)) << "no hurt during a dodge step";
    EXPECT_TRUE(role->AddStation(PVPRoleState::Die));
    // Death leaves itself as the only state, removing the shot, idle and dodge step that came
    // before.
    EXPECT_EQ(role->GetSelfValue(), static_cast<int>(PVPRoleState::Die));
    EXPECT_FALSE(role->AddStation(PVPRoleState::Die));
}

TEST_F(PVPRoleTest, HitsCutsAndHealsTruncateAndStayInRange) {
    PVPRoleDataCtrl& data = *role->dataCtrl;
    EXPECT_EQ(data.maxHp(), 1000);

    data.curHp = 10;
    // The truncation applies to the health that remains, not to the damage: 10 - 0.9 = 9.1 becomes
    // 9, whereas truncating the damage to 0 would have left 10.
    data.OnDamage(Hit(0.9f));
    EXPECT_EQ(data.curHp, 9) << "10 - 0.9 truncates to 9";
    EXPECT_TRUE(role->ContainsState(PVPRoleState::Hurt));

    data.curHp = 990;
    data.AddHpByValue(5);
    EXPECT_EQ(data.curHp, 995);
    // 995 + 20 = 1015 is held at the maximum of 1000, so the percentage below cannot exceed 1.
    data.AddHpByValue(20);
    EXPECT_EQ(data.curHp, 1000);
    EXPECT_FLOAT_EQ(data.GetHPPercent(), 1.0f);

    // 1000 - 999.5 = 0.5 becomes 0, and reaching 0 is what brings on the Die state.
    data.CutHp(999.5f);
    EXPECT_EQ(data.curHp, 0) << "half a point left truncates to none";
    EXPECT_TRUE(role->ContainsState(PVPRoleState::Die));
    EXPECT_FALSE(role->isAlive());
    data.CutHp(10);
    EXPECT_EQ(data.curHp, 0) << "a cut while dead stays at 0";

    data.curHp = 30;
    role->AddStation(PVPRoleState::Idle);
    // The hit is larger than the health left: 30 - 50 = -20 is held at 0, and Die is again the
    // only state.
    data.OnDamage(Hit(50));
    EXPECT_EQ(data.curHp, 0);
    EXPECT_EQ(role->GetSelfValue(), static_cast<int>(PVPRoleState::Die));
}

TEST_F(PVPRoleTest, GodModeAndDeathKeepDamageOffAndPercentCutsAreCapped) {
    Testing::GameData game;
    GameUpdater::Instance();
    PVPRoleDataCtrl& data = *role->dataCtrl;
    role->CutHpByPercent(nullptr, DamageType::Physical, "", 0.1f, 50);
    EXPECT_EQ(data.curHp, 950) << "a tenth of 1000, capped at 50";
    // 950 - 50.5 = 899.5 truncates to 899, the same rounding as for hits.
    role->CutHpByValue(nullptr, DamageType::Physical, "", 50.5f);
    EXPECT_EQ(data.curHp, 899);

    role->God(5);
    role->OnHurt(Hit(100));
    EXPECT_EQ(data.curHp, 899) << "no damage in god mode";
    Loop::Advance(3);
    // A new call replaces the time left instead of adding to it. The first period would have ended
    // at 5 s, yet god mode still holds at 7.5 s because the call at 3 s moved the end to 8 s.
    role->God(5);
    Loop::Advance(4.5f);
    EXPECT_TRUE(role->ContainsState(PVPRoleState::God)) << "the second call set 5 s left";
    // About 0.5 s is left here. Added to 1 it would outlast the 1.2 s that follow; since god mode
    // is over by then, the new period has replaced the old one.
    role->God(1);
    Loop::Advance(1.2f);
    EXPECT_FALSE(role->ContainsState(PVPRoleState::God));
    role->OnHurt(Hit(100));
    EXPECT_EQ(data.curHp, 799);

    role->God(0);
    EXPECT_FALSE(role->ContainsState(PVPRoleState::God)) << "a period of no length ends at once";
    role->God(10);
    role->AddStation(PVPRoleState::Idle);
    // Idle ends the period early, although nearly all of its 10 s remain, so the hit below gets
    // through.
    EXPECT_FALSE(role->ContainsState(PVPRoleState::God)) << "idle clears god mode";

    data.curHp = 1;
    role->OnHurt(Hit(5));
    ASSERT_TRUE(role->ContainsState(PVPRoleState::Die));
    data.curHp = 0;
    role->OnHurt(Hit(5));
    EXPECT_EQ(data.curHp, 0) << "damage while dead is ignored";
}

TEST_F(PVPRoleTest, DamageDoublesOnlyInAHotDuel) {
    Testing::GameData game;
    game.Start<BattleModeSystem>();
    PVPRoleDataCtrl& data = *role->dataCtrl;
    data.roleProperty.SetDamage(10);
    // The factor is already 2, so only the missing battle mode holds the doubling back. The second
    // case turns this round, with the mode set and the factor at 1, so each condition is tested
    // alone.
    BattlePVPCtrl::Instance().hotBattleFac = 2;
    data.DoubleDamage();
    EXPECT_FLOAT_EQ(data.roleProperty.w_damage, 10) << "not in a duel";

    BattleModeSystem::Instance().curBattleMode = BattleModeSystem::Instance().GetBattleMode(BattleMode::BattleMode_PVP);
    BattlePVPCtrl::Instance().hotBattleFac = 1;
    data.DoubleDamage();
    EXPECT_FLOAT_EQ(data.roleProperty.w_damage, 10) << "not yet hot";
    BattlePVPCtrl::Instance().hotBattleFac = 2;
    data.DoubleDamage();
    EXPECT_FLOAT_EQ(data.roleProperty.w_damage, 20);
    // Both values live in singletons that outlast the test, so they are put back for the tests
    // that run afterwards.
    BattlePVPCtrl::Instance().hotBattleFac = 1;
    BattleModeSystem::Instance().curBattleMode = nullptr;
}

TEST_F(PVPRoleTest, AmmunitionFillsByKindAndPickUpsRefillTheirOwnKind) {
    const Ptr<PVPRoleWeapon> pistol = Carry(WeaponType::Pistol, BulletType::Pistol);
    const Ptr<PVPRoleWeapon> rifle = Carry(WeaponType::Rifle, BulletType::Normal, 3);
    const Ptr<PVPRoleWeapon> shotgun = Carry(WeaponType::ShotGun, BulletType::Shrapnel);
    const Ptr<PVPRoleWeapon> rocket = Carry(WeaponType::RPG, BulletType::Rocket);
    const Ptr<PVPRoleWeapon> sniper = Carry(WeaponType::Sniper, BulletType::Normal);
    role->equipmentCtrl->Init(role, "");
    role->equipmentCtrl->ReInit();

    // The rifle is in hand although the pistol was added first, so the choice does not simply
    // follow the order of the list.
    EXPECT_EQ(role->equipmentCtrl->curWeapon.Get(), rifle.Get());
    EXPECT_EQ(pistol->leftCount, 9999999);
    EXPECT_EQ(rifle->leftCount, 100);
    EXPECT_EQ(shotgun->leftCount, 20);
    EXPECT_EQ(rocket->leftCount, 4);
    // The sniper rifle uses the same bullet type as the rifle and still gets nothing, so the fill
    // goes by weapon kind and not by bullet type.
    EXPECT_EQ(sniper->leftCount, 0) << "a sniper rifle's capacity is not refilled";

    pistol->CostBullet();
    EXPECT_EQ(pistol->leftCount, 9999999) << "a pistol never runs out";
    for (int shot = 0; shot < 4; ++shot)
        rifle->CostBullet();
    // Four shots at three bullets each take 12, and 100 - 12 = 88.
    EXPECT_EQ(rifle->leftCount, 88);

    // 88 + 30 = 118 is cut to the capacity of 100.
    role->PickBullet(BulletType::Normal, 30);
    EXPECT_EQ(rifle->leftCount, 100) << "up to the capacity";
    EXPECT_EQ(shotgun->leftCount, 20);

    rifle->leftCount = 2;
    EXPECT_FALSE(rifle->CanFire()) << "a shot of three needs three";
    // The share is taken of the capacity, 2 / 100 = 0.02. The sniper rifle's capacity is 0, and
    // its share is defined as 0 instead of being divided.
    EXPECT_FLOAT_EQ(rifle->GetLeftCountPercent(), 0.02f);
    EXPECT_FLOAT_EQ(sniper->GetLeftCountPercent(), 0.0f) << "an empty capacity is no share";
    rifle->leftCount = 0;
    role->equipmentCtrl->RevertBulletMax();
    EXPECT_EQ(rifle->leftCount, 100);
}

TEST_F(PVPRoleTest, WeightsFollowDistanceAndAmmunitionShare) {
    // Each text holds a threshold, the weight from that threshold upwards and the weight below it.
    // The first is read against the distance and the second against the ammunition share, and the
    // two weights are multiplied.
    const WeaponWeight weight("5_3_1", "0.5_2_1");
    struct Case {
        float distance, share;
        int expected;
    };
    // The first case sits on both thresholds and gives 3 * 2 = 6, so a threshold belongs to its
    // upper side, and a sum would have given 5. The others give 3 * 1, 1 * 2 and 1 * 1.
    for (const Case& c : {Case{5, 0.5f, 6}, Case{9, 0.4f, 3}, Case{4.9f, 1, 2}, Case{1, 0.1f, 1}}) {
        EXPECT_EQ(weight.GetWeight(c.distance, c.share), c.expected) << c.distance << " " << c.share;
    }
}

TEST_F(PVPRoleTest, TheChoiceTakesTheBestWeightOfAWeaponWithAmmunition) {
    Carry(WeaponType::Pistol, BulletType::Pistol);
    const Ptr<PVPRoleWeapon> rifle = Carry(WeaponType::Rifle, BulletType::Normal);
    const Ptr<PVPRoleWeapon> shotgun = Carry(WeaponType::ShotGun, BulletType::Shrapnel);
    {
        // Logging is on only for this block, so that the errors about bad rows reach the
        // collector; it is switched off again at the end.
        GameLog::SetEnable(true);
        Testing::ExpectedErrors errors;
        // Rows are split by @ and fields by |: the kind, the distance weights and the share
        // weights, with the kind read regardless of case. Laser is unknown and the second rifle is
        // a repeat. Had that repeat replaced the first, its 9 * 9 = 81 would win every choice
        // below. The rpg row is valid, but no launcher is carried.
        role->equipmentCtrl->Init(role,
                                  "pistol|0_1_1|0_1_1@RIFLE|5_3_1|0.5_2_1@ShotGun|5_1_4|0.5_2_1@Laser|1_1_1|0_1_1@"
                                  "rifle|0_9_9|0_9_9@rpg|0_9_9|0_9_9");
        role->equipmentCtrl->ReInit();
        EXPECT_EQ(role->equipmentCtrl->weaponWeightDic.size(), 4u) << "the unknown and repeated kinds are skipped";
        EXPECT_EQ(errors.Take().size(), 2u) << "the two bad rows";
        // At distance 1 with full magazines the shotgun weighs 4 * 2 = 8, the rifle 1 * 2 = 2 and
        // the pistol 1. At distance 8 the rifle leads with 3 * 2 = 6 against the shotgun's 1 * 2 =
        // 2.
        EXPECT_EQ(role->equipmentCtrl->ChooseWeaponType(1), WeaponType::ShotGun);
        EXPECT_EQ(role->equipmentCtrl->ChooseWeaponType(8), WeaponType::Rifle);
        shotgun->leftCount = 0;
        EXPECT_EQ(role->equipmentCtrl->ChooseWeaponType(1), WeaponType::Rifle) << "an empty shotgun is never chosen";
        rifle->leftCount = 0;
        EXPECT_EQ(role->equipmentCtrl->ChooseWeaponType(1), WeaponType::Pistol);
        // The earlier Take emptied the collector, so this looks only at errors logged by the
        // choices themselves.
        EXPECT_THAT(errors.Take(), testing::IsEmpty()) << "an opponent that wore no launcher lacks nothing";
    }
    GameLog::SetEnable(false);
}

TEST_F(PVPRoleTest, ARifleInHandReadsItsBurstOrRampArguments) {
    const Ptr<PVPRoleWeapon> rifle = Carry(WeaponType::Rifle, BulletType::Normal);
    rifle->weaponData->shootMode = ShootMode::Rifle_NCount;
    // The meaning of the text depends on the shoot mode: for Rifle_NCount it is the shots in a
    // burst and the rest in seconds, for Rifle_Line the starting speed and its gain per second.
    // Mode and text must therefore change together, followed by a ReInit that reads them.
    rifle->weaponData->shootModeArgs = "3_1.5";
    role->equipmentCtrl->Init(role, "");
    role->equipmentCtrl->ReInit();
    EXPECT_EQ(role->equipmentCtrl->nCount, 3) << "without waiting for a switch";
    EXPECT_FLOAT_EQ(role->equipmentCtrl->nCountInterval, 1.5f);

    rifle->weaponData->shootMode = ShootMode::Rifle_Line;
    rifle->weaponData->shootModeArgs = "2_4";
    role->equipmentCtrl->ReInit();
    EXPECT_FLOAT_EQ(role->equipmentCtrl->lineInitSpeed, 2);
    EXPECT_FLOAT_EQ(role->equipmentCtrl->lineAddRate, 4);
    // The ramp begins at its starting speed, not at zero.
    EXPECT_FLOAT_EQ(role->equipmentCtrl->curSpeed, 2);
}

/// Pulls the trigger at every frame for that long and counts the shots paid.
int ShotsIn(PVPRoleEquipmentCtrl& equipment, const PVPRoleWeapon& weapon, float seconds) {
    // Shots are counted by bullets paid, so the result is a number of shots only for a weapon
    // whose shot costs one bullet.
    const int before = weapon.leftCount;
    const double end = Clock::Time() + seconds;
    // The small margin keeps rounding in the summed frame times from adding one more frame, and
    // possibly one more shot, at the end.
    while (Clock::Time() < end - 1e-6) {
        equipment.Fire();
        Loop::Step();
    }
    return before - weapon.leftCount;
}

TEST_F(PVPRoleTest, TheTriggerKeepsTheRateOfTheFiguresInEachMode) {
    Testing::GameData game;
    // An opponent without a decoration takes its effect names from the first row of this table, so
    // one row is provided before anything is fired.
    game.AddRows<RoleGarnisherData>("ID,type\n1,Default");
    game.Start();
    GameUpdater::Instance();
    const Ptr<PVPRoleWeapon> rifle = Carry(WeaponType::Rifle, BulletType::Normal);
    PVPRoleEquipmentCtrl& equipment = *role->equipmentCtrl;
    equipment.Init(role, "");
    equipment.ReInit();

    // Five shots a second make an interval of 0.2 s.
    role->dataCtrl->roleProperty.w_shootSpeed = 5;
    Loop::Advance(1);
    equipment.Fire();
    EXPECT_EQ(rifle->leftCount, 99) << "the first pull fires";
    Loop::Advance(0.1f);
    equipment.Fire();
    EXPECT_EQ(rifle->leftCount, 99) << "0.1 s is inside the 0.2 s interval";
    Loop::Advance(0.15f);
    // 0.1 + 0.15 = 0.25 s have passed since the last shot, more than the interval of 0.2 s.
    equipment.Fire();
    EXPECT_EQ(rifle->leftCount, 98);
    Loop::Advance(2);
    // Ten intervals fit into the pause of 2 s, yet a single bullet is spent: shots missed while
    // the trigger was idle are not made up.
    equipment.Fire();
    EXPECT_EQ(rifle->leftCount, 97) << "after a pause the next pull fires at once";

    // Bursts of three 0.1 s apart, then 1.5 s of rest.
    rifle->weaponData->shootMode = ShootMode::Rifle_NCount;
    rifle->weaponData->shootModeArgs = "3_1.5";
    role->dataCtrl->roleProperty.w_shootSpeed = 10;
    equipment.ReInit();
    // The burst fires at about 0, 0.1 and 0.2 s and the rest lasts until about 1.7 s. The three
    // windows cover 0 to 1, 1 to 1.4 and 1.4 to 2.2 s, so the last one holds the whole second
    // burst and nothing of a third.
    EXPECT_EQ(ShotsIn(equipment, *rifle, 1), 3);
    EXPECT_EQ(ShotsIn(equipment, *rifle, 0.4f), 0) << "resting";
    EXPECT_EQ(ShotsIn(equipment, *rifle, 0.8f), 3) << "the rest is over";

    // A ramp from 2 a second, 4 more each second, up to the figures' 10.
    rifle->weaponData->shootMode = ShootMode::Rifle_Line;
    rifle->weaponData->shootModeArgs = "2_4";
    equipment.ReInit();
    // The speed climbs from 2 to 6 in this second, an average of 4, so about four shots are due;
    // the bounds leave one either way for where the frames fall.
    const int firstSecond = ShotsIn(equipment, *rifle, 1);
    EXPECT_GE(firstSecond, 3);
    EXPECT_LE(firstSecond, 5);
    EXPECT_NEAR(equipment.curSpeed, 6, 1e-4);
    // From 6 to 10 the average is 8, again with one shot of leeway. The cap of 10 comes from
    // w_shootSpeed, set above for the bursts.
    const int secondSecond = ShotsIn(equipment, *rifle, 1);
    EXPECT_GE(secondSecond, 7) << "from six to ten a second";
    EXPECT_LE(secondSecond, 9);
    EXPECT_NEAR(equipment.curSpeed, 10, 1e-4) << "capped by the figures";
    ShotsIn(equipment, *rifle, 1);
    EXPECT_FLOAT_EQ(equipment.curSpeed, 10);
}

TEST_F(PVPRoleTest, ARampOfNoRateNeitherFiresNorBlocksTheOtherWeapons) {
    Testing::GameData game;
    game.AddRows<RoleGarnisherData>("ID,type\n1,Default");
    game.Start();
    GameUpdater::Instance();
    const Ptr<PVPRoleWeapon> rifle = Carry(WeaponType::Rifle, BulletType::Normal);
    rifle->weaponData->shootMode = ShootMode::Rifle_Line;
    rifle->weaponData->shootModeArgs = "0_0";
    PVPRoleEquipmentCtrl& equipment = *role->equipmentCtrl;
    equipment.Init(role, "");
    equipment.ReInit();
    role->dataCtrl->roleProperty.w_shootSpeed = 5;
    EXPECT_EQ(ShotsIn(equipment, *rifle, 1), 0);
    // A speed of 0 has no finite interval. If infinity were stored as the next firing time, no
    // weapon used afterwards could ever fire again.
    EXPECT_TRUE(std::isfinite(equipment.nextFireTime));

    rifle->weaponData->shootMode = ShootMode::Rifle_Auto;
    // At 5 a second the shots fall at about 0, 0.2, 0.4, 0.6 and 0.8 s. Five fit into one second
    // only if the first pull is not delayed by the ramp before it.
    EXPECT_EQ(ShotsIn(equipment, *rifle, 1), 5) << "the weapon that follows fires at its own rate at once";
}

TEST_F(PVPRoleTest, EffectNamesFollowTheMatchedPlayersDecoration) {
    Testing::GameData game;
    // The apply column lists the kinds of effect that a decoration replaces. T2 names Fire and Hit
    // but not Bullet, so its bullet effect stays the default one.
    game.AddRows<RoleGarnisherData>(R"(ID,type,apply,hitSound
        1,Default,Fire_Hit_Bullet,
        2,T2,Fire_Hit,rocket_hit@gun_hit)");
    game.Start();
    RoleGarnisher::Init();
    const Ptr<PVPRoleWeapon> weapon = Carry(WeaponType::Rifle, BulletType::Normal);
    role->equipmentCtrl->Init(role, "");
    role->equipmentCtrl->ReInit();
    role->matchData = New<PVPMatchData>();
    const Ref<SceneObject> wall = SceneObject::Create("Wall");
    // The tag of the surface hit becomes the last part of the plain hit effect's name, here Wood.
    wall->SetTag("Wood");
    const Ref<BoxCollider> surface = wall->AddComponent<BoxCollider>();

    struct Case {
        const char* what;
        int decoration;  // 0 for none
        WeaponType kind;
        DamageType damage;
        const char* fire;
        const char* bullet;
        std::vector<std::string> hits;
    };
    // For elemental damage the hit name carries the element in place of the surface, ending in the
    // launcher's kind or in Common. With a special decoration two hit effects are expected, the
    // default elemental one and its own. The fire and bullet names show the element for the
    // launcher but not for the rifle.
    const std::vector<Case> cases = {
        {"no decoration takes the first row's",
         0,
         WeaponType::Rifle,
         DamageType::Weapon,
         "RoleGarnisher_Fire_Default_Rifle",
         "RoleGarnisher_Bullet_Default_Bullet_Rifle",
         {"RoleGarnisher_Hit_Default_Wood"}},
        {"an unknown row too",
         99,
         WeaponType::Rifle,
         DamageType::Weapon,
         "RoleGarnisher_Fire_Default_Rifle",
         "RoleGarnisher_Bullet_Default_Bullet_Rifle",
         {"RoleGarnisher_Hit_Default_Wood"}},
        {"an elemental launcher shows its element",
         1,
         WeaponType::RPG,
         DamageType::Elemental,
         "RoleGarnisher_Fire_Default_Elemental_Fire_RPG",
         "RoleGarnisher_Bullet_Default_Bullet_Rifle_Elemental_Fire",
         {"RoleGarnisher_Hit_Default_Elemental_Fire_RPG"}},
        {"a special one replaces what it lists",
         2,
         WeaponType::Rifle,
         DamageType::Elemental,
         "RoleGarnisher_Fire_T2_Rifle",
         "RoleGarnisher_Bullet_Default_Bullet_Rifle",
         {"RoleGarnisher_Hit_Default_Elemental_Fire_Common", "RoleGarnisher_Hit_T2_Common"}},
    };
    for (const Case& test : cases) {
        // The decoration is cleared for each case, so one that has none does not inherit the row
        // of the case before.
        role->matchData->garnisherData = nullptr;
        if (test.decoration != 0) {
            role->matchData->garnisherData = New<PlayerRoleGarnisherData>();
            role->matchData->garnisherData->roleGarnisherId = test.decoration;
        }
        // The kind is held both by the weapon and by its row, so both are changed to keep them in
        // agreement.
        weapon->weaponType = test.kind;
        weapon->weaponData->weaponType = test.kind;
        weapon->weaponData->damageType = test.damage;
        // The subtype is set in every case, also for plain weapon damage, where the expected names
        // show that it is ignored.
        weapon->weaponData->damageSubType = "Fire";
        const PVPRoleEquipmentCtrl& equipment = *role->equipmentCtrl;
        EXPECT_EQ(equipment.GetFireEffect(), test.fire) << test.what;
        // The bullet name is the same in all cases, which is why the launcher's expected effect
        // also says Bullet_Rifle.
        EXPECT_EQ(equipment.GetBulletEffect(BulletName::Bullet_Rifle), test.bullet) << test.what;
        EXPECT_EQ(weapon->GetHitEffect(*surface), test.hits) << test.what;
    }
}

}  // namespace
}  // namespace Game
