#pragma once

#include <string>
#include <vector>

#include "framework/core/states/state.h"
#include "game/data/config/equipment_data.h"
#include "game/role/damage/damagable.h"
#include "game/role/player.h"
#include "game/role/weapons/weapon_view.h"

namespace Engine {
struct RaycastHit;
}

namespace Game {

class Bullet;
class WeaponInfo;

/// A piece of the player's equipment, with the view that shows it.
template <class T>
class Weapon : public Object {
public:
    /// Loads the view.
    virtual Routine Init() = 0;
    virtual void Dispose() = 0;
    virtual void OnPause() = 0;
    virtual void OnUnPause() = 0;

    Ptr<WeaponInfo> weaponInfo;
    Ref<T> weaponView;
};

/// A firearm of the role: when it fires, and what a shot does. Its figures are the role's combined ones.
class Weapon4Battle : public Weapon<WeaponView4Battle>,
                      public IState<WeaponState>,
                      public IPlayerWeapon,
                      public IDamageMaker,
                      public IMainCameraAddStateListener,
                      public IMainCameraRemoveStateListener,
                      public IRoleAddStateListener,
                      public IRoleRemoveStateListener,
                      public IBattleFlowExit {
public:
    Weapon4Battle(int id, std::string guid, std::string entryInfo);

    /// Throws when the view or the hands cannot be loaded.
    Routine Init() override;
    /// The role is complete.
    virtual void InitweaponProperty() {}
    void Dispose() override;
    void OnPause() override;
    void OnUnPause() override;
    Routine TakeOut(Action callBack = nullptr);
    Routine PutDown();

    /// Every start needs its stop: one made during a delayed stop outlives it.
    void StartFire();
    /// The delay is in game time.
    void StopFire(float delay = 0);
    // A paused weapon stays in firing mode.
    void PauseFire() { isPauseFire = true; }
    void UnPauseFire() { isPauseFire = false; }

    const RoleChangableProperty& weaponProperty() const;
    int CurBulletCount() const;
    bool HasShotLeft() const { return CurBulletCount() >= basicData->costBulletCount; }
    /// The centre of the view.
    virtual Vector3 ShootPoint() const;
    /// With a fresh spread each time.
    virtual Vector3 ShootDir() const;
    /// Where bullets start.
    virtual Vector3 FirePoint() const;

    Ptr<DamageInfo> GetDamageInfo(Ref<IDamagable> target);
    virtual std::string GetFireEffect() const;
    virtual std::string GetBulletEffect(BulletName name) const;
    std::vector<std::string> GetHitEffect(const Collider& collider) const;
    void PlayHitSound(const Collider& collider) const;

    Ref<SceneObject> location() const override;
    const IDamageBoost* damageBoost() const override { return &weaponProperty(); }

    void OnMainCameraAddState(MainCameraState state, const Args& args) override;
    void OnMainCameraRemoveState(MainCameraState state, const Args& args) override;
    void OnRoleAddState(RoleState state, const Args& args) override;
    void OnRoleRemoveState(RoleState state, const Args& args) override;
    void OnBattleFlowExit() override;

    Ptr<WeaponData> basicData;
    Ref<BattleRoleHand> roleHand;
    /// The figures at the last shot.
    RoleChangableProperty weaponPropertyOnFire;
    bool isPutDown = false;
    bool isPauseFire = false;

protected:
    /// In every physics step in which it may fire.
    virtual void OnStartFire();
    virtual void OnStopFire() {}
    /// What one shot does.
    virtual void OnFire();

    /// Fires if a shot is due at this many a second.
    bool TryShoot(float shootSpeed);
    std::optional<RaycastHit> CastShot(Vector3 direction, float length) const;
    void HurtAlongRay(const RaycastHit& hit);
    void FireBullets();
    void AllocateBullet(BulletName name, Vector3 dir, Ref<IAdsorbable> adsorbable);

private:
    void OnAddStateSuccess(WeaponState state, const Args& args) override;
    void OnRemoveStateSuccess(WeaponState state, const Args& args) override;

    bool IsShown() const { return weaponView && weaponView->IsActive(); }
    void OnFixedUpdate();
    Routine StopAfter(float delay);
    void StopNow();
    Routine EndShot();
    void HitEffect(const RaycastHit& hit, float scale) const;
    void PlayFireSound() const;

    /// In real time.
    double nextFireTime_ = 0;
    bool isExecuting_ = false;
};

namespace WeaponFactory {
/// Of the kind that the weapon's row asks for; null for an unknown id or type.
Ptr<Weapon4Battle> CreateWeapon4Battle(int weaponId, const std::string& guid, const std::string& entryInfo);
}  // namespace WeaponFactory

}  // namespace Game
