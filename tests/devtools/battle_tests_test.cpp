#include <gmock/gmock.h>

#include "devtools/battle_tests.h"
#include "devtools/log_lines.h"
#include "engine/assets/scene_loader.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "framework/core/scene/game_object_ex.h"
#include "game/role/controls/scroll_panel.h"
#include "support/player.h"
#include "support/scenery.h"
#include "support/test_assets.h"

namespace Game::Devtools {
namespace {

using namespace Testing;

/// A block with a body, in the air, held by the test.
Ref<SceneObject> AddLooseBlock(Ref<PhysicsTest> test, Vector3 at) {
    const Ref<SceneObject> block = AddBlock(at, Vector3(1))->Owner();
    block->AddComponent<RigidBody>();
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
    test->gos.push_back(child->Parent());
    Loop::Advance(0.2F);

    PressKey("B");
    EXPECT_GT(near->GetComponent<RigidBody>()->Velocity().y, 10);
    EXPECT_GT(child->GetComponent<RigidBody>()->Velocity().y, 10);
    EXPECT_LT(glm::length(far->GetComponent<RigidBody>()->Velocity()), 0.01F) << "beyond the reach of 5";
}

/// The two layouts' sticks of a small canvas.
class FTPSTest : public testing::Test {
protected:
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
    EXPECT_EQ(ftps->camera->LocalPosition(), Vector3(0, 7, 0));
}

}  // namespace
}  // namespace Game::Devtools
