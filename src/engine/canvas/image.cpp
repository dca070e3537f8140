/*
 * Turns an image's settings into painter calls. Image::Paint chooses between a plain box, an icon
 * glyph, nine slices and a single textured box, and a partial fill either shortens the box or
 * hands the painter wedges to cut with. RawImage::Paint draws one texture, then tells the painter
 * at what size and which columns of it are on screen. Both TakeLookChange methods compare the
 * fields that painting depends on with a stored copy and replace that copy in the same call.
 */
#include "engine/canvas/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/canvas/font.h"
#include "engine/core/reflection.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

bool IsRound(FillDirection direction) {
    return direction == FillDirection::Clockwise || direction == FillDirection::CounterClockwise;
}

/// The part of `rect` that a straight fill shows.
Rect FilledPart(Rect rect, FillDirection direction, float amount) {
    // With y up, Right and Up grow from the rectangle's low corner, so shrinking the size is
    // enough. Left and Down must also move that corner: a width of 200 at 0, filled to 0.25 from
    // the right, starts at 150 and is 50 wide.
    const int axis = direction == FillDirection::Right || direction == FillDirection::Left ? 0 : 1;
    if (direction == FillDirection::Left || direction == FillDirection::Down) {
        rect.position[axis] += rect.size[axis] * (1 - amount);
    }
    rect.size[axis] *= amount;
    return rect;
}

/// The sector between two angles, in turns from the top and at most half a turn apart. `sense` is 1 for clockwise.
Wedge Sector(Vector2 center, float from, float to, float sense) {
    // The direction in which a hand at this angle moves. The sector is what lies ahead of `from`
    // and behind `to`: clockwise from 0 to 0.25, that is x at or right of the centre and y at or
    // above it, the top right quarter. Two half-planes cannot describe more than half a turn.
    const auto ahead = [&](float turns) {
        return Vector2(sense * std::cos(2 * kPi * turns), -std::sin(2 * kPi * turns));
    };
    return {{{ahead(from), glm::dot(ahead(from), center)}, {-ahead(to), -glm::dot(ahead(to), center)}}};
}

void KeepFilledPart(Painter& painter, const Rect& rect, FillDirection direction, float amount) {
    // Leaves the painter without wedges, so nothing is cut.
    if (amount >= 1) return;
    if (IsRound(direction)) {
        const float sense = direction == FillDirection::Clockwise ? 1 : -1;
        // Fills beyond half a turn need two sectors: 0.75 becomes 0 to 0.5 and 0.5 to 0.75. They
        // meet without overlapping, so a translucent image is not painted twice anywhere. Up to
        // 0.5 the second sector is left out.
        const std::array sectors = {Sector(rect.Center(), 0, std::min(amount, 0.5f), sense),
                                    Sector(rect.Center(), 0.5f, amount, sense)};
        return painter.KeepOnly(std::span(sectors).first(amount > 0.5f ? 2 : 1));
    }
    const Rect part = FilledPart(rect, direction, amount);
    // The amount is below 1 here, so the axis on which the part is shorter is the axis of the
    // fill. The band cuts the picture there and does not squeeze it.
    const Vector2 along = part.size.x < rect.size.x ? Vector2(1, 0) : Vector2(0, 1);
    const Wedge band = {{{along, glm::dot(along, part.Min())}, {-along, -glm::dot(along, part.Max())}}};
    painter.KeepOnly({&band, 1});
}

/// The largest rectangle of these proportions in the middle of `room`.
Rect FitWithin(const Rect& room, Vector2 proportions) {
    // The tighter axis decides the scale: proportions of 1 by 1 in a room of 200 by 100 give 100
    // by 100, starting 50 from the left. Neither proportion may be 0.
    const Vector2 size = proportions * std::min(room.size.x / proportions.x, room.size.y / proportions.y);
    return {room.Center() - size / 2.0f, size};
}

}  // namespace

TORVEX_TYPE(Image, Graphic, sprite, stretch, radius, border, borderColor, fill, fillAmount);
TORVEX_TYPE(Icon, Image);
TORVEX_TYPE(RawImage, Graphic, texture, stretch, radius);

void Image::SetNativeSize() {
    if (sprite) Rectangle().SetSize(sprite->NativeSize());
}

void Image::Paint(Painter& painter) {
    // An amount that is not a number, as from 0 out of 0, shows nothing.
    if (!(fillAmount > 0)) return;

    const Rect rect = Rectangle().LocalRect();
    if (!sprite) return PaintPlain(painter, rect);

    // The fill is measured over the part that the sprite occupies, so half an amount shows half
    // the picture even when the widget has empty space beside it.
    const Rect shown = stretch || sprite->IsSliced() ? rect : FitWithin(rect, sprite->NativeSize());
    KeepFilledPart(painter, shown, fill, fillAmount);
    PaintSprite(painter, shown);
}

bool Image::TakeLookChange() {
    const Look look{sprite.Get(), stretch, radius, border, borderColor, fill, fillAmount};
    // Both comparisons are made before they are combined. Joining the calls with || would skip one
    // of them after a change, and its stored look would stay behind.
    const bool hasBaseChanged = Graphic::TakeLookChange();
    const bool hasNewFields = std::exchange(look_, look) != look;
    return hasBaseChanged || hasNewFields;
}

void Image::PaintPlain(Painter& painter, const Rect& rect) const {
    // A bar is shortened and not cut, so that both of its ends stay round.
    const bool isBar = fill == FillDirection::Right || fill == FillDirection::Left;
    // The amount is clamped because FilledPart would make a box longer than the widget from an
    // amount above 1. KeepFilledPart copes with such amounts by itself.
    if (isBar) return painter.PaintBox(BoxOver(FilledPart(rect, fill, Clamp01(fillAmount))));

    KeepFilledPart(painter, rect, fill, fillAmount);
    painter.PaintBox(BoxOver(rect));
}

void Image::PaintSprite(Painter& painter, const Rect& rect) const {
    if (sprite->icon) {
        // A glyph is placed by its baseline, so the pen is raised by the descent to keep the icon
        // within the rectangle. One em spans the rectangle on each axis.
        const Vector2 pen = rect.position + Vector2(0, Fonts::kIconDescent * rect.size.y);
        return painter.PaintGlyph(*sprite->icon, pen, rect.size, color * sprite->tint);
    }
    if (sprite->IsSliced()) return PaintSlices(painter, rect);

    // The radius and border of the image still apply here, whereas slices and icon glyphs are
    // painted without them.
    BoxPaint box = BoxOver(rect);
    box.color = color * sprite->tint;
    box.picture = sprite->texture.Get();
    box.uv = {sprite->area.position / sprite->texture->Size(), sprite->area.size / sprite->texture->Size()};
    painter.PaintBox(box);
}

void Image::PaintSlices(Painter& painter, const Rect& rect) const {
    const Insets& edges = sprite->border;
    // Borders keep their natural size until they no longer fit. With 20 pixels on each side and
    // one pixel per unit, a width of 100 leaves 60 for the middle; a width of 30 gives min(30 /
    // 40, 1) = 0.75, so borders of 15 and no middle. The lower limit of 1 avoids dividing by zero
    // on an axis without borders.
    const Vector2 unitsPerPixel = glm::min(rect.size / glm::max(edges.Size(), 1.0f), 1 / sprite->pixelsPerUnit);
    const Vector2 topLeft(edges.left, edges.top);
    const Vector2 bottomRight(edges.right, edges.bottom);

    // The lines of the cuts, from the top-left corner with y down.
    const std::array cuts = {Vector2(0, 0), topLeft * unitsPerPixel, rect.size - bottomRight * unitsPerPixel,
                             rect.size};
    const Rect& area = sprite->area;
    const std::array pixels = {area.Min(), area.Min() + topLeft, area.Max() - bottomRight, area.Max()};
    // The rectangle between two neighbouring lines on each axis. Cuts and pixels use the same
    // indices, so a slice's target and source always match.
    const auto cell = [](const std::array<Vector2, 4>& lines, int column, int row) {
        const Vector2 low(lines[column].x, lines[row].y);
        return Rect{low, Vector2(lines[column + 1].x, lines[row + 1].y) - low};
    };

    const Vector2 textureSize = sprite->texture->Size();
    for (int slice = 0; slice < 9; ++slice) {
        const Rect target = cell(cuts, slice % 3, slice / 3);
        const Rect source = cell(pixels, slice % 3, slice / 3);
        // Boxes have y up and the cuts have y down, so the slice's lower edge is measured down
        // from the top of the rectangle. Slices without width or height are dropped by PaintBox.
        painter.PaintBox({.rect = {{rect.Min().x + target.Min().x, rect.Max().y - target.Max().y}, target.size},
                          .color = color * sprite->tint,
                          .picture = sprite->texture.Get(),
                          .uv = {source.position / textureSize, source.size / textureSize}});
    }
}

BoxPaint Image::BoxOver(const Rect& rect) const {
    return {.rect = rect, .color = color, .radius = radius, .borderWidth = border, .borderColor = borderColor};
}

void Icon::Paint(Painter& painter) {
    // Image::Paint would draw a coloured box without a sprite.
    if (sprite) Image::Paint(painter);
}

RawImage::RawImage() = default;
RawImage::~RawImage() = default;

bool RawImage::TakeLookChange() {
    // The size and opacity can change while the pointer stays the same, and both affect the
    // drawing: the size sets the crop, and opacity decides whether the picture may hide what lies
    // below.
    const Look look{texture.Get(), texture ? texture->Size() : Vector2(), texture && texture->IsOpaque(), stretch,
                    radius};
    const bool hasBaseChanged = Graphic::TakeLookChange();
    const bool hasNewFields = std::exchange(look_, look) != look;
    return hasBaseChanged || hasNewFields;
}

/// The columns of the texture that lie within `seen`, when the image is neither turned nor mirrored; the whole
/// texture otherwise. Rows are always kept whole.
Rect RawImage::SeenColumns(const Rect& uv, const Rect& rect, const Rect& onScreen, const Rect& seen) {
    constexpr float kTolerance = 0.5f;
    const float left = Rectangle().LocalToScreen(rect.Min()).x;
    const float right = Rectangle().LocalToScreen(rect.Max()).x;
    const float rightOfFirstRow = Rectangle().LocalToScreen({rect.Max().x, rect.Min().y}).x;
    // A tilt one way keeps these two corners outermost, so the first two tests pass; the third
    // then finds that the right edge is not vertical.
    const bool isUpright = std::abs(left - onScreen.Min().x) < kTolerance &&
                           std::abs(right - onScreen.Max().x) < kTolerance &&
                           std::abs(rightOfFirstRow - right) < kTolerance;
    if (!isUpright) return kWholeTexture;
    // Texture width per unit of screen. If the whole texture spans 0 to 400 and 100 to 300 is
    // seen, the result starts at 0.25 and is 0.5 wide. The caller has ruled out an empty `seen`,
    // so the division is by more than zero.
    const float share = uv.size.x / onScreen.size.x;
    return {{uv.position.x + (seen.position.x - onScreen.position.x) * share, 0}, {seen.size.x * share, 1}};
}

void RawImage::Paint(Painter& painter) {
    const Rect rect = Rectangle().LocalRect();
    if (!texture || rect.size.x <= 0 || rect.size.y <= 0) return;

    const Rect whole{{0, 0}, {1, 1}};
    // Fitting the widget's proportions into the unit square crops the texture. A square widget
    // with a texture of 200 by 100 gets proportions of 0.5 by 1, hence the middle half of the
    // columns.
    const Rect uv = stretch ? whole : FitWithin(whole, rect.size / texture->Size());
    const Rect onScreen = Rectangle().ScreenRect();
    // This must come before MarkShown: a box that covers the screen empties the list of shown
    // pictures, and would take its own entry with it.
    painter.PaintBox({.rect = rect, .color = color, .radius = radius, .picture = texture.Get(), .uv = uv});
    const Rect seen = onScreen.Intersection(painter.CurrentState().clip);
    if (seen.size.x <= 0 || seen.size.y <= 0) return;
    // Dividing by the cropped share gives the size that the whole texture would have on screen:
    // half of it shown over 100 pixels means 200.
    painter.MarkShown(*texture, onScreen.size / uv.size, SeenColumns(uv, rect, onScreen, seen));
}

}  // namespace Engine
