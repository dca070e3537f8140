/*
 * Plays animator clips and pooled timelines from small XML assets and checks lengths, positions,
 * callbacks and log lines. The fixture mounts the assets and builds one actor; tests then start
 * something, let simulated time run through Pass, and look at the result. Timelines come from a
 * pool through Story, which counts their stops, and go back to it when they end or are broken off,
 * unless a test turns that off.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/core/game_log_capture.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/animation/animator_component.h"
#include "framework/resources/animation/time_line_object.h"
#include "framework/resources/vibrations.h"
#include "support/test_assets.h"

namespace Torvex {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AnimationKit : public testing::Test {
protected:
    AnimationKit() {
        Testing::MountContent();
        // The last key of Run is at 1, which makes it a one-second clip that moves x from 0 to 1,
        // so x shows how far it has played. Story lasts 4 seconds and signals at 0.5.
        Testing::MountAssets({
            {"Steps.anim.xml", R"(<Clips><Clip name="Idle" ending="Loop"/><Clip name="Hurt" length="0.5"/>
                <Clip name="Run"><joint x="0:0 1:1"/></Clip></Clips>)"},
            {"Test.templates.xml", R"(<Templates>
                <AnimatorComponent name="Actor"><Animator clips="Steps"/></AnimatorComponent>
                <TimelineDirector name="Story" script="TimeLineObject" duration="4">
                  <track name="Hero"><cue name="Entry" clip="Run"/></track>
                  <track kind="Signal"><cue start="0.5" call="Vibratuions" argument="1"/></track>
                  <AudioListener/>
                </TimelineDirector>
                <TimelineDirector name="Muddle" script="TimeLineObject"><track name="A"/><track name="A"/></TimelineDirector>
                </Templates>)"},
        });
        actor = Template::FromText("<Actor/>")->Instantiate()->GetComponent<AnimatorComponent>();
    }

    static void Pass(float seconds) {
        // The time is rounded to whole frames, and in each the time tasks run after the engine
        // step.
        for (int frame = 0; frame < std::lround(seconds * Clock::kFramesPerSecond); ++frame) {
            Loop::Step();
            TimeTask::Update();
        }
    }

    TimeLineObject& Story() {
        // The counter belongs to this loan of the object: one allocated without this helper does
        // not add to stops.
        return PoolableUtil::AllocatePrefab<TimeLineObject>("Story")->AddStopListener(Unowned([this] { ++stops; }));
    }

    Ref<AnimatorComponent> actor;
    int stops = 0;
};

TEST_F(AnimationKit, PlayingGivesTheLengthAndWithdrawsTheTriggerBefore) {
    EXPECT_EQ(actor->Play("Hurt"), 0.5f);
    EXPECT_EQ(actor->Play(""), 0);
    EXPECT_EQ(actor->Play("Unknown"), 0);
    // The state changes only in a step. Hurt was asked for but not yet entered, and the later
    // calls took its trigger back, so the actor is still in Idle.
    Loop::Step();
    EXPECT_EQ(actor->animator->CurrentState(), "Idle");
}

TEST_F(AnimationKit, AStateIsStretchedToTheWantedTime) {
    actor->EnableAnim(false);
    // One second of clip spread over 2 seconds runs at half speed, so x is 0.5 after one second. A
    // wanted time of 0 gives the clip's own length and puts the speed back to 1.
    EXPECT_EQ(actor->Play("Base Layer.Run", 2), 2);
    Pass(1);
    EXPECT_NEAR(actor->animator->Owner().LocalPosition().x, 0.5f, 0.01f);
    EXPECT_EQ(actor->Play("Base Layer.Run", 0), 1);
    EXPECT_EQ(actor->animator->speed, 1);
}

TEST_F(AnimationKit, ATimelineDrivesItsBindingReportsAndReturnsToItsPool) {
    std::vector<VibrationsType> pulses;
    EventCenter::AddListener(MEventType::Common, MEventID::Vibrations,
                             Unowned([&](VibrationsType type) { pulses.push_back(type); }));
    double lastTime = 0;
    TimeLineObject& story = Story().SetBinding("Hero", actor->animator).SetBinding("Nobody", actor);
    story.AddPlayingListener(Unowned([&](double time, TimeLineObject&) { lastTime = time; })).SetTimeScale(2);
    story.Play();
    // At a time scale of 2, a quarter of a second moves the timeline to 0.5, halfway through Run.
    Pass(0.25f);
    EXPECT_NEAR(actor->animator->Owner().LocalPosition().x, 0.5f, 0.01f);
    EXPECT_NEAR(lastTime, 0.5, 0.05);
    EXPECT_FALSE(story.Owner().GetComponentInChildren<AudioListener>());

    // The 4 seconds of the timeline take 2 at this scale, and 2.25 have now passed, so it has
    // ended and gone back to its pool.
    Pass(2);
    EXPECT_THAT(pulses, ElementsAre(VibrationsType::Heavy));
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(story.IsRecycled);
}

TEST_F(AnimationKit, SkippingCallsTheStopListenerOnceAndLeavesNothingBehind) {
    TimeLineObject& story = Story();
    story.Play();
    story.Play();
    Testing::GameLogCapture log;
    Pass(0.2f);
    story.Break();
    // Long enough for anything left over from the two plays to show up as a second stop or a log
    // line.
    Pass(2);
    EXPECT_EQ(stops, 1);
    EXPECT_THAT(log.lines, ElementsAre());

    // Breaking off a timeline that is already back in the pool must change nothing: the next
    // allocation still gives the same object.
    story.Break();
    ASSERT_EQ(PoolableUtil::AllocatePrefab<TimeLineObject>("Story"), &story);
    story.Play();
    Pass(2);
    // Two of 4 seconds have passed, counted from this play and not from the broken one. The Canvas
    // message comes from this longer run; the earlier one was broken off before it was logged.
    EXPECT_NEAR(story.GetCurPercent(), 0.5f, 0.01f);
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("TimeLine:Story 没有配置Canvas")));
    // This run ends too, but stops stays at 1 because the listener of the earlier loan is gone.
    Pass(3);
    EXPECT_EQ(stops, 1);
}

TEST_F(AnimationKit, ATimelineThatIsKeptStopsOnceForEachPlay) {
    TimeLineObject& story = Story();
    // Without recycling the listener stays, so the same object can be played again and counts one
    // more stop after each 4 seconds.
    story.isRecycleOnStop = false;
    for (const int plays : {1, 2}) {
        story.Play();
        Pass(4.1f);
        EXPECT_EQ(stops, plays);
    }
    EXPECT_TRUE(story.Owner().IsActive());
}

TEST_F(AnimationKit, RepeatedAndUnknownNamesAreReported) {
    const TimeLineObject& story = Story();
    Testing::GameLogCapture log;
    PoolableUtil::AllocatePrefab<TimeLineObject>("Muddle");
    EXPECT_EQ(story.GetClip("Hero", "Entry")->clip, "Run");
    // Hero exists but is not a Sound track. This gives null without a log line, unlike the unknown
    // names below, so three lines are expected and not four.
    EXPECT_FALSE(story.GetTrack("Hero", TrackKind::Sound));
    EXPECT_FALSE(story.GetTrack("Villain"));
    EXPECT_FALSE(story.GetClip("Hero", "Exit"));
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("轨道名:A 已经存在"), HasSubstr("找不到轨道名：Villain"),
                                       HasSubstr("trackName: Hero, clipName: Exit")));
}

}  // namespace
}  // namespace Torvex
