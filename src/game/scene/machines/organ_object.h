#pragma once

// The traps that a level file places, and the destructible heads.

#include <string>

#include "framework/core/pools/prefab_poolable.h"
#include "game/battle/level/level_info.h"
#include "game/role/damage/damagable.h"

namespace Game {

class InteractiveObject;

/// What the battle tells each trap that a level placed when the battle is left.
class IOrganObject {
public:
    virtual ~IOrganObject() = default;
    virtual void OnGameEnd() = 0;
};

/// A trap that a level places. Its bound machine, if it has one, does the work and reads the level's arguments.
class OrganObject final : public PrefabPoolable<OrganObject>, public IOrganObject {
public:
    /// Taken from the pool of its template, and placed.
    static Ref<OrganObject> Allocate(OrganPrefab organPrefab, Vector3 position, Vector3 angle, const std::string& args);

    /// At the start of every battle: the machine's restart, and the organ back in its place.
    void Reset();
    /// When the battle is left: back to the pool.
    void OnGameEnd() override;

    /// May be empty.
    Ref<InteractiveObject> binder;
    Vector3 defaultPos{0};
    Vector3 defaultAngle{0};
    std::string args;
};

/// A target with hit points. When they run out it fires its event, vanishes, kills the node's monsters outright
/// and plays an effect at the role.
class OrganObject_Head final : public Component, public IDamagable, public IAgent {
public:
    Ref<IAgent> agent() const override { return const_cast<OrganObject_Head*>(this); }
    Ref<IBuffer> buffer() const override { return nullptr; }
    const IDamageReduction* damageReduction() const override { return nullptr; }
    Ref<SceneObject> Trans() const override { return Owner(); }
    bool canHurt() const override { return true; }
    void OnHurt(Ptr<DamageInfo> damageInfo) override;
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override { OnHurt(damageInfo); }
    AgentType agentType() const override { return AgentType::InteractiveItem; }

    /// Sent on the battle's channel when the head is destroyed.
    std::string eventId;
    int HP = 1000000;
    /// The template of its damage numbers.
    std::string flyTextPrefab = "ObjFlyText";
    /// Where its health bar stands.
    Ref<SceneObject> bloodTrans;
    Ref<SceneObject> processTrans;

    int curHp = 0;

private:
    void OnEnabled() override;
    void ShowBar(bool shown, float fill) const;
    void Destroyed();
};

}  // namespace Game
