/*
 * Checks pooled sound and music players against generated tones: when they end, how loud they are,
 * and when they return to their pool or are destroyed. Tests allocate a player by clip name, play
 * it, and advance time with Run, which drives both the time tasks and the engine. Clip lengths
 * decide the expected moments: shot lasts half a second and theme three. Callbacks are counted
 * through Count, so a late or repeated call shows up as a wrong number.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/scene/scene_object.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/audio/musice.h"
#include "framework/resources/audio/sound.h"
#include "framework/resources/loading/object_mgr.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"
#include "support/tones.h"

namespace Torvex {
namespace {

class AudioKitTest : public testing::Test, public Object {
protected:
    AudioKitTest() {
        Testing::MountContent();
        Testing::MountAssets(
            {{"shot.ogg", EncodeOgg(Testing::Tone(0.5f))}, {"theme.ogg", EncodeOgg(Testing::Tone(3))}});
    }

    static void Run(float seconds) {
        // Sixty frames make a second, so Run(1 / 60.f) is exactly one frame. The time tasks run
        // before the engine step here.
        for (int frame = 0; frame < std::lround(seconds * 60); ++frame) {
            TimeTask::Update();
            Loop::Step();
        }
    }

    Action Count(int& calls) {
        // The action keeps a reference, so the counter must live until no more calls can come.
        return Bind(this, [&calls] { ++calls; });
    }
};

TEST_F(AudioKitTest, AOneShotReturnsToItsPoolOnTimeLaterByItsPauses) {
    const Ptr<Sound> sound = Sound::Allocate("shot", false);
    const Ptr<Sound> looping = Sound::Allocate("shot", true);
    EXPECT_EQ(sound->clip(), looping->clip());
    sound->Play();
    looping->Play();
    Run(0.25f);
    sound->Pause();
    Run(1);
    sound->UnPause();
    // Playing time is now 0.25 + 0.2 = 0.45 of 0.5 seconds; the second spent paused does not
    // count. The next 0.1 takes it past the end.
    Run(0.2f);
    EXPECT_TRUE(sound->audioSource()->IsPlaying());
    EXPECT_FALSE(sound->IsRecycled);

    Run(0.1f);
    EXPECT_TRUE(sound->IsRecycled);
    EXPECT_FALSE(sound->gameObject()->IsActive());
    EXPECT_TRUE(looping->audioSource()->IsPlaying());
    EXPECT_EQ(Sound::Allocate("shot", false), sound);
}

TEST_F(AudioKitTest, AnEarlierLoansTimerDoesNotEndTheNext) {
    const Ptr<Sound> sound = Sound::Allocate("shot", false);
    sound->Play();
    sound->Play();
    sound->RecycleSelf();
    ASSERT_EQ(Sound::Allocate("shot", true), sound);
    sound->Play();
    // The earlier loan would have ended after half a second. The player now loops for someone
    // else, so a timer left from either of the first two plays would cut it off within this
    // second.
    Run(1);
    EXPECT_TRUE(sound->audioSource()->IsPlaying());
}

TEST_F(AudioKitTest, OnlyAFlatSoundWithNoVolumeSetPlaysAtFullVolume) {
    const Ptr<Sound> sound = Sound::Allocate("shot", true);
    sound->Play();
    EXPECT_EQ(sound->audioSource()->volume, 1);
    // With no volume set, a sound played at a position stays at 0, while the flat one above went
    // to 1. A 0 set by SetVolume is kept even for flat play, so unset and 0 are different cases.
    sound->Play(kUp, 1, 10);
    EXPECT_EQ(sound->audioSource()->volume, 0);
    sound->SetVolume(0).Play();
    EXPECT_EQ(sound->audioSource()->volume, 0);
    EXPECT_FALSE(sound->audioSource()->positional);
}

TEST_F(AudioKitTest, ASoundUnderAParentStartsAtAWorldPositionAndComesHomeOrDiesWithIt) {
    const Ref<SceneObject> monster = SceneObject::Create("Monster");
    monster->SetPosition({10, 0, 0});
    const Ptr<Sound> sound = Sound::Allocate("shot", false);
    sound->Play(monster, {11, 0, 0}, 2, 30);
    // The position given is in world space: 11 under a parent at 10 becomes 1 locally.
    EXPECT_EQ(sound->gameObject()->LocalPosition(), kRight);
    EXPECT_EQ(sound->audioSource()->maxDistance, 30);
    Run(0.6f);
    EXPECT_EQ(sound->gameObject()->Parent(), CommonSceneObjects::Instance().MSoundTrans());

    Sound::Allocate("shot", false)->Play(monster, {}, 2, 30);
    // The child sound dies with its parent while still on loan. Running past its end shows that
    // its timer does no harm and that the pool still hands out a player that works.
    monster->DestroyNow();
    Run(0.6f);
    const Ptr<Sound> next = Sound::Allocate("shot", false);
    next->Play();
    EXPECT_TRUE(next->audioSource()->IsPlaying());
}

TEST_F(AudioKitTest, AMissingClipIsSilentAndIsTriedAgainForTheNextPlayer) {
    Testing::ExpectedErrors errors;
    const Ptr<Sound> sound = Sound::Allocate("late", false);
    Testing::MountAssets({{"late.ogg", EncodeOgg(Testing::Tone(0.5f))}});
    // The failed load is not remembered: once the file is mounted, a new player gets the clip,
    // while the first one stays without.
    EXPECT_TRUE(Sound::Allocate("late", false)->clip());

    sound->Play();
    // With no clip there is no length to wait for, so the player goes back almost at once instead
    // of staying on loan.
    Run(0.1f);
    EXPECT_TRUE(sound->IsRecycled);
}

TEST_F(AudioKitTest, ANewPlayerTakesTheClipOfTheFoldersMountedNow) {
    EXPECT_NEAR(Sound::Allocate("shot", false)->clip()->Length(), 0.5f, 0.01f);
    Testing::MountAssets({{"shot.ogg", EncodeOgg(Testing::Tone(2))}});
    EXPECT_NEAR(Sound::Allocate("shot", false)->clip()->Length(), 2, 0.01f);
}

TEST_F(AudioKitTest, MusicFadesInByOneASecondUntilItsVolumeOrTheDelay) {
    const Ptr<Musice> slow = Musice::Allocate("theme", true);
    const Ptr<Musice> quick = Musice::Allocate("theme", true);
    slow->SetVolume(0.6f);
    quick->SetVolume(0.8f);
    // The fade rises by 1 a second. slow reaches its 0.6 after 0.6 seconds, before its delay is
    // over; quick is halted by its delay at 0.5, short of 0.8.
    slow->Play(1.5f, {});
    quick->Play(0.5f, {});
    Run(0.3f);
    EXPECT_NEAR(slow->audioSource()->volume, 0.3f, 0.02f);
    Run(2);
    EXPECT_EQ(slow->audioSource()->volume, 0.6f);
    EXPECT_NEAR(quick->audioSource()->volume, 0.5f, 0.02f);

    slow->SetMute(true);
    EXPECT_TRUE(slow->audioSource()->mute);
}

TEST_F(AudioKitTest, LoopingMusicReportsItsEndOnceAndIgnoresASecondPlay) {
    int ends = 0;
    int ignored = 0;
    const Ptr<Musice> music = Musice::Allocate("theme", true);
    music->Play(Count(ends));
    Run(2.9f);
    // Had this restarted the music, the end would move from 3 seconds to 5.9 and the check at 3.1
    // would fail.
    music->Play(Count(ignored));
    EXPECT_EQ(ends, 0);
    Run(0.2f);
    EXPECT_EQ(ends, 1);
    // This passes the end of the second round at 6 seconds, which must not be reported.
    Run(4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ignored, 0);
}

TEST_F(AudioKitTest, AFadeOutNeverGetsLouderAndCallsBackOnce) {
    // The delay of 4 is longer than the theme, so the fade crosses the loop's end; ends must still
    // stay 0, as stopping drops the callback given to Play.
    for (const float delay : {0.f, 0.5f, 4.f}) {
        int ends = 0;
        int stops = 0;
        const Ptr<Musice> music = Musice::Allocate("theme", true);
        music->SetVolume(0.2f).Play(Count(ends));
        music->Stop(delay, Count(stops));

        float volume = 0.2f;
        // Two frames beyond the delay leave room for the end of the fade, and give a delay of 0
        // some frames to run.
        for (int frame = 0; frame < delay * 60 + 2; ++frame) {
            Run(1 / 60.f);
            // exchange returns the volume of the frame before and stores the current one for the
            // next round.
            ASSERT_LE(music->audioSource()->volume, std::exchange(volume, music->audioSource()->volume));
        }
        if (delay > 0) EXPECT_LT(music->Volume(), 0.03f);
        EXPECT_TRUE(music->IsRecycled);
        // The player is already back in its pool, so this second stop must not call back, even
        // after 5 seconds, longer than the longest delay.
        music->Stop(delay, Count(stops));
        Run(5);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(ends, 0);
    }
}

TEST_F(AudioKitTest, PlayersThatThePoolLetsGoAreDestroyedAndFallSilent) {
    PoolableUtil::InitPool<Sound>(AllocateMode::Object, MemoryMode::Temp, 0, 1, {"shot"});
    const Ptr<Sound> kept = Sound::Allocate("shot", true);
    const Ptr<Sound> surplus = Sound::Allocate("shot", true);
    // This pool keeps a single free player. kept returns first and takes the place, so surplus is
    // destroyed; the order of the two stops decides which one survives.
    kept->Stop();
    surplus->Stop();
    EXPECT_FALSE(kept->isDestroy());
    EXPECT_TRUE(surplus->isDestroy());

    int stops = 0;
    const Ptr<Musice> music = Musice::Allocate("theme", true);
    music->Play(Action());
    music->Stop(0.5f, Count(stops));
    // The music is still fading and on loan here, yet clearing destroys it as well as the free
    // players. Playing it again does nothing, and the callback of the half-second fade never
    // comes.
    PoolableUtil::ClearPools();
    music->Play(Action());
    EXPECT_FALSE(music->isPlaying());
    Run(1);
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(kept->isDestroy());
    EXPECT_TRUE(music->isDestroy());
}

}  // namespace
}  // namespace Torvex
