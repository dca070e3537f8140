#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/physics/physics.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "game/role/damage/damagable.h"

namespace Game {

class BattleNpcWeapon;
class PVPRole;
class PVPRoleWeapon;
class Weapon4Battle;
struct WeaponData;

/// A pooled projectile. It casts a ray along each frame's flight, and hurts the first thing that it meets.
class Bullet : public PrefabPoolable<Bullet>, public IDamageMaker {
public:
    static Ref<Bullet> Allocate(std::string_view bulletName, Vector3 pos, Quaternion rotation, Vector3 fireDir,
                                Ref<Weapon4Battle> weapon, Ref<IAdsorbable> adsorbable);
    static Ref<Bullet> Allocate(std::string_view bulletName, Vector3 pos, Quaternion rotation, Vector3 fireDir,
                                Ref<PVPRoleWeapon> weapon, const PVPRole& role);
    static Ref<Bullet> Allocate(std::string_view bulletName, Vector3 pos, Quaternion rotation, Vector3 fireDir,
                                Ref<BattleNpcWeapon> weapon);

    /// For a machine, which then calls the kind's `Init`. Throws when the template is of another kind.
    template <class T>
    static Ref<T> Allocate(std::string_view bulletName, Vector3 pos, Quaternion rotation, Vector3 fireDir,
                           Ref<Object> shooter) {
        const Ref<T> bullet = Launch(bulletName, pos, rotation, fireDir, shooter).As<T>();
        if (!bullet) throw std::runtime_error("the bullet \"" + std::string(bulletName) + "\" is of another kind");
        return bullet;
    }

    Ref<SceneObject> location() const override { return Owner(); }
    const IDamageBoost* damageBoost() const override { return nullptr; }

    void OnAllocate() override;
    void OnRecycled() override;
    void OnRemoved() override;
    void OnClear() override;

    LayerMask layerMask;
    float liveTime = 5;
    /// Bends the direction, which is then multiplied by the speed.
    float gravity = 9.8f;
    /// For its first `adsorbTime` seconds it is shown this much nearer to the aimed target.
    float adsorbForce = 1;
    float adsorbTime = 0.5f;
    /// What is seen of it, after `delay` seconds. May be none.
    Ref<SceneObject> bulletObj;
    float delay = 0.2f;

    Ref<Object> shooter;
    float damageRange = 0;
    /// For shooters that do not compute it themselves.
    float damage = 0;
    float backForce = 0;
    float speed = 30;
    float acceleratedSpeed = 0;

protected:
    virtual bool isAutoAdsorb() const { return true; }
    virtual void OnliveTimeEnd() {}
    virtual void Fly();
    /// What it touches although its ray has missed.
    /// The ray of this step of flight, from where the bullet was shown last.
    virtual std::optional<RaycastHit> IsHit(Vector3 dir, float dist) const;
    virtual Ref<Collider> IsCollider() const { return nullptr; }
    virtual void OnHitCollider(Collider& collider) {}
    /// The last thing of every step of flight that has found nothing.
    virtual void OnFly() {}
    virtual void OnHitSomething(const RaycastHit& hit);
    /// Null for a shooter that it does not know.
    virtual Ptr<DamageInfo> GetDamageInfo(Vector3 dir, Ref<IDamagable> target);
    virtual void HitEffect(Ref<IDamagable> target, const RaycastHit& hit);

    /// Whom its explosion hurts. Bullets never hurt the PVP opponent, unless a kind says so.
    virtual bool IsVictim(const IDamagable& target) const;
    /// Hurts every victim within `damageRange`.
    void Blast(Vector3 center);
    /// True only the first time in a flight, so that explosions cannot set each other off without end.
    bool TrySpend();

    static void PlayImpact(std::string_view effect, Ref<IDamagable> target, const RaycastHit& hit);
    /// The angles that turn an effect's up axis to `normal`.
    static Vector3 AnglesOn(Vector3 normal);

    Ref<Weapon4Battle> weapon() const;
    Ref<PVPRoleWeapon> pvpRoleWeapon() const;
    Ref<BattleNpcWeapon> npcWeapon() const;

    Vector3 moveDir;

private:
    static Ref<Bullet> Launch(std::string_view bulletName, Vector3 pos, Quaternion rotation, Vector3 dir,
                              Ref<Object> shooter);
    void Load(const WeaponData& row, float newDamageRange, float newDamage);

    void OnFrame() override;
    bool TryHit();
    Vector3 ShownPosition() const;
    void MakeDamage(const RaycastHit& hit);
    void ShowBody();
    void EndLife();
    void Halt();

    Vector3 newPos_;
    Vector3 oldPos_;
    /// Where its range is measured from.
    Vector3 startPos_;
    double startTime_ = 0;
    bool canMove_ = false;
    /// Flight has ended on something.
    bool isHitSomething_ = false;
    bool isSpent_ = false;
    Ref<IAdsorbable> adsorbable_;
    TimerSlot recycleTimeTask_;
    TimerSlot showTimeTask_;
};

}  // namespace Game
