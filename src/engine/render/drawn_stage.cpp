/*
 * Records what each camera draws as a flat list of pieces, each with the box of pixels it may
 * touch, and compares two such records to find the box that has to be drawn again. Begin comes
 * first, because AddCamera projects corners with the size it sets; AddCamera then follows for each
 * camera in drawing order, and ChangedSince compares the finished record with an earlier one.
 * Pieces are paired by their place in the list, so the order of adding is part of what is
 * compared. A piece without a box stands for "anywhere", and one changed piece of that kind makes
 * the whole answer "anywhere".
 */
#include "engine/render/drawn_stage_internal.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

/// Rasterising covers the pixels whose centres a triangle holds; one more all round leaves room for rounding.
constexpr int kRasterMargin = 1;

/// The eight corners of a box.
std::array<Vector3, 8> CornersOf(const Bounds& bounds) {
    std::array<Vector3, 8> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        // The three low bits of the index pick the side on each axis: 5 is binary 101 and gives
        // (1, -1, 1).
        const Vector3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        corners[i] = bounds.center + bounds.extents * sign;
    }
    return corners;
}

}  // namespace

// An empty box is passed over instead of merged, since its coordinates would stretch the result:
// {0, 0, 0, 0} merged with {10, 10, 20, 20} would reach from 0 to 20.
PixelBox PixelBox::Union(const PixelBox& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

// Boxes that do not meet give crossed edges: 0 to 5 against 8 to 12 gives x0 = 8 and x1 = 5. These
// become the default box, so that callers do not see such edges.
PixelBox PixelBox::Intersection(const PixelBox& other) const {
    const PixelBox shared{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
                          std::min(y1, other.y1)};
    return shared.IsEmpty() ? PixelBox{} : shared;
}

void DrawnStage::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    cameras_.clear();
    pieces_.clear();
    corners_.clear();
}

void DrawnStage::AddCamera(const DrawList& list, CameraClear clear, const Color& background,
                           const Atmosphere& atmosphere, const Sunlight& sun) {
    const Viewpoint& view = list.View();
    const int camera = static_cast<int>(cameras_.size());
    // Whether the list is empty is part of the camera, so a camera that starts or stops drawing
    // altogether counts as a changed camera.
    cameras_.push_back({view.viewProjection, view.position, clear, background, atmosphere, sun, list.IsEmpty()});
    for (const auto* items : {&list.opaque, &list.transparent}) {
        for (const DrawList::MeshItem& item : *items) {
            // The corners are those of the box round the placed mesh, not of its triangles. The
            // pixels found may be too many, but not too few.
            const std::array<Vector3, 8> corners = CornersOf(item.mesh->LocalBounds().Transformed(item.placement));
            pieces_.push_back({.camera = camera,
                               .meshSerial = item.mesh->Serial(),
                               .placement = item.placement,
                               .look = item.look,
                               .isMirrored = item.isMirrored,
                               .textureVersion = 0,
                               .order = 0,
                               .firstCorner = 0,
                               .cornerCount = 0,
                               // The moving stripes follow the clock.
                               .changesWithTime = item.look.shading == Shading::Stripes && item.look.pattern != 0,
                               .pixels = PixelsOf(view.viewProjection, corners)});
        }
    }
    // Quads follow the meshes, as they do when drawn. Their serial of 0 is how AreAlike tells them
    // from meshes, so no mesh may have that serial.
    for (const DrawList::QuadGroup& group : list.quadGroups) {
        const auto corners = std::span(list.quadCorners).subspan(group.firstCorner, group.cornerCount);
        std::vector<Vector3> points(corners.size());
        std::ranges::transform(corners, points.begin(), &QuadCorner::position);
        pieces_.push_back({.camera = camera,
                           .meshSerial = 0,
                           .placement = {},
                           .look = {},
                           .isMirrored = false,
                           .textureVersion = group.texture->Version(),
                           .order = group.order,
                           .firstCorner = corners_.size(),
                           .cornerCount = corners.size(),
                           .changesWithTime = false,
                           .pixels = PixelsOf(view.viewProjection, points)});
        // The corners are copied because the list does not outlast the frame. This comes after the
        // piece is added, which took the size of corners_ as the place where its own corners
        // begin.
        corners_.insert(corners_.end(), corners.begin(), corners.end());
    }
}

std::optional<PixelBox> DrawnStage::ChangedSince(const DrawnStage& before) const {
    // Another size or any difference in a camera, such as a moved eye or new light, can alter
    // every pixel, so the pieces are not even compared.
    if (width_ != before.width_ || height_ != before.height_ || cameras_ != before.cameras_) return std::nullopt;
    PixelBox changed;
    const auto add = [&](const Piece& piece) {
        if (!piece.pixels) return false;
        changed = changed.Union(*piece.pixels);
        return true;
    };
    // Runs to the end of the longer list; a piece without a partner counts as changed. Taking B
    // out of A, B, C pairs B with C and leaves the old C alone, so the boxes of both B and C are
    // drawn again.
    for (size_t i = 0; i < std::max(pieces_.size(), before.pieces_.size()); ++i) {
        const Piece* now = i < pieces_.size() ? &pieces_[i] : nullptr;
        const Piece* old = i < before.pieces_.size() ? &before.pieces_[i] : nullptr;
        // Alike pieces are skipped before their boxes are looked at, so an unchanged piece with no
        // box does not force a full drawing.
        if (now && old && AreAlike(*now, before, *old)) continue;
        // Both boxes count: the old one has to be cleared of the piece and the new one has to show
        // it.
        if ((now && !add(*now)) || (old && !add(*old))) return std::nullopt;
    }
    return changed.Intersection({0, 0, width_, height_});
}

// Compares exactly, without tolerance. Only the new piece's changesWithTime is asked, as an old
// piece that had it differs from one without it in its serial or its look.
bool DrawnStage::AreAlike(const Piece& piece, const DrawnStage& before, const Piece& old) const {
    if (piece.changesWithTime || piece.camera != old.camera || piece.meshSerial != old.meshSerial ||
        piece.textureVersion != old.textureVersion || piece.order != old.order) {
        return false;
    }
    if (piece.meshSerial != 0) {
        return piece.placement == old.placement && piece.look == old.look && piece.isMirrored == old.isMirrored;
    }
    // The corners are compared by value and not by firstCorner, which shifts when an earlier group
    // gains or loses quads.
    return std::ranges::equal(std::span(corners_).subspan(piece.firstCorner, piece.cornerCount),
                              std::span(before.corners_).subspan(old.firstCorner, old.cornerCount));
}

std::optional<PixelBox> DrawnStage::PixelsOf(const Matrix4& viewProjection, std::span<const Vector3> points) const {
    // The limits start inside out, so that the first point sets both.
    Vector2 low(INFINITY);
    Vector2 high(-INFINITY);
    for (const Vector3& point : points) {
        const Vector4 clip = viewProjection * Vector4(point, 1);
        // A point at or behind the eye has no place on the picture, and a triangle through it may reach anywhere.
        if (!(clip.w > 1e-6f)) return std::nullopt;
        const Vector2 ndc = Vector2(clip) / clip.w;
        if (!std::isfinite(ndc.x) || !std::isfinite(ndc.y)) return std::nullopt;
        // Turns -1 to 1 into 0 to the size in pixels: at a width of 200, an x of 0.5 becomes 0.75
        // * 200 = 150.
        const Vector2 pixel = (ndc * 0.5f + 0.5f) * Vector2(width_, height_);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    // A group without corners covers nothing, which is an empty box and not an unknown one. It
    // must leave here, while the limits are still infinite.
    if (points.empty()) return PixelBox{};
    // Far outside the picture, the box is cut to it so that it stays within the range of an int.
    const Vector2 limit(4.0f * static_cast<float>(std::max(width_, height_)) + 16);
    // For 800 by 600 the limit is 4 * 800 + 16 = 3216 either way. That is well outside the
    // picture, so the part that ChangedSince keeps is not affected.
    low = glm::clamp(low, -limit, limit);
    high = glm::clamp(high, -limit, limit);
    // Rounds outwards: 10.2 to 19.5 becomes 10 to 20, and the margin makes it 9 to 21.
    return PixelBox{static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(low.y)),
                    static_cast<int>(std::ceil(high.x)), static_cast<int>(std::ceil(high.y))}
        .Grown(kRasterMargin);
}

}  // namespace Engine
