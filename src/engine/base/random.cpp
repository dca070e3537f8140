/*
 * Each draw advances a shared counter and scrambles it into 64 bits, from which the ranges and
 * fractions are derived.
 */
#include "engine/base/random.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace Engine {

Random& Random::Shared() {
    static Random shared(std::random_device{}());
    return shared;
}

int Random::Range(int min, int max) {
    // Widened first, as the distance between two ints can overflow an int. `Range(5, 2)` has span
    // -3 and steps 0 to 2, giving 5, 4 or 3.
    std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (span == 0) return min;
    auto step = static_cast<std::int64_t>(NextBits() % std::abs(span));
    return static_cast<int>(span > 0 ? min + step : min - step);
}

float Random::Range(float min, float max) {
    return std::lerp(min, max, NextFloat());
}

float Random::NextFloat() {
    constexpr int kBits = 24;
    // Dividing by the largest 24-bit value lets the result reach exactly 1.
    return static_cast<float>(NextBits() >> (64 - kBits)) / ((1 << kBits) - 1);
}

double Random::NextDouble() {
    constexpr int kBits = 53;
    // Scaling by 2^-53 keeps the largest result just below 1.
    return std::ldexp(static_cast<double>(NextBits() >> (64 - kBits)), -kBits);
}

// SplitMix64: its state is a plain counter, so any thread may draw without a lock.
std::uint64_t Random::NextBits() {
    constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15;
    // `fetch_add` returns the old value, so the step is added again to get this draw's own counter
    // value.
    std::uint64_t bits = state_.fetch_add(kStep, std::memory_order_relaxed) + kStep;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

}  // namespace Engine
