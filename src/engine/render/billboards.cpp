/*
 * Paints the built-in shapes into one texture and turns billboards into the quads of a draw list.
 * `PaintAtlas` gives each shape a square cell in a single row, and `BillboardUv` finds that cell
 * again from the same constants. `Submit` opens one batch and has `HalfAxes` turn each quad to the
 * list's view, while `WorldBounds` holds for any view.
 */
#include "engine/render/billboards.h"

#include <cmath>

#include "engine/core/reflection.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

// Counts on `Beam` being the last shape: one added after it would get no cell.
constexpr int kShapeCount = static_cast<int>(BillboardShape::Beam) + 1;
constexpr int kCellSize = 64;
/// Clear pixels round each picture keep its neighbours out of the smaller mipmaps.
constexpr int kCellMargin = 4;
constexpr float kPictureRadius = kCellSize / 2.0f - kCellMargin;

/// 1 inside an edge and 0 outside, one pixel wide in between.
float Inside(float distance) {
    // `distance` is in picture radii of 28 pixels, so the product is in pixels and the ramp lies
    // just within the edge.
    return Clamp01(distance * kPictureRadius);
}

/// `point` runs from -1 to 1 across the picture.
float Coverage(BillboardShape shape, Vector2 point) {
    const float radius = glm::length(point);
    const Vector2 offset = glm::abs(point);
    switch (shape) {
        case BillboardShape::Soft:
            return glm::smoothstep(0.0f, 1.0f, 1 - radius);
        case BillboardShape::Disc:
            return Inside(1 - radius);
        case BillboardShape::Square:
            return Inside(1 - std::max(offset.x, offset.y));
        case BillboardShape::Ring:
            return Inside(1 - radius) * glm::smoothstep(0.6f, 0.9f, radius);
        case BillboardShape::Spark:
            // Coverage is half along a four-pointed star where the two roots add up to 1, as at
            // (0.25, 0.25). The last factor clears the tips.
            return Clamp01(4 * (1 - std::sqrt(offset.x) - std::sqrt(offset.y)) + 0.5f) * Inside(1 - radius);
        case BillboardShape::Beam:
            return glm::smoothstep(0.0f, 0.7f, 1 - offset.x) * Inside(1 - offset.y);
    }
    return 0;
}

Bitmap PaintAtlas() {
    Bitmap atlas(kCellSize * kShapeCount, kCellSize);
    for (int y = 0; y < atlas.height; ++y) {
        for (int x = 0; x < atlas.width; ++x) {
            // Samples at pixel centres. Column 68 is the fifth of the second cell: (4.5 - 32) / 28
            // = -0.98, just inside the picture, while the margin lies beyond -1 and 1.
            const Vector2 point = (Vector2(x % kCellSize, y) + 0.5f - kCellSize / 2.0f) / kPictureRadius;
            const float coverage = Coverage(static_cast<BillboardShape>(x / kCellSize), point);
            atlas.At(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255))};
        }
    }
    return atlas;
}

/// From the middle of the quad to its right and top edges.
std::pair<Vector3, Vector3> HalfAxes(const Billboard& billboard, const Viewpoint& view) {
    const Vector2 half = billboard.size / 2.0f;
    // Zero without a stretch, and also when the stretch points straight at the viewer; both fall
    // through to the plain quad.
    const Vector3 across = Normalized(glm::cross(billboard.stretch, billboard.position - view.position));
    if (across != Vector3())
        return {across * half.x, Normalized(billboard.stretch) * half.y + billboard.stretch / 2.0f};

    const float cosine = std::cos(billboard.rotation * kDegToRad);
    const float sine = std::sin(billboard.rotation * kDegToRad);
    return {(view.right * cosine + view.up * sine) * half.x, (view.up * cosine - view.right * sine) * half.y};
}

}  // namespace

TORVEX_TYPE(BillboardRenderer, Renderer, shape, texture, sortingOrder);

Texture& BillboardAtlas() {
    static ImageTexture atlas(PaintAtlas(), true);
    return atlas;
}

Rect BillboardUv(BillboardShape shape) {
    const Vector2 atlasSize(kCellSize * kShapeCount, kCellSize);
    const Vector2 corner(static_cast<int>(shape) * kCellSize + kCellMargin, kCellMargin);
    return {corner / atlasSize, 2 * kPictureRadius / atlasSize};
}

Bounds BillboardRenderer::WorldBounds() const {
    if (billboards.empty()) return Renderer::WorldBounds();
    Bounds bounds{.center = billboards.front().position};
    for (const Billboard& billboard : billboards) {
        // No corner lies farther from the middle, whichever way the quad turns: size (3, 4) and a
        // stretch 2 long give (5 + 2) / 2 = 3.5.
        const float reach = (glm::length(billboard.size) + glm::length(billboard.stretch)) / 2;
        bounds = bounds.Union({billboard.position, Vector3(reach)});
    }
    return bounds;
}

void BillboardRenderer::Submit(DrawList& list) {
    if (billboards.empty() || isOnCanvas) return;
    const Rect uv = texture ? Rect{.size = {1, 1}} : BillboardUv(shape);
    list.BeginQuads(texture ? *texture : BillboardAtlas(), billboards.front().position, CurrentLook(), sortingOrder);
    for (const Billboard& billboard : billboards) {
        const auto [right, up] = HalfAxes(billboard, list.View());
        list.AddRectangle(billboard.position, right, up, uv, billboard.color);
    }
}

}  // namespace Engine
