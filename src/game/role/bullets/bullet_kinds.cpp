/*
 * Defines the bullets that differ from the plain flight and hit: rockets that blast, charges that
 * wait for a timer or a hit, and a homing bullet that can be shot down. They replace hooks of
 * Bullet, such as hit handling, flight and the choice of victims, and leave ray casting and
 * pooling to it. A blasting kind calls Blast first and recycles itself last. Where a bullet can
 * itself be hit, a fire area on its object receives the hit and passes it on.
 */
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/event_id.h"
#include "game/modes/pvp/pvp_role_weapon.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/bullets/machine_bullets.h"
#include "game/role/damage/damage_info.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

/// The radius of an explosion whose effect has size 1.
constexpr float kUnitBlastRadius = 1.6f;
// The prefab of this name has to carry a Bullet_RPG_FissionSmall, because both ways of creating a
// charge cast to it.
constexpr char kSmallCharge[] = "RoleGarnisher_Bullet_Default_Bullet_RPG_FissionSmall";

// For effects without a struck object. They are given a common parent and not the bullet, which is
// about to be recycled.
void PlayLoose(std::string_view effect, Vector3 position, Vector3 angles = Vector3(0), float size = 1) {
    SceneEffect::Allocate(effect)->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), position, Vector3(0), angles,
                                        Vector3(size));
}

}  // namespace

class Bullet_Pistol final : public Bullet {};
TORVEX_TYPE(Bullet_Pistol, Bullet);

class Bullet_Rifle : public Bullet {};
TORVEX_TYPE(Bullet_Rifle, Bullet);

class Bullet_Rifle_Electricity final : public Bullet_Rifle {
    // The effect is the same on every surface, while the sound still depends on what was struck.
    void HitEffect(Ref<IDamagable> target, const RaycastHit& hit) override {
        PlayImpact("Particle_Hit_Rifle_Electricity", target, hit);
        if (weapon()) weapon()->PlayHitSound(*hit.collider);
    }
};
TORVEX_TYPE(Bullet_Rifle_Electricity, Bullet_Rifle);

/// A rocket. It also goes off when it passes close by something.
class Bullet_RPG : public Bullet {
public:
    std::string explosion;
    float checkRadius = 0.3f;

protected:
    bool isAutoAdsorb() const override { return false; }

    // TryHit asks before the object is moved, so the sphere lies around the place shown last, not
    // around the end of the new step.
    Ref<Collider> IsCollider() const override {
        const std::vector<Ref<Collider>> near = Physics::OverlapSphere(Owner().Position(), checkRadius, layerMask);
        // Which of several colliders comes first matters only for the effect and the sound, since
        // the blast searches for its targets anew.
        return near.empty() ? nullptr : near.front();
    }

    // The struck target gets no direct hit of its own; it is hurt by the blast like the others,
    // and the weapon's range is not checked.
    void OnHitSomething(const RaycastHit& hit) override { Explode(*hit.collider, hit.normal); }
    // An overlap yields no surface normal, so a fixed direction turns the effect.
    void OnHitCollider(Collider& collider) override { Explode(collider, kForward); }

    virtual std::vector<std::string> BlastEffects(const Collider& collider) const {
        if (weapon()) return weapon()->GetHitEffect(collider);
        if (pvpRoleWeapon()) return pvpRoleWeapon()->GetHitEffect(collider);
        return {};
    }

    virtual void AfterBlast() {}

    void PlayBlast(std::string_view effect, Vector3 angles) const {
        // The effect grows with the blast: a damageRange of 3.2 gives size 2.
        PlayLoose(effect, Owner().Position(), angles, damageRange / kUnitBlastRadius);
    }

private:
    void Explode(const Collider& collider, Vector3 normal) {
        for (const std::string& effect : BlastEffects(collider)) {
            PlayBlast(effect, AnglesOn(normal));
        }
        Blast(Owner().Position());
        AfterBlast();
        if (weapon()) weapon()->PlayHitSound(collider);
        if (pvpRoleWeapon()) pvpRoleWeapon()->PlayHitSound(collider);
        // Last, because everything above still reads the bullet's position, figures and shooter.
        RecycleSelf();
    }
};
TORVEX_TYPE(Bullet_RPG, Bullet, explosion, checkRadius);

/// A rocket that leaves delayed charges behind.
class Bullet_RPG_Fission : public Bullet_RPG {
public:
    bool isAllocate = false;
    int smalllCount = 2;

private:
    std::vector<std::string> BlastEffects(const Collider&) const override { return {explosion}; }
    void AfterBlast() override {
        // Splitting is off unless the prefab or a caller sets isAllocate, and without a shooter
        // nobody would own the charges.
        if (isAllocate && shooter) AllocateSmallBullet();
    }
    void AllocateSmallBullet();
};
TORVEX_TYPE(Bullet_RPG_Fission, Bullet_RPG, isAllocate, smalllCount);

/// Stops at whatever it touches, and goes off when its time is up.
class Bullet_RPG_FissionSmall final : public Bullet_RPG_Fission {
public:
    // The fuse burns from this call, not from landing. delayTime must stay below liveTime, 2
    // against 5 by default, or the life timer recycles the charge before it goes off.
    void DelayBomb() { delayTT_.Start(delayTime, Bind(this, &Bullet_RPG_FissionSmall::Bomb)); }

    void OnRecycled() override {
        Bullet_RPG_Fission::OnRecycled();
        // Otherwise a charge returned early could go off during its next flight.
        delayTT_.Stop();
    }

    float delayTime = 2;

private:
    // Doing nothing is enough to stop here, since TryHit has already set isHitSomething_. The
    // inherited handler would explode at once and not wait for the fuse.
    void OnHitSomething(const RaycastHit&) override {}
    void OnHitCollider(Collider&) override {}

    void Bomb() {
        Blast(Owner().Position());
        PlayBlast(explosion, Vector3(0));
        RecycleSelf();
    }

    TimerSlot delayTT_;
};
TORVEX_TYPE(Bullet_RPG_FissionSmall, Bullet_RPG_Fission, delayTime);

/// The charges belong to whoever fired the rocket. One of the player's takes the weapon's figures at the split, and
/// any other the rocket's own.
void Bullet_RPG_Fission::AllocateSmallBullet() {
    const Vector3 position = Owner().Position();
    for (int i = 0; i < smalllCount; ++i) {
        if (weapon()) {
            Allocate(kSmallCharge, position, Owner().Rotation(), Owner().Forward(), weapon(), nullptr)
                .As<Bullet_RPG_FissionSmall>()
                ->DelayBomb();
            continue;
        }
        const Ref<Bullet_RPG_FissionSmall> charge =
            Allocate<Bullet_RPG_FissionSmall>(kSmallCharge, position, Owner().Rotation(), Owner().Forward(), shooter);
        // This Allocate loads no figures, and a pooled charge may still hold those of an earlier
        // flight, so all four are copied.
        charge->speed = speed;
        charge->acceleratedSpeed = acceleratedSpeed;
        charge->damageRange = damageRange;
        charge->damage = damage;
        charge->DelayBomb();
    }
}

/// Makes the bullet that it belongs to a target, which any hit sets off.
class BulletFireArea : public Component, public IDamagable, public IAgent {
public:
    // Any type but AIPlayer lets ordinary bullets hurt the area, since their test refuses only
    // that one.
    AgentType agentType() const final { return AgentType::InteractiveItem; }
    Ref<IAgent> agent() const final { return Owner().GetComponent<IAgent>(); }
    Ref<IBuffer> buffer() const final { return nullptr; }
    const IDamageReduction* damageReduction() const final { return nullptr; }
    Ref<SceneObject> Trans() const final { return Owner(); }
    bool canHurt() const final { return true; }
    void OnHurt(Ptr<DamageInfo>) final { SetOff(); }
    void OnExplosionHurt(Ptr<DamageInfo>) final { SetOff(); }

private:
    virtual void SetOff() = 0;
};
TORVEX_TYPE(BulletFireArea, Component);

/// A sticky charge. It lies where it was put until it is hit, or its life ends.
class Bullet_ShotGun_Viscoelastic final : public Bullet {
public:
    void MakeDamage() {
        // Must come before the blast, which can reach other charges. If A sets off B and B's blast
        // reaches A again, A is already spent and the chain ends.
        if (!TrySpend()) return;

        const Vector3 center = shoot->Owner().Position();
        Blast(center);
        SceneEffect::Allocate("Particle_ShotGun_ViscoelasticBomb")
            ->Play(CommonSceneObjects::Instance().MEffectTrans(), center, Vector3(0), Vector3(0), Vector3(1));
        RecycleSelf();
    }

    Ref<BulletFireArea> shoot;

private:
    // Without the inherited step there is no ray either, so mere contact does not set the charge
    // off.
    void Fly() override {}
    void OnliveTimeEnd() override { MakeDamage(); }
};
TORVEX_TYPE(Bullet_ShotGun_Viscoelastic, Bullet, shoot);

class Bullet_ShotGun_ViscoelasticFireArea final : public BulletFireArea {
    // The area may sit on a child of the bullet's object, hence the search through the parents.
    void SetOff() override { Owner().GetComponentInParent<Bullet_ShotGun_Viscoelastic>()->MakeDamage(); }
};
TORVEX_TYPE(Bullet_ShotGun_ViscoelasticFireArea, BulletFireArea);

class Bullet_TrackingExplosionFireArea final : public BulletFireArea {
    // A shot at the bullet brings no surface hit, so the explosion is placed at the bullet itself.
    void SetOff() override { Owner().GetComponentInParent<Bullet_TrackingExplosion>()->Explosion(std::nullopt); }
};
TORVEX_TYPE(Bullet_TrackingExplosionFireArea, BulletFireArea);

TORVEX_TYPE(Bullet_Explosion, Bullet, explosion, explosionSound, damageType, damageSubType);

void Bullet_Explosion::Init(float newDamageRange, float newDamage, float newBackForce, float newSpeed, float accSpeed) {
    damageRange = newDamageRange;
    damage = newDamage;
    backForce = newBackForce;
    speed = newSpeed;
    acceleratedSpeed = accSpeed;
}

void Bullet_Explosion::Explosion(const std::optional<RaycastHit>& hit) {
    // A bullet that is shot down and strikes something in the same moment still explodes and
    // recycles only once.
    if (!TrySpend()) return;
    DoBoom(hit);
    RecycleSelf();
}

void Bullet_Explosion::DoBoom(const std::optional<RaycastHit>& hit) {
    const Vector3 place = hit ? hit->point : Owner().Position();
    if (hit) {
        SceneEffect::Allocate(explosion)->Play(hit->collider->Owner(), place, Vector3(0), AnglesOn(hit->normal),
                                               Vector3(1));
    } else {
        PlayLoose(explosion, place);
    }
    // The effect and the sound go to the hit point, but victims are searched around the bullet's
    // own position.
    Blast(Owner().Position());
    AudioSystem::PlayAudio(explosionSound, CommonSceneObjects::Instance().MSoundTrans(), place);
}

// Takes type and amount from the bullet for any shooter, where the inherited method chooses by
// weapon.
Ptr<DamageInfo> Bullet_Explosion::GetDamageInfo(Vector3 dir, Ref<IDamagable> target) {
    return DamageInfo::CreateDamageInfo<DamageInfo_Normal>(weapon(), target, damageType, EnumName(damageSubType),
                                                           DamageValue(), dir, backForce);
}

TORVEX_TYPE(Bullet_TrackingExplosion, Bullet_Explosion, rotationSpeed);

void Bullet_TrackingExplosion::Init(Ref<SceneObject> newTarget, float newDamageRange, float newDamage,
                                    float newBackForce, float newSpeed, float accSpeed) {
    target_ = newTarget;
    Bullet_Explosion::Init(newDamageRange, newDamage, newBackForce, newSpeed, accSpeed);
    EventCenter::SendEvent(EventType::Battle, EventID::OnShowShootTips, location(), true);
}

void Bullet_TrackingExplosion::Fly() {
    if (target_) {
        // Aiming anew each frame discards the bend that gravity gave the direction. Once the
        // target is gone, the bullet flies on along its last direction.
        moveDir = Normalized(target_->Position() - Owner().Position());
        // Only the look turns gradually: at rotationSpeed 5 and a frame of 0.02 s it closes a
        // tenth of the remaining angle.
        Owner().SetRotation(Slerp(Owner().Rotation(), LookRotation(moveDir), Clock::DeltaTime() * rotationSpeed));
    }
    Bullet::Fly();
}

void Bullet_TrackingExplosion::DoBoom(const std::optional<RaycastHit>& hit) {
    Bullet_Explosion::DoBoom(hit);
    // Ends the tip that Init announced for the same location, and is sent before Explosion
    // recycles the bullet.
    EventCenter::SendEvent(EventType::Battle, EventID::OnShootTipsHide, location());
}

float Bullet_TrackingExplosion::DamageValue() const {
    // Here damage is a share of the player role's maximum health: 0.1 with 500 health gives 50.
    return damage * static_cast<float>(BattleMediation::role->DataCtrl->roleProperty.r_maxHp);
}

bool Bullet_TrackingExplosion::IsVictim(const IDamagable& target) const {
    // Narrower than the inherited rule: monsters and fire areas are spared unless their agent is
    // an IPlayer.
    return target.agent().Is<IPlayer>();
}

/// A mark that a shot leaves for a while.
class BulletHole final : public PrefabPoolable<BulletHole> {
public:
    void OnAllocate() override {
        PrefabPoolable::OnAllocate();
        timeTask_.Start(liveTime, Bind(this, [this] { RecycleSelf(); }));
    }

    float liveTime = 5;

private:
    // A mark disabled early must not be recycled by its old timer in the middle of its next use.
    void OnDisabled() override { timeTask_.Stop(); }

    TimerSlot timeTask_;
};
TORVEX_TYPE(BulletHole, IPrefabPoolable, liveTime);

}  // namespace Game
