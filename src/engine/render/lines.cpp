/*
 * Turns a row of points into quads that face the camera. `Submit` asks the subclass for its points
 * with `WorldPoints`, then joins each neighbouring pair: a line gives its own points, a trail the
 * footprints that `OnLateFrame` has left.
 */
#include "engine/render/lines.h"

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"

namespace Engine {

TORVEX_TYPE(RibbonRenderer, Renderer, startWidth, endWidth, startColor, endColor, shape);
TORVEX_TYPE(LineRenderer, RibbonRenderer, points, worldSpace);
TORVEX_TYPE(TrailRenderer, RibbonRenderer, time, minVertexDistance, emitting);

void RibbonRenderer::Submit(DrawList& list) {
    const std::vector<Point> points = WorldPoints();
    // A single point gives no direction to run in.
    if (points.size() < 2) return;

    const Rect uv = BillboardUv(shape);
    const auto edgesAt = [&](size_t i) {
        const auto [position, progress] = points[i];
        // The direction runs from the point before to the one after, which shares a bend between
        // both quads; at either end the point itself stands in for the missing neighbour.
        const Vector3 along = points[std::min(i + 1, points.size() - 1)].position - points[i == 0 ? 0 : i - 1].position;
        const Vector3 across = Normalized(glm::cross(along, position - list.View().position));
        const Vector3 half = across * Lerp(startWidth, endWidth, progress) / 2.0f;
        const Color color = Lerp(startColor, endColor, progress);
        // Only u varies, across the band; v stays at the middle of the sprite all along it.
        return std::pair(QuadCorner{position - half, {uv.Min().x, uv.Center().y}, color},
                         QuadCorner{position + half, {uv.Max().x, uv.Center().y}, color});
    };

    list.BeginQuads(BillboardAtlas(), points[points.size() / 2].position, CurrentLook());
    auto behind = edgesAt(0);
    for (size_t i = 1; i < points.size(); ++i) {
        const auto ahead = edgesAt(i);
        list.AddQuad({behind.first, behind.second, ahead.second, ahead.first});
        // Handing the edge on makes neighbouring quads share their corners, so no gap opens at a
        // bend.
        behind = ahead;
    }
}

std::vector<RibbonRenderer::Point> LineRenderer::WorldPoints() const {
    const Matrix4 toWorld = worldSpace ? Matrix4() : Owner().WorldMatrix();
    std::vector<Point> result;
    for (size_t i = 0; i < points.size(); ++i) {
        // Progress goes by index and not by length: five points get 0, 0.25, 0.5, 0.75 and 1
        // however far apart they are.
        const float progress = InverseLerp(0, static_cast<float>(points.size() - 1), static_cast<float>(i));
        result.push_back({toWorld * Vector4(points[i], 1), progress});
    }
    return result;
}

TrailRenderer::TrailRenderer() {
    endWidth = 0;
    endColor.a = 0;
}

void TrailRenderer::Clear() {
    footprints_.clear();
}

void TrailRenderer::OnLateFrame() {
    const double now = Clock::Time();
    // Expiry comes first: once all footprints are gone, a fresh one is set even if the object
    // stands still.
    std::erase_if(footprints_, [&](const Footprint& footprint) { return now - footprint.time > time; });

    const Vector3 position = Owner().Position();
    const bool hasMoved =
        footprints_.empty() || glm::distance(footprints_.back().position, position) >= minVertexDistance;
    if (emitting && hasMoved) footprints_.push_back({position, now});
}

void TrailRenderer::OnDisabled() {
    // Without the clearing, a trail enabled again elsewhere could reach back to its old place.
    RibbonRenderer::OnDisabled();
    Clear();
}

std::vector<RibbonRenderer::Point> TrailRenderer::WorldPoints() const {
    std::vector<Point> points;
    points.reserve(footprints_.size());
    for (const Footprint& footprint : footprints_) {
        // Progress is age: with a `time` of 0.3, a footprint 0.15 seconds old is at 0.5.
        points.push_back(
            {footprint.position, InverseLerp(0, time, static_cast<float>(Clock::Time() - footprint.time))});
    }
    const Vector3 head = Owner().Position();
    // The newest footprint may lag behind by up to `minVertexDistance`, so the object's own
    // position closes the gap.
    if (emitting && !points.empty() && points.back().position != head) points.push_back({head, 0});
    return points;
}

}  // namespace Engine
