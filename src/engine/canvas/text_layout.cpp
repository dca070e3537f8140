/*
 * Turns UTF-8 text with colour tags into glyphs placed on lines. The text is read once into
 * characters, each with its glyph and colour, whose advances are in ems, so the same characters
 * can be placed again at another font size. Placing breaks them into lines at the wrap width
 * divided by the font size, then sets the pens from the top line down. Fitting repeats the placing
 * at smaller sizes until the block fits or the minimum is reached. The working vectors are per
 * thread and refilled by each call.
 */
#include "engine/canvas/text_layout.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/base/text.h"

namespace Engine {
namespace {

/// A text measured at one width must not wrap when it is given that width back with a rounding error.
constexpr float kTolerance = 0.01f;

struct Character {
    char32_t code = 0;
    const Glyph* glyph = nullptr;
    std::optional<Color> color;
};

/// Takes a colour tag off the front of `text`. Anything that is not a well-formed tag is left there as text.
bool TakeTag(std::string_view& text, std::vector<Color>& colors) {
    constexpr std::string_view kOpen = "<color=";
    constexpr std::string_view kClose = "</color>";
    // With no colour open, a closing tag fails this test and the next, and so is shown as text.
    if (text.starts_with(kClose) && !colors.empty()) {
        colors.pop_back();
        text.remove_prefix(kClose.size());
        return true;
    }
    if (!text.starts_with(kOpen)) return false;

    const size_t end = text.find('>');
    if (end == std::string_view::npos) return false;
    const std::optional<Color> color = Color::Parse(Replace(text.substr(kOpen.size(), end - kOpen.size()), "\"", ""));
    if (!color) return false;

    colors.push_back(*color);
    text.remove_prefix(end + 1);
    return true;
}

/// Into `characters`, which keeps its memory.
void ReadCharacters(std::string_view text, const TextStyle& style, std::vector<Character>& characters) {
    thread_local std::vector<Color> colors;
    characters.clear();
    colors.clear();
    while (!text.empty()) {
        if (style.richText && TakeTag(text, colors)) continue;
        size_t length = 0;
        const char32_t code = NextUtf8(text, length);
        text.remove_prefix(length);
        // A control character borrows the glyph of a space but keeps its own code, by which
        // FirstLine still finds the line feeds. The innermost open tag gives the colour.
        characters.push_back({code, &Fonts::FindGlyph(std::max(code, U' '), style.weight),
                              colors.empty() ? std::nullopt : std::optional(colors.back())});
    }
}

bool IsBlank(char32_t code) {
    return code <= U' ' || code == U'\u3000';
}

bool IsIdeographic(char32_t code) {
    // Korean syllables (from U+AC00) lie outside these ranges, so Korean wraps at blanks like
    // Latin text.
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

bool CanBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverStartsALine = U"，。、！？：；）》」』】”’…,.!?:;)%";
    constexpr std::u32string_view kNeverEndsALine = U"（《「『【“‘(";
    if (IsBlank(before)) return true;
    // The bans come before the permissions below: a full-width comma is itself in the ideographic
    // range, and would otherwise be allowed to start a line.
    if (kNeverStartsALine.find(after) != std::u32string_view::npos) return false;
    if (kNeverEndsALine.find(before) != std::u32string_view::npos) return false;
    // Digits sort below this bound, so "-5" stays whole while "well-known" may break after its
    // hyphen.
    const bool afterHyphen = before == U'-' && after > U'9';
    return afterHyphen || IsIdeographic(before) || IsIdeographic(after);
}

struct Line {
    std::span<const Character> characters;
    float width = 0;  ///< In ems, without the blanks at which it was wrapped.
    bool splitsAWord = false;
};

/// The longest first line within `maxWidth` ems. It holds at least one character.
Line FirstLine(std::span<const Character> text, float maxWidth) {
    // The longest prefix so far that ends where a break is allowed. With advances of 0.5 and a
    // limit of 2, "ab cd" overflows at "d" and falls back to "ab ", of width 1.
    Line lastBreak;
    float pen = 0;
    float inkEnd = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const Character& character = text[i];
        if (character.code == U'\n') return {text.first(i + 1), inkEnd};
        pen += character.glyph->advance;
        // Blanks move the pen but not `inkEnd`, so blanks that overhang the limit do not cause a
        // wrap.
        if (IsBlank(character.code)) continue;

        if (inkEnd > 0 && CanBreakBetween(text[i - 1].code, character.code)) lastBreak = {text.first(i), inkEnd};
        // Until something visible is on the line there is no wrap, so even a character wider than
        // the limit is taken and BreakLines moves on.
        if (inkEnd > 0 && pen > maxWidth) {
            return lastBreak.characters.empty() ? Line{text.first(i), inkEnd, true} : lastBreak;
        }
        inkEnd = pen;
    }
    // Blanks at the end of the text count towards the width, but no further than the limit.
    return {text, std::min(pen, std::max(inkEnd, maxWidth))};
}

void BreakLines(std::span<const Character> text, float maxWidth, std::vector<Line>& lines) {
    // Read before the loop uses up `text`. "a\n" gives two lines and an empty text one, so Place
    // has at least one line to take the maximum of.
    const bool endsOnAnEmptyLine = text.empty() || text.back().code == U'\n';
    lines.clear();
    while (!text.empty()) {
        lines.push_back(FirstLine(text, maxWidth));
        text = text.subspan(lines.back().characters.size());
    }
    if (endsOnAnEmptyLine) lines.emplace_back();
}

/// Into `block`, which keeps the memory of its glyphs.
void Place(std::span<const Character> text, const TextStyle& style, float wrapWidth, TextBlock& block) {
    thread_local std::vector<Line> lines;
    const float em = style.fontSize;
    BreakLines(text, (wrapWidth + kTolerance) / em, lines);
    const float pitch = Fonts::kLineHeight * style.lineSpacing * em;

    block.glyphs.clear();
    block.fontSize = em;
    block.lineCount = static_cast<int>(lines.size());
    block.splitsAWord = false;
    // Line spacing applies between lines only: three lines at size 20 and spacing 1.5 are 80 times
    // `kLineHeight` high.
    block.size = {std::ranges::max(lines, {}, &Line::width).width * em,
                  Fonts::kLineHeight * em + pitch * (block.lineCount - 1)};
    block.glyphs.reserve(text.size());

    // Capitals are centred in their line, so that a label sits level with an icon beside it.
    float baseline = -(Fonts::kLineHeight + Fonts::kCapHeight) / 2 * em;
    for (const Line& line : lines) {
        float x = (block.size.x - line.width * em) * AlignFraction(style.align);
        for (const Character& character : line.characters) {
            block.glyphs.push_back({character.glyph, {x, baseline}, character.color});
            x += character.glyph->advance * em;
        }
        block.splitsAWord |= line.splitsAWord;
        baseline -= pitch;
    }
}

thread_local std::vector<Character> characters;

// The extra height of a line beyond the font size is not counted, so one line of size 30 fits a
// box 30 high. A split word counts as not fitting, which makes FitText shrink further.
bool Fits(const TextBlock& block, Vector2 box) {
    const float leading = (Fonts::kLineHeight - 1) * block.fontSize;
    return !block.splitsAWord && block.size.x <= box.x + kTolerance && block.size.y - leading <= box.y + kTolerance;
}

}  // namespace

float AlignFraction(TextAlign align) {
    if (align == TextAlign::Left) return 0;
    return align == TextAlign::Center ? 0.5f : 1;
}

TextBlock LayOutText(std::string_view text, const TextStyle& style, float wrapWidth) {
    TextBlock block;
    LayOutText(text, style, wrapWidth, block);
    return block;
}

void LayOutText(std::string_view text, const TextStyle& style, float wrapWidth, TextBlock& block) {
    ReadCharacters(text, style, characters);
    Place(characters, style, wrapWidth, block);
}

TextBlock FitText(std::string_view text, TextStyle style, Vector2 box, bool wrap, float minFontSize) {
    TextBlock block;
    FitText(text, style, box, wrap, minFontSize, block);
    return block;
}

void FitText(std::string_view text, TextStyle style, Vector2 box, bool wrap, float minFontSize, TextBlock& block) {
    constexpr float kShrinkStep = 0.95f;
    ReadCharacters(text, style, characters);
    minFontSize = std::max(minFontSize, 1.0f);
    while (true) {
        Place(characters, style, wrap ? box.x : kNoWrap, block);
        // Tested after placing, so the block is filled even when the smallest size does not fit.
        if (style.fontSize <= minFontSize || Fits(block, box)) return;
        // From 32 with a minimum of 30, the sizes tried are 32, 30.4 and 30.
        style.fontSize = std::max(style.fontSize * kShrinkStep, minFontSize);
    }
}

}  // namespace Engine
