/*
 * Turns boxes and glyphs, given in a widget's space, into screen-space triangles grouped in
 * batches. Begin empties the drawing, SetState sets the mapping, clip and tint for what follows,
 * and KeepOnly may then restrict painting to wedges. PaintBox and PaintGlyph build a Quad, which
 * Emit cuts by the clip and wedges and EmitPolygon adds to the drawing. Between BeginRecord and
 * EndRecord the same output is also noted in a PaintRecord, which Replay can append to a later
 * drawing. An opaque box over the whole screen discards what was painted before it.
 */
#include "engine/canvas/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/glyph_atlas.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

/// A convex polygon: a quad, with one more corner for each of the at most six half-planes that cut it.
class Polygon {
public:
    explicit Polygon(const Rect& rect) {
        for (const Vector2& corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
            Add(rect.position + rect.size * corner);
        }
    }

    std::span<const Vector2> Points() const { return {points_.data(), count_}; }

    void Cut(const HalfPlane& keep) {
        // The points are rewritten in place, so the loop reads from a copy.
        const Polygon whole = *this;
        count_ = 0;
        for (size_t i = 0; i < whole.count_; ++i) {
            const Vector2 from = whole.points_[i];
            const Vector2 to = whole.points_[(i + 1) % whole.count_];
            // Zero on the line and positive on the side that is kept. The normal need not have
            // length 1, as just signs and ratios are used.
            const float fromDepth = glm::dot(keep.normal, from) - keep.offset;
            const float toDepth = glm::dot(keep.normal, to) - keep.offset;
            if (fromDepth >= 0) Add(from);
            // Adds the point where the side crosses the line: depths of 3 and -1 put it at 3 / 4
            // of the way. The strict comparison keeps a corner that lies on the line from being
            // added twice.
            if (fromDepth * toDepth < 0) Add(glm::mix(from, to, fromDepth / (fromDepth - toDepth)));
        }
    }

private:
    void Add(Vector2 point) {
        if (count_ < points_.size()) points_[count_++] = point;
    }

    // Four corners, four sides of the clip and two half-planes of a wedge make ten at most.
    std::array<Vector2, 10> points_;
    size_t count_ = 0;
};

/// The four sides of a screen rectangle, in a widget's space.
std::array<HalfPlane, 4> SidesOf(const Rect& clip, const ScreenMapping& mapping) {
    // A local point's screen x is the origin's x plus its dot product with this vector, so the
    // clip's sides become half-planes without inverting the mapping. That also works for a mapping
    // without area.
    const Vector2 right(mapping.xAxis.x, mapping.yAxis.x);
    const Vector2 up(mapping.xAxis.y, mapping.yAxis.y);
    const Vector2 low = clip.position - mapping.origin;
    const Vector2 high = low + clip.size;
    return {{{right, low.x}, {-right, -high.x}, {up, low.y}, {-up, -high.y}}};
}

bool Encloses(const Rect& outer, const Rect& inner) {
    return outer.Contains(inner.Min()) && outer.Contains(inner.Max());
}

/// With its edges: a rectangle covers itself.
bool Covers(const Rect& outer, const Rect& inner) {
    return glm::all(glm::lessThanEqual(outer.Min(), inner.Min())) &&
           glm::all(glm::greaterThanEqual(outer.Max(), inner.Max()));
}

}  // namespace

ScreenMapping ScreenMapping::Of(const Matrix4& world) {
    // Keeps the x and y of the two axes and of the translation; depth is dropped.
    return {Vector2(world[0]), Vector2(world[1]), Vector2(world[3])};
}

bool ScreenMapping::HasArea() const {
    constexpr float kSmallestArea = 1e-8f;
    return std::abs(xAxis.x * yAxis.y - xAxis.y * yAxis.x) > kSmallestArea;
}

Vector2 ScreenMapping::ToLocal(Vector2 screen) const {
    // A widget scaled to nothing has no inverse, so its points all map to the local origin.
    return HasArea() ? glm::inverse(glm::mat2(xAxis, yAxis)) * (screen - origin) : Vector2(0, 0);
}

Rect ScreenMapping::BoundsOf(const Rect& local) const {
    // The extents of both sides add up on each screen axis: a square of 100 turned by 45 degrees
    // gets bounds of about 141 by 141.
    const Vector2 size = glm::abs(xAxis * local.size.x) + glm::abs(yAxis * local.size.y);
    return {ToScreen(local.Center()) - size / 2.0f, size};
}

struct Painter::Quad {
    // The area that gets triangles: for a slanted box, `content` and its fringe.
    Rect rect;
    /// The part of `rect` over which `uv` is spread.
    Rect content;
    Rect uv;
    /// What its corners have in common.
    CanvasVertex vertex;
    Texture* picture = nullptr;
    // Negative for a quad without a glyph.
    int glyphPage = -1;
};

void Painter::Begin(Vector2 screenSize) {
    constexpr float kLargeShareOfScreen = 0.25f;
    drawing_.vertices.clear();
    drawing_.indices.clear();
    drawing_.batches.clear();
    drawing_.shownPictures.clear();
    drawing_.coversScreen = false;
    screen_ = {{0, 0}, screenSize};
    // In pixels: a screen of 1920 by 1080 makes quads above 518400 count as large.
    largeArea_ = screenSize.x * screenSize.y * kLargeShareOfScreen;
    SetState({.clip = {{0, 0}, screenSize}});
}

void Painter::SetState(const State& state) {
    state_ = state;
    scale_ = {glm::length(state.mapping.xAxis), glm::length(state.mapping.yAxis)};
    // An exact test, so the slightest turn counts as slanted. Mirrored widgets are still upright.
    isUpright_ = state.mapping.xAxis.y == 0 && state.mapping.yAxis.x == 0;
    // Wedges are in the widget's space and mean nothing under another mapping. KeepOnly must
    // therefore be called after SetState, and lasts until the next one.
    wedges_.clear();
}

void Painter::KeepOnly(std::span<const Wedge> wedges) {
    // Copied, so the caller's array may be temporary. The new wedges replace the old ones, and an
    // empty list lifts the restriction. Where wedges overlap, a quad is painted more than once.
    wedges_.assign(wedges.begin(), wedges.end());
}

void Painter::PaintBox(const BoxPaint& box) {
    const bool hasBorder = box.borderWidth > 0 && box.borderColor.a > 0;
    if (box.rect.size.x <= 0 || box.rect.size.y <= 0 || (box.color.a <= 0 && !hasBorder)) return;

    Quad quad{.content = SnapRect(box.rect), .picture = box.picture};
    // A box's `uv` starts at its top-left corner and runs down, while local y runs up. The flip
    // turns a whole texture into position (0, 1) and size (1, -1).
    quad.uv = {box.uv.position + Vector2(0, box.uv.size.y), {box.uv.size.x, -box.uv.size.y}};
    // A slanted edge fades out over the pixels that it only partly covers.
    const Vector2 fringe = isUpright_ ? Vector2(0, 0) : 1.0f / scale_;
    // Just the painted area grows. `content` stays as it was, so the picture and the rounded shape
    // keep their place.
    quad.rect = {quad.content.position - fringe, quad.content.size + 2.0f * fringe};

    const float scale = std::min(scale_.x, scale_.y);
    const Vector2 half = quad.content.size * scale_ / 2.0f;
    // Capping the radius at half the smaller side turns large values into a disc or capsule.
    const float radius = std::min({box.radius * scale, half.x, half.y});
    // Whole pixels, and never less than one, so that a thin border does not vanish when scaled
    // down.
    const float border = hasBorder ? std::max(std::round(box.borderWidth * scale), 1.0f) : 0;
    quad.vertex.shape = {half, radius, border};
    quad.vertex.color = Pack(box.color);
    // Pack has already multiplied the colour by its alpha. Clearing the alpha afterwards lets the
    // colour be added without dimming what lies below.
    if (box.addsLight) quad.vertex.color[3] = 0;
    if (hasBorder) quad.vertex.borderColor = Pack(box.borderColor);
    quad.vertex.hasPicture = box.picture ? 1 : 0;
    quad.vertex.greysPicture = state_.grey ? 1 : 0;
    // Has to precede Emit, or the box would discard its own triangles.
    if (!box.addsLight && CoversScreen(quad)) LeaveOutWhatLiesBelow();
    Emit(quad);
}

void Painter::MarkShown(Texture& texture, Vector2 pixels, const Rect& part) {
    drawing_.shownPictures.push_back({&texture, pixels, part});
    // The record needs the entry as well, because a replay does not run the widget's painting code
    // again.
    if (record_) record_->shownPictures.push_back({&texture, pixels, part});
}

void Painter::LeaveOutWhatLiesBelow() {
    drawing_.vertices.clear();
    drawing_.indices.clear();
    drawing_.batches.clear();
    drawing_.shownPictures.clear();
    drawing_.coversScreen = true;
    if (!record_) return;
    // So does the record: what this widget painted before is gone too.
    record_->pieces.clear();
    record_->shownPictures.clear();
    record_->coversScreen = true;
    // The drawing is empty again, so the recorded part now starts at its beginning. With the old
    // starts, EndRecord would copy from beyond the end.
    recordedFromVertex_ = 0;
    recordedFromIndex_ = 0;
}

bool Painter::CoversScreen(const Quad& quad) const {
    constexpr std::uint8_t kOpaque = 255;
    const CanvasVertex& look = quad.vertex;
    // The packed alpha already includes the state's alpha, so a fading widget does not pass.
    // `shape.z` is the corner radius, which would leave the corners uncovered, and `shape.w` the
    // border width.
    const bool isOpaque = (!quad.picture || quad.picture->IsOpaque()) && look.color[3] == kOpaque &&
                          look.shape.z <= 0 && (look.shape.w <= 0 || look.borderColor[3] == kOpaque);
    return isOpaque && isUpright_ && wedges_.empty() && Covers(state_.clip, screen_) &&
           Covers(state_.mapping.BoundsOf(quad.content), screen_);
}

void Painter::PaintGlyph(const Glyph& glyph, Vector2 pen, Vector2 size, Color color, float thickening) {
    constexpr float kMostThickening = 0.1f;
    const GlyphPicture& picture = GlyphAtlas::PictureOf(glyph);
    if (picture.bounds.size.x <= 0 || size.x <= 0 || size.y <= 0 || color.a <= 0) return;

    // The bounds are in ems, and `size` is the size of an em: at 20, bounds that start at (0.1,
    // -0.2) lie 2 right of the pen and 4 below it.
    const Rect rect{pen + picture.bounds.position * size, picture.bounds.size * size};
    const float scale = std::min(scale_.x, scale_.y);
    const float pixelsPerEm = std::min(size.x, size.y) * scale;
    Quad quad{.rect = rect, .content = rect, .uv = picture.uv, .glyphPage = picture.page};
    // The field's range in pixels: 0.25 ems at 32 pixels per em is 8. The thickening is capped at
    // 0.1 ems because the field reaches just 0.125 ems beyond the edge before it drops to 0.
    quad.vertex.shape = {GlyphAtlas::kDistanceRange * pixelsPerEm,
                         std::min(thickening * scale, kMostThickening * pixelsPerEm), 0, 0};
    quad.vertex.color = Pack(color);
    quad.vertex.isGlyph = 1;
    Emit(quad);
}

void Painter::BlurBackground() {
    // The batch starts without indices, picture or glyph page, so quads painted next may join it.
    // What was painted earlier stays in the batches before it.
    drawing_.batches.push_back({.firstIndex = static_cast<int>(drawing_.indices.size()), .blursBackground = true});
    if (record_) record_->pieces.push_back({.blursBackground = true});
}

void Painter::BeginRecord(PaintRecord& record) {
    record.Clear();
    // Painting goes on into the drawing as usual. The record has to stay alive until EndRecord,
    // which copies what was added from here on.
    record_ = &record;
    recordedFromVertex_ = drawing_.vertices.size();
    recordedFromIndex_ = drawing_.indices.size();
}

void Painter::EndRecord() {
    if (!record_) return;
    const auto first = static_cast<std::uint32_t>(recordedFromVertex_);
    record_->vertices.assign(drawing_.vertices.begin() + static_cast<std::ptrdiff_t>(recordedFromVertex_),
                             drawing_.vertices.end());
    record_->indices.reserve(drawing_.indices.size() - recordedFromIndex_);
    for (std::size_t i = recordedFromIndex_; i < drawing_.indices.size(); ++i) {
        // Indices are stored relative to the record's first vertex: if that was vertex 40, index
        // 42 becomes 2. Replay adds its own start back.
        record_->indices.push_back(drawing_.indices[i] - first);
    }
    record_ = nullptr;
}

void Painter::Replay(const PaintRecord& record) {
    // Must come first, since it also empties the lists that are filled below. The recorded
    // vertices are final screen positions and colours, so the current state has no effect on them.
    if (record.coversScreen) LeaveOutWhatLiesBelow();
    drawing_.shownPictures.insert(drawing_.shownPictures.end(), record.shownPictures.begin(),
                                  record.shownPictures.end());
    const auto first = static_cast<std::uint32_t>(drawing_.vertices.size());
    drawing_.vertices.insert(drawing_.vertices.end(), record.vertices.begin(), record.vertices.end());
    auto index = record.indices.begin();
    for (const PaintRecord::Piece& piece : record.pieces) {
        if (piece.blursBackground) {
            BlurBackground();
            continue;
        }
        // The pieces take their indices in painting order. The batch is found before they are
        // added, because a new batch starts at the current end of the index list.
        CanvasBatch& batch = BatchFor(piece.picture, piece.glyphPage, piece.isLarge);
        for (int i = 0; i < piece.indexCount; ++i) {
            drawing_.indices.push_back(*index++ + first);
        }
        batch.indexCount += piece.indexCount;
    }
}

Vector2 Painter::Snap(Vector2 local) const {
    if (!isUpright_) return local;
    const Vector2 screen = state_.mapping.ToScreen(local);
    // The shift to the nearest whole pixel, converted back: at a scale of 2, a screen position of
    // 10.3 moves by -0.15 local units.
    return local + (glm::floor(screen + 0.5f) - screen) / Vector2(state_.mapping.xAxis.x, state_.mapping.yAxis.y);
}

Rect Painter::SnapRect(const Rect& rect) const {
    const Vector2 low = Snap(rect.Min());
    // Both corners are snapped rather than the size, so boxes that share an edge still meet. At
    // least one pixel remains, which keeps hairlines visible.
    return {low, glm::max(Snap(rect.Max()) - low, 1.0f / scale_)};
}

std::array<std::uint8_t, 4> Painter::Pack(Color color) const {
    if (state_.grey) color.r = color.g = color.b = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const float alpha = std::clamp(color.a * state_.alpha, 0.0f, 1.0f);
    const auto channel = [alpha](float value) {
        // Colours are premultiplied and rounded: 0.5 at an alpha of 0.5 is 0.25 * 255 + 0.5,
        // stored as 64. The comparison also sends negative values and NaN to 0, which could not be
        // converted to a byte.
        return static_cast<std::uint8_t>(value * alpha > 0 ? std::min(value, 1.0f) * alpha * 255 + 0.5f : 0);
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(1)};
}

void Painter::Emit(const Quad& quad) {
    const Rect bounds = state_.mapping.BoundsOf(quad.rect);
    if (!bounds.Overlaps(state_.clip)) return;

    Polygon polygon(quad.rect);
    // A quad wholly within the clip needs no cutting.
    if (!Encloses(state_.clip, bounds)) {
        for (const HalfPlane& side : SidesOf(state_.clip, state_.mapping)) {
            polygon.Cut(side);
        }
    }
    if (wedges_.empty()) EmitPolygon(quad, polygon.Points());
    for (const Wedge& wedge : wedges_) {
        // Each wedge starts from the clipped quad, not from what the previous wedge left.
        Polygon part = polygon;
        part.Cut(wedge[0]);
        part.Cut(wedge[1]);
        EmitPolygon(quad, part.Points());
    }
}

void Painter::EmitPolygon(const Quad& quad, std::span<const Vector2> points) {
    // Cutting can leave nothing, or just a point or a side.
    if (points.size() < 3) return;

    CanvasBatch& batch = BatchFor(quad);
    const int indicesBefore = batch.indexCount;
    const auto first = static_cast<std::uint32_t>(drawing_.vertices.size());
    for (const Vector2& point : points) {
        CanvasVertex& vertex = drawing_.vertices.emplace_back(quad.vertex);
        vertex.position = state_.mapping.ToScreen(point);
        // Measured against the uncut content, so a clipped or partly filled picture is cropped and
        // not squeezed. `fromCenter` is in pixels, like the half size in `shape`.
        vertex.uv = quad.uv.position + quad.uv.size * (point - quad.content.position) / quad.content.size;
        vertex.fromCenter = (point - quad.content.Center()) * scale_;
    }
    // A fan around the first point, which suits a convex polygon: 5 points make 3 triangles and 9
    // indices.
    for (std::uint32_t i = 2; i < points.size(); ++i) {
        drawing_.indices.insert(drawing_.indices.end(), {first, first + i - 1, first + i});
        batch.indexCount += 3;
    }
    if (record_) {
        // The batch may hold earlier quads too, so the piece counts just the indices added here.
        // BatchFor has just set `lastQuadWasLarge_` for this quad.
        record_->pieces.push_back({.indexCount = batch.indexCount - indicesBefore,
                                   .picture = quad.picture,
                                   .glyphPage = quad.glyphPage,
                                   .isLarge = lastQuadWasLarge_});
    }
}

CanvasBatch& Painter::BatchFor(const Quad& quad) {
    // Backgrounds are batched apart, so that a software driver does not look glyphs up for all of their pixels.
    return BatchFor(quad.picture, quad.glyphPage,
                    quad.rect.size.x * scale_.x * quad.rect.size.y * scale_.y > largeArea_);
}

CanvasBatch& Painter::BatchFor(Texture* picture, int glyphPage, bool isLarge) {
    const auto accepts = [&](const CanvasBatch& batch) {
        // A batch can hold one picture and one glyph page, and quads that need neither fit in with
        // both. A box with a picture, a plain box and a glyph can thus share a batch, until
        // another picture, another page or a change between large and small opens the next.
        return isLarge == lastQuadWasLarge_ && (!picture || !batch.picture || picture == batch.picture) &&
               (glyphPage < 0 || batch.glyphPage < 0 || glyphPage == batch.glyphPage);
    };
    // Just the last batch is considered; joining an earlier one would change the painting order.
    if (drawing_.batches.empty() || !accepts(drawing_.batches.back())) {
        drawing_.batches.push_back({.firstIndex = static_cast<int>(drawing_.indices.size())});
    }
    lastQuadWasLarge_ = isLarge;

    CanvasBatch& batch = drawing_.batches.back();
    if (picture) batch.picture = picture;
    if (glyphPage >= 0) batch.glyphPage = glyphPage;
    return batch;
}

}  // namespace Engine
