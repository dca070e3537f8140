/*
 * Plays pooled scene effects, particle controllers and the render system in a running engine loop
 * and checks what can be seen from outside: activity, position, particle counts and log lines. The
 * Effects fixture mounts the content and a handful of small templates, and its tests let time go
 * by through Pass. Most effect tests follow one path: Allocate takes an effect from the pool, Play
 * starts it, and a timer or RecycleSelf brings it back. The controller test needs no templates and
 * steps the loop itself.
 */
#include <gmock/gmock.h>

#include "engine/animation/particle_system.h"
#include "engine/animation/timeline.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/render/graphics.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/particle_render_ctrl.h"
#include "framework/resources/effects/render_system.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "support/scenery.h"
#include "support/test_assets.h"

namespace Torvex {
namespace {

const Vector3 kZero(0);
const Vector3 kOne(1);

class Effects : public testing::Test {
protected:
    // The templates differ in what sets their lifetime: Timed, Bare and Staged state a duration,
    // while Untimed leaves it to the times of its children. Bare has no particle child at all.
    Effects() {
        Testing::MountContent();
        Testing::MountAssets({{"Test.templates.xml", R"(<Templates>
            <SceneEffect name="Timed" duration="2"><FxImpact/></SceneEffect>
            <SceneEffect name="Untimed"><FxImpact time="0.5"/><FxSmoke time="1.5" active="false"/></SceneEffect>
            <SceneEffect name="Bare" duration="1"/>
            <SceneEffectTL name="Staged" pd="Stage"><FxImpact/><TimelineDirector name="Stage"/></SceneEffectTL>
            </Templates>)"}});
    }

    // Rounds the time to whole frames. The timers are updated by hand after each loop step, so an
    // effect's timed return comes due only while a test is inside Pass.
    static void Pass(float seconds) {
        for (int frame = 0; frame < std::lround(seconds * Clock::kFramesPerSecond); ++frame) {
            Loop::Step();
            TimeTask::Update();
        }
    }
};

TEST_F(Effects, ReturnToTheirPoolOnTime) {
    // A delay of 0 falls back on the template: 2 for Timed, and for Untimed 1.5, the longest child
    // time, although that child is inactive. A delay above 0 wins over the template, so Timed with
    // 0.5 ends after 0.5.
    for (const auto& [name, delay, lifetime] :
         {std::tuple{"Timed", 0.0f, 2.0f}, {"Timed", 0.5f, 0.5f}, {"Untimed", 0.0f, 1.5f}}) {
        const Ref<SceneEffect> effect = SceneEffect::Allocate(name, delay);
        effect->Play(kZero, kZero, kOne);
        // Looks 0.05 s before and after the end, so a lifetime of 2 is checked at 1.95 and 2.05.
        Pass(lifetime - 0.05f);
        EXPECT_TRUE(effect->Owner().IsActive()) << name;
        Pass(0.1f);
        EXPECT_FALSE(effect->Owner().IsActive()) << name;
    }
}

TEST_F(Effects, ArePlacedPlayedAndParkedAgain) {
    const Ref<SceneObject> hand = SceneObject::Create("Hand");
    // The quarter turn carries the forward offset onto the x axis, so the offset of 5 upwards plus
    // one forward gives (1, 5, 0).
    hand->SetEulerAngles({0, 90, 0});
    int returns = 0;
    const Ref<SceneEffect> effect = SceneEffect::Allocate("Timed", SceneEffect::kUntilRecycled);
    effect->Play(hand, {0, 5, 0}, kForward, kZero, Vector3(3), Unowned([&](SceneEffect&) { ++returns; }));
    Pass(0.1f);
    EXPECT_LT(glm::distance(effect->Owner().Position(), Vector3(1, 5, 0)), 1e-4f);
    EXPECT_GT(effect->particle.at(1)->ParticleCount(), 0);

    // Well past the template's duration of 2, yet no return is counted, because kUntilRecycled
    // leaves the end to RecycleSelf.
    Pass(5);
    EXPECT_EQ(returns, 0);
    effect->RecycleSelf();
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(effect->Owner().Parent(), CommonSceneObjects::Instance().MTempMemoryTrans());
    // The scale of 3 given to Play must not stay on the parked object.
    EXPECT_EQ(effect->Owner().LocalScale(), kOne);
}

TEST_F(Effects, NoTimerOfAnEarlierPlayEndsALaterLoan) {
    const Ref<SceneEffect> effect = SceneEffect::Allocate("Timed", 1);
    effect->Play(kZero, kZero, kOne);
    effect->Play(kZero, kZero, kOne);
    effect->RecycleSelf();
    // Getting the same object back is what makes the rest meaningful: timers of the two earlier
    // plays, due after 1 s, would now hit the new loan.
    ASSERT_EQ(SceneEffect::Allocate("Timed", SceneEffect::kUntilRecycled), effect);
    effect->Play(kZero, kZero, kOne);
    Pass(2);
    EXPECT_TRUE(effect->Owner().IsActive());
}

TEST_F(Effects, MayRunOutWhileTheGameIsPaused) {
    Clock::SetTimeScale(0);
    const Ref<SceneEffect> effect = SceneEffect::Allocate("Staged", 1);
    effect->SetIgnoreTimeScale(true).Play(kZero, kZero, kOne);
    EXPECT_EQ(effect.As<SceneEffectTL>()->pd->State(), PlayState::Playing);
    Pass(1.1f);
    EXPECT_FALSE(effect->Owner().IsActive());
}

TEST_F(Effects, OneWithoutParticlesIsReportedAndStaysOut) {
    const Ref<SceneEffect> effect = SceneEffect::Allocate("Bare");
    Testing::GameLogCapture log;
    effect->Play(nullptr, kZero, kZero, kZero, kOne);
    // Twice the duration of 1 passes and the effect is still active, so Play started no return
    // timer for it.
    Pass(2);
    EXPECT_THAT(log.lines, testing::ElementsAre(testing::HasSubstr("特效 Bare 里面没有粒子")));
    EXPECT_TRUE(effect->Owner().IsActive());
}

TEST_F(Effects, EverySharedLookShowsParticles) {
    int count = 0;
    for (const AssetFile& file : Assets::List(".xml")) {
        if (!file.address.starts_with("effects/Fx")) continue;

        ++count;
        const Ref<SceneObject> look = Assets::Load<Template>(file.address)->Instantiate();
        Pass(0.1f);
        for (const Ref<ParticleSystem>& system : look->GetComponentsInChildren<ParticleSystem>()) {
            EXPECT_GT(system->ParticleCount(), 0) << system->ToString();
        }
    }
    // Without this the test would pass when no address matches the prefix.
    EXPECT_GT(count, 0);
}

// Puts the target at the origin, so the distance a controller measures is simply the x position of
// its system.
template <class Controller>
class FromOrigin : public Controller {
    Ref<SceneObject> SetTarget() override { return SceneObject::Create("Target"); }
};

TEST(ParticleControllers, FollowTheDistanceToTheirTarget) {
    const Ref<ParticleSystem> system = Testing::Spawn<ParticleSystem>(kZero);
    // The controller writes the first two components; 3 and 4 are there to show that the others
    // survive.
    system->OwnMaterial().SetVector("_Tiling", {0, 0, 3, 4});
    const auto byMaterial = system->Owner().AddComponent<FromOrigin<ParticleRenderCtrl_Material>>();
    byMaterial->argName = "_Tiling";
    byMaterial->ps = {system};
    system->Owner().AddComponent<FromOrigin<ParticleRenderCtrl_MaxParticles>>()->ps = {system};

    for (const auto& [distance, value, count] : {std::tuple{0.0f, 500, 100}, {5.0f, 300, 50}, {20.0f, 50, 1}}) {
        system->Owner().SetPosition({distance, 0, 0});
        Loop::Step();
        EXPECT_LT(glm::distance(system->material->GetVector("_Tiling"), Vector4(value, value, 3, 4)), 0.01f);
        EXPECT_EQ(system->maxParticles, count);
    }
}

TEST_F(Effects, TheRenderSystemScalesThePictureAndCamerasStackOnce) {
    RenderSystem::Instance().SetCumtomReslution(720);
    // 0.6666667 is 720 / 1080.
    EXPECT_FLOAT_EQ(Graphics::Settings().renderScale, 0.6666667f);

    const Ref<MURPCamera> base = Testing::Spawn<Camera>(kZero)->Owner().AddComponent<MURPCamera>();
    const Ref<Camera> weapon = Testing::Spawn<Camera>(kZero);
    base->AddOverlayCamera(weapon);
    base->AddOverlayCamera(weapon);
    EXPECT_EQ(base->mCamera->stack.size(), 1u);
    EXPECT_EQ(weapon->renderType, CameraRenderType::Overlay);
}

}  // namespace
}  // namespace Torvex
