#include "engine/render/draw_list.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <tuple>

#include "engine/render/mesh.h"

namespace Engine {
namespace {

/// The order the list keeps for opaque items: effects, mesh, mirroring, then near to far.
auto OpaqueOrder(const DrawList::MeshItem& item) {
    return std::tuple(NeedsPerPixelEffects(item.look), item.mesh->Serial(), item.isMirrored, item.depth);
}

TEST(DrawList, SortsEqualItemsAsASortOfTheItemsThemselvesWould) {
    Mesh first(Primitives::Box());
    Mesh second(Primitives::Box());
    DrawList list;
    // Many items share their keys, so that an unstable sort has room to differ; each is told apart by its placement.
    for (int i = 0; i < 300; ++i) {
        Look look;
        look.dissolve = i % 7 == 0 ? 0.5f : 0;
        list.opaque.push_back({i % 3 ? &first : &second, glm::translate(Matrix4(1), Vector3(static_cast<float>(i))),
                               look, static_cast<float>(i % 5), i % 11 == 0});
        look.shading = i % 2 ? Shading::Additive : Shading::Shadow;
        list.transparent.push_back({i % 2 ? &first : &second,
                                    glm::translate(Matrix4(1), Vector3(static_cast<float>(i))), look,
                                    static_cast<float>(i % 4), false});
    }
    std::vector<DrawList::MeshItem> opaque = list.opaque;
    std::ranges::sort(opaque, {}, OpaqueOrder);
    std::vector<DrawList::MeshItem> transparent = list.transparent;
    std::ranges::stable_sort(transparent, {}, [](const DrawList::MeshItem& item) {
        return std::pair(item.look.shading == Shading::Shadow ? 0 : 3, item.mesh->Serial());
    });

    list.Sort();
    const auto places = [](const std::vector<DrawList::MeshItem>& items) {
        std::vector<float> found;
        found.reserve(items.size());
        for (const DrawList::MeshItem& item : items) {
            found.push_back(item.placement[3].x);
        }
        return found;
    };
    EXPECT_EQ(places(list.opaque), places(opaque));
    EXPECT_EQ(places(list.transparent), places(transparent));
}

}  // namespace
}  // namespace Engine
