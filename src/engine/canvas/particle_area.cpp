/*
 * Paints the billboards of the enabled renderers on and below its object as turned boxes among the
 * widgets. Each billboard replaces the mapping in the painter's state, while clip, alpha and grey
 * stay as the canvas set them. Marking the renderers as on the canvas happens apart from painting,
 * on enabling and on a change of children.
 */
#include "engine/canvas/particle_area.h"

#include <cmath>

#include "engine/core/reflection.h"
#include "engine/render/billboards.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

// A stretch that is not zero sets the up axis and overrides the rotation. The x axis is up turned
// clockwise by a quarter: rotation 90 gives up (-1, 0) and x (0, 1).
ScreenMapping MappingOf(const Billboard& billboard) {
    const float angle = billboard.rotation * kDegToRad;
    const Vector2 along = Normalized(Vector2(billboard.stretch));
    const Vector2 up = along != Vector2() ? along : Vector2(-std::sin(angle), std::cos(angle));
    return {.xAxis = {up.y, -up.x}, .yAxis = up, .origin = Vector2(billboard.position)};
}

void PaintBillboards(Painter& painter, const BillboardRenderer& renderer, Color tint) {
    Painter::State state = painter.CurrentState();
    for (const Billboard& billboard : renderer.billboards) {
        // Stretch only lengthens the box: size (4, 4) with stretch (3, 4) becomes 4 by 9.
        const Vector2 size = billboard.size + Vector2(0, glm::length(billboard.stretch));
        state.mapping = MappingOf(billboard);
        painter.SetState(state);
        painter.PaintBox({.rect = {-size / 2.0f, size},
                          .color = billboard.color * renderer.color * tint,
                          .picture = renderer.texture ? renderer.texture.Get() : &BillboardAtlas(),
                          .uv = renderer.texture ? Rect{.size = {1, 1}} : BillboardUv(renderer.shape),
                          .addsLight = renderer.shading == Shading::Additive});
    }
}

}  // namespace

TORVEX_TYPE(ParticleArea, Graphic);

void ParticleArea::Influence(CanvasContext& context) const {
    const Ref<BillboardRenderer> first = Owner().GetComponentInChildren<BillboardRenderer>();
    if (first && first->sortingOrder != 0) context.sortingOrder = first->sortingOrder;
}

void ParticleArea::Paint(Painter& painter) {
    for (const Ref<BillboardRenderer>& renderer : Owner().GetComponentsInChildren<BillboardRenderer>()) {
        if (renderer->IsEnabled()) PaintBillboards(painter, *renderer, color);
    }
}

// Includes inactive objects, so that a renderer that is switched on later is already marked.
void ParticleArea::HideFromCameras() {
    for (const Ref<BillboardRenderer>& renderer :
         Owner().GetComponentsInChildren<BillboardRenderer>(Search::IncludeInactive)) {
        renderer->isOnCanvas = true;
    }
}

}  // namespace Engine
