#pragma once

// Machines that the player uses directly: through the interaction button, or by shooting them.

#include "engine/animation/tween.h"
#include "engine/scene/layers.h"
#include "game/battle/battle_listeners.h"
#include "game/role/damage/damagable.h"
#include "game/scene/machines/interactive_object.h"

namespace Game {

TORVEX_ENUM(InteractiveItemChangeType, None = 0, Angle = 1, Position = 2, Hide = 3);

/// With `Click`, the HUD shows the interaction button while the role is near and the item on screen; with `Shoot`,
/// a hit sets it off, and it moves, turns or vanishes, and comes back after a cool-down.
class InteractiveItem : public InteractiveObject, public IDamagable, public IAgent, public IPlayerOperateListener {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::InteractiveItem; }
    void OnBattleRestart() override;

    Ref<IAgent> agent() const override { return const_cast<InteractiveItem*>(this); }
    Ref<IBuffer> buffer() const override { return nullptr; }
    const IDamageReduction* damageReduction() const override { return nullptr; }
    Ref<SceneObject> Trans() const override { return Owner(); }
    bool canHurt() const override;
    void OnHurt(Ptr<DamageInfo> damageInfo) override { OnShot(); }
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override { OnShot(); }
    AgentType agentType() const override { return AgentType::InteractiveItem; }
    void OnPlayerOperate(PlayerOperate operate, const Args& args) override;

    bool showAngle() const { return ItemChangeType == InteractiveItemChangeType::Angle; }
    bool showPosition() const { return ItemChangeType == InteractiveItemChangeType::Position; }

    InteractiveItemChangeType ItemChangeType = InteractiveItemChangeType::None;
    Vector3 finallyAngle{0};
    Vector3 finallyPosition{0};
    float changeDuration = 1;
    float cdDuration = 10;
    /// While this one is busy the button is neither shown nor hidden; may be empty.
    Ref<InteractiveObject> interactiveObject;
    /// Presses of the button in a battle.
    int useCount = 1;
    /// Where the floating marker stands; may be empty.
    Ref<SceneObject> tipsPos;

    bool isInTriggerRange = false;
    int curUseCount = 0;
    bool isShow = false;
    bool isHide = false;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    bool changeColor() const override { return true; }
    void OnInteractiveObjectDisable() override { ShowMarker(false); }
    void OnInteractiveObjectEnable() override { ShowMarker(true); }
    void DisposeWiring() override;

private:
    void OnFrame() override;
    void OnShot();
    void ShowButton();
    void HideButton();
    void ShowMarker(bool shown);
    void ChangeItem();
    void ChangeBack();
    Ptr<Tween> MoveTo(Vector3 position, Vector3 angles);

    Ptr<Tween> tween_;
    Ptr<TimeTask> cdTask_;
};

/// A barrel that, once set off, blows up: it hurts every damageable thing within its radius, and disappears.
class Bangalore final : public InteractiveItem, public IDamageMaker {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::Bangalore; }
    /// Four numbers joined by "_": radius, damage, force and upwards modifier.
    void InitDataFromOrganObject(const std::string& args) override;
    void Interactive() override;
    void Reset() override;
    void MakeDamage();

    Ref<SceneObject> location() const override { return Owner(); }
    const IDamageBoost* damageBoost() const override { return nullptr; }

    float radius = 3;
    float damage = 500;
    float force = 10;
    float upwardsModifier = 1;
    LayerMask layerMask;
    std::string explosion = "Particle_RPGExplosion";
    std::string explosionSound;
    Ref<SceneObject> explodePoint;

protected:
    bool changeColor() const override { return false; }

private:
    bool hasExploded_ = false;
};

}  // namespace Game
