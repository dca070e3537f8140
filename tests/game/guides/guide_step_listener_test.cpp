/*
 * Moves a target around the battle camera and checks when the battle panel's shooting hint shows
 * and where it stands. No guide is loaded: the test raises GuideMgr's start and stop events by
 * hand, and the listener on the target acts on the step name they carry.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/support/battle_world.h"
#include "ui/battle/battle_panel.h"
#include "ui/guides/guide_panels.h"

namespace Game::UI {
namespace {

TEST(GuideStep2020Test, TheShootingHintFollowsItsTargetOnlyWhileTheStepRunsAndTheTargetIsInView) {
    Testing::BattleWorld world;
    world.SetNodes(Testing::BattleWorld::kQuietNode);
    world.Begin();
    Loop::Advance(0.5f);
    const Camera& camera = *BattleMediation::mainCamera->camera;
    const SceneObject& eye = camera.Owner();
    const Ref<SceneObject> target = SceneObject::Create("Target");
    const Ref<GuideStep2020> listener = target->AddComponent<GuideStep2020>();
    // Sets the target so far ahead of the eye, or behind it if negative, and runs one step so that
    // the listener can follow.
    const auto place = [&](float ahead) {
        target->SetPosition(eye.Position() + eye.Forward() * ahead);
        Loop::Step();
    };
    SceneObject& tips = *BattlePanelView::panelView->Widgets().shootTips;

    place(6);
    EXPECT_FALSE(tips.IsActive()) << "no lesson runs";
    // "1801" is the beginning of "18012", so a comparison by part of the name would show the hint
    // here.
    GuideMgr::onGuidStepStart.Raise("1801", GuideStepType::Custom);
    place(6);
    EXPECT_FALSE(tips.IsActive()) << "another step";

    GuideMgr::onGuidStepStart.Raise("18012", GuideStepType::Custom);
    place(6);
    ASSERT_TRUE(tips.IsActive());
    // The hint belongs over a point 0.4 above the target, not over the target itself.
    const Vector3 above = camera.WorldToScreenPoint(target->Position() + target->Up() * 0.4f);
    EXPECT_NEAR(tips.Position().x, above.x, 2);
    EXPECT_NEAR(tips.Position().y, above.y, 2);
    EXPECT_GT(above.y, camera.WorldToScreenPoint(target->Position()).y) << "y runs up the screen";

    place(-6);
    EXPECT_FALSE(tips.IsActive()) << "behind the eye";
    place(6);
    EXPECT_TRUE(tips.IsActive());

    // Just below the bottom edge the point above the target is still in view, but the target is not.
    Vector3 below = target->Position();
    // Stops at the first position under the bottom edge, at most 0.05 too low, so the point 0.4
    // higher is still in view.
    while (camera.WorldToViewportPoint(below).y >= 0)
        below.y -= 0.05f;
    ASSERT_GE(camera.WorldToViewportPoint(below + target->Up() * 0.4f).y, 0);
    target->SetPosition(below);
    Loop::Step();
    EXPECT_FALSE(tips.IsActive());
    // Brings the hint back, so that the stop has something to hide.
    place(6);

    GuideMgr::onGuidSetpStop.Raise("18012", GuideStepType::Custom);
    // No step has run since the event, so the stop itself must hide the hint.
    EXPECT_FALSE(tips.IsActive());
    EXPECT_FALSE(listener->isRun);
    place(7);
    EXPECT_FALSE(tips.IsActive());
}

}  // namespace
}  // namespace Game::UI
