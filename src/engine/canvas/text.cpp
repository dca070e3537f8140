/*
 * Lays out a text, caches the result and paints its glyphs, outlines below faces. A text holds
 * either a key, translated when first needed, or a literal. Setters drop the cached block and
 * sizes through Invalidate, and the next measuring or painting works them out again. The
 * translator and the block used for measuring are shared by all texts.
 */
#include "engine/canvas/text.h"

#include <algorithm>
#include <utility>

#include "engine/core/reflection.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

// The share of the font size that shrinking may go down to: size 20 shrinks to 12 at the least.
constexpr float kSmallestShrink = 0.6f;

Callback<std::string(const std::string&)> translate;
/// Where texts are measured, so that measuring keeps its memory.
TextBlock measured;

// The share of the spare height that goes above the text.
float ShareAbove(VerticalAlign align) {
    if (align == VerticalAlign::Top) return 0;
    return align == VerticalAlign::Middle ? 0.5f : 1;
}

}  // namespace

TORVEX_TYPE(Text, Graphic, text_, literal_, fontSize_, weight_, align_, valign_, lineSpacing_, wrap_, shrink_,
            richText_, outline, outlineColor);

template <class T>
void Text::Change(T& setting, T value) {
    // Setting the same value again keeps the cached layout.
    if (setting == value) return;
    setting = std::move(value);
    Invalidate();
}

const std::string& Text::GetText() {
    // The flag is set as the key is translated, so later calls return the stored result. Without a
    // translator the key itself is shown.
    if (!text_.empty() && !std::exchange(isTranslated_, true)) literal_ = translate ? translate(text_) : text_;
    return literal_;
}

void Text::SetText(std::string text) {
    // The key has to go, or GetText could overwrite the new literal with a translation.
    Change(text_, {});
    Change(literal_, std::move(text));
}

// Does not compare with the old key, because RefreshTranslations passes the same one to force a
// new translation. Taking it by value keeps that call from moving a string into itself.
void Text::SetKey(std::string key) {
    text_ = std::move(key);
    literal_.clear();
    isTranslated_ = false;
    Invalidate();
}

void Text::SetFontSize(float size) {
    Change(fontSize_, size);
}

void Text::SetWeight(FontWeight weight) {
    Change(weight_, weight);
}

void Text::SetAlign(TextAlign align) {
    Change(align_, align);
}

void Text::SetWrap(bool wraps) {
    Change(wrap_, wraps);
}

void Text::SetShrink(bool shrinks) {
    Change(shrink_, shrinks);
}

void Text::SetRichText(bool obeysTags) {
    Change(richText_, obeysTags);
}

const TextBlock& Text::Block() {
    const Vector2 room = Rectangle().Size();
    // The room is compared here because a resized rectangle need not go through Invalidate.
    if (!isBlockFresh_ || room != blockRoom_) {
        FitText(GetText(), Style(), room, wrap_, MinFontSize(), block_);
        isBlockFresh_ = true;
        blockRoom_ = room;
    }
    return block_;
}

Vector2 Text::BlockOrigin() {
    const Rect rect = Rectangle().LocalRect();
    const Vector2 spare = rect.size - Block().size;
    // Measured down from the top edge: a block 40 high in a rectangle of 100 starts 30 below the
    // top when aligned to the middle. If the block is too large, the spare is negative and it
    // sticks out equally on both sides.
    return {rect.Min().x + spare.x * AlignFraction(align_), rect.Max().y - spare.y * ShareAbove(valign_)};
}

void Text::SetTranslator(Callback<std::string(const std::string&)> translator) {
    translate = std::move(translator);
    RefreshTranslations();
}

void Text::RefreshTranslations() {
    for (const Ref<Text>& text : Scene::FindComponents<Text>(Search::IncludeInactive)) {
        // Texts not yet translated are skipped, as they will ask the current translator anyway.
        if (text->isTranslated_ && !text->text_.empty()) text->SetKey(text->text_);
    }
}

float Text::ContentWidth() {
    return UnwrappedSize().x;
}

float Text::ContentHeight(float width) {
    if (!wrap_) return UnwrappedSize().y;
    if (wrappedHeight_ && wrappedHeight_->first == width) return wrappedHeight_->second;
    // A word that is too long is shrunk before it is split, and then needs no second line.
    FitText(GetText(), Style(), {width, kNoWrap}, wrap_, MinFontSize(), measured);
    // Only the last width is remembered. The height is at least one line, even for an empty text.
    wrappedHeight_ = {width, std::max(measured.size.y, Fonts::kLineHeight * fontSize_)};
    return wrappedHeight_->second;
}

Vector2 Text::UnwrappedSize() {
    if (!unwrappedSize_) {
        LayOutText(GetText(), Style(), kNoWrap, measured);
        // Copied out at once, since the next text to be measured overwrites the shared block.
        unwrappedSize_ = measured.size;
    }
    return *unwrappedSize_;
}

void Text::Paint(Painter& painter) {
    const TextBlock& block = Block();
    if (block.glyphs.empty()) return;

    const Vector2 firstPen = block.glyphs.front().pen;
    // Snaps the first pen rather than the block's corner, then takes the pen off again, so that
    // all glyphs shift together and keep their spacing.
    const Vector2 origin = painter.Snap(BlockOrigin() + firstPen) - firstPen;
    const Vector2 size(block.fontSize);
    // All outlines go first, so that none covers its neighbour's face.
    if (outline > 0) {
        const Color faded = outlineColor.WithAlpha(outlineColor.a * color.a);
        for (const PlacedGlyph& placed : block.glyphs) {
            painter.PaintGlyph(*placed.glyph, origin + placed.pen, size, faded, outline);
        }
    }
    for (const PlacedGlyph& placed : block.glyphs) {
        // A glyph's own colour replaces the text's, but still fades with it: alpha 0.5 in a text
        // of alpha 0.5 gives 0.25.
        const Color face = placed.color ? placed.color->WithAlpha(placed.color->a * color.a) : color;
        painter.PaintGlyph(*placed.glyph, origin + placed.pen, size, face);
    }
}

TextStyle Text::Style() const {
    return {.fontSize = std::max(fontSize_, 1.0f),
            .weight = weight_,
            .align = align_,
            .lineSpacing = lineSpacing_,
            .richText = richText_};
}

float Text::MinFontSize() const {
    return shrink_ ? fontSize_ * kSmallestShrink : fontSize_;
}

bool Text::TakeLookChange() {
    const std::pair outline{this->outline, outlineColor};
    // Both checks run before they are combined. Within the `||`, a base change would skip the
    // exchange, and the outline would be reported again next time.
    const bool hasBaseChanged = Graphic::TakeLookChange();
    const bool hasNewOutline = std::exchange(paintedOutline_, outline) != outline;
    return hasBaseChanged || hasNewOutline;
}

void Text::Invalidate() {
    isBlockFresh_ = false;
    unwrappedSize_.reset();
    wrappedHeight_.reset();
    MarkLookChanged();
    InvalidateContent();
}

}  // namespace Engine
