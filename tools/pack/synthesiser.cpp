/*
 * Renders a recipe into 16-bit samples. `Schedule` turns each layer into timed notes and `Play`
 * adds them to one float buffer; then echo, loop folding and normalising run over the whole
 * buffer, in that order. Times are the recipe's seconds until `Play` turns them into samples, at a
 * rate that includes `speed`. `Synthesise` checks no ranges itself and relies on those that the
 * `Validate` methods enforce.
 */
#include "pack/synthesiser.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Pack {
namespace {

using namespace Engine;
using Samples = std::vector<float>;

constexpr int kSampleRate = 32000;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDefaultLength = 0.2f;
constexpr float kMaxSeconds = 180;
/// The samples for which pitch and filters stay as they are.
constexpr int kControlInterval = 16;

void Require(bool holds, const char* problem) {
    if (!holds) throw std::invalid_argument(problem);
}

/// "A4" is 440 Hz; "C#3" and "Eb5" are notes too.
float NoteFrequency(const std::string& note) {
    constexpr std::string_view kScale = "C D EF G A B";
    const size_t letter = note.empty() ? kScale.npos : kScale.find(note[0]);
    const int accidental = note.size() < 2 ? 0 : (note[1] == '#') - (note[1] == 'b');
    const std::optional<int> octave = letter == kScale.npos ? std::nullopt : ParseInt(note.substr(accidental ? 2 : 1));
    if (!octave || *octave < 0 || *octave > 8) throw std::invalid_argument(fmt::format("'{}' is no note", note));

    // A letter's index in `kScale` is its semitone above C. C#3 gives 0 + 1 - 9 - 12 = -20, thus
    // 440 * 2^(-20/12), about 138.6 Hz.
    const int semitonesFromA4 = static_cast<int>(letter) + accidental - 9 + 12 * (*octave - 4);
    return 440 * std::exp2(semitonesFromA4 / 12.0f);
}

/// One sounding of a layer. Its times are seconds, except in a `Tune`, where they are steps.
struct Note {
    Glide pitch;
    float start = 0;
    float length = 0;
};

struct Tune {
    std::vector<Note> notes;
    int stepCount = 0;
};

// Each word takes one step: "x" plays the layer's pitch, "." rests, "-" holds what sounds, and
// names joined by '+' make a chord. "C4+E4 - . x" has four steps: C4 and E4 start at 0 and last
// two, x starts at 3 and lasts one.
Tune ReadTune(const SoundLayer& layer) {
    Tune tune;
    size_t firstHeld = 0;
    for (const std::string& word : Split(layer.notes, ' ')) {
        if (word.empty()) continue;
        const float start = tune.stepCount++;
        // A word other than "-" opens a new group before its notes are added. After a rest that
        // group is empty, so a "-" that follows holds nothing.
        if (word != "-") firstHeld = tune.notes.size();

        if (word == "x") {
            tune.notes.push_back({layer.pitch, start});
        } else if (word != "." && word != "-") {
            for (const std::string& name : Split(word, '+')) {
                tune.notes.push_back({{NoteFrequency(name), NoteFrequency(name)}, start});
            }
        }
        for (size_t held = firstHeld; held < tune.notes.size(); ++held) {
            ++tune.notes[held].length;
        }
    }
    return tune;
}

float StepSeconds(const SoundLayer& layer, const SoundRecipe& recipe) {
    return layer.step * 60 / recipe.tempo;
}

/// Of the longest tune; 0 when no layer has one.
float TuneSeconds(const SoundRecipe& recipe) {
    float seconds = 0;
    for (const SoundLayer& layer : recipe.layers) {
        seconds = std::max(seconds, ReadTune(layer).stepCount * StepSeconds(layer, recipe));
    }
    return seconds;
}

// Without a tune, the layer sounds `repeat.first` times, `repeat.second` seconds apart. A tune
// starts over until the recipe's longest one ends: beside 16 steps of the same length, a tune of 4
// is played four times.
std::vector<Note> Schedule(const SoundLayer& layer, const SoundRecipe& recipe) {
    std::vector<Note> notes;
    const Tune tune = ReadTune(layer);
    if (tune.stepCount == 0) {
        for (int i = 0; i < layer.repeat.first; ++i) {
            notes.push_back({layer.pitch, layer.at + i * layer.repeat.second, layer.length.value_or(kDefaultLength)});
        }
        return notes;
    }

    const float stepSeconds = StepSeconds(layer, recipe);
    // Rounded, since a quotient such as 15.9999 has to count as 16 steps.
    const long totalSteps = std::lround(TuneSeconds(recipe) / stepSeconds);
    for (long first = 0; first < totalSteps; first += tune.stepCount) {
        for (const Note& note : tune.notes) {
            // Notes are in order of their start, so the first one past the end closes the round. A
            // note that starts in time keeps its full length.
            if (first + note.start >= totalSteps) break;
            notes.push_back({note.pitch, layer.at + (first + note.start) * stepSeconds,
                             layer.length.value_or(note.length * stepSeconds)});
        }
    }
    return notes;
}

/// When the last note or the longest tune is over, before `speed`.
float EndSeconds(const SoundRecipe& recipe) {
    float seconds = TuneSeconds(recipe);
    for (const SoundLayer& layer : recipe.layers) {
        for (const Note& note : Schedule(layer, recipe)) {
            seconds = std::max(seconds, note.start + note.length);
        }
    }
    return seconds;
}

/// A two-pole state-variable filter, which stays stable while its cut-off moves.
class Filter {
public:
    struct Output {
        float low;
        float high;
    };

    // The tangent grows without bound towards 0.5 cycles per sample, hence the cap. Must be called
    // before `Process`: with a slope of 0, the low output stays at 0.
    void Tune(float cyclesPerSample) { slope_ = std::tan(kPi * std::min(cyclesPerSample, 0.45f)); }

    Output Process(float input) {
        constexpr float kDamping = 1.2f;
        const float high = (input - (kDamping + slope_) * band_ - low_) / (1 + slope_ * (kDamping + slope_));
        const float band = slope_ * high + band_;
        const float low = slope_ * band + low_;
        band_ = slope_ * high + band;
        low_ = slope_ * band + low;
        return {low, high};
    }

private:
    float slope_ = 0;
    float band_ = 0;
    float low_ = 0;
};

class Oscillator {
public:
    Oscillator(Wave wave, unsigned seed) : wave_(wave), noise_(seed) {}

    void Tune(float cyclesPerSample) { increment_ = std::min(cyclesPerSample, 0.45f); }

    /// A bell loses its overtones with its `level`.
    float Next(float level) {
        // Not wrapped at 1, because the bell's overtone runs at 3.5 times the pitch and would jump
        // there. A double keeps the phase fine in long notes.
        cycles_ += increment_;
        const float phase = static_cast<float>(cycles_ - std::floor(cycles_));
        switch (wave_) {
            case Wave::Sine:
                return std::sin(2 * kPi * phase);
            case Wave::Triangle:
                return 4 * std::abs(phase - 0.5f) - 1;
            case Wave::Square:
                return 0.7f * (Saw(phase) - Saw(phase < 0.5f ? phase + 0.5f : phase - 0.5f));
            case Wave::Saw:
                return Saw(phase);
            case Wave::Bell:
                return static_cast<float>(
                    std::sin(2 * kPi * phase + 1.5f * level * std::sin(2 * kPi * std::fmod(3.5 * cycles_, 1.0))));
            case Wave::Noise:
                return 2 * static_cast<float>(noise_()) / static_cast<float>(noise_.max()) - 1;
        }
        return 0;
    }

private:
    /// Its jump is rounded over two samples, which takes away most of the aliasing.
    float Saw(float phase) const {
        const float ramp = 2 * phase - 1;
        // Falls from 1 at the jump to 0 one sample away. With an increment of 0.1, phase 0.95 has
        // ramp 0.9 and nearness 0.5, which gives 0.9 - 0.25 = 0.65.
        const float nearness = 1 - std::min(phase, 1 - phase) / increment_;
        return nearness > 0 ? ramp - std::copysign(nearness * nearness, ramp) : ramp;
    }

    Wave wave_;
    std::minstd_rand noise_;
    double cycles_ = 0;
    float increment_ = 0;
};

float Wobble(NumberPair rateAndDepth, float time) {
    return rateAndDepth.second == 0 ? 0 : rateAndDepth.second * std::sin(2 * kPi * rateAndDepth.first * time);
}

/// Begins and ends at nothing, so that no note clicks.
float Envelope(const SoundLayer& layer, float time, float length) {
    const float rise = layer.attack > 0 ? std::min(1.0f, time / layer.attack) : 1;
    // Relative to the length, so long and short notes fall alike: without an attack, a `decay` of
    // 3 comes down to about 5% at the end.
    const float fall = std::exp(-layer.decay * std::max(0.0f, time - layer.attack) / length);
    const float release = std::min(1.0f, (length - time) / (0.15f * length));
    return rise * fall * release;
}

/// `rate` is the samples for each of the recipe's seconds.
void Play(const SoundLayer& layer, const Note& note, float rate, unsigned seed, Samples& mix) {
    Oscillator oscillator(layer.wave, seed);
    Filter lowpass;
    Filter highpass;
    const size_t first = static_cast<size_t>(note.start * rate);
    const size_t count = static_cast<size_t>(note.length * rate);
    mix.resize(std::max(mix.size(), first + count));

    for (size_t i = 0; i < count; ++i) {
        const float time = i / rate;
        if (i % kControlInterval == 0) {
            const float progress = time / note.length;
            oscillator.Tune(note.pitch.At(progress) * (1 + Wobble(layer.vibrato, time)) / rate);
            if (layer.lowpass) lowpass.Tune(layer.lowpass->At(progress) / rate);
            if (layer.highpass) highpass.Tune(layer.highpass->At(progress) / rate);
        }

        const float level = Envelope(layer, time, note.length);
        float sample = oscillator.Next(level);
        if (layer.lowpass) sample = lowpass.Process(sample).low;
        if (layer.highpass) sample = highpass.Process(sample).high;
        if (layer.drive > 0) sample = std::tanh(sample * (1 + layer.drive));
        mix[first + i] += sample * level * layer.gain * (1 + Wobble(layer.tremolo, time));
    }
}

/// A room made of damped echoes whose delays share no factor.
void AddRoom(float amount, Samples& mix) {
    constexpr size_t kDelays[] = {1051, 1327, 1613, 1949, 2371, 2903};
    constexpr float kDamping = 0.4f;
    const float tailSeconds = 0.3f + 2 * amount;
    mix.resize(mix.size() + static_cast<size_t>(tailSeconds * kSampleRate));

    const Samples dry = mix;
    // The delay lines are fed from `dry`, so they run side by side and not into each other. An
    // amount of 0.5 has a tail of 1.3 seconds or 41600 samples, and the feedback for delay 1051 is
    // then about 0.84.
    for (const size_t delay : kDelays) {
        // The echo is 60 dB down at the end of the tail.
        const float feedback = std::pow(0.001f, delay / (tailSeconds * kSampleRate));
        Samples line(delay);
        float damped = 0;
        for (size_t i = 0; i < mix.size(); ++i) {
            // Reads what was stored `delay` samples ago, before the next line overwrites it.
            // Blending in the previous value dulls the echo further on each round.
            damped = std::lerp(line[i % delay], damped, kDamping);
            line[i % delay] = dry[i] + damped * feedback;
            mix[i] += damped * amount * 0.3f;
        }
    }
}

// Lays what rings on past the loop's end over its beginning, so that the repeat joins up. With a
// length of 4, samples 4 and 8 are added to sample 0. A shorter mix is padded with silence.
// `length` must not be 0.
void FoldIntoLoop(size_t length, Samples& mix) {
    for (size_t i = length; i < mix.size(); ++i) {
        mix[i % length] += mix[i];
    }
    mix.resize(length);
}

Waveform Normalise(const Samples& mix, float volume) {
    float peak = 1e-6f;
    for (const float sample : mix) {
        peak = std::max(peak, std::abs(sample));
    }
    Waveform sound{.sampleRate = kSampleRate};
    sound.samples.reserve(mix.size());
    for (const float sample : mix) {
        // The peak lands at `volume` times 32767 whatever the mix adds up to, so `gain` just sets
        // the balance between layers.
        sound.samples.push_back(static_cast<int16_t>(std::lround(sample / peak * volume * INT16_MAX)));
    }
    return sound;
}

}  // namespace

std::optional<Glide> Glide::Parse(std::string_view text) {
    const std::vector<std::string> ends = Split(text, '>');
    // Without a '>', front and back are the same text, which makes a steady pitch. A number that
    // cannot be read becomes 0 and fails the test below.
    const Glide glide{ParseFloat(ends.front()).value_or(0), ParseFloat(ends.back()).value_or(0)};
    const bool isSound = ends.size() <= 2 && glide.from > 0 && glide.to > 0 && std::isfinite(glide.from + glide.to);
    return isSound ? std::optional(glide) : std::nullopt;
}

std::string Glide::ToString() const {
    return fmt::format("{}>{}", from, to);
}

float Glide::At(float progress) const {
    // Moves by equal ratios, as pitch is heard: 880>220 passes 440 halfway.
    return from == to ? from : from * std::pow(to / from, progress);
}

std::optional<NumberPair> NumberPair::Parse(std::string_view text) {
    const std::vector<std::string> parts = Split(text, ',');
    const NumberPair pair{ParseFloat(parts.front()).value_or(-1), ParseFloat(parts.back()).value_or(-1)};
    return parts.size() == 2 && pair.first >= 0 && pair.second >= 0 ? std::optional(pair) : std::nullopt;
}

std::string NumberPair::ToString() const {
    return fmt::format("{},{}", first, second);
}

void SoundLayer::Validate() const {
    Require(at >= 0 && attack >= 0 && decay >= 0, "'at', 'attack' and 'decay' cannot be negative");
    Require(length.value_or(1) >= 0.001f && step >= 0.01f, "'length' and 'step' must be above 0");
    Require(repeat.first >= 1 && repeat.first <= 1000, "'repeat' counts from 1 to 1000");
    // Keeps the pitch in `Play` above 0; `Oscillator::Saw` divides by it.
    Require(vibrato.second < 1, "a vibrato's depth is a fraction of the pitch, below 1");
    // Called for what it throws on a bad note; the tune is dropped.
    ReadTune(*this);
}

void SoundRecipe::Validate() const {
    Require(!layers.empty(), "a sound needs a layer, on an indented line below it");
    Require(volume > 0 && volume <= 1 && echo >= 0 && echo <= 1, "'volume' and 'echo' run from 0 to 1");
    Require(speed >= 0.1f && speed <= 10, "'speed' runs from 0.1 to 10");
    Require(tempo >= 10 && tempo <= 2000, "'tempo' runs from 10 to 2000");
    // Comes last because it divides by `tempo` and `speed`. The layers must have passed their own
    // `Validate`.
    Require(EndSeconds(*this) / speed <= kMaxSeconds, "it is longer than three minutes");
}

Waveform Synthesise(const SoundRecipe& recipe) {
    const float rate = kSampleRate / recipe.speed;
    Samples mix;
    unsigned seed = 0;
    for (const SoundLayer& layer : recipe.layers) {
        for (const Note& note : Schedule(layer, recipe)) {
            Play(layer, note, rate, ++seed * 7919, mix);
        }
    }

    // Before the fold, so that the echo's tail wraps round into the loop too.
    if (recipe.echo > 0) AddRoom(recipe.echo, mix);
    if (recipe.loops) {
        // A tune's steps set the loop's length, so held notes or a late `at` do not stretch it.
        const float seconds = TuneSeconds(recipe) > 0 ? TuneSeconds(recipe) : EndSeconds(recipe);
        FoldIntoLoop(std::max(1L, std::lround(seconds * rate)), mix);
    }
    return Normalise(mix, recipe.volume);
}

}  // namespace Pack
