#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ogg.h"
#include "engine/core/enumeration.h"

namespace Pack {

/// Part of the key of every cached sound: raise it when the same recipe comes to sound different.
inline constexpr int kSynthesiserVersion = 1;

/// A frequency that may slide, written "440" or "880>220".
struct Glide {
    float from = 0;
    float to = 0;

    static std::optional<Glide> Parse(std::string_view text);
    std::string ToString() const;
    /// Equal steps of `progress`, from 0 to 1, are equal musical intervals.
    float At(float progress) const;
};

/// Written "6,0.5".
struct NumberPair {
    float first = 0;
    float second = 0;

    static std::optional<NumberPair> Parse(std::string_view text);
    std::string ToString() const;
};

TORVEX_ENUM(Wave, Sine, Triangle, Square, Saw, Bell, Noise);

/// One oscillator with its envelope and filters, played once, repeatedly or as a tune. docs/content.md describes the
/// fields.
struct SoundLayer {
    Wave wave = Wave::Sine;
    Glide pitch{440, 440};
    std::optional<Glide> lowpass;
    std::optional<Glide> highpass;
    float at = 0;
    /// A note without one lasts as long as it is held.
    std::optional<float> length;
    float attack = 0.002f;
    float decay = 4;
    float gain = 1;
    float drive = 0;
    NumberPair vibrato;
    NumberPair tremolo;
    NumberPair repeat{1, 0};
    std::string notes;
    float step = 1;

    /// Throws std::invalid_argument when it cannot be played.
    void Validate() const;
};

struct SoundRecipe {
    float volume = 0.7f;
    float speed = 1;
    float echo = 0;
    float tempo = 120;
    /// What rings on past the end is heard at the beginning.
    bool loops = false;
    std::vector<SoundLayer> layers;

    /// Throws std::invalid_argument when it cannot be played.
    void Validate() const;
};

/// The same recipe always gives the same samples.
Engine::Waveform Synthesise(const SoundRecipe& recipe);

}  // namespace Pack
