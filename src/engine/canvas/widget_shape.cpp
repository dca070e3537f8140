/*
 * Turns template text into insets, extents and anchors, and turns those back into text. Each Parse
 * tries its keywords first, where it has any, then hands the text to ParseNumbers and checks how
 * many numbers came back. Text that fits no accepted form gives nullopt rather than a default
 * value.
 */
#include "engine/canvas/widget_shape.h"

#include <cmath>
#include <vector>

#include <fmt/core.h>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

/// Empty unless the text holds only finite numbers between blanks.
std::vector<float> ParseNumbers(std::string_view text) {
    std::vector<float> numbers;
    for (const std::string& word : Split(text, ' ')) {
        if (word.empty()) continue;
        const std::optional<float> number = ParseFloat(word);
        // One bad word discards the numbers before it too, so the caller sees a count of 0, as it
        // does for blank text, and rejects it.
        if (!number || !std::isfinite(*number)) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

struct NamedPoint {
    std::string_view name;
    float x;
    float y;
};

constexpr NamedPoint kNamedPoints[] = {
    {"top-left", 0, 1},    {"top", 0.5f, 1},       {"top-right", 1, 1},     //
    {"left", 0, 0.5f},     {"center", 0.5f, 0.5f}, {"right", 1, 0.5f},      //
    {"bottom-left", 0, 0}, {"bottom", 0.5f, 0},    {"bottom-right", 1, 0},  //
};

}  // namespace

std::optional<Insets> Insets::Parse(std::string_view text) {
    const std::vector<float> sides = ParseNumbers(text);
    const size_t count = sides.size();
    // This also keeps a count of 0 away from the modulo below.
    if (count != 1 && count != 2 && count != 4) return std::nullopt;
    // The modulo reuses the numbers given for the sides left out: "4 8" has a count of 2, so left
    // reads index 3 % 2 = 1, which is 8, and bottom reads index 2 % 2 = 0, which is 4.
    return Insets{.left = sides[3 % count], .top = sides[0], .right = sides[1 % count], .bottom = sides[2 % count]};
}

std::string Insets::ToString() const {
    return fmt::format("{} {} {} {}", top, right, bottom, left);
}

std::optional<Extent> Extent::Parse(std::string_view text) {
    if (text == "auto") return Extent{kAuto};
    if (text == "fit") return Extent{kFit};
    if (text == "fill") return Extent{kFill};
    const std::vector<float> numbers = ParseNumbers(text);
    if (numbers.size() != 1) return std::nullopt;
    return Extent{kFixed, numbers[0]};
}

std::string Extent::ToString() const {
    if (kind == kFixed) return NumberText(units);
    if (kind == kFit) return "fit";
    return kind == kFill ? "fill" : "auto";
}

std::optional<Anchor> Anchor::Parse(std::string_view text) {
    if (text == "fill") return Anchor{.fills = true};
    for (const NamedPoint& named : kNamedPoints) {
        if (named.name == text) return Anchor{{named.x, named.y}};
    }
    const std::vector<float> fractions = ParseNumbers(text);
    if (fractions.size() != 2) return std::nullopt;
    // The fractions are not held to 0 to 1, so a point may lie outside the parent.
    return Anchor{{fractions[0], fractions[1]}};
}

std::string Anchor::ToString() const {
    // A named point comes back as its numbers: "top" is written as "0.5 1", which Parse reads as
    // the same point.
    return fills ? "fill" : fmt::format("{} {}", point.x, point.y);
}

}  // namespace Engine
