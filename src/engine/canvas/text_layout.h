#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/canvas/font.h"
#include "engine/core/enumeration.h"

namespace Engine {

TORVEX_ENUM(TextAlign, Left, Center, Right);

/// The part of the spare width that lies left of a line: 0, a half or 1.
float AlignFraction(TextAlign align);

struct TextStyle {
    float fontSize = 32;
    FontWeight weight = FontWeight::Regular;
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1;
    /// Whether `<color=#F5C451>` ... `</color>` colours what it encloses, or is shown as written.
    bool richText = true;
};

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Vector2 pen;                 ///< On the baseline.
    std::optional<Color> color;  ///< From a tag.
};

/// Laid-out text, with a glyph for every character (blanks and line ends too). The origin is the block's top-left
/// corner and y points up. Lines are aligned within the widest of them.
struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    Vector2 size;
    float fontSize = 0;
    int lineCount = 0;
    bool splitsAWord = false;
};

constexpr float kNoWrap = std::numeric_limits<float>::infinity();

/// Lines end at line feeds and, to stay within `wrapWidth`, at blanks, after hyphens and between Chinese characters.
/// An empty text is one empty line.
TextBlock LayOutText(std::string_view text, const TextStyle& style, float wrapWidth = kNoWrap);
/// Into `block`, keeping the memory that it has.
void LayOutText(std::string_view text, const TextStyle& style, float wrapWidth, TextBlock& block);

/// The same at the largest font size, from the style's down to `minFontSize`, at which the text fits in `box`.
TextBlock FitText(std::string_view text, TextStyle style, Vector2 box, bool wrap, float minFontSize);
void FitText(std::string_view text, TextStyle style, Vector2 box, bool wrap, float minFontSize, TextBlock& block);

}  // namespace Engine
