#include <gmock/gmock.h>

#include <optional>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/core/loop.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/data/game_const.h"
#include "game/monsters/monster_component.h"
#include "game/scene/machines/hazard_machines.h"
#include "game/scene/triggers/fog_zone.h"
#include "game/scene/triggers/reward_triggers.h"
#include "game/scene/triggers/scene_trigger_item.h"
#include "game/scene/triggers/surface_triggers.h"
#include "game/support/battle_templates.h"
#include "game/support/started_game.h"
#include "support/test_assets.h"

// The volumes that act on the role and the PVP opponent alone lie where no moving monster or pet looks for them, and
// are passed over by every sight and aim that passes over the level's other volumes.

namespace Game {
namespace {

/// Whether the object holds a volume's behaviour that answers the touch of a player's collider and of nothing else.
bool ActsOnThePlayersAlone(const SceneObject& object) {
    return object.GetComponent<StepSoundTrigger>() || object.GetComponent<SceneTriggerItem>() ||
           object.GetComponent<SceneTriggerItem_AirWall>() || object.GetComponent<SceneTriggerItem_BindRole>() ||
           object.GetComponent<SceneTriggerItem_FogEffect>() || object.GetComponent<SceneTriggerItem_GetReward>() ||
           object.GetComponent<SceneTriggerItem_ItemReward>() || object.GetComponent<CliffTrigger>();
}

int LayerOf(const char* name) {
    return Layers::IndexOf(name);
}

TEST(PlayerTriggers, EveryShippedVolumeThatActsOnThePlayersAloneIsMetByThemAndByNoMonsterOrPet) {
    Testing::MountContent();
    const int monster = LayerOf("Monster");
    const int pet = LayerOf("Ally");
    int volumes = 0;
    Testing::ForEachBattleCollider([&](const std::string& address, const Collider& collider) {
        const SceneObject& object = collider.Owner();
        if (!collider.IsTrigger() || !ActsOnThePlayersAlone(object)) return;
        ++volumes;
        const int layer = object.Layer();
        const std::string where = address + ": " + object.Path();
        EXPECT_TRUE(Physics::LayersCollide(LayerOf(GameConst::Layer_Player), layer)) << where;
        EXPECT_TRUE(Physics::LayersCollide(LayerOf(GameConst::Layer_AIPlayer), layer)) << where;
        EXPECT_FALSE(Physics::LayersCollide(monster, layer)) << where << " is searched by every moving monster";
        EXPECT_FALSE(Physics::LayersCollide(pet, layer)) << where << " is searched by every moving pet";
    });
    EXPECT_GT(volumes, 0);
}

/// What one kind of looker passes over on its way to what it looks for.
struct Sight {
    std::string_view whose;
    LayerMask passesOver;
};

std::vector<Sight> Sights() {
    const auto prototype = [](std::string_view name) -> const SceneObject& {
        return Assets::Load<Template>(std::string(name))->Prototype();
    };
    return {
        {"the role's aim",
         prototype("role/PlayerFirstCtrl").GetComponentInChildren<EnvironmentCamera>()->shootIgronLayerMask},
        {"a monster's sight",
         prototype("Zombie").GetComponentInChildren<MonsterComponent>(Search::IncludeInactive)->ignoreLayer},
        {"a turret's sight",
         prototype("MachineTurret").GetComponentInChildren<TrackingTurret>(Search::IncludeInactive)->layerMask},
    };
}

/// A place above a floor that a player's volume lies on.
struct Floor {
    std::string_view what;
    Vector3 above;
};

TEST(PlayerTriggers, WhatLooksPastTheLevelsVolumesLooksPastTheFloorsStepsToo) {
    Testing::StartedGame game;
    game.SkipTutorial();
    game.Start();
    const Ref<SceneObject> level = Assets::Load<Template>("Scenes1_00")->Instantiate();
    Loop::Step();
    constexpr Floor kFloors[] = {
        {"the runner", {0, 3, 10}},
        {"a crate's top", {14.5f, 3, 57}},
    };
    for (const Sight& sight : Sights()) {
        EXPECT_TRUE(sight.passesOver.Contains(LayerOf(GameConst::Layer_Trigger))) << sight.whose;
        for (const Floor& floor : kFloors) {
            const std::optional<RaycastHit> hit =
                Physics::Raycast(floor.above, Vector3(0, -1, 0), Physics::kAnyDistance, ~sight.passesOver);
            ASSERT_TRUE(hit) << sight.whose << " over " << floor.what;
            EXPECT_FALSE(hit->collider->IsTrigger())
                << sight.whose << " stops at " << hit->collider->Owner().Path() << " over " << floor.what;
        }
    }
    level->Destroy();
}

}  // namespace
}  // namespace Game
