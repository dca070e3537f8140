/*
 * Converts between numbers and text without regard to locale. Parsing strips what from_chars does
 * not take and then demands that the whole text be used. Formatting goes through Digits, a decimal
 * string with a movable point, so rounding and padding work on the written digits and not on
 * binary fractions. FormatNumber tries a letter format first and treats what that refuses as a
 * picture.
 */
#include "engine/base/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/core.h>

#include "engine/base/text.h"

namespace Engine {
namespace {

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    // from_chars takes no leading plus, so it is removed. "+-5" is left alone, and fails instead
    // of reading as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters and values too large for the type both give nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class Number>
std::optional<Number> ParseDecimal(std::string_view text) {
    text = Trim(text);
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return ParseWhole<Number>(text);

    // Commas must come after the first digit and before any point or exponent: "1,234.5" is read,
    // "1.5,3" is not. The size of the groups is not checked.
    bool commasGroupDigits = text.find_first_of("0123456789") < comma && text.rfind(',') < text.find_first_of(".eE");
    return commasGroupDigits ? ParseWhole<Number>(Replace(text, ",", "")) : std::nullopt;
}

/// A magnitude as decimal digits, with `point` of them before the decimal point (which may lie outside them).
struct Digits {
    std::string digits;
    int point = 0;

    static Digits FromScientific(std::string_view text) {
        std::size_t exponent = text.find('e');
        // "1.25e+01" becomes the digits "125" with point 2, that is 12.5. The 1 added is for the
        // digit before the scientific point.
        return {Replace(text.substr(0, exponent), ".", ""), ParseInt(text.substr(exponent + 1)).value() + 1};
    }

    // Positions outside the stored digits read as zeros, which is what pads numbers on either
    // side.
    char At(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    std::string Range(int first, int last) const {
        std::string text;
        for (int i = first; i < last; ++i) {
            text += At(i);
        }
        return text;
    }

    // Halves round away from zero, since the digits hold a magnitude. 2.675 to two decimals looks
    // at the 5, cuts to "267" and raises it to "268".
    void RoundTo(int decimals) {
        int kept = point + decimals;
        bool up = At(kept) >= '5';
        digits.resize(std::clamp<int>(kept, 0, digits.size()));
        if (!up) return;
        // Nines that carry are dropped, as At reads them back as zeros. If none remain, as for
        // 9.99 to one decimal, a new leading digit is started and the point moves right, giving
        // 10.
        while (digits.ends_with('9')) {
            digits.pop_back();
        }
        if (digits.empty()) {
            digits = "0";
            ++point;
        }
        ++digits.back();
    }
};

template <class Number>
std::string ShortestText(Number value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";

    char buffer[32];
    // Gives the fewest digits that read back as the same value of this type, so a float 0.1 is not
    // spelled out with a double's digits.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific).ptr;
    std::string_view scientific(buffer, end);
    Digits number = Digits::FromScientific(scientific);
    std::string sign = value < 0 ? "-" : "";
    constexpr int kMostWholeDigits = 15;
    constexpr int kMostLeadingZeros = 3;
    // 0.0001 has point -3 and stays plain, while 0.00001 becomes "1E-05"; 1e15 has point 16 and
    // becomes "1E+15".
    if (number.point > kMostWholeDigits || number.point < -kMostLeadingZeros) return sign + ToUpper(scientific);

    std::string whole = number.point > 0 ? number.Range(0, number.point) : "0";
    std::string fraction = number.Range(number.point, number.digits.size());
    return sign + whole + (fraction.empty() ? "" : ".") + fraction;
}

struct Layout {
    int leastWhole = 1;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool grouped = false;
};

std::string FixedText(double value, const Layout& layout) {
    // Rounding starts from 15 digits, so that 2.675 counts as the half that was written and not as 2.67499...
    Digits number = Digits::FromScientific(fmt::format("{:.14e}", std::abs(value)));
    number.RoundTo(layout.mostDecimals);
    bool isZero = number.digits.find_first_not_of('0') == std::string::npos;

    // Zero takes no whole digit of its own, so the picture "#" writes nothing for it and "0"
    // writes one.
    int wholeDigits = std::max(isZero ? 0 : number.point, layout.leastWhole);
    std::string text = number.Range(number.point - wholeDigits, number.point);
    // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4 and
    // then at 1.
    for (int at = wholeDigits - 3; layout.grouped && at > 0; at -= 3) {
        text.insert(at, ",");
    }
    int decimals = layout.mostDecimals;
    while (decimals > layout.leastDecimals && number.At(number.point + decimals - 1) == '0') {
        --decimals;
    }
    if (decimals > 0) text += "." + number.Range(number.point, number.point + decimals);
    // A negative value that rounds to zero loses its sign: -0.001 with two decimals is "0.00".
    return value < 0 && !isZero ? "-" + text : text;
}

std::optional<std::string> FormatByLetter(double value, std::string_view spec) {
    std::optional<int> precision = ParseInt(spec.substr(1));
    // At most two digits may follow the letter; anything else is left for FormatByPicture. The
    // spec must not be empty, which FormatNumber ensures.
    if (spec.size() > 3 || (spec.size() > 1 && precision.value_or(-1) < 0)) return std::nullopt;

    int decimals = precision.value_or(2);
    int width = precision.value_or(1);
    switch (ToUpper(spec)[0]) {
        case 'F':
            return FixedText(value, {1, decimals, decimals});
        case 'N':
            return FixedText(value, {1, decimals, decimals, true});
        case 'P':
            return FixedText(value * 100, {1, decimals, decimals, true}) + "%";
        case 'D':
            return FixedText(value, {std::max(width, 1)});
        case 'X': {
            // Negative values appear in 64-bit two's complement, so -1 gives sixteen f's.
            std::string hex = fmt::format("{:0{}x}", static_cast<std::uint64_t>(std::llround(value)), width);
            return spec[0] == 'X' ? ToUpper(hex) : hex;
        }
        default:
            return std::nullopt;
    }
}

std::string FormatByPicture(double value, std::string_view spec) {
    std::size_t first = spec.find_first_of("0#");
    if (first == std::string_view::npos) return std::string(spec);
    // A point right before the first placeholder belongs to the picture, as in ".00".
    if (first > 0 && spec[first - 1] == '.') --first;
    std::size_t last = spec.find_last_of("0#") + 1;

    std::string_view picture = spec.substr(first, last - first);
    std::string_view whole = picture.substr(0, picture.find('.'));
    std::string_view fraction = picture.substr(std::min(whole.size() + 1, picture.size()));
    // Zeros demand a digit and '#' merely allows one: "#,##0.0#" asks for one whole digit and one
    // or two decimals, grouped.
    Layout layout{.leastWhole = static_cast<int>(std::ranges::count(whole, '0')),
                  .leastDecimals = static_cast<int>(std::ranges::count(fraction, '0')),
                  .mostDecimals = static_cast<int>(fraction.size()),
                  .grouped = Contains(whole, ",")};
    if (Contains(spec, "%")) value *= 100;
    return fmt::format("{}{}{}", spec.substr(0, first), FixedText(value, layout), spec.substr(last));
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return ParseWhole<int>(Trim(text));
}

std::optional<std::int64_t> ParseLong(std::string_view text) {
    return ParseWhole<std::int64_t>(Trim(text));
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseDecimal<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseDecimal<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(Trim(text), "true")) return true;
    if (EqualsIgnoreCase(Trim(text), "false")) return false;
    return std::nullopt;
}

std::string NumberText(float value) {
    return ShortestText(value);
}

std::string NumberText(double value) {
    return ShortestText(value);
}

std::string FormatNumber(double value, std::string_view spec) {
    // Testing the value times 100 also covers the percent formats, whose scaling could overflow to
    // infinity.
    if (spec.empty() || !std::isfinite(value * 100)) return NumberText(value);
    if (auto text = FormatByLetter(value, spec)) return *text;
    return FormatByPicture(value, spec);
}

}  // namespace Engine
