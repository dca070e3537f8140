#include "engine/render/draw_list.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "engine/render/mesh.h"

namespace Engine {
namespace {

/// Marks on the ground lie under everything else. Light adds up alike in any order, so it is drawn last, by mesh.
auto BlendingOrder(const DrawList::MeshItem& item) {
    switch (item.look.shading) {
        case Shading::Shadow:
            return std::tuple(0, item.mesh->Serial(), 0.0f);
        case Shading::Warning:
            return std::tuple(1, item.mesh->Serial(), 0.0f);
        case Shading::Additive:
            return std::tuple(3, item.mesh->Serial(), 0.0f);
        default:
            return std::tuple(2, 0, -item.depth);
    }
}

auto BatchingOrder(const DrawList::MeshItem& item) {
    return std::tuple(NeedsPerPixelEffects(item.look), item.mesh->Serial(), item.isMirrored, item.depth);
}

/// An item's place in the list and its key for sorting.
template <class Key>
struct Keyed {
    Key key;
    std::uint32_t index;
};

/// Sorts the items by their keys, each worked out once; the items are moved once, after the keys are sorted. The sort
/// meets the same comparisons in the same places as one of the items themselves, and so puts them in the same order.
template <bool kIsStable, class Order>
void SortBy(std::vector<DrawList::MeshItem>& items, Order order, std::vector<DrawList::MeshItem>& spare) {
    using Key = decltype(order(items.front()));
    static std::vector<Keyed<Key>> keyed;
    keyed.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        keyed.push_back({order(items[i]), static_cast<std::uint32_t>(i)});
    }
    if constexpr (kIsStable) {
        std::ranges::stable_sort(keyed, {}, &Keyed<Key>::key);
    } else {
        std::ranges::sort(keyed, {}, &Keyed<Key>::key);
    }
    spare.clear();
    for (const Keyed<Key>& item : keyed) {
        spare.push_back(items[item.index]);
    }
    std::swap(items, spare);
}

}  // namespace

void DrawList::Begin(const Viewpoint& viewpoint) {
    view_ = viewpoint;
    opaque.clear();
    transparent.clear();
    quadGroups.clear();
    quadCorners.clear();
}

void DrawList::AddMesh(Mesh& mesh, const Matrix4& placement, const Look& look) {
    AddMesh(mesh, placement, mesh.LocalBounds().Transformed(placement), IsMirroring(placement), look);
}

void DrawList::AddMesh(Mesh& mesh, const Matrix4& placement, const Bounds& bounds, bool isMirrored, const Look& look) {
    if (look.color.a <= 0 || look.dissolve >= 1) return;
    const float depth = view_.DepthOf(bounds.center);
    if (!std::isfinite(depth) || !view_.frustum.Intersects(bounds)) return;

    (look.IsOpaque() ? opaque : transparent).push_back({&mesh, placement, look, depth, isMirrored});
}

void DrawList::BeginQuads(Texture& texture, Vector3 center, const Look& look, int order) {
    quadLook_ = look;
    quadLook_.color.a *= 1 - look.dissolve;
    const float depth = view_.DepthOf(center);
    quadGroups.push_back({&texture, order, std::isfinite(depth) ? depth : 0, quadCorners.size(), 0});
}

void DrawList::AddQuad(const std::array<QuadCorner, 4>& corners) {
    for (QuadCorner corner : corners) {
        const Color color = corner.color * quadLook_.color;
        const float cover = quadLook_.shading == Shading::Additive ? 0 : color.a;
        corner.color = {color.r * color.a, color.g * color.a, color.b * color.a, cover};
        quadCorners.push_back(corner);
    }
    quadGroups.back().cornerCount += corners.size();
}

void DrawList::AddRectangle(Vector3 center, Vector3 right, Vector3 up, const Rect& uv, const Color& color) {
    AddQuad({{{center - right + up, uv.Min(), color},
              {center + right + up, {uv.Max().x, uv.Min().y}, color},
              {center + right - up, uv.Max(), color},
              {center - right - up, {uv.Min().x, uv.Max().y}, color}}});
}

void DrawList::Sort() {
    if (!opaque.empty()) SortBy<false>(opaque, BatchingOrder, spare_);
    if (!transparent.empty()) SortBy<true>(transparent, BlendingOrder, spare_);
    std::ranges::stable_sort(quadGroups, {},
                             [](const QuadGroup& group) { return std::pair(group.order, -group.depth); });
}

bool NeedsPerPixelEffects(const Look& look) {
    return look.dissolve > 0 || look.shading == Shading::Stripes || look.shading == Shading::Shadow ||
           look.shading == Shading::Warning;
}

}  // namespace Engine
