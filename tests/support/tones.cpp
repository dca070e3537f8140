/*
 * Computes a 440 Hz sine in 16-bit samples, at the sample rate that a new `Waveform` comes with.
 */
#include "support/tones.h"

#include "engine/base/math.h"

namespace Testing {

Engine::Waveform Tone(float seconds) {
    constexpr float kHertz = 440;
    Engine::Waveform sound;
    sound.samples.resize(std::lround(seconds * sound.sampleRate));
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        // The integer division gives a peak of 16383.
        sound.samples[i] = INT16_MAX / 2 * std::sin(2 * Engine::kPi * kHertz * i / sound.sampleRate);
    }
    return sound;
}

}  // namespace Testing
