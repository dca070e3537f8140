/*
 * Evaluates a value over time, either by a named easing formula or by interpolating keys. An empty
 * `keys_` is what marks a named ease, and the methods branch on it first. For keys, the
 * constructor checks them and works out one slope for each, which `Evaluate` later uses to round
 * the corners. `Parse` makes the same check itself, so bad text gives no curve instead of an
 * exception, and `ToString` writes text in the form that `Parse` reads.
 */
#include "engine/animation/curve.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/base/math.h"
#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

// Four parabolas, run backwards from the landing at `t` = 1. At 0.5, `x` is 1.375, which falls in
// the second arc: 1 - (0.125 squared + 0.75) = 0.234375.
float Bounce(float t) {
    struct Arc {
        float end;
        float middle;
        float least;
    };
    constexpr float kSpan = 2.75f;
    constexpr std::array<Arc, 4> kArcs{{{1, 0, 0}, {2, 1.5f, 0.75f}, {2.5f, 2.25f, 0.9375f}, {3, 2.625f, 0.984375f}}};

    const float x = (1 - t) * kSpan;
    // Needs `t` from 0 to 1: `x` is then at most 2.75, below the last `end` of 3, so an arc is
    // always found.
    const Arc& arc = *std::ranges::find_if(kArcs, [x](const Arc& candidate) { return x < candidate.end; });
    return 1 - ((x - arc.middle) * (x - arc.middle) + arc.least);
}

/// The "In" form of each family, in the order of `Ease`. The other two forms mirror it.
constexpr std::array<float (*)(float), 8> kEaseIn{
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return -std::exp2(10 * (t - 1)) * std::sin((10 * t - 10.75f) * 2 * kPi / 3); },
    Bounce,
};

bool AreValid(const std::vector<Curve::Key>& keys) {
    const auto isFinite = [](const Curve::Key& key) { return std::isfinite(key.time) && std::isfinite(key.value); };
    // `greater_equal` also rejects two keys at the same time, which would make a span of 0 that
    // `Evaluate` and `SlopeAt` divide by.
    return !keys.empty() && std::ranges::all_of(keys, isFinite) &&
           std::ranges::adjacent_find(keys, std::greater_equal(), &Curve::Key::time) == keys.end();
}

std::optional<Curve::Key> ParseKey(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;

    const std::optional<float> time = ParseFloat(text.substr(0, colon));
    const std::optional<float> value = ParseFloat(text.substr(colon + 1));
    if (!time || !value) return std::nullopt;
    return Curve::Key{*time, *value};
}

/// By name only: a number is no ease.
template <class E>
std::optional<E> ParseName(std::string_view name) {
    const std::optional<E> member = ParseEnum<E>(name);
    // Comparing with the name written back accepts only the exact spelling.
    if (!member || ParseInt(name) || EnumName(*member) != name) return std::nullopt;
    return member;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    // The ends are returned directly because not every formula meets them: the exponential one
    // gives 2^-10 at 0.
    if (ease == Ease::Linear || t == 0 || t == 1) return t;

    enum Form { kIn, kOut, kInOut, kFormCount };
    // Relies on the enumeration listing In, Out and InOut for each family, in the order of
    // `kEaseIn`. `OutQuad` has index 4: family 4 / 3 = 1, the square, and form 4 % 3 = 1, out. At
    // 0.25 it gives 1 - 0.75 squared = 0.4375.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto in = kEaseIn.at(index / kFormCount);
    if (index % kFormCount == kIn) return in(t);
    if (index % kFormCount == kOut) return 1 - in(1 - t);
    // Two half-size copies that meet at 0.5. `InOutQuad` at 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

Curve::Curve(std::vector<Key> keys, Interpolation interpolation)
    : interpolation_(interpolation), keys_(std::move(keys)) {
    if (!AreValid(keys_)) throw std::invalid_argument("a curve needs finite keys whose times rise");
    // `SlopeAt` reads neighbouring keys and the interpolation, so both must be in place and
    // checked before this loop.
    for (size_t index = 0; index < keys_.size(); ++index) {
        slopes_.push_back(SlopeAt(index));
    }
}

std::optional<Curve> Curve::Parse(std::string_view text) {
    std::vector<std::string> words = Split(text, ' ');
    // Repeated spaces leave empty words, which would otherwise fail as keys.
    std::erase(words, "");
    if (words.empty()) return std::nullopt;
    // An ease must stand alone. "OutBack 0:0" falls through and is rejected when "OutBack" is read
    // as a key.
    if (const std::optional<Ease> ease = ParseName<Ease>(words.front()); ease && words.size() == 1) return *ease;

    const std::optional<Interpolation> interpolation = ParseName<Interpolation>(words.front());
    if (interpolation) words.erase(words.begin());

    std::vector<Key> keys;
    for (const std::string& word : words) {
        const std::optional<Key> key = ParseKey(word);
        if (!key) return std::nullopt;
        keys.push_back(*key);
    }
    if (!AreValid(keys)) return std::nullopt;
    return Curve(std::move(keys), interpolation.value_or(Interpolation::Smooth));
}

std::string Curve::ToString() const {
    if (keys_.empty()) return EnumName(ease_);

    // The interpolation is written out even when it is the default, so "0:0 1:1" comes back as
    // "Smooth 0:0 1:1".
    std::string text = EnumName(interpolation_);
    for (const Key& key : keys_) {
        text += " " + NumberText(key.time) + ":" + NumberText(key.value);
    }
    return text;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return Engine::Evaluate(ease_, time);

    // The first key later than `time`. Exactly on a key, that key is already the one before, so a
    // stepped curve takes its new value at that very moment.
    const size_t next = std::ranges::upper_bound(keys_, time, {}, &Key::time) - keys_.begin();
    if (next == 0) return keys_.front().value;
    if (next == keys_.size() || interpolation_ == Interpolation::Stepped) return keys_[next - 1].value;

    const Key& from = keys_[next - 1];
    const float span = keys_[next].time - from.time;
    const float rise = keys_[next].value - from.value;
    const float t = (time - from.time) / span;
    if (interpolation_ == Interpolation::Straight) return from.value + rise * t;

    // A cubic through both keys with their slopes, written as the straight line plus a bend that
    // vanishes at either end. For "0:0 0.5:1 1:1" at 0.25 the slopes are 2 and 0, the bend is 0.5,
    // and the value is 0.5 + 0.25 * 0.5 = 0.625.
    const float bend = (1 - t) * (slopes_[next - 1] * span - rise) - t * (slopes_[next] * span - rise);
    return from.value + rise * t + t * (1 - t) * bend;
}

bool Curve::IsConstant() const {
    if (keys_.empty()) return false;

    // Between equal keys a value gains only zeros, which leave any value as it is but a negative zero.
    const float value = keys_.front().value;
    const auto bits = [](float each) { return std::bit_cast<std::uint32_t>(each); };
    // Adding a positive zero to a negative zero gives a positive one, so such a curve would not
    // return the same bits everywhere.
    if (value == 0 && std::signbit(value)) return false;
    return std::ranges::all_of(keys_, [&](const Key& key) { return bits(key.value) == bits(value); });
}

float Curve::SlopeAt(size_t index) const {
    const auto slopeAfter = [this](size_t key) {
        return (keys_[key + 1].value - keys_[key].value) / (keys_[key + 1].time - keys_[key].time);
    };
    const size_t last = keys_.size() - 1;
    if (index == 0 || index == last) {
        // A single key has no neighbour to take a slope from.
        if (last == 0 || interpolation_ == Interpolation::Gentle) return 0;
        return slopeAfter(index == 0 ? 0 : last - 1);
    }

    // The harmonic mean is never steep enough to carry the curve past a neighbouring key.
    const float before = slopeAfter(index - 1);
    const float after = slopeAfter(index);
    // Slopes of 1 and 3 give 1.5. At a peak, a dip or beside a flat stretch the product is not
    // above 0, so the curve passes the key level, and the division never meets a sum of 0.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace Engine
