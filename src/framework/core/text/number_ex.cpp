/*
 * Turns numbers into text, and rounds, clamps and snaps them, without any shared state. Both
 * `FloatEx::ToFastString` forms go through `FixedPointText`, which scales the value to an integer
 * and prints the parts before and after the dot. `ToBinaryLong` reads back what `ToBinaryString`
 * writes, and `ToIntRound` builds on `Round`.
 */
#include "framework/core/text/number_ex.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/base/date_time.h"
#include "engine/base/number_text.h"
#include "framework/core/text/type_cast_ex.h"

namespace Torvex {
namespace {

// The largest power of ten that fits the `int` scale is 10^9.
constexpr unsigned kMaxDecimalPlaces = 9;
// Just below the largest `std::int64_t`, about 9.22e18, so the cast stays in range.
constexpr double kLargestScaledValue = 9e18;

template <class Real>
std::string FixedPointText(Real value, unsigned decimalPlaces) {
    decimalPlaces = std::min(decimalPlaces, kMaxDecimalPlaces);
    int scale = 1;
    for (unsigned i = 0; i < decimalPlaces; ++i) {
        scale *= 10;
    }

    const Real scaled = value * static_cast<Real>(scale);
    // Written as a negation so that NaN, which fails any comparison, also takes this way out, as
    // do infinity and huge values.
    if (!(std::abs(scaled) < kLargestScaledValue)) return NumberText(value);
    const auto magnitude = static_cast<std::int64_t>(std::abs(scaled));
    // A value cut down to zero loses its sign: -0.004 with 2 places gives "0.00".
    const bool negative = value < 0 && magnitude != 0;
    // The remainder is padded to the number of places: 3.0625 with 3 places scales to 3062, hence
    // 3 and 62, and gives "3.062".
    return fmt::format("{}{}.{:0{}}", negative ? "-" : "", magnitude / scale, magnitude % scale,
                       std::max(decimalPlaces, 1u));
}

}  // namespace

std::string IntEx::ToFastString(std::int64_t value) {
    return std::to_string(value);
}

std::string IntEx::SpiteDot(int value) {
    return FormatNumber(value, "N0");
}

int IntEx::Clamp(int value, int from, int to) {
    // `std::clamp` needs its lower bound first, hence the sorting.
    return std::clamp(value, std::min(from, to), std::max(from, to));
}

std::string IntEx::ToBinaryString(int value, int flag) {
    // The unsigned copy gives the two's complement: -1 in base 16 is "ffffffff". Base 10 uses
    // `value` itself and keeps the sign.
    const auto bits = static_cast<std::uint32_t>(value);
    switch (flag) {
        case 2:
            return fmt::format("{:b}", bits);
        case 8:
            return fmt::format("{:o}", bits);
        case 10:
            return std::to_string(value);
        case 16:
            return fmt::format("{:x}", bits);
        default:
            throw std::invalid_argument(fmt::format("Cannot write a number in base {}", flag));
    }
}

std::int64_t IntEx::ToBinaryLong(int value) {
    // Nineteen binary digits still fit, so 0 to 524287 convert; larger values, and negative ones
    // with their 32 digits, give 0.
    return ParseLong(ToBinaryString(value, 2)).value_or(0);
}

std::string FloatEx::ToFastString(float value, unsigned decimalPlaces) {
    return FixedPointText(value, decimalPlaces);
}

std::string FloatEx::ToFastString(double value, unsigned decimalPlaces) {
    return FixedPointText(value, decimalPlaces);
}

float FloatEx::Round(float value, int digits) {
    const float scale = std::pow(10.0f, static_cast<float>(digits));
    // 1.25 with 1 digit becomes 12.5, then 13 after adding a half and flooring, and so 1.3.
    return std::floor(value * scale + 0.5f) / scale;
}

int FloatEx::ToIntRound(float value) {
    return TypeCastEx::ToInt(Round(value, 0));
}

float FloatEx::Clamp(float value, float from, float to) {
    return std::clamp(value, std::min(from, to), std::max(from, to));
}

float FloatEx::Spite(float value, float from, float to) {
    // The distances are signed, so `from` must not exceed `to`. Between 0 and 10, 4 gives 0 and 5
    // gives 10; values outside give the nearer end.
    return to - value > value - from ? from : to;
}

std::string LongEx::ToDataTime(std::int64_t timestamp, std::string_view format) {
    return DateTime::FromUnixMilliseconds(timestamp).ToLocalTime().ToString(format);
}

Ptr<ValueTween<float>> FloatEx::TweenTo(float self, float end, float duration, Ease ease) {
    // `self` is captured by value, since the parameter is gone once this returns.
    const auto tween = ValueTween<float>::Start(nullptr, [self] { return self; }, nullptr, end, duration);
    tween->SetEase(ease);
    return tween;
}

}  // namespace Torvex
