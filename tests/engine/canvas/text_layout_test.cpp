/*
 * Checks how text becomes glyphs: line breaks, colour tags, shrinking to a box, and the fonts and
 * glyph pictures behind them. Expected widths are measured with the same layout code instead of
 * being written as numbers, so the wrapping cases do not depend on the measures of a font.
 */
#include "engine/canvas/text_layout.h"

#include <gtest/gtest.h>

#include "engine/base/text.h"
#include "engine/canvas/glyph_atlas.h"

namespace Engine {
namespace {

float WidthOf(std::string_view text) {
    return LayOutText(text, {}).size.x;
}

/// The text with a '|' wherever a new line begins.
std::string Wrapped(std::string_view text, float width) {
    // Relies on one glyph per character, spaces and newlines included, so it suits only text
    // without working tags. A new line shows as a change of the pen's height.
    const TextBlock block = LayOutText(text, {}, width);
    const std::u32string characters = DecodeUtf8(text);
    std::string marked;
    for (size_t i = 0; i < block.glyphs.size(); ++i) {
        if (i > 0 && block.glyphs[i].pen.y != block.glyphs[i - 1].pen.y) marked += '|';
        AppendUtf8(marked, characters.at(i));
    }
    return marked;
}

TEST(TextLayout, WrapsWhereAReaderExpects) {
    // The space at the break stays on the first line although the width has no room for it.
    EXPECT_EQ(Wrapped("one two three", WidthOf("one two")), "one two |three");
    EXPECT_EQ(Wrapped("one two", WidthOf("one two")), "one two");
    EXPECT_EQ(Wrapped("one\ntwo", kNoWrap), "one\n|two");
    EXPECT_EQ(Wrapped("half-price", WidthOf("half-pr")), "half-|price");
    EXPECT_EQ(Wrapped("Новая игра", WidthOf("Новая и")), "Новая |игра");
    // Four characters would fit, but a comma may not begin a line, so the character before it
    // moves down as well.
    EXPECT_EQ(Wrapped("开始游戏，好", WidthOf("开始游戏")), "开始游|戏，好");
    // A line takes at least one character, however narrow it is.
    EXPECT_EQ(Wrapped("abc", 0), "a|b|c");
}

TEST(TextLayout, ColourTagsNestAndCanBeSwitchedOff) {
    const std::string text = "a<color=#FF0000>b<color=#0000FF>c</color>d</color>e";
    const TextBlock block = LayOutText(text, {});
    ASSERT_EQ(block.glyphs.size(), 5u);
    EXPECT_FALSE(block.glyphs[0].color);
    // Glyphs 0 to 4 are a to e, as tags leave none. Closing the inner tag returns 'd' to the red
    // of the outer one.
    EXPECT_EQ(block.glyphs[2].color.value().b, 1);
    EXPECT_EQ(block.glyphs[3].color.value().r, 1);
    EXPECT_FALSE(block.glyphs[4].color);

    EXPECT_EQ(LayOutText(text, {.richText = false}).glyphs.size(), text.size());
    // What does not parse as a tag is shown as it stands; the strings are ASCII, so bytes and
    // glyphs match in number.
    for (std::string_view notATag : {"1 < 2", "<color=nonsense>x", "<color=#FF0000", "</color>"}) {
        EXPECT_EQ(LayOutText(notATag, {}).glyphs.size(), notATag.size()) << notATag;
    }
}

TEST(TextLayout, ShrinksUntilItFitsButNotBelowTheMinimum) {
    const float width = WidthOf("Achievements");
    // Exactly its own width is still a fit, so the size stays at 32.
    EXPECT_EQ(FitText("Achievements", {}, {width, 40}, true, 16).fontSize, 32);

    const TextBlock shrunk = FitText("Achievements", {}, {width * 0.8f, 200}, true, 16);
    EXPECT_EQ(shrunk.lineCount, 1);
    // Four fifths of the width calls for about 32 * 0.8 = 25.6, and the tolerance of 1 allows a
    // size a little below that.
    EXPECT_NEAR(shrunk.fontSize, 32 * 0.78f, 1);

    // Nothing fits a box of 10 by 10, so the minimum of 16 wins over fitting.
    EXPECT_EQ(FitText("Achievements", {}, {10, 10}, false, 16).fontSize, 16);
}

TEST(Fonts, CoverEveryScriptOfTheGame) {
    for (FontWeight weight : {FontWeight::Regular, FontWeight::SemiBold, FontWeight::Bold}) {
        for (char32_t character : std::u32string_view(U"Añ¿Жё汉體∞×→")) {
            // Index 0 is the glyph that fonts keep for characters they lack.
            EXPECT_NE(Fonts::FindGlyph(character, weight).index, 0u) << static_cast<int>(character);
        }
    }
    EXPECT_NE(Fonts::FindIcon("sword"), nullptr);
    EXPECT_EQ(Fonts::FindIcon("no-such-icon"), nullptr);
}

TEST(GlyphAtlas, ALetterOIsAHollowRing) {
    const GlyphPicture& picture = GlyphAtlas::PictureOf(Fonts::FindGlyph(U'O', FontWeight::Bold));
    // The picture's place is stored as a fraction of the page and is turned into texels here.
    const glm::ivec2 corner(picture.uv.position * float{GlyphAtlas::kPageSize});
    const glm::ivec2 size(picture.uv.size * float{GlyphAtlas::kPageSize});
    const auto& texels = GlyphAtlas::PageAt(picture.page).texels;

    std::string runs;
    for (int x = 0; x < size.x; ++x) {
        // Walks the middle row of the letter and calls a texel inked above half of 255.
        const char side = texels[(corner.y + size.y / 2) * GlyphAtlas::kPageSize + corner.x + x] > 127 ? '#' : '.';
        if (!runs.ends_with(side)) runs += side;
    }
    // Equal neighbours collapse into one sign: margin, left stroke, hole, right stroke, margin. A
    // filled hole would give ".#.".
    EXPECT_EQ(runs, ".#.#.");
}

}  // namespace
}  // namespace Engine
