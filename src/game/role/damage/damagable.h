#pragma once

// Who deals and who takes damage. Whatever implements one of these is an Object, so links to it are `Ref`s.

#include "engine/core/enumeration.h"
#include "engine/core/object.h"
#include "game/namespace.h"

namespace Engine {
class SceneObject;
}

namespace Game {

class DamageInfo;
class IBuffer;
struct IDamageBoost;
struct IDamageReduction;

TORVEX_ENUM(AgentType, Player = 0, Allies = 1, Monster = 2, MonsterSkill = 3, InteractiveItem = 4, AIPlayer = 5);

/// The living thing behind one or more targets.
class IAgent {
public:
    virtual AgentType agentType() const = 0;

protected:
    ~IAgent() = default;
};

/// A target. It is handed a finished record, and only subtracts it.
class IDamagable {
public:
    /// Explosions pass over a target without one.
    virtual Ref<IAgent> agent() const = 0;
    /// May be empty.
    virtual Ref<IBuffer> buffer() const = 0;
    /// Null for a target that takes everything in full.
    virtual const IDamageReduction* damageReduction() const = 0;
    virtual Ref<SceneObject> Trans() const = 0;
    /// Whoever deals a hit asks first.
    virtual bool canHurt() const = 0;

    virtual void OnHurt(Ptr<DamageInfo> damageInfo) = 0;
    virtual void OnExplosionHurt(Ptr<DamageInfo> damageInfo) = 0;

protected:
    ~IDamagable() = default;
};

class IDamageMaker {
public:
    virtual Ref<SceneObject> location() const = 0;
    /// Null for no boost.
    virtual const IDamageBoost* damageBoost() const = 0;

protected:
    ~IDamageMaker() = default;
};

class IDamagableMonster {
public:
    virtual float hurtEffectScale() const = 0;

protected:
    ~IDamagableMonster() = default;
};

/// Draws passing bullets towards a point.
class IAdsorbable {
public:
    virtual Ref<SceneObject> adsorbTrans() const = 0;

protected:
    ~IAdsorbable() = default;
};

}  // namespace Game
