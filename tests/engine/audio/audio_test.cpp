/*
 * Checks the Ogg encoder and decoder by round trips and damaged input, and the playback of
 * AudioSource with and without an output. Some playback tests move time on with Loop::Advance and
 * read IsPlaying; others open the recorder and measure what is mixed. Listen and Loudness turn a
 * recording into peaks, so they need AudioDevice::OpenRecorder to have succeeded first.
 */
#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "support/scenery.h"
#include "support/test_assets.h"
#include "support/tones.h"

namespace Engine {
namespace {

using namespace Testing;

Ref<AudioSource> AddSource(float seconds) {
    const Ref<AudioSource> source = Spawn<AudioSource>({});
    source->clip = New<AudioClip>(Tone(seconds));
    return source;
}

/// The peaks of the left and right channels, once a change has settled.
Vector2 Listen() {
    Loop::Step();
    // This first tenth of a second is thrown away, so that sound from before the change does not
    // count towards the peaks.
    AudioDevice::Record(0.1f);
    const Waveform heard = AudioDevice::Record(0.05f);
    Vector2 peaks;
    // Left and right samples alternate, so even indices feed x and odd ones y. Dividing by 32768
    // maps 16-bit samples to at most 1: -16384 becomes 0.5.
    for (size_t i = 0; i < heard.samples.size(); ++i) {
        peaks[i % 2] = std::max(peaks[i % 2], std::abs(heard.samples[i] / 32768.f));
    }
    return peaks;
}

float Loudness() {
    return glm::length(Listen());
}

TEST(Ogg, KeepsTheLengthAndShapeOfASound) {
    const Waveform original = Tone(0.5f);
    const Waveform copy = DecodeOgg(EncodeOgg(original));
    ASSERT_EQ(copy.samples.size(), original.samples.size());
    EXPECT_EQ(copy.sampleRate, original.sampleRate);
    // Ogg Vorbis is lossy, so samples may differ by 1000 out of 32768, about 3%.
    for (size_t i = 2000; i < 20000; ++i)
        ASSERT_NEAR(copy.samples[i], original.samples[i], 1000);
}

TEST(Ogg, RefusesDamagedFiles) {
    const std::string file = EncodeOgg(Tone(10));
    std::string holed = file;
    // Flipping one bit leaves the length as it was, so the damage can be noticed by the checksum
    // of an Ogg page but not by a missing end.
    holed[file.size() * 2 / 3] ^= 1;
    for (const std::string& damaged : {std::string(), std::string("OggS, but not really"), file.substr(0, 500),
                                       file.substr(0, file.size() - 10), holed}) {
        EXPECT_THROW(DecodeOgg(damaged), std::runtime_error) << damaged.size();
    }
}

TEST(AudioSource, PlaysTheClipThatItsTemplateNames) {
    MountAssets({{"beep.ogg", EncodeOgg(Tone(0.5f))}});
    const Ref<AudioSource> source = Template::FromText(R"(<AudioSource clip="beep" playOnShow="true"/>)")
                                        ->Instantiate()
                                        ->GetComponent<AudioSource>();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->clip->Length(), 0.5f);
}

TEST(AudioSource, KeepsRealTimeWithoutADevice) {
    // With the time scale at 0 scaled time stands still, so the clip can run out only if playback
    // follows real time.
    Clock::SetTimeScale(0);
    const Ref<AudioSource> source = AddSource(1);
    source->Play();
    Loop::Advance(0.5f);
    source->Pause();
    Loop::Advance(2);
    source->Resume();
    // Now 0.95 s of the 1 s clip have played, as the 2 s spent paused do not count; the next 0.1 s
    // passes the end.
    Loop::Advance(0.45f);
    EXPECT_TRUE(source->IsPlaying());
    Loop::Advance(0.1f);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    Loop::Advance(3.5f);
    EXPECT_TRUE(source->IsPlaying());
    source->Owner().SetActive(false);
    // Play on a source whose object is inactive has no effect, even with loop set.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSource, IsHeardAtItsVolumeUnlessMutedPausedOrHidden) {
    ASSERT_TRUE(AudioDevice::OpenRecorder());
    const Ref<AudioSource> source = AddSource(0.1f);
    source->loop = true;
    source->Play();
    const float full = Loudness();
    EXPECT_GT(full, 0.3f);

    source->volume = 0.5f;
    EXPECT_NEAR(Loudness(), full / 2, 0.01f);
    source->mute = true;
    EXPECT_LT(Loudness(), 0.001f);
    source->mute = false;
    source->Pause();
    EXPECT_LT(Loudness(), 0.001f);
    source->Resume();
    EXPECT_NEAR(Loudness(), full / 2, 0.01f);
    source->Owner().SetActive(false);
    EXPECT_LT(Loudness(), 0.001f);
    AudioDevice::Close();
}

TEST(AudioSource, APositionalSoundHasASideAndFadesWithDistance) {
    ASSERT_TRUE(AudioDevice::OpenRecorder());
    // The listener stands away from the origin, so that a distance measured from the origin would
    // give wrong results.
    SceneObject& ears = Spawn<AudioListener>({100, 0, 0})->Owner();
    const Ref<AudioSource> source = AddSource(5);
    source->positional = true;
    source->minDistance = 2;
    source->maxDistance = 10;
    source->Owner().SetPosition({102, 0, 0});
    source->Play();

    const Vector2 fromTheRight = Listen();
    EXPECT_GT(fromTheRight.y, 2 * fromTheRight.x);
    // Turning the listener half round moves the unmoved source from its right to its left, with
    // the same strength.
    ears.SetEulerAngles({0, 180, 0});
    EXPECT_NEAR(Listen().x, fromTheRight.y, 0.01f);
    source->Owner().SetPosition({106, 0, 0});
    // The distance is now 6, halfway between 2 and 10, so (10 - 6) / (10 - 2) = 0.5 of the full
    // volume remains. At 11 it is past maxDistance and silent.
    EXPECT_NEAR(Listen().x, fromTheRight.y / 2, 0.01f);
    source->Owner().SetPosition({111, 0, 0});
    EXPECT_LT(Loudness(), 0.001f);

    AudioDevice::Close();
    Loop::Step();
    EXPECT_TRUE(source->IsPlaying()) << "in silence";
}

}  // namespace
}  // namespace Engine
