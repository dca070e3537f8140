#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/enumeration.h"

namespace Engine {

TORVEX_ENUM(FontWeight, Regular, SemiBold, Bold);

/// One shape of one font. Glyphs live as long as the process, so their addresses identify them.
struct Glyph {
    int face = 0;
    unsigned index = 0;
    float advance = 0;  ///< In ems.
    bool isIcon = false;
};

/// How much of each pixel a glyph covers, top row first.
struct GlyphCoverage {
    int width = 0;
    int height = 0;
    int left = 0;  ///< Pixels from the pen to the first column.
    int top = 0;   ///< Pixels from the baseline up to the top of the first row.
    std::vector<std::uint8_t> pixels;
};

/// The game's typeface, its fallback for Chinese, and the icon font. Each file is opened on first use.
namespace Fonts {

/// The height of a line and of a capital letter, in ems.
constexpr float kLineHeight = 1.25f;
constexpr float kCapHeight = 0.727f;
/// An icon fills a square of one em whose bottom edge lies this far below the baseline.
constexpr float kIconDescent = 0.125f;

/// The typeface's "missing" box for a character that no font has.
const Glyph& FindGlyph(char32_t character, FontWeight weight);
/// An icon by its name in the icon font ("sword", "lock-open"), or null.
const Glyph* FindIcon(std::string_view name);

GlyphCoverage Rasterise(const Glyph& glyph, int pixelsPerEm);

}  // namespace Fonts
}  // namespace Engine
