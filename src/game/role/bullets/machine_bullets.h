#pragma once

// What the scene's machines fire.

#include "game/data/enums/damage_enums.h"
#include "game/role/bullets/bullet.h"

namespace Game {

/// A launcher's shell, which hurts everything round the place where it lands.
class Bullet_Explosion : public Bullet {
public:
    void Init(float newDamageRange, float newDamage, float newBackForce, float newSpeed, float accSpeed);

    std::string explosion;
    std::string explosionSound;
    DamageType damageType = DamageType::Explosion;
    ExplosionDamage damageSubType = ExplosionDamage::Bullet;

protected:
    /// Where it is, when it has hit nothing.
    virtual void DoBoom(const std::optional<RaycastHit>& hit);
    virtual float DamageValue() const { return damage; }

    void OnHitSomething(const RaycastHit& hit) override { Explosion(hit); }
    bool IsVictim(const IDamagable& target) const override { return true; }
    Ptr<DamageInfo> GetDamageInfo(Vector3 dir, Ref<IDamagable> target) override;
    /// Once in a flight, and ends it.
    void Explosion(const std::optional<RaycastHit>& hit);
};

/// A turret's missile, which can be shot down. It hurts players only, by a fraction of the role's maximum health.
class Bullet_TrackingExplosion final : public Bullet_Explosion {
public:
    void Init(Ref<SceneObject> newTarget, float newDamageRange, float newDamage, float newBackForce, float newSpeed,
              float accSpeed);
    using Bullet_Explosion::Explosion;

    float rotationSpeed = 10;

private:
    bool isAutoAdsorb() const override { return false; }
    void Fly() override;
    void OnliveTimeEnd() override { Explosion(std::nullopt); }
    void DoBoom(const std::optional<RaycastHit>& hit) override;
    float DamageValue() const override;
    bool IsVictim(const IDamagable& target) const override;

    Ref<SceneObject> target_;
};

}  // namespace Game
