/*
 * Drives the development scenes' test components by key presses, button clicks and loop steps, and
 * reads the result from the scene objects. The first tests build small scenes of their own: loose
 * blocks for gravity and a blast, three sticks and a camera for the two control layouts, and a
 * prompt with a counting object. The last two load finished scenes from the mounted content and
 * check their wiring and behaviour.
 */
#include <gmock/gmock.h>

#include "devtools/battle_tests.h"
#include "devtools/log_lines.h"
#include "engine/animation/particle_system.h"
#include "engine/assets/scene_loader.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "framework/core/scene/game_object_ex.h"
#include "game/role/controls/scroll_panel.h"
#include "game/role/controls/touch_pad.h"
#include "support/player.h"
#include "support/scenery.h"
#include "support/test_assets.h"
#include "ui/levels/feature_widgets.h"

namespace Game::Devtools {
namespace {

using namespace Testing;

/// A block with a body, in the air, held by the test.
Ref<SceneObject> AddLooseBlock(Ref<PhysicsTest> test, Vector3 at) {
    const Ref<SceneObject> block = AddBlock(at, Vector3(1))->Owner();
    block->AddComponent<RigidBody>();
    // The keys act on what this list holds, so a block left out of it would feel neither the
    // gravity nor the blast.
    test->gos.push_back(block);
    return block;
}

TEST(PhysicsTest, OwnGravityIsTheWorldsTurnedByTheAnglesAndScaled) {
    struct Case {
        Vector3 angles;
        float gravity;
        Vector3 expected;
    };
    const Vector3 world = Physics::Gravity();
    // With no turn the gravity is only scaled. A half turn about x reverses it, and a quarter turn
    // about z takes down, (0, -1, 0), to (1, 0, 0), here at twice the world's strength.
    const Case cases[] = {
        {{0, 0, 0}, -20, world * -20.0F},  // up, twenty times as strong
        {{180, 0, 0}, 1, -world},
        {{0, 0, 90}, 2, glm::length(world) * 2 * Vector3(1, 0, 0)},
    };
    for (const Case& item : cases) {
        const Ref<PhysicsTest> test = Spawn<PhysicsTest>({});
        test->x = item.angles.x;
        test->y = item.angles.y;
        test->z = item.angles.z;
        test->gravity = item.gravity;
        const Ref<SceneObject> block = AddLooseBlock(test, {0, 5, 0});
        Loop::Step();
        PressKey("A");
        const Vector3 own = GameObjectEx::GetGravity(block);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(own[axis], item.expected[axis], 1e-3) << item.angles.x << " " << item.angles.z << " " << axis;
        // Both objects go before the next case, so one press of the key does not reach the
        // components of earlier cases.
        GameObjectEx::Destroy(Ref<SceneObject>(test->Owner()));
        GameObjectEx::Destroy(block);
    }
}

TEST(PhysicsTest, TheBlastPushesOnlyBodiesWithinItsReach) {
    AddFloor(40);
    const Ref<PhysicsTest> test = Spawn<PhysicsTest>({});
    test->explosition = SceneObject::Create("Blast");
    const Ref<SceneObject> near = AddLooseBlock(test, {2, 0.5F, 0});
    const Ref<SceneObject> far = AddLooseBlock(test, {8, 0.5F, 0});
    // A body below a listed object is pushed too.
    const Ref<SceneObject> child = AddBlock({-2, 0.5F, 0}, Vector3(1), SceneObject::Create("Holder"))->Owner();
    child->AddComponent<RigidBody>();
    // Only the holder is listed, not the block below it, so the push has to find the body through
    // the children.
    test->gos.push_back(child->Parent());
    // Gives the blocks time to rest on the floor, so the speeds measured after the key come from
    // the blast and not from falling.
    Loop::Advance(0.2F);

    PressKey("B");
    EXPECT_GT(near->GetComponent<RigidBody>()->Velocity().y, 10);
    EXPECT_GT(child->GetComponent<RigidBody>()->Velocity().y, 10);
    // This block is listed like the near one; its distance of 8 against the reach of 5 is all that
    // spares it.
    EXPECT_LT(glm::length(far->GetComponent<RigidBody>()->Velocity()), 0.01F) << "beyond the reach of 5";
}

/// The two layouts' sticks of a small canvas.
class FTPSTest : public testing::Test {
protected:
    // The layout owns two sticks; the third is there to show that T leaves it alone. The camera's
    // x and z differ from zero, so that moving it over the middle can be seen.
    FTPSTest() {
        for (int index = 0; index < 3; ++index)
            ftps->FirstCtrl.push_back(Spawn<ScrollPanel>({}));
        ftps->ThreedCtrl = Spawn<ScrollPanel>({});
        ftps->camera = SceneObject::Create("Camera");
        ftps->camera->SetPosition({3, 7, -2});
    }

    bool Shown(int index) const { return ftps->FirstCtrl[index]->Owner().IsActive(); }

    Ref<FTPS> ftps = Spawn<FTPS>({});
};

TEST_F(FTPSTest, TSwitchesToTheThirdPersonStickAndLeavesTheCamera) {
    PressKey("T");
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_TRUE(Shown(2)) << "only the first two belong to the layout";
    EXPECT_TRUE(ftps->ThreedCtrl->Owner().IsActive());
    EXPECT_EQ(ftps->camera->Position(), Vector3(3, 7, -2));
}

TEST_F(FTPSTest, FSwitchesBackAndLiftsTheCameraOverItsParentsMiddle) {
    PressKey("T");
    PressKey("F");
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(ftps->ThreedCtrl->Owner().IsActive());
    // Only the height of 7 survives; x and z become zero relative to the parent.
    EXPECT_EQ(ftps->camera->LocalPosition(), Vector3(0, 7, 0));
}

/// An interactive object that counts its interactions.
class CountingObject final : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::InteractiveItem; }
    void Interactive() override { ++interactions; }
    int interactions = 0;
};

/// The prompt with its label and button, both opaque.
class BattleUITest : public testing::Test {
protected:
    BattleUITest() {
        ui->text = Spawn<Text>({});
        const Ref<Image> image = Spawn<Image>({});
        image->color.a = 1;
        // The button sits on the image's own object, which is where ButtonAlpha looks for the
        // colour.
        ui->clickBtn = image->Owner().AddComponent<Button>();
        object->interactiveObjectInfo.tipsContent = "需要金钥匙解锁";
        // The step comes after the text, the button and the tips are set, so the prompt's first
        // frame finds all of them.
        Loop::Step();
    }

    float ButtonAlpha() const { return ui->clickBtn->Owner().GetComponent<Image>()->color.a; }

    Ref<BattleUI> ui = Spawn<BattleUI>({});
    Ref<CountingObject> object = Spawn<CountingObject>({});
};

TEST_F(BattleUITest, AClickBeforeAnyObjectWasShownChangesNothing) {
    ui->clickBtn->onClick.Raise();
    // Longer than the 0.3 seconds in which a click fades the button in the next test, so a fade
    // begun by mistake would show.
    Loop::Advance(0.5F);
    EXPECT_EQ(ButtonAlpha(), 1);
    EXPECT_EQ(object->interactions, 0);
}

TEST_F(BattleUITest, TheButtonActsOnTheShownObjectAndFades) {
    ui->HideInteractiveButton();
    Loop::Advance(1.1F);
    EXPECT_EQ(ButtonAlpha(), 0);
    ui->ShowInteractiveButton(object);
    Loop::Advance(0.3F);
    EXPECT_EQ(ButtonAlpha(), 1);

    ui->clickBtn->onClick.Raise();
    // Checked before the loop moves on: the interaction happens within the click, and only the
    // fading takes time.
    EXPECT_EQ(object->interactions, 1);
    Loop::Advance(0.3F);
    EXPECT_EQ(ButtonAlpha(), 0);
    ui->HideInteractiveButton();
    EXPECT_EQ(ui->io, object) << "hiding keeps the object";
}

TEST_F(BattleUITest, TheTipsShowTheObjectsTextAndFadeOnlyInTheFadingMode) {
    const std::pair<TipsShowMode, float> modes[] = {
        {TipsShowMode::Always, 1}, {TipsShowMode::Fade, 0}, {TipsShowMode::Shake, 1}};
    for (const auto& [mode, alpha] : modes) {
        // Starting from transparent proves that showing the tips sets the alpha to 1 at once,
        // whatever the previous mode left behind.
        ui->text->color.a = 0;
        object->interactiveObjectInfo.tipsShowMode = mode;
        ui->ShowInteractiveTips(object);
        EXPECT_EQ(ui->text->color.a, 1) << "at once";
        EXPECT_EQ(ui->text->GetText(), "需要金钥匙解锁");
        Loop::Advance(1.1F);
        EXPECT_EQ(ui->text->color.a, alpha) << EnumName(mode);
    }
    // The last mode, Shake, leaves the text opaque, so the fade to 0 is the work of this call.
    ui->HideInteractiveTips(object);
    Loop::Advance(1.1F);
    EXPECT_EQ(ui->text->color.a, 0);
}

TEST(BattleScene, TheLeftStickIsTheMenusJoystickAndThePadDrivesIt) {
    MountContent();
    Engine::Scene::Load("BattleScene");
    Loop::Step();
    const Ref<Battle> battle = Engine::Scene::Find("Battle")->GetComponent<Battle>();
    // Asserted because the lines below dereference the pad and compare it with this stick.
    ASSERT_TRUE(battle->joystickleft);
    ASSERT_TRUE(battle->touchPad);
    EXPECT_TRUE(battle->touchPad->joystick.Is<UI::MenuJoystick>());
    // The type alone would also fit a second joystick, so the pad must refer to the very same
    // object.
    EXPECT_EQ(battle->touchPad->joystick, Ref<Joystick>(battle->joystickleft));
}

TEST(ParticleDistanceScene, TheFountainThinsWithTheMarkersDistance) {
    MountContent();
    Engine::Scene::Load("ParticleDistanceScene");
    Loop::Step();
    const Ref<ParticleSystem> sparks = Engine::Scene::Find("Sparks")->GetComponent<ParticleSystem>();
    const Ref<SceneObject> marker = Engine::Scene::Find("Marker");
    const struct {
        float distance;
        int particles;
    } cases[] = {{6, 105}, {0, 200}, {12, 10}, {30, 10}};
    // The count falls evenly from 200 at distance 0 to 10 at 12 and stays there: at 6 it is 200 -
    // 190 * 6 / 12 = 105, and at 30 still 10. Going from 6 back to 0 shows that it also rises
    // again.
    for (const auto& [distance, particles] : cases) {
        marker->SetPosition({-distance, 0, 0});
        Loop::Step();
        EXPECT_EQ(sparks->maxParticles, particles) << distance;
    }
}

}  // namespace
}  // namespace Game::Devtools
