/*
 * Plays a timeline over a small stage and checks what its tracks do to objects, camera, animator,
 * sounds and signals at given times. The fixture mounts the clips, instantiates the scene and
 * hooks the director's callbacks. Signals and callbacks write into one shared list of words, whose
 * order tells in which sequence the director fired them. Tests then play, pause, seek or change
 * the speed and advance the loop.
 */
#include "engine/animation/timeline.h"

#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "support/test_assets.h"
#include "support/tones.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class Prompter : public Component {
public:
    void Say(std::string word) { heard.push_back(word); }
    // Seeks from within a signal, while the director is still at work on the frame; 100 lies far
    // beyond the duration of 4.
    void Skip() { Owner().GetComponent<TimelineDirector>()->SetTime(100); }

    std::vector<std::string> heard;
};
TORVEX_TYPE(Prompter, Component);
TORVEX_METHODS(Prompter, Say, Skip);

// Cues start and last in seconds of the timeline, while the keys of a curve are fractions of the
// cue: the door's cue of 2 s brings it 4 away at its end. Tests reach into tracks by their index,
// so the order here matters: Words is 4 and Noise is 5.
constexpr char kScene[] = R"(<TimelineDirector script="Prompter" duration="4" clips="Acts">
  <track name="Actor"><cue start="1" clip="Rise"/></track>
  <track name="Door" target="Door"><cue length="2"><joint x="0:0 1:4"/></cue></track>
  <track name="Flash" kind="Activation" target="Flash"><cue start="1" length="1"/></track>
  <track name="Shots" kind="Camera" target="Lens">
    <cue from="Near"/><cue start="2" from="Near" to="Far" lookAt="Door" fieldOfView="0:60 1:40"/>
  </track>
  <track name="Words" kind="Signal">
    <cue call="Say" argument="first"/><cue start="2" call="Say" argument="middle"/>
    <cue start="4" call="Say" argument="last"/>
  </track>
  <track name="Noise" kind="Sound"><cue start="0.5"/></track>
  <Object name="Door" position="1 0 0"/><Object name="Flash"/><Camera name="Lens"/>
  <Object name="Near" position="5 0 -2"/><Object name="Far" position="5 0 -10"/>
</TimelineDirector>)";

class TimelineTest : public testing::Test {
protected:
    TimelineTest() {
        // The template names the clip set Acts, so the clips are mounted before the template is
        // read.
        Testing::MountAssets({{"Acts.anim.xml", R"(<Clips><Clip name="Idle" ending="Loop"/>
            <Clip name="Rise" length="2"><joint name="Body" y="0:0 1:2"/></Clip></Clips>)"}});
        stage = Template::FromText(kScene)->Instantiate();
        director = stage->GetComponent<TimelineDirector>();
        director->onPlayed.Add(Unowned([this](TimelineDirector&) { Heard().push_back("played"); }));
        director->onPaused.Add(Unowned([this](TimelineDirector&) { Heard().push_back("paused"); }));
        director->onStopped.Add(Unowned([this](TimelineDirector&) { Heard().push_back("stopped"); }));
    }

    std::vector<std::string>& Heard() { return stage->GetComponent<Prompter>()->heard; }

    Ref<SceneObject> stage;
    Ref<TimelineDirector> director;
};

TEST_F(TimelineTest, MovesShowsAndFilmsItsTargets) {
    director->Play();
    // The flash is hidden from the start of the play, before any frame, because its cue begins
    // only at 1 s.
    EXPECT_FALSE(stage->Find("Flash")->IsActive());
    Loop::Advance(1.5f);
    // 1.5 of the cue's 2 s are three quarters of the way, and 1 + 4 * 0.75 = 4, counted from the
    // door's own place at 1.
    EXPECT_NEAR(stage->Find("Door")->Position().x, 4, 0.01f);
    EXPECT_TRUE(stage->Find("Flash")->IsActive());
    EXPECT_EQ(stage->Find("Lens")->Position().z, -2);

    Loop::Advance(1.5f);
    EXPECT_FALSE(stage->Find("Flash")->IsActive());
    // At 3 s the second shot is half over: z is midway between -2 and -10, and the field of view
    // midway between 60 and 40.
    EXPECT_NEAR(stage->Find("Lens")->Position().z, -6, 0.01f);
    EXPECT_NEAR(stage->GetComponentInChildren<Camera>()->fieldOfView, 50, 0.01f);

    Loop::Advance(1);
    // The signal at 4 s lies exactly on the end and is still given before the stop.
    EXPECT_THAT(Heard(), ElementsAre("played", "first", "middle", "last", "stopped"));
    director->Play();
    EXPECT_EQ(stage->Find("Door")->Position().x, 1);
}

TEST_F(TimelineTest, BorrowsABoundAnimatorAndHandsItBack) {
    const Ref<SceneObject> actor =
        Template::FromText(R"(<Animator clips="Acts"><Object name="Body"/></Animator>)")->Instantiate();
    EXPECT_FALSE(director->Bind("Nobody", actor));
    EXPECT_TRUE(director->Bind("Actor", actor));
    director->SetSpeed(2);
    director->Play();
    // One second at double speed brings the timeline to 2 s, halfway through Rise, which starts at
    // 1 and lasts 2. The 5 s of the pause add nothing.
    Loop::Advance(1);
    director->Pause();
    Loop::Advance(5);
    EXPECT_NEAR(actor->Find("Body")->Position().y, 1, 0.01f);

    director->Resume();
    // 1.1 s more at double speed pass the end at 4 s. The animator then gets its joint back at
    // rest, not at the height where the clip left it.
    Loop::Advance(1.1f);
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_EQ(actor->Find("Body")->Position().y, 0);
}

TEST_F(TimelineTest, SeekingToTheEndStopsItOnceEvenWhilePaused) {
    director->SetInitialTime(1);
    director->Play();
    director->Pause();
    director->SetTime(director->duration);
    Loop::Advance(1);
    // The signals at 0 and 2 are not heard, as the play begins at 1 and the seek jumps over the
    // rest. The one at 4 is where the seek lands, and the stop comes once although the loop runs
    // on for a second.
    EXPECT_THAT(Heard(), ElementsAre("played", "paused", "last", "stopped"));
    EXPECT_EQ(stage->Find("Door")->Position().x, 5);
}

TEST_F(TimelineTest, ASignalMaySkipTheRestOfItsOwnFrame) {
    director->track.at(4).cue.at(0).call = "Skip";
    // At speed 150 a frame covers 2.5 s, so the signals at 0 and 2 fall into the same one. The
    // first seeks to the end, after which the middle one must not be given any more.
    director->SetSpeed(150);
    director->Play();
    Loop::Advance(1);
    EXPECT_THAT(Heard(), ElementsAre("played", "last", "stopped"));
}

TEST_F(TimelineTest, ItsSoundsPauseAndStopWithIt) {
    director->track.at(5).cue.at(0).sound = New<AudioClip>(Testing::Tone(3));
    director->Play();
    // The cue starts at 0.5 s, so the sound has just begun when the director is paused.
    Loop::Advance(0.6f);
    const Ref<AudioSource> source = stage->GetComponent<AudioSource>();
    director->Pause();
    EXPECT_FALSE(source->IsPlaying());
    director->Resume();
    EXPECT_TRUE(source->IsPlaying());
    director->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(TimelineTemplateTest, RefusesCuesThatWouldNeverPlay) {
    // The first cue starts at 3, after the duration of 2. In the second list a cue starts before
    // the one ahead of it.
    for (const char* cues : {R"(<cue start="3"/>)", R"(<cue start="1"/><cue start="0"/>)"}) {
        const std::string xml = std::string(R"(<TimelineDirector duration="2"><track>)") + cues;
        EXPECT_THROW(Template::FromText(xml + "</track></TimelineDirector>"), IoError) << cues;
    }
}

}  // namespace
}  // namespace Engine
