#pragma once

#include <atomic>
#include <cstdint>

namespace Engine {

/// A stream of pseudo-random numbers that is the same on every machine for the same seed. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    /// The stream that the game draws from. It starts from a different seed in every run, until `Seed` is called.
    static Random& Shared();

    void Seed(std::uint64_t seed) { state_ = seed; }

    /// From `min` up to but excluding `max`; `min` when they are equal. The bounds may be in either order.
    int Range(int min, int max);
    /// From `min` to `max`, both included.
    float Range(float min, float max);
    /// From 0 to 1, both included.
    float NextFloat();
    /// From 0 up to but excluding 1.
    double NextDouble();
    std::uint64_t NextBits();

private:
    std::atomic<std::uint64_t> state_;
};

}  // namespace Engine
