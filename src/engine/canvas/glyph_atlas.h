#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/canvas/font.h"

namespace Engine {

/// Where a glyph's distance field lies in the atlas. A blank glyph has empty bounds.
struct GlyphPicture {
    int page = 0;
    Rect bounds;  ///< In ems from the pen, y up, with the field's margin.
    Rect uv;      ///< `position` is the bottom-left corner of `bounds`.
};

/// Distance fields of every glyph drawn so far, so that one picture is sharp at any size and can be outlined.
/// A texel is 0.5 on the glyph's edge and changes by 1 over `kDistanceRange` ems, rising inwards.
namespace GlyphAtlas {

constexpr int kPageSize = 2048;
constexpr float kDistanceRange = 0.25f;

struct Page {
    std::vector<std::uint8_t> texels;  ///< One byte a texel; the first row is v = 0.
    int revision = 0;                  ///< Rises whenever a glyph is added.
};

/// Adds the glyph on first use.
const GlyphPicture& PictureOf(const Glyph& glyph);
const Page& PageAt(int index);

}  // namespace GlyphAtlas
}  // namespace Engine
