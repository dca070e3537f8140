#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/role/damage/damagable.h"

namespace Engine {
class Renderer;
class RigidBody;
}  // namespace Engine

namespace Game {

class FrameMonster;

TORVEX_ENUM(MonsterPart, Head = 0, Body = 1, ArmLeft = 2, ArmRight = 3, LegLeft = 4, LegRight = 5, HandLeft = 6,
            HandRight = 7, FootLeft = 8, FootRight = 9);

/// A Broken zone shatters when the monster dies of a hit on it; a Cover has health of its own and can be shot off.
TORVEX_ENUM(MonsterPartType, Normal = 0, Broken = 1, Cover = 2);

/// A hit zone: what bullets, explosions and skills find on one of a monster's colliders.
class DamagePart : public Component, public IDamagable, public IDamagableMonster, public IAdsorbable {
public:
    void Init(Ref<FrameMonster> owner);
    void Reset();
    void ShowRender(bool value);
    /// Told to every zone of a dying monster, with the zone whose hit killed it, if any.
    void OnDie(Ref<DamagePart> damagePart);

    Ref<IAgent> agent() const override;
    Ref<IBuffer> buffer() const override;
    const IDamageReduction* damageReduction() const override;
    Ref<SceneObject> Trans() const override;
    bool canHurt() const override;
    Ref<SceneObject> adsorbTrans() const override;
    float hurtEffectScale() const override { return _hurtEffectScale; }
    void OnHurt(Ptr<DamageInfo> damageInfo) override;
    void OnExplosionHurt(Ptr<DamageInfo> damageInfo) override { OnHurt(damageInfo); }

    MonsterPart part = MonsterPart::Body;
    MonsterPartType partType = MonsterPartType::Normal;
    bool isWeak = false;
    std::string bronkenEffect;
    /// The zone itself, unless code says otherwise.
    Ref<SceneObject> bronkenEffectPosition;
    std::vector<Ref<Renderer>> bindRenders;
    std::vector<Ref<Collider>> bindColliders;
    /// A cover's health, as a fraction of the monster's.
    float percentage = 0.02f;
    /// Whether its body may be pushed.
    bool isForce = true;
    float _hurtEffectScale = 1;

    float partHp = 0;
    bool isActive = false;
    bool canPuppet = true;
    Ref<FrameMonster> monster;
    Ref<Collider> collider;
    Ref<RigidBody> rigidbody;

protected:
    virtual void OnCoverDie() {}

    void OnDisabled() override { isActive = false; }

private:
    void OnPartHurt(const DamageInfo& hit);
    void PlayBrokenEffect() const;
    void PlayBrokenEffectByCover() const;
};

}  // namespace Game
