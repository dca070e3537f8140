#pragma once

#include "game/data/config/equipment_data.h"
#include "game/data/properties/role_property.h"
#include "game/role/damage/damagable.h"

namespace Engine {
struct RaycastHit;
}

namespace Game {

class BattleAllies;
class BattleAlliesWeaponView;

/// A companion soldier's gun: its ammunition, its rate of fire and what one shot does.
class BattleAlliesWeapon : public Object, public IDamageMaker {
public:
    BattleAlliesWeapon(Ptr<WeaponData> weaponData, Ref<BattleAlliesWeaponView> weaponView,
                       Ref<BattleAllies> battleAllies);

    /// Full ammunition, by the soldier's maxima for the weapon's kind.
    void Reset();
    /// Up to the maximum.
    void AddBullet(int count);
    void CostBullet();
    /// Shoots once the interval of `w_shootSpeed` seconds since the last shot is over.
    void Fire();
    void Show();
    void Hide();
    void HitEffect(const RaycastHit& hit, Vector3 contactPoint, Quaternion rotation, float scale) const;
    void AllocateBullet() {}
    void StopFire() {}

    Ref<SceneObject> location() const override;
    const IDamageBoost* damageBoost() const override { return nullptr; }
    virtual Vector3 ShootDir() const;
    virtual Vector3 ShootPoint() const;
    virtual void OnFire();

    DamageType damageType() const { return DamageType::Weapon; }

    RoleChangableProperty basicProperty;
    Ptr<WeaponData> weaponData;
    Ref<BattleAlliesWeaponView> weaponView;
    Ref<BattleAllies> battleAllies;
    /// In game time.
    float nextFireTime = 0;
    int curBulletCount = 0;
    int maxBullet = 0;
};

class BattleAlliesWeapon_Pistol final : public BattleAlliesWeapon {
public:
    using BattleAlliesWeapon::BattleAlliesWeapon;
};

class BattleAlliesWeapon_Rifle final : public BattleAlliesWeapon {
public:
    using BattleAlliesWeapon::BattleAlliesWeapon;
};

}  // namespace Game
