#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/role/bullets/bullet.h"
#include "game/scene/game_tag.h"
#include "game/support/battle_templates.h"
#include "support/test_assets.h"

// The hit effect and the hit sound of a shot are named after the tag of the collider that it hits.

namespace Game {
namespace {

bool NamesASurface(std::string_view tag) {
    using enum GameTag;
    return std::ranges::any_of(std::array{Concrete, Wood, Metal, Dirt, Body, Grass},
                               [&](GameTag surface) { return tag == EnumName(surface); });
}

/// The layers that the role's rays and the bullets of every shooter look for.
LayerMask ShotLayers() {
    const Ref<EnvironmentCamera> camera =
        Assets::Load<Template>("role/PlayerFirstCtrl")->Prototype().GetComponentInChildren<EnvironmentCamera>();
    const Ref<Bullet> bullet = Assets::Load<Template>("RoleGarnisher_Bullet_Default_Bullet_Rifle")
                                   ->Prototype()
                                   .GetComponentInChildren<Bullet>(Search::IncludeInactive);
    return camera->hitLayerMask | bullet->layerMask;
}

TEST(SurfaceTags, EveryShippedColliderThatAShotCanHitNamesItsSurface) {
    Testing::MountContent();
    const LayerMask shot = ShotLayers();
    int colliders = 0;
    Testing::ForEachBattleCollider([&](const std::string& address, const Collider& collider) {
        const SceneObject& object = collider.Owner();
        if (!shot.Contains(object.Layer())) return;
        ++colliders;
        EXPECT_TRUE(NamesASurface(object.Tag()))
            << address << ": " << object.Path() << " is tagged \"" << object.Tag() << "\"";
    });
    EXPECT_GT(colliders, 0);
}

}  // namespace
}  // namespace Game
