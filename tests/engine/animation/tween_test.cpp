/*
 * Checks the curves and the noise as plain functions, and then tweens that move, turn, shake, fade
 * and fill objects over time. The TweenTest fixture owns one object and a count of completions;
 * most of its tests use a linear move to x = 10, so that the position reads directly as the share
 * of the time played. The last tests drive tweens from a template through the TweenAnimation
 * component. Time passes only through the loop, whose steps are 1/60 s.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/animation/noise.h"
#include "engine/animation/tween_animation.h"
#include "engine/animation/widget_tweens.h"
#include "engine/assets/template.h"
#include "engine/canvas/image.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/scene/scene_object.h"
#include "support/expected_errors.h"

namespace Engine {
namespace {

constexpr float kClose = 1e-3f;

TEST(CurveTest, EasesJoinTheirEndsAndHaveTheirShapes) {
    for (const Ease ease : EnumValues<Ease>()) {
        // The samples lie just inside the ends, where a jump between the shape and its end value
        // would show.
        EXPECT_NEAR(Evaluate(ease, 1e-4f), 0, 0.01f) << EnumName(ease);
        EXPECT_NEAR(Evaluate(ease, 1 - 1e-4f), 1, 0.01f) << EnumName(ease);
    }
    // By hand: 1 - 0.5^2 = 0.75, 0.5^4 = 0.0625 and 4 * 0.25^3 = 0.0625. OutBack is meant to pass
    // 1 before it settles.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuart, 0.5f), 0.0625f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);
}

TEST(CurveTest, PassesThroughItsKeysWithoutOvershooting) {
    // The curve climbs steeply from 0 to 5 within 0.1 and then has only 1 left to rise. A smooth
    // curve that kept its slope at the second key would swing above 6. Outside the keys the first
    // and the last value hold.
    const Curve curve = *Curve::Parse("0:0 0.1:5 2:6 3:1");
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(2), 6);
    EXPECT_EQ(curve.Evaluate(9), 1);
    for (float time = 0; time < 3; time += 0.01f) {
        ASSERT_LE(curve.Evaluate(time), 6.0001f) << time;
    }
    // The text form has to keep enough digits to give the same value back exactly.
    EXPECT_EQ(Curve::Parse(curve.ToString())->Evaluate(1.3f), curve.Evaluate(1.3f));
    EXPECT_EQ(Curve::Parse("Stepped 0:2 1:4")->Evaluate(0.9f), 2);
}

TEST(CurveTest, RefusesWhatIsNoCurve) {
    // Among these are two keys at one time, keys in falling order, a value that is no number, and
    // the name of an ease followed by keys; an ease stands alone, as OutBack does in the next
    // test.
    for (const char* text : {"", "Sideways", "3", "Straight", "0:0 0:1", "1:0 0:1", "0:NaN", "0:1:2", "OutQuad 0:1"}) {
        EXPECT_FALSE(Curve::Parse(text)) << text;
    }
}

TEST(CurveTest, IsConstantOnlyWhereEveryTimeGivesTheSameBits) {
    // Compares patterns of bits, as == would take 0 and -0 for the same value.
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    for (const auto& [text, isConstant] : std::initializer_list<std::pair<const char*, bool>>{
             {"0:18 1:18", true},
             {"Gentle 0:-60 0.4:-60 1:-60", true},
             {"Straight 0:0.3 1:0.3", true},
             {"Stepped 0:2 0.5:2", true},
             {"0.5:7", true},
             {"0:0 1:0", true},
             {"0:18 1:18.000002", false},
             {"0:-0 1:-0", false},
             {"0:0 1:-0", false},
             {"OutBack", false},
             {"Linear", false},
         }) {
        const Curve curve = *Curve::Parse(text);
        EXPECT_EQ(curve.IsConstant(), isConstant) << text;
        // A curve that claims to be constant is tested on both sides of its keys as well, from
        // -0.5 to 1.5. Steps of 1/64 are exact in binary, so the loop meets the keys at 0, 0.5 and
        // 1 themselves.
        if (!curve.IsConstant()) continue;
        for (float time = -0.5f; time <= 1.5f; time += 1 / 64.0f) {
            ASSERT_EQ(bits(curve.Evaluate(time)), bits(curve.Evaluate(0))) << text << " at " << time;
        }
    }
}

TEST(NoiseTest, IsSmoothAndUsesItsRange) {
    float least = 1;
    float most = 0;
    for (float y = 0; y < 30; y += 0.01f) {
        const float value = PerlinNoise(3.7f, y);
        // Neighbouring samples may differ by 0.03 at most, which rules out jumps, and the spread
        // of more than 0.4 at the end rules out a noise that is smooth because it hardly moves.
        ASSERT_NEAR(value, PerlinNoise(3.7f, y + 0.01f), 0.03f);
        least = std::min(least, value);
        most = std::max(most, value);
    }
    EXPECT_GT(most - least, 0.4f);
}

class TweenTest : public testing::Test {
protected:
    float X() const { return object->Position().x; }
    // The linear ease makes the position a measure of time: from 0, a quarter of the duration
    // gives 2.5. The object is named by reference, and the count shows whether and how often the
    // tween completed.
    Ptr<Tween> MoveToTen(float duration) {
        return Tweens::MoveX(object, 10, duration)->SetEase(Ease::Linear).OnComplete(Unowned([this] {
            ++completions;
        }));
    }

    Ref<SceneObject> object = SceneObject::Create("Mover");
    int completions = 0;
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsOnTime) {
    const Ptr<Tween> tween = MoveToTen(1)->SetDelay(0.5f);
    Loop::Advance(0.25f);
    // The move to 6 falls into the delay, so the tween has to start from there. One second in, it
    // has played half of its own second and stands at 6 + 4 / 2 = 8.
    object->SetPosition({6, 0, 0});
    Loop::Advance(0.75f);
    EXPECT_NEAR(X(), 8, kClose);

    Loop::Advance(0.5f);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, OfNoDurationCompletesAtItsFirstStep) {
    // Endless loops of no length could never use up a frame's time, so the tween completes at
    // once, and only once.
    MoveToTen(0)->SetLoops(Tween::kForever);
    Loop::Step();
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, YoyoComesBackAndCompletesOnce) {
    MoveToTen(1)->SetLoops(2, LoopMode::Yoyo);
    // After 1.25 s the second pass has run a quarter of the way back from 10, to 7.5. It ends
    // where the first began, and the two passes count as one completion.
    Loop::Advance(1.25f);
    EXPECT_NEAR(X(), 7.5f, kClose);
    Loop::Advance(2);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, HoldsWhilePausedOrWhileItsTimeStandsStill) {
    Clock::SetTimeScale(0);
    const Ptr<Tween> tween = MoveToTen(1);
    Loop::Advance(0.5f);
    // The first half second is lost to the time scale of 0 and the second to the pause. Only after
    // Play does the tween, which now ignores the scale, move by half.
    tween->SetIgnoreTimeScale().Pause();
    Loop::Advance(0.5f);
    EXPECT_EQ(X(), 0);

    tween->Play();
    Loop::Advance(0.5f);
    EXPECT_NEAR(X(), 5, kClose);
}

TEST_F(TweenTest, KillingCallsBackOnlyWhenAskedToComplete) {
    const Ptr<Tween> tween = MoveToTen(1);
    Loop::Advance(0.5f);
    tween->Kill();
    // A killed tween cannot be started again, so the object stays at 5 and nothing completes.
    tween->Restart();
    Loop::Advance(1);
    EXPECT_NEAR(X(), 5, kClose);
    EXPECT_EQ(completions, 0);

    MoveToTen(1);
    // Asked to complete, the kill puts the object at its end and calls back at once, without a
    // frame.
    Tween::KillAllOf(*object, true);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, OneThatIsKeptPlaysBackwardsAndAgain) {
    // A tween that ends is normally dropped; this one stays and can be played again. Reaching its
    // start on the way back is not a completion, so the count goes up only when it arrives at 10
    // again.
    const Ptr<Tween> tween = MoveToTen(1)->SetAutoKill(false);
    Loop::Advance(2);
    tween->PlayBackwards();
    Loop::Advance(0.25f);
    EXPECT_NEAR(X(), 7.5f, kClose);
    Loop::Advance(1);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(completions, 1);

    tween->PlayForward();
    Loop::Advance(1);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, DiesWithItsTargetAndIsFreed) {
    // Held by a Ref, which turns false once the tween is freed, so that the test itself does not
    // keep it alive.
    const Ref<Tween> tween = MoveToTen(1);
    object->Destroy();
    Loop::Advance(2);
    EXPECT_FALSE(tween);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ACallbackThatThrowsEndsOnlyItsOwnTween) {
    Testing::ExpectedErrors errors;
    Tweens::Scale(object, 2, 1)->OnUpdate([] { throw std::runtime_error("broken"); });
    MoveToTen(1);
    Loop::Advance(1);
    // One error for a second of frames: the tween whose callback threw is ended and does not throw
    // again, while the other one runs to its end.
    EXPECT_EQ(errors.Take().size(), 1u);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, APathIsTravelledAtAnEvenPace) {
    // The path is 1 + 3 = 4 long, so half the time covers 2: the whole first leg and 1 of the
    // second. Equal time for each leg would end at the corner.
    Tweens::Path(object, {{0, 0, 0}, {1, 0, 0}, {1, 0, 3}}, 1)->SetEase(Ease::Linear);
    Loop::Advance(0.5f);
    EXPECT_LT(glm::distance(object->Position(), Vector3(1, 0, 1)), kClose);
}

TEST_F(TweenTest, RotatesTheShortWayButSpinsTheLongWay) {
    Tweens::LocalRotate(object, Vector3(0, 340, 0), 1)->SetEase(Ease::Linear);
    const Ref<SceneObject> top = SceneObject::Create("Top");
    Tweens::Spin(top, {0, 340, 0}, 1)->SetEase(Ease::Linear);
    Loop::Advance(0.5f);
    // The short way to 340 is 20 degrees backwards, and half of it ends at 350. The spin goes
    // through all 340, with 170 at the half.
    EXPECT_NEAR(object->EulerAngles().y, 350, 0.01f);
    EXPECT_NEAR(top->EulerAngles().y, 170, 0.01f);
}

TEST_F(TweenTest, AShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    object->SetPosition({0, 5, 0});
    Tweens::ShakePosition(object, 1, {.strength = {2, 2, 0}});
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Loop::Step();
        // The distance is measured over both axes together, so the strength of 2 is a limit for
        // the whole shift and not for x and y apart. After 60 frames the second is over, and the
        // place is exact again.
        farthest = std::max(farthest, glm::distance(object->Position(), Vector3(0, 5, 0)));
    }
    EXPECT_GT(farthest, 0.1f);
    EXPECT_LE(farthest, 2.001f);
    EXPECT_EQ(object->Position(), Vector3(0, 5, 0));
}

TEST_F(TweenTest, FadesAndFillsAWidgetAtOnce) {
    const Ref<Image> image = object->AddComponent<Image>();
    // From sets the start value at once, before any frame. No ease is given, and at half the time
    // the default one has done 0.75 of the way, so the fill going from 1 to 0 stands at 0.25.
    Tweens::Fade(image, 1, 1)->From(0);
    Tweens::Fill(image, 0, 1);
    EXPECT_EQ(image->color.a, 0);
    Loop::Advance(0.5f);
    EXPECT_NEAR(image->color.a, 0.75f, kClose);
    EXPECT_NEAR(image->fillAmount, 0.25f, kClose);
}

TEST(TweenAnimationTest, PlaysFromItsTemplateInBothDirectionsWhileTheGameIsPaused) {
    const Ref<SceneObject> window = Template::FromText(R"(<Widget>
      <TweenAnimation property="Fade" from="0" duration="1" delay="0.5" ease="Linear"/>
      <TweenAnimation name="Slide" property="Move" from="0 -100 0" duration="1" ease="Linear" play="Manual"/>
    </Widget>)")
                                        ->Instantiate();
    const Ref<TweenAnimation> slide = window->Find("Slide")->GetComponent<TweenAnimation>();
    const Ref<FadeGroup> group = window->GetComponent<FadeGroup>();
    UIRect& rect = UIRect::Of(*window);
    rect.SetAnchoredPosition({0, 30});
    // With the scale at 0 the animations have to run on real frame time. The fade has put its
    // start value of 0 in place already, although its delay has not passed.
    Clock::SetTimeScale(0);
    EXPECT_EQ(group->alpha, 0);

    slide->PlayForward();
    // The start of the move is relative to where the widget stands: 30 - 100 = -70, and it ends at
    // the 30 it had.
    EXPECT_EQ(rect.AnchoredPosition().y, -70);
    Loop::Advance(1);
    // After the delay of 0.5 s the fade has had half of its second.
    EXPECT_NEAR(group->alpha, 0.5f, kClose);
    EXPECT_EQ(rect.AnchoredPosition().y, 30);

    slide->PlayBackwards();
    Loop::Advance(0.5f);
    // Half a second back from 30 towards -70 is -20.
    EXPECT_NEAR(rect.AnchoredPosition().y, -20, 0.01f);

    // Hiding and showing the window plays the fade afresh from its start.
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_EQ(group->alpha, 0);
}

TEST(TweenAnimationTest, ANewDurationTakesOverFromTheOneThatHasPlayed) {
    const Ref<SceneObject> window = Template::FromText(R"(<Widget>
      <TweenAnimation property="Fade" from="0" duration="1" ease="Linear" play="Manual"/>
    </Widget>)")
                                        ->Instantiate();
    const Ref<TweenAnimation> fade = window->GetComponentInChildren<TweenAnimation>();
    ASSERT_TRUE(fade);
    fade->Restart();
    Loop::Advance(0.5f);
    const Ref<FadeGroup> group = window->GetComponent<FadeGroup>();
    EXPECT_NEAR(group->alpha, 0.5f, kClose);

    // A tween has been built for the old duration by now. After the restart the same half second
    // has to be a quarter of the way, not the half it was.
    fade->SetDuration(2);
    fade->Restart();
    Loop::Advance(0.5f);
    EXPECT_NEAR(group->alpha, 0.25f, kClose);
}

}  // namespace
}  // namespace Engine
