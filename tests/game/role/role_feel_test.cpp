/*
 * Plays short battles in simulated time and checks what the player sees and feels: view width,
 * recoil, fire rate, aim assistance, camera shake, the fall at death, pushes, imprisonment and the
 * crosshair. A test sets up its nodes, begins the battle, triggers one event directly on the role,
 * its view, a weapon or the camera, then advances the loop and reads the state at moments chosen
 * just before and after a change is due. The role, main camera and battle panel are reached
 * through shared static pointers, so the battle must have begun before they are used.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/base/math.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/host/frame_pacer.h"
#include "engine/io/paths.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/camera_shake.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/cameras/player_camera.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/items/item_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/startup/setting_system.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/crosshair_mgr.h"
#include "ui/battle/widgets/fly_bullet_text.h"

namespace Game {
namespace {

/// A node that lasts, with a zombie standing 10 m ahead of the start.
constexpr std::string_view kZombieAhead = R"([{
    "taskInfos": [{"condition": "LiveNSecond", "args": "600"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_10", "angle": "0_180_0"}]}]}])";

/// A zombie in each of five directions ahead.
constexpr std::string_view kFiveZombies = R"([{
    "taskInfos": [{"condition": "LiveNSecond", "args": "600"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "-6_0_12", "angle": "0_180_0"},
                     {"UID": 2, "model": "Zombie", "dataId": 101, "pos": "-3_0_12", "angle": "0_180_0"},
                     {"UID": 3, "model": "Zombie", "dataId": 101, "pos": "0_0_12", "angle": "0_180_0"},
                     {"UID": 4, "model": "Zombie", "dataId": 101, "pos": "3_0_12", "angle": "0_180_0"},
                     {"UID": 5, "model": "Zombie", "dataId": 101, "pos": "6_0_12", "angle": "0_180_0"}]}]}])";

class RoleFeelTest : public testing::Test {
protected:
    // For tests that start from a settled role. Those that need monsters or play more than one
    // battle set the nodes and begin the world themselves.
    void Begin(std::string_view nodes) {
        world.SetNodes(nodes);
        world.Begin();
        // Past the hands' first take-out.
        Loop::Advance(2);
    }

    // Looks up the role on every call, so after a second battle has begun in the same test the
    // helpers reach the role that is current then.
    static BattleRole& Role() { return *BattleMediation::role; }
    static BattleRoleViewCtrl& View() { return *Role().ViewCtrl; }
    static BattleRoleEquipmentCtrl& Equipment() { return *Role().EquipmentCtrl; }

    static Weapon4Battle& TakeOutRifle() { return TakeOut(WeaponType::Rifle); }

    // Takes the first carried weapon of the kind and returns once it is in hand and the switch is
    // over, so a caller may fire at once. A kind the role does not carry throws, which ends the
    // test instead of handing back a null weapon.
    static Weapon4Battle& TakeOut(WeaponType kind) {
        for (const Ptr<Weapon4Battle>& weapon : Equipment().weapons) {
            if (weapon->basicData->weaponType != kind) continue;
            Equipment().OnPlayerOperate(PlayerOperate::SwitchWeapon, {weapon->basicData->ID});
            Testing::BattleWorld::WaitUntil(
                [&] { return Equipment().currentWeapon == weapon && !Equipment().isSwitchingWeapon; }, "the switch");
            // Raises the stock of the bullet type this weapon uses, so that long bursts do not run
            // dry; other bullet types keep their counts.
            for (const Ptr<BattleBulletsInfo>& bullets : Role().DataCtrl->battleBulletsInfos) {
                if (bullets->bulletType == weapon->basicData->bulletType) bullets->curCount = 5000;
            }
            return *weapon;
        }
        throw std::runtime_error("no such weapon");
    }

    /// Negative above the horizon.
    static float PitchOf(const SceneObject& object) { return DeltaAngle(0, object.LocalEulerAngles().x); }

    Testing::BattleWorld world;
};

TEST_F(RoleFeelTest, TheViewWidensOnlyWhenASprintLastsAThirdOfASecond) {
    Begin(Testing::BattleWorld::kQuietNode);
    EnvironmentCamera& camera = *BattleMediation::mainCamera;
    const float normal = camera.fovDefault;
    const auto fov = [&] { return camera.camera->fieldOfView; };

    // The camera is told of the states directly; the role itself does not sprint, so nothing but
    // these calls moves the view.
    camera.OnRoleAddState(RoleState::Sprint, {});
    Loop::Advance(0.25f);
    camera.OnRoleRemoveState(RoleState::Sprint, {});
    // Waits past the third of a second as well, to show that a sprint already ended does not widen
    // the view late.
    Loop::Advance(0.5f);
    EXPECT_FLOAT_EQ(fov(), normal) << "a short sprint";

    camera.OnRoleAddState(RoleState::Sprint, {});
    // At 0.4 s the delay of about 0.33 s has passed and the widening has just begun, so the value
    // lies between both ends. At 0.6 s it is complete: a normal view of 60 degrees would stand at
    // 66.
    Loop::Advance(0.4f);
    EXPECT_GT(fov(), normal);
    EXPECT_LT(fov(), camera.fovForward) << "still widening";
    Loop::Advance(0.2f);
    EXPECT_FLOAT_EQ(fov(), normal * 1.1f);

    // Sent without removing the sprint first: the new state alone has to bring the view back.
    camera.OnRoleAddState(RoleState::Run, {});
    Loop::Advance(0.25f);
    EXPECT_FLOAT_EQ(fov(), normal) << "running narrows it again";

    // Falling switches the shake off, and it is on again once the landing has come and gone.
    camera.OnRoleAddState(RoleState::Falling, {});
    EXPECT_FALSE(camera.canShakeCamera);
    camera.OnRoleAddState(RoleState::FallLand, {});
    camera.OnRoleRemoveState(RoleState::FallLand, {});
    EXPECT_TRUE(camera.canShakeCamera);
    // The stick reports its state separately from the role, and the speed travels as the argument.
    camera.OnJoystickAddState(JoystickState::Sprint, {15.0f});
    EXPECT_TRUE(camera.isSprintShake);
    EXPECT_FALSE(camera.isRunShake);
    EXPECT_FLOAT_EQ(camera.roleMoveSpeed, 15);
}

TEST_F(RoleFeelTest, TheAimClimbsWhileTheRifleFiresAndStopsAtItsLimit) {
    Begin(Testing::BattleWorld::kQuietNode);
    Weapon4Battle& rifle = TakeOutRifle();
    const SceneObject& head = *View().cameraRoot;
    const float start = PitchOf(head);
    const float limit = rifle.weaponView->kickUpMaxAngle;

    rifle.StartFire();
    Loop::Advance(1);
    // Pitch is negative above the horizon, so start minus pitch grows as the aim climbs: from 0 to
    // -2 gives 2. PitchOf turns an angle such as 358 into -2 first, without which the difference
    // would be far off.
    const float climbing = start - PitchOf(head);
    // Four seconds of fire in all, so the climb is measured at its limit. The lower bound of 80
    // percent shows that it got there, the upper one that it went no further.
    Loop::Advance(3);
    const float climbed = start - PitchOf(head);
    rifle.StopFire();

    EXPECT_GT(climbing, 0.3f) << "the aim climbs";
    EXPECT_GT(climbed, limit * 0.8f);
    EXPECT_LE(climbed, limit + 0.05f) << "and stops at the limit, although the pitch above the horizon is near 360";
    Loop::Advance(0.5f);
    EXPECT_NEAR(head.LocalEulerAngles().z, 0, 1e-3) << "no roll is left once the fire stops";
}

/// As the window runs them on a machine that draws 15 frames a second: four steps, then a frame is drawn.
TEST_F(RoleFeelTest, TenShotsASecondAlsoWhenOnlyFifteenFramesAreDrawn) {
    Begin(Testing::BattleWorld::kQuietNode);
    Weapon4Battle& rifle = TakeOutRifle();
    Role().DataCtrl->roleProperty.w_shootSpeed = 10;
    const int cost = rifle.basicData->costBulletCount;

    // Both rounds fire for the same number of steps and must use the same ammunition; the second
    // also draws frames between the steps.
    for (const bool isDrawing : {false, true}) {
        SCOPED_TRACE(isDrawing ? "15 frames drawn a second" : "headless");
        const int before = rifle.CurBulletCount();
        // Time is a plain value that starts at zero and is moved on by the loop, so the result
        // does not depend on the speed of the machine.
        const FramePacer::TimePoint start;
        FramePacer pacer(start);
        int steps = 0;
        rifle.StartFire();
        // Each pass is one frame at 15 a second, 66,667 microseconds, which makes about four steps
        // due. The burst ends one step short of a full second, which keeps out the shot that would
        // open the next second.
        for (auto now = start; steps < Clock::kFramesPerSecond - 1; now += std::chrono::microseconds(66'667)) {
            // The limit is tested here too, since several steps can fall due in one pass: at 56
            // steps with four due, it stops at 59 instead of 60.
            for (int due = pacer.TakeDueSteps(now); due > 0 && steps < Clock::kFramesPerSecond - 1; --due, ++steps) {
                Loop::Step();
            }
            if (isDrawing && pacer.TakeDraw(15)) Graphics::DrawFrame();
        }
        rifle.StopFire();
        // A shot may cost more than one bullet, so ten shots are counted as ten times the cost.
        EXPECT_EQ(before - rifle.CurBulletCount(), 10 * cost);
        Loop::Advance(1);
    }
}

TEST_F(RoleFeelTest, TheCrosshairOnAMonsterTurnsTheViewToItOnlyWithAuxiliaryTargetingAndTheStickAtRest) {
    // The role does not shoot the zombie by itself.
    SettingSystem::Instance().settingData.shootType = ShootType::Hand;
    world.SetNodes(kZombieAhead);
    world.Begin();
    Testing::BattleWorld::WaitForMonsters(1);
    UI::CrosshairMgr& crosshairs =
        *UI::BattlePanelView::panelView->Widgets().crosshair->GetComponent<UI::CrosshairMgr>();
    // Looking a little to the right of the zombie, still on its aim area.
    const auto lookAside = [&] {
        // A yaw of 2 degrees puts the crosshair about 0.35 m to the side at 10 m, near enough to
        // stay on the zombie yet leaving a turn that can be measured.
        View().SetPosition(Vector3(0, 0.1f, 0), Vector3(0, 2, 0));
        // Drops the aim left from the previous case, so that each case finds the zombie anew in
        // the following tenth of a second.
        BattleMediation::mainCamera->Reset();
        Loop::Advance(0.1f);
    };

    SettingSystem::Instance().settingData.isAuxiliaryTargeting = false;
    lookAside();
    // Without this, the missing assistance below could simply mean that the crosshair was beside
    // the zombie.
    ASSERT_TRUE(BattleMediation::isAimingDamagable) << "the crosshair is on the zombie";
    EXPECT_FALSE(View().isAimAssist) << "auxiliary targeting is off";

    SettingSystem::Instance().settingData.isAuxiliaryTargeting = true;
    // The stick counts as held until a stop is reported, so this state lasts through the next look
    // aside.
    crosshairs.OnJoystickAddState(JoystickState::Run, {});
    lookAside();
    EXPECT_FALSE(View().isAimAssist) << "the stick is held";

    crosshairs.OnJoystickAddState(JoystickState::Stop, {});
    lookAside();
    EXPECT_TRUE(View().isAimAssist);
    // As a signed angle, a body turned slightly past the zombie reads as -1 and not 359. It was
    // set to 2, so anything less means that the turn has begun.
    const float yaw = DeltaAngle(0, View().viewTrans()->EulerAngles().y);
    EXPECT_LT(yaw, 2) << "the body turns towards the zombie";
    Loop::Advance(2.5f);
    EXPECT_FALSE(View().isAimAssist) << "for a while";
    EXPECT_NEAR(DeltaAngle(0, View().viewTrans()->EulerAngles().y), 0, 0.5f) << "it faces the zombie";
}

TEST_F(RoleFeelTest, TheMainCameraTellsATargetInRangeFromOneJustBeyondIt) {
    // Firing by hand keeps the role from shooting the zombie while the distances are compared.
    SettingSystem::Instance().settingData.shootType = ShootType::Hand;
    world.SetNodes(kZombieAhead);
    world.Begin();
    Testing::BattleWorld::WaitForMonsters(1);
    EnvironmentCamera& camera = *BattleMediation::mainCamera;
    View().SetPosition(Vector3(0, 0.1f, 0), Vector3(0));
    Loop::Advance(0.1f);
    ASSERT_TRUE(BattleMediation::isAimingDamagable);
    // The weapon's range set so far from the zombie, as the camera sees it now.
    const auto rangeShort = [&](float by) {
        // Casts the same ray as the camera's view, with its own layer mask, and sets the range
        // relative to what it hits. At a distance of 10, a value of 3 gives a range of 7, with the
        // target just beyond, and -2 gives 12, with the target inside.
        const SceneObject& eye = camera.Owner();
        const auto hit = Physics::Raycast(eye.Position(), eye.Forward(), 500, camera.shootableLayerMask);
        // A failed assertion leaves only this lambda: the failure is recorded, but the test goes
        // on to its next check with the range unchanged.
        ASSERT_TRUE(hit);
        Role().DataCtrl->roleProperty.w_shootRange = hit->distance - by;
        Loop::Step();
    };

    rangeShort(6);
    EXPECT_FALSE(camera.ContainsState(MainCameraState::OutIntervalRange)) << "far out of range";
    rangeShort(3);
    EXPECT_TRUE(camera.ContainsState(MainCameraState::OutIntervalRange)) << "just out of range";
    EXPECT_FALSE(camera.ContainsState(MainCameraState::InShootRange));
    rangeShort(-2);
    EXPECT_TRUE(camera.ContainsState(MainCameraState::InShootRange));
    EXPECT_FALSE(camera.ContainsState(MainCameraState::OutIntervalRange));
    EXPECT_FALSE(camera.ContainsState(MainCameraState::Shootable)) << "the player fires by hand";

    // The range is the same as before, so the change to automatic fire alone accounts for the new
    // state.
    SettingSystem::Instance().settingData.shootType = ShootType::Auto;
    rangeShort(-2);
    EXPECT_TRUE(camera.ContainsState(MainCameraState::Shootable));
    SettingSystem::Instance().settingData.shootType = ShootType::Hand;

    // The state is read without a step in between, because the zombie is still in front of the
    // camera and could be found again.
    camera.Reset();
    EXPECT_TRUE(camera.ContainsState(MainCameraState::Default));
    EXPECT_FALSE(camera.ContainsState(MainCameraState::InShootRange)) << "a reset clears the aim";
    EXPECT_FALSE(BattleMediation::curAimingDamagable);
}

TEST_F(RoleFeelTest, LookingThroughTheSightZoomsAndTheWeaponFiresOnlyOnceItIsRaised) {
    Begin(Testing::BattleWorld::kQuietNode);
    Weapon4Battle& rifle = TakeOutRifle();
    WeaponView4Battle& view = *rifle.weaponView;
    EnvironmentCamera& camera = *BattleMediation::mainCamera;
    // The weapon and the camera each handle the operation, so both have to be told, and the camera
    // is given the weapon's view along with it. The same call raises the sight and, made again,
    // lowers it.
    const auto aim = [&] {
        view.OnPlayerOperate(PlayerOperate::Aiming, {});
        camera.OnPlayerOperate(PlayerOperate::Aiming, {Ref<WeaponView4Battle>(&view)});
    };
    ASSERT_TRUE(view.canFire());

    aim();
    EXPECT_FALSE(view.canFire()) << "on its way to the sight";
    // The weapon's movement and the zoom have their own durations; waiting for the longer one plus
    // a margin means that both are over.
    Loop::Advance(std::max(view.duration, view.fovZoomDuration) + 0.1f);
    EXPECT_TRUE(view.canFire());
    EXPECT_FLOAT_EQ(camera.camera->fieldOfView, static_cast<float>(view.fov));

    aim();
    EXPECT_FALSE(view.canFire());
    Loop::Advance(std::max(view.duration, view.fovZoomDuration) + 0.1f);
    EXPECT_FLOAT_EQ(camera.camera->fieldOfView, camera.fovDefault) << "back from the sight";
    EXPECT_TRUE(view.canFire());
}

TEST_F(RoleFeelTest, AShakeWithDampingTwoEndsAfterHalfItsTimeAndLeavesItsObjectAsItWas) {
    Begin(Testing::BattleWorld::kQuietNode);
    CameraShake& shake = *BattleMediation::mainCamera->cameraShake;
    // Noted before the shake and later compared for exact equality, so the object must be put
    // back, not merely come to rest close by.
    const Vector3 rest = shake.Owner().LocalPosition();
    const float duration = shake.shakeDuration;

    // A time of 1 s with a damping of 2 lasts 1 / 2 = 0.5 s: still shaking at 0.25 s, over at 0.55
    // s. The values hold for this one shake, after which the component's own duration and damping
    // must be back.
    shake.Shake(1, 0.2f, 10, 2, 2);
    Loop::Advance(0.25f);
    EXPECT_TRUE(shake.isShaking);
    EXPECT_GT(glm::distance(shake.Owner().LocalPosition(), rest), 1e-4f);
    Loop::Advance(0.3f);
    EXPECT_FALSE(shake.isShaking);
    EXPECT_EQ(shake.Owner().LocalPosition(), rest);
    EXPECT_FLOAT_EQ(shake.shakeDuration, duration) << "its own settings again";
    EXPECT_FLOAT_EQ(shake.shakeDamping, shake.shakeDampingDefault);
}

TEST_F(RoleFeelTest, TheViewFallsOverOnlyWhenARevivalIsOfferedAndARevivalStopsTheFall) {
    // One battle without a revival and one with a single revival. The first has to be left before
    // the second can begin in the same world.
    for (const int revives : {0, 1}) {
        SCOPED_TRACE(revives);
        world.SetNodes(Testing::BattleWorld::kQuietNodeFirst);
        world.Begin();
        const SceneObject& eyes = *View().cameraRoot->Find("ViewEffects");
        // Set before the blow, because the number of revivals left at the moment of death decides
        // whether the view falls.
        BattleValueCtrl::Instance().data->rebronCount = revives;
        // Far more damage than the role has health, so one blow kills.
        Role().CutHpByValue(nullptr, DamageType::Physical, "Melee", 1e7f);
        Loop::Advance(0.1f);
        if (revives == 0) {
            EXPECT_EQ(eyes.LocalEulerAngles(), Vector3(0)) << "no fall with no revival left";
            world.WaitForPhase("OnGameEnd Defeat");
            EXPECT_TRUE(PopPanel::pops().empty());
            world.Leave();
            continue;
        }
        // A copy taken during the fall; a second later the angles must still equal it exactly.
        const Vector3 falling = eyes.LocalEulerAngles();
        EXPECT_NE(falling, Vector3(0)) << "the view tips over";
        // The state is added straight to the role, without going through an offer, and this is
        // what must halt the fall.
        Role().AddStation(RoleState::God);
        Loop::Advance(1);
        EXPECT_EQ(eyes.LocalEulerAngles(), falling) << "and stops where it was";
    }
}

/// Leaves a picture of each weapon kind firing at a zombie, with its flash, its tracer or bullet and its impact.
TEST_F(RoleFeelTest, EveryWeaponKindFiresAtAZombie) {
    // Loaded before the battle begins, so that the role carries each kind that is taken out below;
    // a missing one would make TakeOut throw.
    for (const int id : {31201201, 31401201, 31301201}) {
        RoleSystem::Instance().LoadItem(ItemSystem::Instance().CreateItemInfo(id));
    }
    SettingSystem::Instance().settingData.shootType = ShootType::Hand;
    world.SetNodes(kFiveZombies);
    world.Begin();
    const std::vector<Ptr<FrameMonster>> zombies = Testing::BattleWorld::WaitForMonsters(5);
    const WeaponType kinds[] = {WeaponType::Pistol, WeaponType::Rifle, WeaponType::ShotGun, WeaponType::Sniper,
                                WeaponType::RPG};
    for (size_t n = 0; n < std::size(kinds); ++n) {
        const WeaponType kind = kinds[n];
        SCOPED_TRACE(EnumName(kind));
        Weapon4Battle& weapon = TakeOut(kind);
        // The role is put at (0, 0.1, 0) on the next line, so subtracting that point gives the
        // direction from it to the chest.
        const Vector3 toward = zombies.at(n)->View->MonoComponent->chestPont->Position() - Vector3(0, 0.1f, 0);
        // Yaw is measured from the z axis, so x comes first: a zombie at x -6 and z 12 needs about
        // -26.6 degrees.
        View().SetPosition(Vector3(0, 0.1f, 0), Vector3(0, std::atan2(toward.x, toward.z) * kRadToDeg, 0));
        Loop::Step();
        const int before = weapon.CurBulletCount();
        weapon.StartFire();
        Loop::Advance(0.05f);
        Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots" / Format("fire-at-zombie-{0}.png", kind));
        // A rocket takes longer to arrive than the other shots, so its second picture is taken
        // later to catch the impact.
        Loop::Advance(kind == WeaponType::RPG ? 0.4f : 0.15f);
        Testing::SaveScreenshot(Paths::ProgramDir() / "../screenshots" / Format("fire-at-zombie-{0}-hit.png", kind));
        weapon.StopFire();
        // Lets the fire and its effects die down before the next weapon is taken out.
        Loop::Advance(0.6f);
        if (kind != WeaponType::Pistol) EXPECT_LT(weapon.CurBulletCount(), before);
    }
}

TEST_F(RoleFeelTest, AForcefulHitPushesTheRoleForAQuarterOfASecondWithAGrowingPush) {
    Begin(Testing::BattleWorld::kQuietNode);
    const SceneObject& body = *View().viewTrans();
    const Vector3 start = body.Position();
    View().TryBackMove(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, &View(), DamageType::None, "", 0,
                                                                       Vector3(1, 0, 0), 0));
    // Twice as long as a push lasts, so a late or slow movement would show as well.
    Loop::Advance(0.5f);
    EXPECT_NEAR(body.Position().x, start.x, 1e-4) << "a hit without force does not push";

    View().TryBackMove(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(nullptr, &View(), DamageType::None, "", 0,
                                                                       Vector3(1, 0, 0), 3));
    // After 6 of the 15 frames the sum is 1 + ... + 6 = 21, so 0.0125 x 21 = 0.26 m, well under a
    // quarter of 1.5 m. A steady push would have covered 0.6 m by then.
    Loop::Advance(0.1f);
    const float early = body.Position().x - start.x;
    Loop::Advance(0.2f);
    const float pushed = body.Position().x - start.x;
    // A quarter more of the push in each of its 15 frames: 3 m/s x 1/60 s x 0.25 x (1 + ... + 15).
    EXPECT_NEAR(pushed, 1.5f, 0.3f);
    EXPECT_LT(early, pushed / 4) << "the push grows";
    // The push has been over since 0.25 s, so the distance read at 0.3 s has to stay exactly the
    // same.
    Loop::Advance(0.5f);
    EXPECT_FLOAT_EQ(body.Position().x - start.x, pushed) << "and ends";
}

TEST_F(RoleFeelTest, OnlyALongerImprisonmentReplacesTheOneUnderWay) {
    Begin(Testing::BattleWorld::kQuietNode);
    const auto isImprisoned = [] { return Role().ContainsState(RoleState::Imprisoned); };

    // Runs until 3 s. The one of 2 s added at 0.5 s would end at 2.5 s, so being held at 2.9 s and
    // free at 3.1 s shows that the first kept its own end.
    View().Imprison(3, nullptr);
    Loop::Advance(0.5f);
    View().Imprison(2, nullptr);
    Loop::Advance(2.4f);
    EXPECT_TRUE(isImprisoned());
    Loop::Advance(0.2f);
    EXPECT_FALSE(isImprisoned()) << "the shorter one was ignored";

    // Here the second starts at 0.5 s and lasts until 4.5 s. At 3.5 s the first would be over, yet
    // the role is still held; at 4.6 s it is free.
    View().Imprison(3, nullptr);
    Loop::Advance(0.5f);
    View().Imprison(4, nullptr);
    Loop::Advance(3);
    EXPECT_TRUE(isImprisoned()) << "the longer one runs from its own start";
    Loop::Advance(1.1f);
    EXPECT_FALSE(isImprisoned());
}

TEST_F(RoleFeelTest, TheCrosshairFadesOutForAnExecutionAndBackAfterIt) {
    Begin(Testing::BattleWorld::kQuietNode);
    const UI::CrosshairMgr& crosshairs =
        *UI::BattlePanelView::panelView->Widgets().crosshair->GetComponent<UI::CrosshairMgr>();
    ASSERT_FLOAT_EQ(crosshairs.canvasGroup->alpha, 1);
    // The fade follows the role's state: adding it hides the crosshair and removing it brings it
    // back, each within 0.3 s.
    Role().AddStation(RoleState::Execute);
    Loop::Advance(0.3f);
    EXPECT_FLOAT_EQ(crosshairs.canvasGroup->alpha, 0);
    Role().RemoveStation(RoleState::Execute);
    Loop::Advance(0.3f);
    EXPECT_FLOAT_EQ(crosshairs.canvasGroup->alpha, 1);
}

TEST_F(RoleFeelTest, OneAmmunitionNoticeFloatsAtATime) {
    Begin(Testing::BattleWorld::kQuietNode);
    const Ref<SceneObject> parent = UI::BattlePanelView::panelView->Widgets().crosshair;
    const Ref<UI::FlyBulletText> first = UI::FlyBulletText::Allocate("FlyBulletText", "+30", parent, kWhite);
    ASSERT_TRUE(first);
    // Until the notice's waiting time has passed, a request gives an empty reference, so a caller
    // has to be ready for none.
    EXPECT_FALSE(UI::FlyBulletText::Allocate("FlyBulletText", "+30", parent, kWhite)) << "held back";
    Loop::Advance(first->nextTime + 0.1f);
    const Ref<UI::FlyBulletText> next = UI::FlyBulletText::Allocate("FlyBulletText", "+5", parent, kWhite);
    ASSERT_TRUE(next);
    Loop::Advance(next->changeTime + 0.1f);
    // A finished notice is recycled, not destroyed, so it can still be read here. Its colour and
    // scale must be back at their normal values, or the next notice would start out looking faded
    // or resized.
    EXPECT_TRUE(next->IsRecycled) << "it goes back once it has faded";
    EXPECT_EQ(next->text->color, UI::FlyBulletText::normalColor);
    EXPECT_FLOAT_EQ(next->Owner().LocalScale().x, 1);
}

}  // namespace
}  // namespace Game
