/*
 * Drives a running battle with simulated keys and mouse, and checks both the role's state and the
 * buttons on the battle panel. Each test picks its battle through Begin, lets the loop run until
 * the role is ready, then sends input and advances the loop before it looks at the result. InHand,
 * Yaw and StaysQuiet read the live role, so they need a battle that has begun. Weapon, skill and
 * guide state sits in shared singletons and statics, which the tests reach directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/host/window_events.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/audio/sound.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/guide/guide_step.h"
#include "framework/ui/widgets/m_button.h"
#include "framework/ui/widgets/pointer_controls.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/data/event_id.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/skills/role_skill.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/scene/machines/interactive_item.h"
#include "game/startup/setting_system.h"
#include "game/support/battle_world.h"
#include "support/player.h"
#include "support/test_assets.h"
#include "support/ui_stage.h"
#include "ui/battle/battle_panel.h"

namespace Game::UI {
namespace {

using namespace Testing;

/// A zombie straight ahead of the role, in a battle that a kill does not end.
constexpr std::string_view kZombieAhead = R"([{
    "taskInfos": [{"condition": "LiveNSecond", "args": "600"}],
    "monsterWaveDatas": [{"wave": 0, "monsterWaveEndObj": [{"endConditon": "MWED_RemainNMonster", "args": "0"}],
        "monsters": [{"UID": 1, "model": "Zombie", "dataId": 101, "pos": "0_0_10", "angle": "0_180_0"}]}]}])";

// Waits until the role holds a weapon and no switch is under way, since input during a switch
// would make the bullet counts meaningless. The reference is to the weapon held now, so call this
// again after a switch.
Weapon4Battle& InHand() {
    BattleWorld::WaitUntil(
        [] {
            const BattleRoleEquipmentCtrl& equipment = *BattleMediation::role->EquipmentCtrl;
            return equipment.currentWeapon && !equipment.isSwitchingWeapon;
        },
        "a weapon in hand");
    return *BattleMediation::role->EquipmentCtrl->currentWeapon;
}

// The view's heading in degrees, as an Euler angle. It is compared by absolute difference, so a
// test should keep its turns small and away from the wrap-around.
float Yaw() {
    return BattleMediation::role->ViewCtrl->viewTrans()->EulerAngles().y;
}

/// Whether the weapon spends nothing for half a second.
bool StaysQuiet(const Weapon4Battle& weapon) {
    // Both checks are needed: an unchanged count shows that no bullet left during the half second,
    // and the state shows that the weapon is not still in the middle of shooting when it ends.
    const int before = weapon.CurBulletCount();
    Loop::Advance(0.5f);
    return weapon.CurBulletCount() == before && !weapon.ContainsState(WeaponState::Shooting);
}

class BattleControlsTest : public testing::Test {
protected:
    // The nodes have to be set before the battle begins, so a test that needs skills or a skin in
    // place prepares them before calling this.
    void Begin(std::string_view nodes) {
        world.SetNodes(nodes);
        world.Begin();
    }

    BattleWorld world;
};

TEST_F(BattleControlsTest, TheLeftButtonFiresWhetherTheFireButtonShowsOrNot) {
    Begin(Testing::BattleWorld::kQuietNode);
    // Past the hands' first take-out.
    Loop::Advance(3);
    // The loop below begins with the default, so this pins down that the first round really covers
    // an untouched setting.
    ASSERT_EQ(SettingSystem::Instance().settingData.shootType, ShootType::Auto) << "the default";
    for (const ShootType type : {ShootType::Auto, ShootType::Hand}) {
        SettingSystem::Instance().SetShootType(type);
        Loop::Step();
        // The fire button belongs to the Hand type. The mouse must fire in both rounds, and only
        // what is drawn may differ.
        const bool isButtonShown = type == ShootType::Hand;
        EXPECT_EQ(IsVisible("shootBtn"), isButtonShown) << EnumName(type);
        // A free mouse works the menus instead of the weapon, so without the capture the checks
        // below would fail for another reason.
        ASSERT_TRUE(Engine::WindowEvents::IsMouseCaptured());

        Weapon4Battle& weapon = InHand();
        // The count and the heading are taken before the button goes down, so half a second of
        // fire and the later mouse move each show as a change from here.
        const int before = weapon.CurBulletCount();
        const float yaw = Yaw();
        KeyDown("MouseLeft");
        Loop::Advance(0.5f);
        // The button is still held here, which makes this a drag: the turn has to come through
        // while the weapon fires.
        MoveMouse({200, 0});
        Loop::Step();
        EXPECT_LT(weapon.CurBulletCount(), before) << EnumName(type);
        EXPECT_GT(std::abs(Yaw() - yaw), 1) << EnumName(type) << ": the mouse still turns the view while it fires";
        EXPECT_EQ(IsVisible("shotBtnBg"), isButtonShown) << EnumName(type) << ": only a shown button glows";

        KeyUp("MouseLeft");
        Loop::Step();
        EXPECT_TRUE(StaysQuiet(weapon)) << EnumName(type) << ": letting go stops the fire";
    }
}

TEST_F(BattleControlsTest, EachActionHasItsKey) {
    Begin(Testing::BattleWorld::kQuietNode);
    Loop::Advance(3);
    BattlePanelView& hud = *BattlePanelView::panelView;
    BattleControls& controls = *hud.Widgets().controls;

    PressKey("LeftShift");
    EXPECT_TRUE(BattleMediation::role->SkillCtrl->phaseSprint->isCooling) << "Shift sprints";
    EXPECT_GT(controls.cdImage->fillAmount, 0) << "and the sprint button shows its cool-down";

    PressKey("1");
    // InHand itself waits for the switch to finish, so the type is read from the settled weapon
    // and not from the one being put away.
    BattleWorld::WaitUntil([] { return InHand().basicData->weaponType == WeaponType::Pistol; }, "the pistol");

    KeyDown("Q");
    // The wheel opens on a hold, so the key stays down for 0.7 seconds instead of being pressed
    // and let go.
    Loop::Advance(0.7f);
    EXPECT_TRUE(controls.weaponSelectView->IsActive()) << "holding Q opens the weapon wheel";
    KeyUp("Q");
    EXPECT_FALSE(controls.weaponSelectView->IsActive());

    // No enemy is near to be executed, so the event brings the button up by hand. F has then
    // something to act on, and the button going away is the sign that it did.
    EventCenter::SendEvent(EventType::UI, EventID::ShowExecuteButton, 1);
    Loop::Step();
    PressKey("F");
    EXPECT_FALSE(controls.executeBtn->Owner().IsActive()) << "F executes";

    // The empty reference shows the use button without any item behind it, which is enough to see
    // that E reaches it.
    EventCenter::SendEvent(EventType::Battle, EventID::ShowInteractiveButton, Engine::Ref<Engine::Object>());
    Loop::Step();
    PressKey("E");
    EXPECT_FALSE(controls.useBtn->Owner().IsActive()) << "E uses";
}

// The two presses follow each other with no waiting between them, so the second falls inside the
// cool-down that the first one started.
TEST_F(BattleControlsTest, ASprintAskedForWhileItCoolsDownIsRefusedWithItsSound) {
    Begin(Testing::BattleWorld::kQuietNode);
    Loop::Advance(3);
    // The refusal is counted by the sounds of that name in the pool. It is a lambda so that each
    // check reads the pool afresh.
    const auto refusals = [] { return Torvex::PoolableUtil::GetPoolList<Torvex::Sound>("us_weijing").size(); };

    PressKey("LeftShift");
    ASSERT_TRUE(BattleMediation::role->SkillCtrl->phaseSprint->isCooling);
    EXPECT_EQ(refusals(), 0u) << "a sprint that can go is not refused";

    PressKey("LeftShift");
    EXPECT_EQ(refusals(), 1u);
}

TEST_F(BattleControlsTest, TheSprintLessonPointsOutTheButtonUntilTheRoleSprintsOrTheLessonEnds) {
    Begin(Testing::BattleWorld::kQuietNode);
    Loop::Advance(3);
    BattleControls& controls = *BattlePanelView::panelView->Widgets().controls;
    ASSERT_FALSE(controls.sprintIcon->IsActive());

    // The event is raised directly, so the lesson's own conditions need not be met. No loop step
    // follows, which means the icon has to react within the call.
    GuideMgr::onGuidStepStart.Raise("101221", GuideStepType::TextTip);
    EXPECT_TRUE(controls.sprintIcon->IsActive()) << "the lesson points the button out";
    PressKey("LeftShift");
    EXPECT_FALSE(controls.sprintIcon->IsActive()) << "until the role sprints";

    // Raised a second time because the sprint has already hidden the icon; the stop event needs a
    // visible icon to take away.
    GuideMgr::onGuidStepStart.Raise("101221", GuideStepType::TextTip);
    GuideMgr::onGuidSetpStop.Raise("1012221", GuideStepType::ButtonClick);
    EXPECT_FALSE(controls.sprintIcon->IsActive()) << "or the lesson ends";
}

TEST_F(BattleControlsTest, AFreeMouseClicksTheMenuAndLeavesTheWeaponAlone) {
    Begin(Testing::BattleWorld::kQuietNode);
    // The weapon is fetched before the menu opens, so the same one is watched while the mouse is
    // free and after it is captured again.
    Weapon4Battle& weapon = InHand();
    PressKey("Escape");
    WaitFor("cancelBtn");
    Loop::Step();
    ASSERT_FALSE(Engine::WindowEvents::IsMouseCaptured());

    KeyDown("MouseLeft");
    // The cursor is not on the button yet, so this press tests a click beside the menu's controls.
    // The next one, after the move, closes the menu.
    EXPECT_FALSE(weapon.ContainsState(WeaponState::Shooting));
    KeyUp("MouseLeft");
    // MoveMouse takes an offset and not a place, hence the button's position minus the mouse's
    // current one.
    MoveMouse(TouchPointOf("cancelBtn") - Engine::Input::MousePosition());
    PressKey("MouseLeft");
    WaitGone("cancelBtn");
    Loop::Step();
    EXPECT_TRUE(Engine::WindowEvents::IsMouseCaptured());
    EXPECT_TRUE(StaysQuiet(weapon)) << "the click that closed the menu fires nothing";
}

TEST_F(BattleControlsTest, AClickDuringTheAutomaticFireLeavesNoFireBehindOnceTheAimLeaves) {
    Begin(kZombieAhead);
    BattleWorld::WaitForMonsters(1);
    // Heading 0 looks along +z, where the zombie stands 10 units away, so the automatic fire finds
    // its target without any input.
    BattleMediation::role->ViewCtrl->SetPosition(Engine::Vector3(0, 0.1f, 0), Engine::Vector3(0));
    Weapon4Battle& weapon = InHand();
    BattleWorld::WaitUntil([&] { return weapon.ContainsState(WeaponState::Shooting); }, "the automatic fire");

    // The click comes and goes while the automatic fire is already running. Its release must not
    // leave the weapon shooting on its own account.
    PressKey("MouseLeft", 0.2f);
    // Turning by 180 degrees puts the zombie behind the role, which takes away the automatic
    // fire's reason to go on.
    BattleMediation::role->ViewCtrl->SetPosition(Engine::Vector3(0, 0.1f, 0), Engine::Vector3(0, 180, 0));
    // The automatic fire lasts a moment after the aim leaves its target.
    Loop::Advance(1.5f);
    EXPECT_TRUE(StaysQuiet(weapon));
}

TEST_F(BattleControlsTest, ACutOfTheActiveSkillsCoolDownCountsDownOnTheSkillButtonInGameTime) {
    constexpr int kBlackHoleSkin = 102;
    RoleSystem& roles = RoleSystem::Instance();
    // Skin and skills are put in place before Begin, so that the battle and its panel start with
    // them.
    PlayerSystem::Instance().playerData()->curSkinId = kBlackHoleSkin;
    roles.curSkinSkill = roles.GetRoleSkill(RoleSkillName::RoleSkill_SkinSkill_BlackHole);
    const Ptr<RoleSkill> active = roles.GetRoleSkill(RoleSkillName::RoleSkill_ShockWave);
    active->UpdateActiveSkillLevel(1);
    roles.curActiveSkill = active;
    Begin(Testing::BattleWorld::kQuietNode);
    BattleControls& controls = *BattlePanelView::panelView->Widgets().controls;
    ASSERT_TRUE(controls.skillBtn->Owner().IsActive());

    active->EnterCD();
    Loop::Step();
    EXPECT_EQ(controls.roleSkillCDText->GetText(), "") << "the active skill's own cool-down is not shown";
    // Cutting by all but 2.5 seconds leaves exactly 2.5, whatever the skill's full cool-down is.
    // The label rounds up, so it reads 3.
    active->ReduceCdInBattle(active->leftTime - 2.5f);
    Loop::Step();
    EXPECT_TRUE(controls.roleSkillCDText->Owner().IsActive());
    EXPECT_EQ(controls.roleSkillCDText->GetText(), "3");
    EXPECT_GT(controls.roleSkillCDImage->fillAmount, 0.9f);
    TimeUtil::SetTimeScale(0.5f);
    // At half speed 2.6 seconds of real time are 1.3 of game time, leaving 1.2 of the 2.5. A
    // countdown in real time would be over by now, so the text still showing tells the two apart.
    Loop::Advance(2.6f);
    EXPECT_TRUE(controls.roleSkillCDText->Owner().IsActive()) << "the rest counts game time";
    TimeUtil::SetTimeScale(1);
    // Back at full speed, 1.3 seconds outlast the remaining 1.2.
    Loop::Advance(1.3f);
    EXPECT_FALSE(controls.roleSkillCDText->Owner().IsActive());
    EXPECT_FLOAT_EQ(controls.roleSkillCDImage->fillAmount, 0);
    EXPECT_TRUE(controls.skillCdOkEffect->IsActive()) << "the button turns ready";
    Testing::UiStage::Screenshot("skill_ready_after_cut");
    // The ready effect is short: it shows when the countdown ends and is gone 0.6 seconds later.
    Loop::Advance(0.6f);
    EXPECT_FALSE(controls.skillCdOkEffect->IsActive());

    active->EnterCD();
    // One second more than is left, so the cut overshoots the end. The checks follow without a
    // loop step, so the button has to turn ready inside this call.
    active->ReduceCdInBattle(active->leftTime + 1);
    EXPECT_TRUE(controls.skillCdOkEffect->IsActive()) << "a cut past the end makes the button ready at once";
    EXPECT_FALSE(controls.roleSkillCDText->Owner().IsActive());
}

TEST_F(BattleControlsTest, TheUseTipStaysBesideTheLeverAsItMovesOnScreenAndGoesWithTheButton) {
    Begin(Testing::BattleWorld::kQuietNode);
    Loop::Advance(3);
    // The lever's template is mounted from text, and has to be there before Assets::Load asks for
    // it by name.
    Testing::MountAssets({{"Lever.xml", R"(<MachineSwitch uid="60" event="Heard"/>)"}});
    const Ref<SceneObject> spot = SceneObject::Create("Lever");
    spot->SetPosition(Vector3(0, 0, 4));
    // The search includes inactive objects, so the lever is found whether or not it is switched on
    // at this point.
    const Ref<InteractiveItem> lever =
        Assets::Load<Template>("Lever")->Instantiate(spot)->GetComponentInChildren<InteractiveItem>(
            Search::IncludeInactive);
    BattleControls& controls = *BattlePanelView::panelView->Widgets().controls;
    const Camera& camera = *BattleMediation::role->ViewCtrl->environmentCamera->mainCamera();
    // Both lambdas work out their position at each call, so the same comparison can be repeated
    // after the view has turned. The conversion to Vector2 drops the depth.
    const auto leverOnScreen = [&] { return Vector2(camera.WorldToScreenPoint(lever->Trans()->Position())); };
    const auto tip = [&] { return Vector2(controls.useBtnTip->Owner().Position()); };

    // This leaves 3.2 units between the role and the lever at z = 4, straight ahead, and the use
    // button comes up from there.
    BattleWorld::PlaceRole(Vector3(0, 0.1f, 0.8f));
    BattleWorld::WaitUntil([&] { return controls.useBtn->Owner().IsActive(); }, "the use button");
    ASSERT_TRUE(controls.useBtnTip->Owner().IsActive());
    EXPECT_LT(glm::distance(tip(), leverOnScreen()), 1);
    Testing::UiStage::Screenshot("use_tip_beside_lever");

    // A small turn of the view moves the lever across the screen, and the tip with it.
    const Vector2 before = tip();
    // A turn of 12 degrees is small enough to keep the lever in view and large enough to shift it
    // by more than 50 on screen.
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0.8f), Vector3(0, 12, 0));
    Loop::Advance(0.2f);
    ASSERT_TRUE(controls.useBtn->Owner().IsActive()) << "the lever is still in view";
    EXPECT_GT(glm::distance(tip(), before), 50) << "the lever moved on screen";
    EXPECT_LT(glm::distance(tip(), leverOnScreen()), 1) << "and the tip went with it";

    // Off screen the button goes, and the tip with it, following nothing.
    BattleMediation::role->ViewCtrl->SetPosition(Vector3(0, 0.1f, 0.8f), Vector3(0, 180, 0));
    Loop::Advance(0.2f);
    EXPECT_FALSE(controls.useBtn->Owner().IsActive());
    EXPECT_FALSE(controls.useBtnTip->Owner().IsActive());

    // The event that only asks for the button shows it, and leaves the tip as it is.
    EventCenter::SendEvent(EventType::UI, EventID::OnShowUseBtn);
    EXPECT_TRUE(controls.useBtn->Owner().IsActive());
    EXPECT_FALSE(controls.useBtnTip->Owner().IsActive());
}

}  // namespace
}  // namespace Game::UI
