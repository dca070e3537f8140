/*
 * Turns colours into text and back. Parsing tries the exact, lower-case names first, then brings
 * the short hex forms up to eight digits, so that one conversion serves them all.
 */
#include "engine/base/color.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

#include "engine/base/math.h"

namespace Engine {
namespace {

constexpr std::pair<std::string_view, Color> kNamedColors[] = {
    {"white", kWhite},    {"black", kBlack},   {"clear", kClear},     {"grey", {0.5f, 0.5f, 0.5f}}, {"red", {1, 0, 0}},
    {"green", {0, 1, 0}}, {"blue", {0, 0, 1}}, {"yellow", {1, 1, 0}}, {"orange", {1, 0.65f, 0}},
};

int ToByte(float part) {
    // Clamped first, so the result always fits two hex digits; 0.65 gives 165.75 and rounds to
    // 166.
    return static_cast<int>(std::lround(Clamp01(part) * 255));
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (const auto& [name, color] : kNamedColors) {
        if (name == text) return color;
    }
    if (!text.starts_with('#')) return std::nullopt;

    std::string digits(text.substr(1));
    // Each digit is doubled and full alpha added: "#F80" becomes "FF8800" and then "FF8800FF".
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6) digits += "FF";

    uint32_t bits = 0;
    const char* end = digits.data() + digits.size();
    // The conversion stops at the first character that is no hex digit, so it must have reached
    // the end.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, bits, 16).ptr != end) return std::nullopt;

    // Red is in the highest byte: for "#F0803C", part(16) takes 0x80, which is 128 / 255 or about
    // 0.5.
    const auto part = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{part(24), part(16), part(8), part(0)};
}

std::string Color::ToString() const {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

Color Lerp(const Color& from, const Color& to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

}  // namespace Engine
