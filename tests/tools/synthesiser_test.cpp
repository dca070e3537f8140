/*
 * Renders short sounds in memory and measures the samples instead of comparing them with stored
 * audio. Between cuts a time window out of the waveform, and Frequency and Peak reduce such a
 * window to a pitch and a loudness. The tests then hold those numbers against the notes, glides,
 * filters and loops they asked for.
 */
#include "pack/synthesiser.h"

namespace Pack {
namespace {

using Engine::Waveform;

// Times are in seconds and must lie inside the sound. The span borrows the samples, so the
// waveform must outlive it.
std::span<const int16_t> Between(const Waveform& sound, float from, float to) {
    return std::span(sound.samples)
        .subspan(static_cast<size_t>(from * static_cast<float>(sound.sampleRate)),
                 static_cast<size_t>((to - from) * static_cast<float>(sound.sampleRate)));
}

float Frequency(const Waveform& sound, float from, float to) {
    const auto part = Between(sound, from, to);
    int rises = 0;
    for (size_t i = 1; i < part.size(); ++i) {
        // A wave rises through zero once per period, so 440 rises in one second read as 440 Hz.
        rises += part[i - 1] < 0 && part[i] >= 0;
    }
    return rises / (to - from);
}

float Peak(std::span<const int16_t> samples) {
    const auto [lowest, highest] = std::ranges::minmax(samples);
    return std::max<int>(-lowest, highest) / 32767.0f;
}

TEST(Synthesiser, PlaysNotesHoldsAndRestsInEveryWave) {
    for (const Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        const Waveform sound =
            Synthesise({.volume = 0.5f, .tempo = 60, .layers = {{.wave = wave, .decay = 0, .notes = "A4 - . C#3"}}});

        // At tempo 60 each of the four marks lasts a second: A4, its hold, the rest from 2 to 3,
        // then C#3.
        EXPECT_FLOAT_EQ(sound.Seconds(), 4);
        EXPECT_NEAR(Frequency(sound, 0.5f, 1.5f), 440, 1);
        EXPECT_EQ(Peak(Between(sound, 2, 3)), 0);
        EXPECT_NEAR(Frequency(sound, 3, 3.9f), 138.6, 2);
        EXPECT_NEAR(Peak(sound.samples), 0.5, 0.001);
        EXPECT_NEAR(sound.samples.back(), 0, 10);
    }
}

TEST(Synthesiser, GlidesAndFilters) {
    const Waveform glide = Synthesise({.layers = {{.pitch = {1600, 100}, .length = 2, .decay = 0}}});
    // Halfway the pitch is the geometric mean, sqrt(1600 * 100) = 400; an even slide in hertz
    // would give 850.
    EXPECT_NEAR(Frequency(glide, 0.9f, 1.1f), 400, 10);

    const Waveform rumble = Synthesise({.layers = {{.wave = Wave::Noise, .lowpass = Glide{200, 200}, .length = 1}}});
    const Waveform hiss = Synthesise({.layers = {{.wave = Wave::Noise, .highpass = Glide{8000, 8000}, .length = 1}}});
    EXPECT_LT(Frequency(rumble, 0, 0.5f), 400);
    EXPECT_GT(Frequency(hiss, 0, 0.5f), 9000);
}

TEST(Synthesiser, ALoopKeepsItsBeatAndRingsOnIntoItsBeginning) {
    const Waveform loop =
        Synthesise({.tempo = 60,
                    .loops = true,
                    .layers = {{.length = 1.5f, .decay = 0, .notes = ". . . A4"}, {.length = 0.5f, .notes = ". A5"}}});

    EXPECT_FLOAT_EQ(loop.Seconds(), 4);
    // The A4 starts at second 3 and lasts 1.5, so its last half second wraps round to the start.
    EXPECT_NEAR(Frequency(loop, 0, 0.4f), 440, 5);
    EXPECT_EQ(Peak(Between(loop, 2, 3)), 0);
    EXPECT_GT(Peak(Between(loop, 3, 3.1f)), Peak(Between(loop, 3.6f, 4)) * 1.2f);
}

}  // namespace
}  // namespace Pack
