/*
 * Looks up glyphs by character or icon name and turns their outlines into coverage bitmaps with
 * FreeType. One FontLibrary, made on the first call, holds the opened faces and the glyphs found
 * so far. FindGlyph and FindIcon give out addresses within its maps, and Rasterise finds the face
 * again by the number stored in the glyph.
 */
#include "engine/canvas/font.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <fmt/core.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace Engine::Fonts {
namespace {

struct FaceSource {
    const char* path;
    /// Ems by which strokes are widened, where the font has no file of that weight.
    float thickening = 0;
};

constexpr const char* kChinesePath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The text faces and their fallbacks are each in the order of FontWeight.
constexpr int kFirstTextFace = 0;
// An index into kFaceSources, to which a weight from 0 to 2 is added: Bold is face 2 and its
// fallback face 5. A new weight shifts this and kIconFace, and needs another map in characters_.
constexpr int kFirstFallbackFace = 3;
constexpr int kIconFace = 6;
constexpr std::array<FaceSource, 7> kFaceSources = {{
    {"/usr/share/fonts/opentype/inter/Inter-Regular.otf"},
    {"/usr/share/fonts/opentype/inter/Inter-SemiBold.otf"},
    {"/usr/share/fonts/opentype/inter/Inter-Bold.otf"},
    {kChinesePath},
    {kChinesePath, 0.02f},
    {kChinesePath, 0.03f},
    {"/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf"},
}};

class FontLibrary {
public:
    FontLibrary() {
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("The font library cannot be started");
    }
    // Closes the faces as well, so they need no call of their own.
    ~FontLibrary() { FT_Done_FreeType(library_); }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    FT_Face Face(int face) {
        FT_Face& opened = faces_.at(face);
        const char* path = kFaceSources.at(face).path;
        if (!opened && FT_New_Face(library_, path, 0, &opened) != 0) {
            throw std::runtime_error(fmt::format("The font {} cannot be read; run scripts/setup to install it", path));
        }
        return opened;
    }

    const Glyph& Character(char32_t character, FontWeight weight) {
        auto& known = characters_.at(static_cast<size_t>(weight));
        if (auto found = known.find(character); found != known.end()) return found->second;
        // The map does not move its elements as it grows, so a glyph's address holds. The right
        // side runs first, so a throw leaves no empty entry behind.
        return known[character] = LoadCharacter(character, static_cast<int>(weight));
    }

    const Glyph* Icon(std::string_view name) {
        if (auto found = icons_.find(name); found != icons_.end()) return &found->second;
        const std::string key(name);
        const unsigned index = FT_Get_Name_Index(Face(kIconFace), key.c_str());
        // Index 0 means that the font has no such name. A miss is not remembered and is looked up
        // again next time.
        return index == 0 ? nullptr : &(icons_[key] = Load(kIconFace, index));
    }

private:
    Glyph LoadCharacter(char32_t character, int weight) {
        // The fallback is opened only for a character that the text face lacks, which FreeType
        // reports as index 0.
        for (int face : {kFirstTextFace + weight, kFirstFallbackFace + weight}) {
            if (unsigned index = FT_Get_Char_Index(Face(face), character)) return Load(face, index);
        }
        return Load(kFirstTextFace + weight, 0);
    }

    Glyph Load(int face, unsigned index) {
        FT_Face font = Face(face);
        // Unscaled metrics come in font units: an advance of 500 at 1000 units per em becomes 0.5.
        // A glyph that fails to load gets 0, and thickening does not widen the advance.
        const bool loaded = FT_Load_Glyph(font, index, FT_LOAD_NO_SCALE) == 0;
        const float advance = loaded ? static_cast<float>(font->glyph->advance.x) / font->units_per_EM : 0;
        return {.face = face, .index = index, .advance = advance, .isIcon = face == kIconFace};
    }

    FT_Library library_ = nullptr;
    std::array<FT_Face, kFaceSources.size()> faces_{};
    std::array<std::unordered_map<char32_t, Glyph>, 3> characters_;
    std::map<std::string, Glyph, std::less<>> icons_;
};

FontLibrary& Library() {
    static FontLibrary library;
    return library;
}

}  // namespace

const Glyph& FindGlyph(char32_t character, FontWeight weight) {
    return Library().Character(character, weight);
}

const Glyph* FindIcon(std::string_view name) {
    return Library().Icon(name);
}

GlyphCoverage Rasterise(const Glyph& glyph, int pixelsPerEm) {
    constexpr int kSubpixels = 64;
    FT_Face face = Library().Face(glyph.face);
    FT_Set_Pixel_Sizes(face, 0, pixelsPerEm);
    // Widening needs an outline, which an embedded bitmap does not have.
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};

    FT_GlyphSlot slot = face->glyph;
    const float thickening = kFaceSources.at(glyph.face).thickening;
    // FreeType counts in 64ths of a pixel: 0.02 ems at 96 pixels per em are 1.92 pixels, passed as
    // 122.
    if (thickening > 0) FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(thickening * pixelsPerEm * kSubpixels));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};

    GlyphCoverage coverage{.width = static_cast<int>(slot->bitmap.width),
                           .height = static_cast<int>(slot->bitmap.rows),
                           .left = slot->bitmap_left,
                           .top = slot->bitmap_top};
    for (int row = 0; row < coverage.height; ++row) {
        // Rows lie `pitch` bytes apart, which can differ from the width, so they are copied one by
        // one. The copy is needed because the face's next load overwrites the slot.
        const std::uint8_t* first = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch;
        coverage.pixels.insert(coverage.pixels.end(), first, first + coverage.width);
    }
    return coverage;
}

}  // namespace Engine::Fonts
