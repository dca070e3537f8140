/*
 * Runs a battle in the real game loop and checks how the player's role fights: weapons,
 * ammunition, skills, states, damage, buffs, touch and key input, and bullets in flight. The
 * fixture starts a battle before each test body, and its helpers find the role through
 * BattleMediation::role at the moment of the call. A test arranges data directly or sends an
 * operation, lets game time pass with Loop::Step, Loop::Advance or WaitUntil, and then reads the
 * state back. Item, buff, setting and event systems are reached through globals, so what a test
 * writes there must be in place before the step or battle that reads it.
 */
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/base/math.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "engine/io/paths.h"
#include "engine/physics/collider.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/resources/animation/time_line_object.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/equipment_data.h"
#include "game/data/event_id.h"
#include "game/items/item_system.h"
#include "game/modes/pvp/pvp_role_weapon.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/buffs/buff_system.h"
#include "game/role/bullets/bullet.h"
#include "game/role/skills/role_skill.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/role/weapons/weapon_view.h"
#include "game/scene/triggers/scene_trigger_item.h"
#include "game/startup/setting_system.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "support/test_assets.h"

namespace Game {
namespace {

// The same number serves as the item ID given to CreateItemInfo and as basicData->ID of the weapon
// in battle, which is why tests can compare the two.
constexpr int kShotgun = 31201201;
constexpr int kSniperRifle = 31401201;
constexpr int kRocketLauncher = 31301201;
/// The one buff row of the packed tables, which a test rewrites to its needs.
constexpr int kSomeBuff = 18;

// GoogleTest builds a new fixture object for each test, so the constructor's battle start runs
// before each body. The helpers can be static because they work through globals and touch no
// member of the fixture.
class BattleRoleTest : public testing::Test {
protected:
    BattleRoleTest() {
        // The items are loaded before the battle begins. These are three weapons, while the first
        // test counts five, so the rifle and the pistol come from elsewhere than this loop.
        for (const int id : {kShotgun, kSniperRifle, kRocketLauncher}) {
            RoleSystem::Instance().LoadItem(ItemSystem::Instance().CreateItemInfo(id));
        }
        // On a last node without monsters the battle counts as won, and nothing hurts.
        world.SetNodes(Testing::BattleWorld::kQuietNodeFirst);
        world.Begin();
        // Past the hands' first take-out.
        Loop::Advance(3);
    }

    // Deals damage with no attacker, then runs one step so that what the hit sets off in the loop
    // has happened before the caller reads health, armour or state.
    static void Hit(float damage) {
        Role().CutHpByValue(nullptr, DamageType::Physical, "Melee", damage);
        Loop::Step();
    }

    // Looked up on each call, so after world.Leave() and world.Begin() it gives the role of the
    // new battle. A reference kept from before that may belong to the old one.
    static BattleRole& Role() { return *BattleMediation::role; }
    static BattleRoleDataCtrl& Data() { return *Role().DataCtrl; }
    static BattleRoleEquipmentCtrl& Equipment() { return *Role().EquipmentCtrl; }

    // Asks for the switch as the player would, by the weapon's ID, then runs the loop until the
    // weapon is current and the switching flag is down. Callers may therefore fire straight away.
    // If several weapons share a kind, the first in the list is taken.
    static Weapon4Battle& TakeOut(WeaponType kind) {
        for (const Ptr<Weapon4Battle>& weapon : Equipment().weapons) {
            if (weapon->basicData->weaponType != kind) continue;
            Equipment().OnPlayerOperate(PlayerOperate::SwitchWeapon, {weapon->basicData->ID});
            Testing::BattleWorld::WaitUntil(
                [&] { return Equipment().currentWeapon == weapon && !Equipment().isSwitchingWeapon; }, "the switch");
            return *weapon;
        }
        // Reached only when the role carries no weapon of that kind. GoogleTest turns the
        // exception into a failure of the test, so no caller goes on with a wrong weapon.
        throw std::runtime_error("no such weapon");
    }

    /// Makes the buff row add 50 to the maximum for two seconds.
    static void RaiseMaximumFor2Seconds(std::string_view property, BuffGroup group) {
        // The row is the shared one, not a copy: edits made here are seen by a later AddBuff with
        // the same ID. They have to come before that call.
        const Ptr<BuffData> row = BuffSystem::Instance().GetBuffDataById(kSomeBuff);
        row->propertyName = property;
        row->propertyOwner = PropertyOwner::Role;
        row->propertyChangeValueType = PropertyChangeValueType::Value;
        row->args = "50";
        row->group = group;
        row->duration = 2;
    }

    // Stock is kept by bullet type and not by weapon, so this changes the ammunition of whichever
    // weapons use that type. The count is written directly, without a check against the maximum.
    static void SetStock(BulletType kind, int count) {
        for (const Ptr<BattleBulletsInfo>& bullets : Data().battleBulletsInfos) {
            if (bullets->bulletType == kind) bullets->curCount = count;
        }
    }

    /// Whether the weapon that it takes in hand spends bullets in half a second of fire.
    static bool FiresOnceInHand() {
        // The hand can be empty for a while, so the pointer is tested before the switching flag,
        // and both must hold before currentWeapon is dereferenced.
        Testing::BattleWorld::WaitUntil([] { return Equipment().currentWeapon && !Equipment().isSwitchingWeapon; },
                                        "a weapon in hand");
        Weapon4Battle& weapon = *Equipment().currentWeapon;
        const int before = weapon.CurBulletCount();
        weapon.StartFire();
        Loop::Advance(0.5f);
        weapon.StopFire();
        // A drop of one shot or of several gives true alike. A weapon whose shots cost nothing
        // would give false even though it fired.
        return weapon.CurBulletCount() < before;
    }

    // As a member it is built before the constructor's body runs, so it already exists while the
    // items are loaded and the nodes are set.
    Testing::BattleWorld world;
};

TEST_F(BattleRoleTest, EveryWeaponKindFires) {
    EXPECT_EQ(Equipment().weapons.size(), 5u);
    ASSERT_TRUE(Equipment().currentWeapon);
    for (const WeaponType kind :
         {WeaponType::Rifle, WeaponType::Sniper, WeaponType::ShotGun, WeaponType::RPG, WeaponType::Pistol}) {
        SCOPED_TRACE(EnumName(kind));
        Weapon4Battle& weapon = TakeOut(kind);
        const int before = weapon.CurBulletCount();
        weapon.StartFire();
        Loop::Advance(0.05f);
        // Taken 0.05 seconds into the burst, while the trigger is still held. The picture is only
        // stored, one file per kind, and is not compared with anything.
        Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots" / Format("fire-{0}.png", kind));
        weapon.StopFire();
        Loop::Advance(0.5f);
        // The pistol goes through the same firing steps, but its stock is not expected to fall.
        if (kind != WeaponType::Pistol) EXPECT_LT(weapon.CurBulletCount(), before);
    }
}

TEST_F(BattleRoleTest, TheWeaponsAskTheWornDecorationForTheirEffects) {
    const Weapon4Battle& rifle = TakeOut(WeaponType::Rifle);
    // The same rifle is asked before and after the purchase, so the names must follow the
    // decoration worn at the time of the call. A name stored when the weapon was made would fail
    // the later checks.
    EXPECT_EQ(rifle.GetFireEffect(), "RoleGarnisher_Fire_Default_Rifle");
    EXPECT_EQ(rifle.GetBulletEffect(BulletName::Bullet_Rifle), "RoleGarnisher_Bullet_Default_Bullet_Rifle");

    PlayerSystem::Instance().AddCurrency(900, 0, 0, 0);
    bool isPaid = false;
    // The result is checked on the next line with no loop step between, so Buy has to call back
    // before it returns. The lambda writes to a local variable, which is still alive at that
    // point.
    RoleGarnisher::roleGarnisherDic().at(RoleGarnisherType::T2)->Buy(Unowned([&](bool paid) { isPaid = paid; }));
    ASSERT_TRUE(isPaid);
    const Ref<Weapon4Battle> shooter = &TakeOut(WeaponType::Rifle);
    EXPECT_EQ(rifle.GetFireEffect(), "RoleGarnisher_Fire_T2_Rifle");
    // Matching the name is not enough: allocating the effect, and the bullet below, shows that the
    // name also leads to something that can be created.
    EXPECT_TRUE(SceneEffect::Allocate(rifle.GetFireEffect()));
    EXPECT_EQ(rifle.GetBulletEffect(BulletName::Bullet_Rifle), "RoleGarnisher_Bullet_T2_Bullet_Rifle");
    EXPECT_TRUE(Bullet::Allocate(rifle.GetBulletEffect(BulletName::Bullet_Rifle), Vector3(0, -50, 0), Quaternion(), kUp,
                                 shooter, nullptr));
}

TEST_F(BattleRoleTest, TenShotsASecondAndTheLastBulletSwitchesInTheFixedOrder) {
    Weapon4Battle& rifle = TakeOut(WeaponType::Rifle);
    Data().roleProperty.w_shootSpeed = 10;
    const int before = rifle.CurBulletCount();
    rifle.StartFire();
    // At ten shots a second the shots fall at about 0.0, 0.1 and so on to 0.9, which makes ten. A
    // full second could let in an eleventh at 1.0.
    Loop::Advance(0.99f);
    rifle.StopFire();
    EXPECT_EQ(before - rifle.CurBulletCount(), 10 * rifle.basicData->costBulletCount);

    // Leaves exactly one shot's worth, so the next shot empties the stock and the role has to
    // change weapon by itself.
    SetStock(rifle.basicData->bulletType, rifle.basicData->costBulletCount);
    Loop::Advance(0.5f);
    rifle.StartFire();
    // The trigger stays held meanwhile. The sniper rifle and the rocket launcher are loaded too,
    // so reaching the shotgun shows which weapon comes next in the order.
    Testing::BattleWorld::WaitUntil([] { return Equipment().currentWeapon->basicData->ID == kShotgun; }, "the shotgun");
    rifle.StopFire();
    EXPECT_EQ(rifle.CurBulletCount(), 0);
}

TEST_F(BattleRoleTest, TheAutomaticChoiceSkipsAWeaponThatCannotPayForAShot) {
    Weapon4Battle& rifle = TakeOut(WeaponType::Rifle);
    // A cost of 3 against a stock of 2 is the telling case: the stock is not empty, so a test for
    // more than zero would keep the rifle, while comparing stock with cost passes it over.
    rifle.basicData->costBulletCount = 3;
    SetStock(rifle.basicData->bulletType, 2);

    Equipment().AutoSwitchWeapon();
    Testing::BattleWorld::WaitUntil([] { return !Equipment().isSwitchingWeapon; }, "the switch");
    EXPECT_EQ(Equipment().currentWeapon->basicData->ID, kShotgun) << "two bullets do not pay for a shot of three";
}

TEST_F(BattleRoleTest, ASwitchThatFindsNoWeaponLeavesTheOneInHandReadyToFire) {
    Weapon4Battle& rifle = TakeOut(WeaponType::Rifle);
    for (const Ptr<BattleBulletsInfo>& bullets : Data().battleBulletsInfos) {
        bullets->curCount = 0;
    }
    // No pistol to fall back on.
    for (const Ptr<Weapon4Battle>& weapon : Equipment().weapons) {
        if (weapon->basicData->weaponType == WeaponType::Pistol) weapon->basicData->weaponType = WeaponType::Sniper;
    }

    Equipment().AutoSwitchWeapon();
    // The switch starts even though there is nothing to switch to, and the flag goes up. It has to
    // come down again within the half second below, or the weapon in hand would stay blocked.
    ASSERT_TRUE(Equipment().isSwitchingWeapon);
    Loop::Advance(0.5f);
    EXPECT_FALSE(Equipment().isSwitchingWeapon);
    EXPECT_EQ(Equipment().currentWeapon.Get(), &rifle);

    // The stock was emptied above, so the rifle needs bullets again before its firing can show
    // that it is ready.
    SetStock(rifle.basicData->bulletType, 100);
    EXPECT_TRUE(FiresOnceInHand());
}

TEST_F(BattleRoleTest, AWeaponLyingInTheSceneGoesIntoTheHandThatWalksOverIt) {
    TakeOut(WeaponType::Rifle);
    // The template is supplied as text under a file name, and Load below asks for it by that name
    // without the extension.
    Testing::MountAssets({{"SceneTriggerItem_Test.xml",
                           R"(<SphereCollider script="SceneTriggerItem_Weapon" layer="Trigger" isTrigger="true"
                                radius="1" timeLine="" modeObj="Model"><Object name="Model"/></SphereCollider>)"}});
    const auto item = Assets::Load<Template>("SceneTriggerItem_Test")->Instantiate()->GetComponent<SceneTriggerItem>();
    // Static so that the lambda needs no capture. It outlives the test body, so it is set back to
    // zero for the case that the test runs more than once in a process.
    static int picks;
    picks = 0;
    item->onPickEnd.Add([] { ++picks; });

    // The item is put right where the role stands, so their colliders overlap without any walking.
    // The 0.2 seconds give the physics time to report the overlap, and only then is there a switch
    // to wait for.
    item->Init(std::to_string(kShotgun), Role().ViewCtrl->viewTrans()->Position());
    Loop::Advance(0.2f);
    Testing::BattleWorld::WaitUntil([] { return !Equipment().isSwitchingWeapon; }, "the switch");
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(item->Owner().IsActive());
    EXPECT_EQ(Equipment().currentWeapon->basicData->ID, kShotgun);
}

TEST_F(BattleRoleTest, TheRolesStateRulesClearAndBlockAsTheirTableSays) {
    using enum RoleState;
    // One rule of the table: the role is in the held state and another is added. For example, Run
    // then Imprisoned is accepted and clears Run, Imprisoned then Run is accepted and both stay,
    // and Run then TakeWeaponIdle is refused and leaves Run alone.
    struct Case {
        RoleState held;
        RoleState added;
        bool isAdded;
        bool isHeldKept;
    };
    // The role's table holds over the edge case that refuses a run while the weapon is lowered.
    for (const auto& [held, added, isAdded, isHeldKept] : {
             Case{TakeWeaponIdle, Run, true, true},
             Case{Run, TakeWeaponIdle, false, true},
             Case{Falling, Sprint, false, true},
             Case{Floating, Sprint, false, true},
             Case{Floating, FallLand, false, true},
             Case{Floating, Execute, false, true},
             Case{God, Hurt, false, true},
             Case{Run, Idle, true, false},
             Case{Sprint, AimingShootableObject, true, false},
             Case{Imprisoned, Run, true, true},
             Case{Run, Imprisoned, true, false},
         }) {
        SCOPED_TRACE(Format("{0} then {1}", held, added));
        const RoleState before = Role().State;
        // Assigned whole instead of going through AddStation, so that no rule interferes and the
        // case starts from the held state alone. The old value is put back at the end, which keeps
        // one case from colouring the next.
        Role().State = held;
        EXPECT_EQ(Role().AddStation(added), isAdded);
        EXPECT_EQ(Role().ContainsState(added), isAdded);
        EXPECT_EQ(Role().ContainsState(held), isHeldKept);
        Role().State = before;
    }
}

TEST_F(BattleRoleTest, TheCardPerksMakeRifleShotsFreeAndTripleTheRockets) {
    BattleRoleCtrl& control = BattleRoleCtrl::Instance();
    Weapon4Battle& rifle = TakeOut(WeaponType::Rifle);
    control.isNoCostRifleBullet = true;
    int shots = 0;
    const Ptr<Object> listener = New<Object>();
    EventCenter::AddListener(EventType::Battle, EventID::WeaponAddState,
                             Bind(listener, [&](WeaponState state, Ref<Weapon4Battle>, const Args&) {
                                 if (state == WeaponState::Shoot) ++shots;
                             }));
    const int before = rifle.CurBulletCount();
    rifle.StartFire();
    Loop::Advance(0.5f);
    rifle.StopFire();
    // An unchanged stock would also be seen if the rifle never fired. Counting the Shoot events
    // rules that out.
    EXPECT_GT(shots, 1);
    EXPECT_EQ(rifle.CurBulletCount(), before);

    Data().roleProperty.r_bulletRocketMaxCount = 6;
    control.isRPGBulletAdd = true;
    // The perk flag and the base maximum are set first, because this call works out the stock from
    // them: 6 rockets times 3 give 18, both as the maximum and as what is left.
    Data().ResetBulletInfo();
    EXPECT_EQ(Data().GetMaxBulletCount(BulletType::Rocket), 18);
    EXPECT_EQ(Data().GetLeftBulletCount(BulletType::Rocket), 18);
}

TEST_F(BattleRoleTest, TemporaryArmourGoesFirstThenTheArmour) {
    Data().ChangeCurArmor(ChangeDataType::Add, true, 50);
    Data().SetTempArmor(30, false);
    // A role in the God state would shrug the hit off, and the numbers below would say nothing
    // about the order of the armour.
    ASSERT_FALSE(Role().ContainsState(RoleState::God));
    const int hp = Data().curHp;

    // Of the 45 damage, the temporary armour takes its 30 and is used up. The remaining 15 come
    // off the armour, 50 - 15 = 35, and nothing reaches health.
    Hit(45);
    EXPECT_EQ(Data().tempArmor, 0);
    EXPECT_EQ(Data().CurArmor, 35);
    EXPECT_EQ(Data().curHp, hp);
}

TEST_F(BattleRoleTest, ARevivalRestoresHealthAndGivesThreeSecondsOfSafety) {
    // The role dies in the middle of a switch on purpose. If the flag outlived the death, the
    // revived role could not fire, which the last check would show.
    Equipment().OnPlayerOperate(PlayerOperate::SwitchWeapon, {kShotgun});
    ASSERT_TRUE(Equipment().isSwitchingWeapon);
    Hit(1e7f);
    world.WaitForPhase("OnRoleDie");
    EXPECT_FALSE(Role().isAlive());
    EXPECT_FALSE(Equipment().isSwitchingWeapon) << "death ends the switch";

    BattleFlow::Instance().RoleRevive();
    Loop::Step();
    Loop::Step();
    EXPECT_TRUE(Role().isAlive());
    EXPECT_EQ(Data().curHp, Data().roleProperty.r_maxHp);

    // With three seconds of safety, the hit at about 2.5 seconds does nothing, and the one at
    // about 3.5 seconds takes its full 10.
    Loop::Advance(2.5f);
    const int full = Data().curHp;
    Hit(10);
    EXPECT_EQ(Data().curHp, full) << "still safe";
    Loop::Advance(1);
    Data().ChangeCurArmor(ChangeDataType::Add, true, 0);
    Hit(10);
    EXPECT_EQ(Data().curHp, full - 10);

    EXPECT_TRUE(FiresOnceInHand()) << "it fires again";
}

TEST_F(BattleRoleTest, TimelinesKeepTheRoleSafeUntilASecondAfterTheLastOneEndsUnlessTheBattleIsWon) {
    // Sends the event with an empty timeline reference and runs one step, so the listeners have
    // reacted by the time the next line reads the state.
    const auto send = [](const char* event) {
        EventCenter::SendEvent(EventType::Battle, event, Ref<TimeLineObject>());
        Loop::Step();
    };
    const auto isSafe = [] { return Role().ContainsState(RoleState::God); };
    // The fixture's quiet node makes the battle count as won, and a won battle keeps the role
    // safe. Without this line the safety would not end in the first half of the test.
    BattleMediation::isRealWin = false;
    send(EventID::TimeLinePlayBegan);
    send(EventID::TimeLinePlayComplete);
    Loop::Advance(0.5f);
    // The first timeline's grace began about 0.5 seconds ago and would run out 0.5 seconds from
    // now. The check comes a full second later, so it passes only if the new timeline cancelled
    // that pending end.
    send(EventID::TimeLinePlayBegan);
    Loop::Advance(1);
    EXPECT_TRUE(isSafe()) << "the grace of the first must not end the second";

    send(EventID::TimeLinePlayComplete);
    Loop::Advance(1.2f);
    EXPECT_FALSE(isSafe());

    send(EventID::TimeLinePlayBegan);
    // Set after the timeline began and before it completes, so the win has to be looked at when it
    // ends, not when it starts.
    BattleMediation::isRealWin = true;
    send(EventID::TimeLinePlayComplete);
    Loop::Advance(1.2f);
    EXPECT_TRUE(isSafe()) << "a won battle keeps it";
}

TEST_F(BattleRoleTest, AnExecutionEndsASwitchAndTheWeaponFiresAfterIt) {
    Equipment().OnPlayerOperate(PlayerOperate::SwitchWeapon, {kShotgun});
    ASSERT_TRUE(Equipment().isSwitchingWeapon);
    Role().AddStation(RoleState::Execute);
    // No step lies between adding the state and this check, so the switch must be ended inside
    // AddStation itself.
    EXPECT_FALSE(Equipment().isSwitchingWeapon);
    Loop::Advance(1);
    Role().RemoveStation(RoleState::Execute);

    EXPECT_TRUE(FiresOnceInHand());
}

TEST_F(BattleRoleTest, TheSkillButtonsRestDuringAnExecution) {
    const Ptr<RoleSkill> sprint = Role().SkillCtrl->phaseSprint;
    Role().AddStation(RoleState::Execute);
    BattleRoleCtrl::Instance().DoOperate(PlayerOperate::PhaseSprint);
    // Cooling down is the sign that the skill was used. The same operation is sent again after the
    // execution and must then start the cooldown, which shows that the state alone had held it
    // back.
    EXPECT_FALSE(sprint->isCooling);

    Role().RemoveStation(RoleState::Execute);
    BattleRoleCtrl::Instance().DoOperate(PlayerOperate::PhaseSprint);
    EXPECT_TRUE(sprint->isCooling);
}

TEST_F(BattleRoleTest, KeysMoveTheRoleAndTheMouseTurnsItAlsoInTheNextBattle) {
    // Ends the fixture's battle and begins another, so the input is tested on a role of a second
    // battle. The body is looked up only afterwards, because it belongs to the new role.
    world.Leave();
    world.Begin();
    Loop::Advance(1);
    SceneObject& body = *Role().ViewCtrl->viewTrans();
    const Vector3 start = body.Position();
    const float startYaw = body.EulerAngles().y;
    Testing::PressKey("W", 1);
    EXPECT_GT(body.Position().z - start.z, 1) << "forward is +z";
    EXPECT_NEAR(body.Position().x, start.x, 0.1);

    Testing::MoveMouse(Vector2(200, 0));
    Loop::Step();
    EXPECT_GT(std::abs(body.EulerAngles().y - startYaw), 1);
}

TEST_F(BattleRoleTest, TheLeftButtonFiresTheNumberKeysSwitchAndTheSprintAnswers) {
    // The setting is changed before the battle is started anew, so that the new battle begins with
    // it. With firing by hand, the loss of bullets can be put down to the button.
    SettingSystem::Instance().settingData.shootType = ShootType::Hand;
    world.Leave();
    world.Begin();
    Weapon4Battle& rifle = TakeOut(WeaponType::Rifle);
    const int before = rifle.CurBulletCount();
    Testing::PressKey("MouseLeft", 0.5f);
    EXPECT_LT(rifle.CurBulletCount(), before);

    Testing::PressKey("3");
    Testing::BattleWorld::WaitUntil([] { return Equipment().currentWeapon->basicData->ID == kShotgun; }, "the shotgun");

    // What the sprint button sends.
    BattleRoleCtrl::Instance().DoOperate(PlayerOperate::PhaseSprint);
    EXPECT_TRUE(Role().SkillCtrl->phaseSprint->isCooling);
}

TEST_F(BattleRoleTest, TwoThumbsMoveAndAimAtOnce) {
    SceneObject& body = *Role().ViewCtrl->viewTrans();
    const Vector3 start = body.Position();
    const float startYaw = body.EulerAngles().y;
    const Vector2 screen = Screen::Size();
    // Both points are fractions of the screen size, so the test does not depend on the resolution:
    // the left thumb at 18% of the width, the right one at 70%.
    const Vector2 stick(screen.x * 0.18f, screen.y * 0.3f);
    const Vector2 pad(screen.x * 0.7f, screen.y * 0.5f);

    Testing::FingerDown(stick, 0);
    Testing::FingerDown(pad, 1);
    for (int frame = 1; frame <= 30; ++frame) {
        // The left finger climbs 10 a move and stops at 120 from the twelfth move on, like a stick
        // held at its edge. The right one keeps gliding by 6 a move, up to 180, so both fingers
        // are active at once.
        Testing::FingerMove(stick + Vector2(0, std::min(frame * 10.0f, 120.0f)), 0);
        Testing::FingerMove(pad + Vector2(frame * 6.0f, 0), 1);
    }
    EXPECT_GT(std::abs(body.EulerAngles().y - startYaw), 1) << "the right thumb aims";
    EXPECT_GT(glm::distance(body.Position(), start), 0.5f) << "while the left one moves";
    Testing::FingerUp(pad, 1);
    Testing::FingerUp(stick, 0);
}

TEST_F(BattleRoleTest, TwoTapsCloseTogetherAreADoubleTapHoweverManyStepsAFrameHas) {
    int doubleTaps = 0;
    const Ptr<Object> listener = New<Object>();
    EventCenter::AddListener(EventType::Battle, EventID::DoubleClick, Bind(listener, [&] { ++doubleTaps; }));
    const Vector2 pad(Screen::Size().x * 0.7f, Screen::Size().y * 0.5f);
    // Three physics steps in each frame.
    Clock::SetFixedDeltaTime(0.005f);

    // A tap handled once per physics step would be seen three times in one frame and could pass
    // for a double tap by itself. One tap must therefore leave the counter at zero.
    Testing::TapAt(pad);
    EXPECT_EQ(doubleTaps, 0) << "one tap";
    Loop::Advance(0.2f);
    Testing::TapAt(pad);
    EXPECT_EQ(doubleTaps, 1);

    // The long pause separates this pair from the last one, so the next tap cannot join the
    // earlier two. A pause of 0.2 seconds counted as a double tap, and 0.3 must not.
    Loop::Advance(1);
    Testing::TapAt(pad);
    Loop::Advance(0.3f);
    Testing::TapAt(pad);
    EXPECT_EQ(doubleTaps, 1) << "too far apart";
    // The step length is global and would carry over into later tests. A failed EXPECT does not
    // leave the body, so this line is still reached.
    Clock::SetFixedDeltaTime(Clock::kFixedDeltaTime);
}

TEST_F(BattleRoleTest, TwoStickyChargesSideBySideGoOffOnceEach) {
    constexpr std::string_view kCharge = "Particle_ShotGun_Viscoelastic";
    constexpr std::string_view kBomb = "Particle_ShotGun_ViscoelasticBomb";
    const Ref<Weapon4Battle> shotgun = &TakeOut(WeaponType::ShotGun);
    Data().roleProperty.w_damageRange = 2;
    const Vector3 spot = Role().ViewCtrl->viewTrans()->Position() + Vector3(0, 1, 6);
    const Ref<Bullet> first = Bullet::Allocate(kCharge, spot, Quaternion(), kForward, shotgun, nullptr);
    // Gives the first charge a second's lead. When it goes off the second one has time left, so
    // finding that one recycled as well means its neighbour set it off. They lie 0.3 apart, well
    // within the damage range of 2.
    Loop::Advance(1);
    const Ref<Bullet> second =
        Bullet::Allocate(kCharge, spot + Vector3(0.3f, 0, 0), Quaternion(), kForward, shotgun, nullptr);
    ASSERT_NE(first, second);

    Testing::BattleWorld::WaitUntil([&] { return first->IsRecycled; }, "the first charge to go off");
    EXPECT_TRUE(second->IsRecycled) << "set off by the first";
    // One explosion for each charge. If they kept setting each other off, there would be more than
    // two.
    EXPECT_EQ(PoolableUtil::GetPoolList<SceneEffect>(kBomb).size(), 2u);
    Loop::Advance(2);

    const Ref<Bullet> third = Bullet::Allocate(kCharge, spot, Quaternion(), kForward, shotgun, nullptr);
    const Ref<Bullet> fourth = Bullet::Allocate(kCharge, spot, Quaternion(), kForward, shotgun, nullptr);
    // A bullet returned to the pool twice could be lent out twice, and these two allocations would
    // then be the same object.
    EXPECT_NE(third, fourth) << "each went back to the pool once";
}

TEST_F(BattleRoleTest, ASplittingRocketLeavesItsChargesWhoeverFiredIt) {
    constexpr std::string_view kRocket = "RoleGarnisher_Bullet_Default_Bullet_RPG_Fission";
    constexpr std::string_view kCharge = "RoleGarnisher_Bullet_Default_Bullet_RPG_FissionSmall";
    const Ref<Weapon4Battle> launcher = &TakeOut(WeaponType::RPG);
    const Ptr<PVPRoleWeapon> opponents = New<PVPRoleWeapon>();
    const Vector3 above = Role().ViewCtrl->viewTrans()->Position() + Vector3(0, 3, 5);

    // The player's rocket and the opponent's go through different Allocate overloads with
    // different kinds of owner, yet must behave alike after landing.
    for (const bool isPlayers : {true, false}) {
        SCOPED_TRACE(isPlayers ? "the player's" : "the opponent's");
        const Ref<Bullet> rocket = isPlayers ? Bullet::Allocate(kRocket, above, Quaternion(), -kUp, launcher, nullptr)
                                             : Bullet::Allocate<Bullet>(kRocket, above, Quaternion(), -kUp, opponents);
        Testing::BattleWorld::WaitUntil([&] { return rocket->IsRecycled; }, "the rocket to land");
        EXPECT_EQ(PoolableUtil::GetPoolList<Bullet>(kCharge).size(), 2u);
        Loop::Advance(2.5f);
        // This also clears the way for the second pass, whose count of two would otherwise include
        // charges left by the first rocket.
        EXPECT_TRUE(PoolableUtil::GetPoolList<Bullet>(kCharge).empty()) << "they have gone off";
    }
}

TEST_F(BattleRoleTest, NoShotPassesThroughAWall) {
    Weapon4Battle& rifle = TakeOut(WeaponType::Rifle);
    const Ref<Weapon4Battle> shooter = &rifle;
    const SceneObject& eye = BattleMediation::mainCamera->Owner();
    // A screen of charges ahead, each set off by any shot that reaches it.
    const auto placeTargets = [&] {
        // Seven rows of seven, 49 charges in all, 0.35 apart and so reaching 1.05 to each side of
        // the view's centre, 9 ahead along z. Their direction is zero, so they stay where they are
        // put.
        std::vector<Ref<Bullet>> targets;
        for (int row = -3; row <= 3; ++row) {
            for (int column = -3; column <= 3; ++column) {
                const Vector3 spot = eye.Position() + Vector3(column * 0.35f, row * 0.35f, 9);
                targets.push_back(Bullet::Allocate("Particle_ShotGun_Viscoelastic", spot, Quaternion(), Vector3(0),
                                                   shooter, nullptr));
            }
        }
        return targets;
    };
    // Fires for one second and counts the charges that are recycled by then. The count of zero
    // behind the wall also relies on the charges not going off by themselves within that second.
    const auto countStruck = [&](const std::vector<Ref<Bullet>>& targets) {
        rifle.StartFire();
        Loop::Advance(1);
        rifle.StopFire();
        return std::ranges::count_if(targets, [](const Ref<Bullet>& target) { return target->IsRecycled; });
    };

    // The run without a wall is the control: if the shots missed the charges anyway, the zero at
    // the end would prove nothing.
    EXPECT_GT(countStruck(placeTargets()), 0) << "the shots reach the charges";
    Loop::Advance(3);

    const Ref<SceneObject> wall = Assets::Load<Template>("Wall")->Instantiate();
    // The wall stands at 4, between the eye and the charges at 9. One step runs after the move, so
    // the physics knows the wall's new place before the first shot.
    wall->SetPosition(Vector3(eye.Position().x, 0, eye.Position().z + 4));
    Loop::Step();
    EXPECT_EQ(countStruck(placeTargets()), 0);
}

TEST_F(BattleRoleTest, ARayHitLeavesItsEffectOnWhatItStruckAtTheWeaponsSize) {
    constexpr std::string_view kConcreteHit = "RoleGarnisher_Hit_Default_Concrete";
    Weapon4Battle& rifle = TakeOut(WeaponType::Rifle);
    // The hit is to be found by a ray and not by a flying bullet, so the weapon's ballistic type
    // is changed before it fires.
    rifle.weaponView->ballisticType = BallisticType::Ray;
    const SceneObject& eye = BattleMediation::mainCamera->Owner();
    const Ref<SceneObject> wall = Assets::Load<Template>("Wall")->Instantiate();
    wall->SetPosition(Vector3(eye.Position().x, 0, eye.Position().z + 4));
    const Ref<Collider> face = wall->GetComponentInChildren<Collider>();
    // The struck object is stretched to 2 along x. An effect placed under it inherits that, so its
    // own x scale has to be 0.5 for the product to be 1.
    face->Owner().SetLocalScale(Vector3(2, 1, 1));
    Loop::Step();

    rifle.StartFire();
    Loop::Advance(0.3f);
    rifle.StopFire();

    std::vector<Ref<SceneEffect>> onTheWall;
    for (const Ref<SceneEffect>& effect : PoolableUtil::GetPoolList<SceneEffect>(kConcreteHit)) {
        // The pool list can also hold effects that are recycled or sit elsewhere. Only live ones
        // directly under the struck collider's object count.
        if (!effect->IsRecycled && effect->Owner().Parent() == &face->Owner()) onTheWall.push_back(effect);
    }
    ASSERT_FALSE(onTheWall.empty()) << "the effects go under the struck object";
    EXPECT_FLOAT_EQ(onTheWall.front()->Owner().LocalScale().x, 0.5f) << "the wall's own scale is taken out";
}

TEST_F(BattleRoleTest, ABulletsRangeIsMeasuredFromWhereItWasFiredBeforeItsBodyShows) {
    constexpr std::string_view kShot = "RoleGarnisher_Bullet_Default_Bullet_Rifle";
    const Ref<Weapon4Battle> rifle = &TakeOut(WeaponType::Rifle);
    Data().roleProperty.w_shootRange = 8;
    const Vector3 eye = BattleMediation::mainCamera->Owner().Position();

    // The pool lends its bullets in turn: the others go back until this one comes again.
    const Ref<Bullet> shot = Bullet::Allocate(kShot, eye, Quaternion(), kUp, rifle, nullptr);
    // Borrows bullets and returns them until the wanted object comes round, then leaves it in
    // flight with the new start and direction. FAIL leaves only this lambda, not the test, and the
    // limit of 100 keeps the loop from running forever.
    const auto fireAgain = [&](Vector3 from, Vector3 dir) {
        for (int tries = 0; tries < 100; ++tries) {
            const Ref<Bullet> next = Bullet::Allocate(kShot, from, Quaternion(), dir, rifle, nullptr);
            if (next == shot) return;
            next->RecycleSelf();
        }
        FAIL() << "the pool does not lend the bullet again";
    };
    // A first flight far away, whose body shows at once.
    shot->RecycleSelf();
    // The delay is set while the bullet is back in the pool, so it is in place before the flight
    // that uses it begins.
    shot->delay = 0.01f;
    // Leaves the bullet's body more than 200 away from the eye. If the second flight measured its
    // range from that old place, it would be far beyond 8 at once and end before reaching the
    // charge.
    fireAgain(eye + Vector3(0, 40, -200), kUp);
    Testing::BattleWorld::WaitUntil([&] { return shot->IsRecycled; }, "the first flight to end");

    // The second hits a charge at 5 before its body shows, straight above, where the role's weapon does not aim.
    shot->delay = 1;
    const Ref<Bullet> charge = Bullet::Allocate("Particle_ShotGun_Viscoelastic", eye + Vector3(0, 5, 0), Quaternion(),
                                                Vector3(0), rifle, nullptr);
    fireAgain(eye, kUp);
    Testing::BattleWorld::WaitUntil([&] { return shot->IsRecycled; }, "the shot to land");
    Loop::Step();
    EXPECT_TRUE(charge->IsRecycled) << "5 lies within a range of 8";
}

TEST_F(BattleRoleTest, RecoilLiftsTheViewUpToItsLimitAndNoFurther) {
    Weapon4Battle& rifle = TakeOut(WeaponType::Rifle);
    rifle.weaponView->kickUp = 3;
    rifle.weaponView->kickUpMaxAngle = 4;
    const SceneObject& root = *Role().ViewCtrl->cameraRoot;
    // Euler angles may be given as 0 to 360, where a view lifted by 4 reads as 356. DeltaAngle
    // turns that into -4, so it can be compared with the level pitch.
    const auto pitch = [&] { return DeltaAngle(0, root.LocalEulerAngles().x); };
    const float level = pitch();

    rifle.StartFire();
    Loop::Advance(2);
    // Read while the rifle is still firing, before the view has a chance to sink back.
    const float lifted = pitch();
    rifle.StopFire();
    EXPECT_LT(lifted, level - 1) << "negative is up";
    // Two kicks of 3 would already make 6, so two seconds of fire go well past the limit of 4
    // unless it is enforced. The extra 0.5 is tolerance.
    EXPECT_GE(lifted, level - 4 - 0.5f);
}

TEST_F(BattleRoleTest, TheSprintIsReadyInTheNextBattle) {
    const Ptr<RoleSkill> sprint = Role().SkillCtrl->phaseSprint;
    ASSERT_TRUE(sprint);
    // Starts the cooldown directly. The same skill object is expected again in the next battle, so
    // its cooldown has to be cleared explicitly and does not vanish with the old role.
    sprint->EnterCD();
    ASSERT_TRUE(sprint->isCooling);
    world.Leave();

    world.Begin();
    EXPECT_EQ(Role().SkillCtrl->phaseSprint, sprint);
    EXPECT_FALSE(sprint->isCooling);
}

TEST_F(BattleRoleTest, AMaxHealthBuffMovesAFullBarBothWaysAndOneCutToNoTimeEndsAtOnce) {
    RaiseMaximumFor2Seconds("r_maxHp", BuffGroup::MaxHp);
    const int maxHp = Data().roleProperty.r_maxHp;
    ASSERT_EQ(Data().curHp, maxHp);

    Role().AddBuff(kSomeBuff);
    EXPECT_EQ(Data().roleProperty.r_maxHp, maxHp + 50);
    EXPECT_EQ(Data().curHp, maxHp + 50) << "a full bar follows its maximum up";
    // Longer than the buff's two seconds, so it runs out by itself.
    Loop::Advance(3);
    EXPECT_TRUE(Role().buffCtrl->buffList.empty());
    EXPECT_EQ(Data().curHp, maxHp) << "and down";

    Role().AddBuff(kSomeBuff);
    // The bar is no longer full now, at 40 above the old maximum. When the buff ends it cannot
    // simply follow the maximum down by 50, which would leave it 10 short. It is only cut to the
    // maximum.
    Data().ChangeCurHp(ChangeDataType::Cut, false, 10);
    ASSERT_EQ(Data().curHp, maxHp + 40);
    // Taking 5 from a duration of 2 leaves nothing. The checks follow without a loop step, so the
    // buff must be removed and its effect undone inside this call.
    Role().ReduceDuration(kSomeBuff, 5);
    EXPECT_TRUE(Role().buffCtrl->buffList.empty()) << "no time left ends it at once";
    EXPECT_EQ(Data().roleProperty.r_maxHp, maxHp);
    EXPECT_EQ(Data().curHp, maxHp) << "cut down to the new maximum";
}

TEST_F(BattleRoleTest, ARoleBuffCountsForEachOfItsLayers) {
    RaiseMaximumFor2Seconds("r_maxHp", BuffGroup::MaxHp);
    BuffSystem::Instance().GetBuffDataById(kSomeBuff)->maxLayers = 2;
    const int maxHp = Data().roleProperty.r_maxHp;

    // The expected layers after each of three additions: +50, then +100, then still +100 because
    // the row allows two. The list keeps one entry throughout, so layers pile up inside the buff
    // and not as further buffs.
    for (const int layers : {1, 2, 2}) {
        Role().AddBuff(kSomeBuff);
        EXPECT_EQ(Role().buffCtrl->buffList.size(), 1u);
        EXPECT_EQ(Data().roleProperty.r_maxHp, maxHp + 50 * layers) << "no more than two layers";
    }
}

TEST_F(BattleRoleTest, AMaxArmourBuffMovesAFullBarBothWays) {
    RaiseMaximumFor2Seconds("r_maxArmor", BuffGroup::MaxArmor);
    const int maxArmor = Data().roleProperty.r_maxArmor;
    // Only a full bar is expected to follow its maximum, so the armour is filled before the buff
    // is added.
    Data().ChangeCurArmor(ChangeDataType::Add, true, static_cast<float>(maxArmor));

    Role().AddBuff(kSomeBuff);
    EXPECT_EQ(Data().CurArmor, maxArmor + 50) << "it follows the new maximum up";
    Loop::Advance(3);
    EXPECT_EQ(Data().roleProperty.r_maxArmor, maxArmor);
    EXPECT_EQ(Data().CurArmor, maxArmor) << "and down";
}

TEST_F(BattleRoleTest, AWalkablePointNearTheRoleIsSoughtOnlySoFar) {
    Vector3 point;
    // Shows first that the search succeeds on the ground, so the failure further down can be put
    // down to the height.
    ASSERT_TRUE(Role().ViewCtrl->GetRangePoints(2, point)) << "the role stands on the level's ground";

    const Vector3 farAbove{0, 500, 0};
    Testing::BattleWorld::PlaceRole(farAbove);
    EXPECT_FALSE(Role().ViewCtrl->GetRangePoints(2, point)) << "no ground within reach ends the search";
    // The point still held the result of the first search, so this shows that a failed search
    // overwrites it with the role's own position.
    EXPECT_EQ(point, Role().ViewCtrl->Owner().Position());
}

}  // namespace
}  // namespace Game
