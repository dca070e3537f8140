/*
 * Checks the scene helpers in small worlds built by each test: showing, tagging and parenting
 * objects, gravity, tweens, sight tests and turning. Most tests place objects with At, call one
 * helper and compare positions, angles or flags with values worked out by hand. Helpers that act
 * over time are driven by the loop, and follow tweens also need TweenManager::Update, which the
 * Follow fixture calls once after each step.
 */
#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "framework/core/geometry/vector_ex.h"
#include "framework/core/scene/flight.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/perception.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/core/text/number_ex.h"
#include "support/scenery.h"

namespace Torvex {
namespace {

using namespace TransformEx;

Ref<SceneObject> At(Vector3 position) {
    const Ref<SceneObject> object = SceneObject::Create("Thing");
    object->SetPosition(position);
    return object;
}

// The root is moved, turned and scaled, so a helper that confuses local with world values gives a
// visibly different result. The members are initialised in the order of their declaration, so root
// has to stay first.
class Hierarchy : public testing::Test {
protected:
    Ref<SceneObject> root = Template::FromText(R"(<BoxCollider name="Root" position="5 0 0" rotation="0 90 0" scale="2">
        <Object name="Shown"><Object name="Leaf"/></Object><Object name="Hidden" active="false"/>
        </BoxCollider>)")
                                ->Instantiate();
    Ref<Component> component = root->GetComponent<Collider>();
    Ref<SceneObject> leaf = root->Find("Shown/Leaf");
    Ref<SceneObject> hidden = root->Find("Hidden");
};

TEST_F(Hierarchy, OnlySomeConditionsHide) {
    // A false condition makes ShowIf and HideIf do nothing; ShowIfOrHide is the one that acts on
    // both answers.
    GameObjectEx::ShowIf(component, false);
    GameObjectEx::HideIf(component, [] { return false; });
    EXPECT_TRUE(root->IsActive());
    GameObjectEx::ShowIfOrHide(component, [] { return false; });
    EXPECT_FALSE(root->IsActive());

    GameObjectEx::Show(component);
    // The root itself is left alone. With false as the last argument just its direct children are
    // switched, so leaf keeps its own flag under an inactive parent; with true the change goes all
    // the way down.
    SetActive(root, false, false);
    EXPECT_TRUE(leaf->IsActive() && !leaf->Parent()->IsActive());
    SetActive(root, false, true);
    EXPECT_TRUE(root->IsActive() && !leaf->IsActive());
}

TEST_F(Hierarchy, LayersReachHiddenDescendantsAndTagsDoNot) {
    SetLayer(root, 31, true);
    ComponentEx::SetTag(component, "Wood", true);
    // Hidden is inactive, yet the layer reaches it, while the tag below passes it by.
    EXPECT_TRUE(GameObjectEx::IsInLayerMask(hidden, LayerMask::Only(31)));
    EXPECT_EQ(leaf->Tag(), "Wood");
    EXPECT_NE(hidden->Tag(), "Wood");
}

TEST_F(Hierarchy, AnAttachedObjectIsResetAndANewChildStaysAtTheWorldsOrigin) {
    const Ref<SceneObject> child = FindOrNew(root, "Child");
    // The root stands at x = 5, so a child attached with a zero local position would be found
    // there and not at the origin.
    EXPECT_LT(glm::length(child->Position()), 1e-4f);
    EXPECT_EQ(FindOrNew(root, "Child"), child);

    GameObjectEx::SetParentZero(child, leaf);
    EXPECT_EQ(GetPathInScene(child), "Root/Shown/Leaf/Child");
    // Equal matrices mean that position, rotation and scale were all reset relative to leaf.
    EXPECT_EQ(child->WorldMatrix(), leaf->WorldMatrix());

    // A null parent is accepted and ignored.
    ClearChild(nullptr);
    ClearChild(root);
    // Destruction waits for the end of the frame, so the child, by now a grandchild's child, is
    // still there until the step.
    EXPECT_TRUE(child);
    Loop::Step();
    EXPECT_EQ(root->ChildCount(), 0);
}

TEST(Nearest, TheEarlierOfTwoWins) {
    const std::vector others{At({0, 0, 3}), At({2, 0, 0}), At({-2, 0, 0})};
    // The distances are 3, 2 and 2, and the tie goes to the one listed first. An empty list has no
    // answer and throws.
    EXPECT_EQ(FindNearestTransform(At({}), others), others[1]);
    EXPECT_ANY_THROW(FindNearestTransform(At({}), {}));
}

TEST(OwnGravity, ReplacesTheWorldsUntilItIsReset) {
    const Ref<RigidBody> body = Testing::AddBlock({}, Vector3(1))->Owner().AddComponent<RigidBody>();
    body->SetMass(5);
    GameObjectEx::SetGravity(body->Owner(), {0, 3, 0});
    Loop::Advance(1);
    // One second at 3 units per second squared gives a speed of 3 in spite of the mass of 5, so
    // the value is an acceleration and not a force. World gravity acting as well would pull the
    // result far below.
    EXPECT_NEAR(body->Velocity().y, 3, 0.3f);

    GameObjectEx::ResetGravity(body->Owner());
    EXPECT_EQ(GameObjectEx::GetGravity(body->Owner()), Physics::Gravity());
    Loop::Advance(1);
    EXPECT_NEAR(body->Velocity().y, 3 + Physics::Gravity().y, 0.5f);
}

TEST(ValueTweens, HoldTheirOwnValues) {
    const auto number = FloatEx::TweenTo(2, 4, 1, Ease::InQuad);
    const auto color = ColorEx::TweenTo(kBlack, kWhite, 1, Ease::Linear);
    Loop::Advance(0.5f);
    // Halfway, InQuad gives 0.5 * 0.5 = 0.25, and 2 + 0.25 * (4 - 2) = 2.5.
    EXPECT_NEAR(number->Current(), 2.5f, 1e-3f);
    EXPECT_NEAR(color->Current().g, 0.5f, 1e-3f);
}

TEST(Flight, ABezierKeepsTheAnchorsOfItsCall) {
    const Ref<SceneObject> ball = At({});
    const std::vector anchors{At({}), At({2, 4, 0}), At({4, 0, 0})};
    Args received;
    DOBezier(ball, anchors, 0.25f, 1, Unowned([&](const Args& args) { received = args; }), {7})->SetEase(Ease::Linear);
    // The anchor moves after the call, and the ball must still land on (4, 0, 0), where it stood
    // when the flight began.
    anchors[2]->SetPosition({9, 9, 9});
    Loop::Advance(0.5f);
    // At the middle of the curve the anchors weigh 1/4, 1/2 and 1/4, so x = 0.5 * 2 + 0.25 * 4 = 2
    // and y = 0.5 * 4 = 2.
    EXPECT_LT(glm::distance(ball->Position(), Vector3(2, 2, 0)), 1e-3f);
    Loop::Advance(0.5f);
    EXPECT_EQ(ball->Position(), Vector3(4, 0, 0));
    EXPECT_EQ(received, Args{7});
}

class Follow : public testing::Test {
protected:
    /// One unit a frame.
    Ptr<FollowTween> Launch(const Ref<SceneObject>& mover) {
        return DoFollow(mover, goal, Clock::kFramesPerSecond)->OnComplete(Unowned([this] { ++arrivals; }));
    }

    // Stepping the loop does not move follow tweens, so each frame needs the update as well. The
    // order matters too: the step advances the clock before the tweens look at it.
    static void Pass(int frames) {
        for (; frames > 0; --frames) {
            Loop::Step();
            TweenManager::Update();
        }
    }

    Ref<SceneObject> coin = At({});
    // The half unit keeps the coin from landing exactly on the goal: it stops at 3 and has to snap
    // over the rest.
    Ref<SceneObject> goal = At({3.5f, 0, 0});
    int arrivals = 0;
};

TEST_F(Follow, SnapsOntoTheMovedGoalAFrameAfterItComesNear) {
    // Following goes by real time, so a time scale of zero does not hold it back.
    Clock::SetTimeScale(0);
    Launch(coin)->SetDelay(2.5f / Clock::kFramesPerSecond).SetEasa(*Curve::Parse("0:0"));
    Pass(2);
    EXPECT_EQ(coin->Position().x, 0);
    // The delay of 2.5 frames runs out in the third frame, which already moves a whole unit.
    // Frames three to five therefore bring the coin to 3.
    Pass(3);
    EXPECT_NEAR(coin->Position().x, 3, 1e-3f);
    EXPECT_EQ(arrivals, 0);

    goal->SetPosition({8, 0, 0});
    // The coin was near enough a frame ago, so it now jumps to wherever the goal stands, even 5
    // units away, and completes just then.
    Pass(1);
    EXPECT_EQ(coin->Position().x, 8);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(Follow, NoTweenMissesItsStepWhenOthersLeaveOrJoinThePass) {
    const Ref<SceneObject> lost = At({});
    const Ref<SceneObject> latecomer = At({});
    // This one is launched first so that disposing it in mid-pass takes away an entry before the
    // current one. An index that failed to allow for that would skip a later tween.
    const Ptr<FollowTween> disposed = Launch(At({}));
    Launch(lost)->OnComplete(Unowned([&] { disposed->Dispose(); }));
    Launch(lost)->OnComplete(Unowned([&] { Launch(latecomer); }));
    Launch(coin);
    lost->DestroyNow();
    Pass(1);
    // A tween whose mover is destroyed completes at once. Both counts arrive because a second
    // OnComplete adds to the first callback and does not replace it.
    EXPECT_EQ(arrivals, 2);
    EXPECT_NEAR(coin->Position().x, 1, 1e-3f);
    // The latecomer is launched during the pass and still gets its step in it.
    EXPECT_NEAR(latecomer->Position().x, 1, 1e-3f);
    Pass(9);
    EXPECT_EQ(arrivals, 4);
}

TEST_F(Follow, IsPausedAndKilledByItsVeryId) {
    const Ptr<FollowTween> tween = Launch(coin)->SetID(coin);
    FollowTween::Pause(coin);
    // The goal is what the tween follows but not its id, so this kills nothing.
    FollowTween::Kill(goal);
    Pass(5);
    FollowTween::Resume(coin);
    Pass(1);
    EXPECT_NEAR(coin->Position().x, 1, 1e-3f);

    tween->Kill(true);
    Pass(5);
    EXPECT_EQ(coin->Position(), goal->Position());
    // Kill(true) puts the coin on the goal without calling the completion callbacks. Had the tween
    // simply run on, it would have arrived within these five frames and counted one.
    EXPECT_EQ(arrivals, 0);
}

TEST(Perception, SightIsAConeThatIgnoresHeight) {
    const Ref<SceneObject> viewer = At({});
    // The range of 10 is exclusive and the 90 degrees are the whole cone, 45 to either side. (3,
    // 5, 4) lies about 37 degrees off once height is dropped, (4, 0, 3) about 53. A target
    // straight overhead has no level direction and counts as seen.
    const struct {
        Vector3 position;
        bool isInView;
    } cases[] = {{{0, 0, 9}, true},  {{0, 0, 10}, false}, {{3, 5, 4}, true},
                 {{4, 0, 3}, false}, {{0, 5, 0}, true},   {{0, 0, -1}, false}};
    for (const auto& [position, isInView] : cases) {
        EXPECT_EQ(IsInView(viewer, At(position), 10, 90), isInView) << Vector3Ex::ToDataString(position, ' ');
    }
    EXPECT_TRUE(IsLeft(viewer, At({-1, 0, -5})));
    EXPECT_FALSE(IsLeft(viewer, At({1, 0, 5})));
    // The radii 3 and 2 add up to exactly the distance of 5, and touching is not enough to be
    // heard.
    EXPECT_FALSE(IsHeardSound(viewer, 3, At({5, 0, 0}), 2));
}

TEST(Perception, ALineIsClearOnlyWhenItEndsOnTheTag) {
    const Ref<SceneObject> eye = At({});
    // There is nothing here for the ray to hit, and a ray that ends on nothing counts as blocked.
    EXPECT_TRUE(HasBarrier(eye, At({0, 0, 9})));

    SceneObject& player = Testing::AddBlock({0, 0, 9}, Vector3(1))->Owner();
    player.SetTag("Player");
    EXPECT_FALSE(HasBarrier(eye, player));

    SceneObject& decoy = Testing::AddBlock({0, 0, 4}, Vector3(1))->Owner();
    decoy.SetName("Decoy");
    decoy.SetLayer(3);
    EXPECT_TRUE(HasBarrier(eye, player));
    // The mask names layers to look through: skipping layer 3 takes the decoy out of the way.
    EXPECT_FALSE(HasBarrier(eye, player, "Player", LayerMask::Only(3), true));

    decoy.SetTag("Player");
    // With false, any hit that carries the tag will do, even the decoy in front. With true, the
    // hit must be the target itself.
    EXPECT_FALSE(HasBarrier(eye, player, "Player", {}, false));
    EXPECT_TRUE(HasBarrier(eye, player, "Player", {}, true));
}

TEST(Perception, MeasuresTheSlopeUnderfoot) {
    Testing::AddBlock({0, -0.5f, 0}, {10, 1, 10})->Owner().SetEulerAngles({-30, 0, 0});
    Vector3 along;
    // The block is tilted by 30 degrees, which exceeds 29 but not 31. The direction along it rises
    // by sin 30 = 0.5.
    EXPECT_FALSE(IsSlope(At({}), LayerMask::All(), 31, along));
    EXPECT_TRUE(IsSlope(At({}), LayerMask::All(), 29, along));
    EXPECT_NEAR(along.y, 0.5f, 0.01f);
}

TEST(Perception, TheCamerasViewReachesFartherLeftThanItsPicture) {
    const Ref<Camera> camera = Testing::Spawn<Camera>({});
    const auto seenAt = [&](float x, float depth) { return At(camera->ViewportToWorldPoint({x, 0.5f, depth})); };
    // The picture spans 0 to 1 across, so -0.5 lies well outside on the left and is still
    // accepted, while 1.1 on the right is not.
    EXPECT_TRUE(IsInCameraView(seenAt(-0.5f, 10), *camera, 0));
    EXPECT_FALSE(IsInCameraView(seenAt(1.1f, 10), *camera, 0));
    // The last argument limits the distance, here 9 against a depth of 10; zero, as above, sets no
    // limit.
    EXPECT_FALSE(IsInCameraView(seenAt(0.5f, 10), *camera, 9));

    const Ref<SceneObject> behind = At({0, 0, -5});
    EXPECT_EQ(WorldToScreenPoint(behind, *camera), Vector3(0));
    // Asking for the screen point of an object behind the camera also switches that object off.
    EXPECT_FALSE(behind->IsActive());
}

TEST(Turning, TakesOneStepACallAndStaysLevel) {
    const Ref<SceneObject> turret = At({});
    const Ref<SceneObject> target = At({5, 9, 0});
    // The quarter turn takes three steps of 30 degrees. The third already reaches the target but
    // still returns false; it is the fourth call that finds nothing left to turn.
    for (const bool isFacing : {false, false, false, true}) {
        EXPECT_EQ(Rotate2Target(turret, target, 30, 0, RotationDir::Hor), isFacing);
    }
    EXPECT_LT(Angle(turret->Forward(), kRight), 0.1f);
}

TEST(Turning, AsATaskKeepsItsFirstAimAndEndsWithItsObject) {
    CoroutineManager::Instance().Init(New<AsyncProcess>());
    const Ref<SceneObject> turret = At({});
    const Ref<SceneObject> doomed = At({});
    const Ref<SceneObject> target = At({5, 0, 0});
    int finished = 0;
    for (const Ref<SceneObject>& self : {turret, doomed}) {
        Rotate2Target(self, target, 5, 0, RotationDir::All, Unowned([&] { ++finished; }));
    }
    // At 5 degrees a step the quarter turn needs 18 steps, so both turns are still under way when
    // the target moves and doomed is destroyed.
    Loop::Advance(0.1f);
    target->SetPosition({-5, 0, 0});
    doomed->Destroy();
    Loop::Advance(1);
    // The turn of the destroyed object ends without its callback.
    EXPECT_EQ(finished, 1);
    EXPECT_LT(Angle(turret->Forward(), kRight), 0.1f);
}

TEST(Turning, ABodyPartNeverStepsPastTheTargetsAngle) {
    const Ref<SceneObject> body = At({});
    const Ref<SceneObject> head = SceneObject::Create("Head", body);
    RotateBodyPart2Target(body, head, At({-4, 0, 4}), 100, 1);
    EXPECT_LT(Angle(head->Forward(), Vector3(-1, 0, 1)), 0.1f);

    SetPosZero(head);
    // This target is straight ahead and 45 degrees up, so height counts here, unlike in a turn
    // with RotationDir::Hor.
    RotateBodyPart2Target(body, head, At({0, 4, 4}), 100, 1);
    EXPECT_LT(Angle(head->Forward(), Vector3(0, 1, 1)), 0.1f);
}

}  // namespace
}  // namespace Torvex
