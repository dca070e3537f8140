#pragma once

// Places that do something to the role's footing.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "game/battle/battle_listeners.h"
#include "game/data/enums/damage_enums.h"
#include "game/role/damage/damagable.h"
#include "game/scene/game_tag.h"

namespace Game {

/// Below an edge: it hurts the role that has fallen, and puts it back on solid ground.
class CliffTrigger final : public Component, public IDamageMaker {
public:
    Ref<SceneObject> location() const override;
    const IDamageBoost* damageBoost() const override { return nullptr; }
    void OnTriggerEnter(Collider& other) override;

    DamageType damageType = DamageType::None;
    std::string damageSubType;
    /// At 0 the fall does not hurt; above, the role applies its own rule for cliffs.
    float percentDamage = 0;

private:
    void OnCreated() override;
};

/// Pushes the role forward, the harder the longer it stays.
class ConveyorBeltItem final : public Component {
public:
    void SetSpeed(float value) { speed = value; }
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override { moveDirection_ = Vector3(0); }

    float speed = 1;
    /// What sets it going. In templates `layer` is the object's own.
    LayerMask pushedLayers;

private:
    Vector3 moveDirection_{0};
};

/// Changes the sound of the role's steps.
class StepSoundTrigger final : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    GameTag gameTag = GameTag::Concrete;
};

/// Tells the role why it can go no further.
class SceneTriggerItem_AirWall final : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    /// A text key.
    std::string args;
};

/// A moving surface that carries the role along.
class SceneTriggerItem_BindRole final : public Component, public IRoleAddStateListener {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnRoleAddState(RoleState state, const Args& args) override;

    /// Loops for as long as it exists.
    std::string sound;

private:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace Game
