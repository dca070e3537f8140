#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/tween.h"
#include "framework/namespace.h"

// Formatting and rounding of numbers. Chance rolls and weighted draws are in collections/random_choice.h.

namespace Torvex {

namespace IntEx {

std::string ToFastString(std::int64_t value);
/// With thousands separators: "-45,678".
std::string SpiteDot(int value);
/// The bounds may be in either order.
int Clamp(int value, int from, int to);
/// In base 2, 8, 10 or 16; except in base 10 a negative value is written as its two's complement.
std::string ToBinaryString(int value, int flag);
/// The binary digits read as a decimal number: 5 gives 101. 0 when that does not fit.
std::int64_t ToBinaryLong(int value);

constexpr bool ToBool(int self) {
    return self > 0;
}

template <class T>
constexpr T AddStation(int self, int other) {
    return static_cast<T>(self | other);
}

template <class T>
constexpr T RemoveStation(int self, int other) {
    return static_cast<T>(self & ~other);
}

/// Whether the two share a bit.
constexpr bool Contains(int self, int other) {
    return (self & other) != 0;
}

}  // namespace IntEx

namespace FloatEx {

/// Fixed-point text, truncated and not rounded: 1.999 with 2 places is "1.99", and 7 with none is "7.0".
std::string ToFastString(float value, unsigned decimalPlaces);
std::string ToFastString(double value, unsigned decimalPlaces);
/// Halves go up: 2.5 gives 3 and -2.5 gives -2.
float Round(float value, int digits);
int ToIntRound(float value);
/// The bounds may be in either order.
float Clamp(float value, float from, float to);
/// Whichever of `from` and `to` is nearer; `to` on a tie.
float Spite(float value, float from, float to);
/// The tween holds the value: read it with `Current`.
Ptr<ValueTween<float>> TweenTo(float self, float end, float duration, Ease ease);

}  // namespace FloatEx

namespace BoolEx {

constexpr int ToInt(bool self) {
    return self ? 1 : 0;
}

}  // namespace BoolEx

namespace LongEx {

/// Milliseconds since 1970 as the device's local time, in a pattern such as "yyyy-MM-dd HH:mm:ss".
std::string ToDataTime(std::int64_t timestamp, std::string_view format);

}  // namespace LongEx
}  // namespace Torvex
