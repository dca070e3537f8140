#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enumeration.h"

namespace Engine {

TORVEX_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, InElastic,
            OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce);

/// Exactly 0 at 0 and 1 at 1; `t` is held within the two.
float Evaluate(Ease ease, float t);

/// How a curve gets from one key to the next. None of them overshoots a key.
///   Smooth    without corners
///   Gentle    as `Smooth`, but from rest at the first key to rest at the last
///   Straight  in straight lines
///   Stepped   holds each value until the next key
TORVEX_ENUM(Interpolation, Smooth, Gentle, Straight, Stepped);

/// A value over time: a named ease, or keys. Written "OutBack", "0:0 0.7:1.1 1:1" or "Straight 0:0 0.7:1.1 1:1".
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    Curve(Ease ease = Ease::Linear) : ease_(ease) {}
    /// Throws unless there is a key, and the times rise.
    explicit Curve(std::vector<Key> keys, Interpolation interpolation = Interpolation::Smooth);

    static std::optional<Curve> Parse(std::string_view text);
    std::string ToString() const;

    /// Before the first key and after the last, their values hold.
    float Evaluate(float time) const;
    /// The time of the last key; 1 for a named ease.
    float EndTime() const { return keys_.empty() ? 1 : keys_.back().time; }
    int KeyCount() const { return static_cast<int>(keys_.size()); }
    /// Whether it gives the very same value, to the bit, at every time.
    bool IsConstant() const;

private:
    float SlopeAt(size_t index) const;

    Ease ease_ = Ease::Linear;
    Interpolation interpolation_ = Interpolation::Smooth;
    std::vector<Key> keys_;
    std::vector<float> slopes_;
};

}  // namespace Engine
