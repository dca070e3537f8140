#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A colour with straight alpha; each part is normally in [0, 1].
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// Reads "#RGB", "#RRGGBB", "#RRGGBBAA" or a plain name such as "white", "red" or "clear".
    static std::optional<Color> Parse(std::string_view text);

    /// "#RRGGBBAA".
    std::string ToString() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& tint) const { return {r * tint.r, g * tint.g, b * tint.b, a * tint.a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

/// `t` is held within [0, 1].
Color Lerp(const Color& from, const Color& to, float t);

}  // namespace Engine
