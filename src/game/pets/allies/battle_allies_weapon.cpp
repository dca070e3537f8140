/*
 * Handles a companion soldier's gun: ammunition, rate of fire, scattered rays and the marks they
 * leave. `Fire` checks the time, lets `OnFire` cast the rays, then takes the bullets and plays the
 * sound. `Reset` has to run before the gun can hold ammunition, because both counts start at 0 and
 * `AddBullet` cannot go above the maximum.
 */
#include "game/pets/allies/battle_allies_weapon.h"

#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/resources/loading/res_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_pool_ctrl.h"
#include "game/pets/allies/battle_allies.h"
#include "game/pets/allies/battle_allies_view.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

/// How far a shot strays, for each unit ahead and each unit of inaccuracy.
constexpr float kSpread = 0.01f;
constexpr float kBulletRayLength = 1000;
constexpr float kHitEffectLift = 0.2f;
constexpr float kHitEffectRecycle = 5;
constexpr float kHitScaleMin = 0.7f;

}  // namespace

BattleAlliesWeapon::BattleAlliesWeapon(Ptr<WeaponData> weaponData, Ref<BattleAlliesWeaponView> weaponView,
                                       Ref<BattleAllies> battleAllies)
    : weaponData(std::move(weaponData)), weaponView(weaponView), battleAllies(battleAllies) {
    // Copies the weapon part of the row into the gun's own figures, which `Fire` and `ShootDir`
    // read. `this->` matters: the parameter of the same name has already been moved from.
    static_cast<IWeaponChangableProperty&>(basicProperty) = *this->weaponData;
}

void BattleAlliesWeapon::Reset() {
    const RoleChangableProperty& figures = battleAllies->data->finallyProperty;
    switch (weaponData->weaponType) {
        // These three kinds share one maximum, but every gun keeps its own count.
        case WeaponType::Pistol:
        case WeaponType::Rifle:
        case WeaponType::Sniper:
            maxBullet = figures.r_bulletNormalMaxCount;
            break;
        case WeaponType::ShotGun:
            maxBullet = figures.r_bulletShrapnelMaxCount;
            break;
        case WeaponType::RPG:
            maxBullet = figures.r_bulletRocketMaxCount;
            break;
        default:
            // No figure applies to other kinds, so the present count becomes the maximum and
            // `Reset` changes nothing in the gun's load.
            maxBullet = curBulletCount;
            break;
    }
    curBulletCount = maxBullet;
}

void BattleAlliesWeapon::AddBullet(int count) {
    // With 25 bullets and a maximum of 30, adding 10 gives 30; the surplus is lost.
    curBulletCount = std::min(curBulletCount + count, maxBullet);
}

void BattleAlliesWeapon::CostBullet() {
    // Neither this nor `Fire` tests what is left; for guns other than the pistol, `GetWeapon` does
    // so when choosing.
    curBulletCount -= weaponData->costBulletCount;
}

void BattleAlliesWeapon::Fire() {
    const auto now = static_cast<float>(Clock::Time());
    const float interval = basicProperty.w_shootSpeed;
    // After a long pause the next shot is due at once, not a burst of the missed ones.
    if (nextFireTime < now - interval) nextFireTime = now - Clock::DeltaTime();
    // With an interval of 0.5, a shot at 10 sets the next time to 10.5: a call at 10.25 or at
    // exactly 10.5 returns, and a later one shoots.
    if (now <= nextFireTime) return;

    nextFireTime = now + interval;
    OnFire();
    // Taken once per call, not per ray: 8 rays at a cost of 1 use up 1 bullet.
    CostBullet();
    if (weaponView && !weaponView->fireSound.empty()) {
        // The last argument is the muzzle's offset from the sound parent: a muzzle at (3, 1, 0)
        // and a parent at (1, 1, 0) give (2, 0, 0).
        AudioSystem::PlayAudio(weaponView->fireSound, CommonSceneObjects::Instance().MSoundTrans(),
                               ShootPoint() - CommonSceneObjects::Instance().MSoundTrans()->Position());
    }
}

void BattleAlliesWeapon::Show() {
    if (weaponView) weaponView->Owner().SetActive(true);
}

void BattleAlliesWeapon::Hide() {
    if (weaponView) weaponView->Owner().SetActive(false);
}

Ref<SceneObject> BattleAlliesWeapon::location() const {
    return weaponView ? Ref<SceneObject>(&weaponView->Owner()) : nullptr;
}

Vector3 BattleAlliesWeapon::ShootPoint() const {
    return weaponView && weaponView->shootPoint ? weaponView->shootPoint->Position() : Vector3(0);
}

// Draws new random numbers on each call, so two calls give different directions. A larger
// `w_fireAccuracy` scatters more: at 5 the sideways part is at most 0.05 for each unit ahead, or 1
// unit at a distance of 20.
Vector3 BattleAlliesWeapon::ShootDir() const {
    if (!weaponView || !weaponView->shootPoint) return Vector3(0, 0, 1);
    const float x = Random::Shared().Range(-kSpread, kSpread) * basicProperty.w_fireAccuracy;
    const float y = Random::Shared().Range(-kSpread, kSpread) * basicProperty.w_fireAccuracy;
    return Normalized(weaponView->shootPoint->DirectionToWorld({x, y, 1}));
}

void BattleAlliesWeapon::OnFire() {
    // The camera supplies the layers a shot can hit, so without one no ray is cast. `Fire` still
    // charges the bullets.
    if (!BattleMediation::mainCamera) return;
    const LayerMask mask = BattleMediation::mainCamera->hitLayerMask;
    const bool isRay = !weaponView || weaponView->ballisticType == BallisticType::Ray;
    for (int i = 0; i < weaponData->fireBulletCount; ++i) {
        const float length = isRay ? basicProperty.w_shootRange : kBulletRayLength;
        // The direction is drawn inside the loop, which spreads the rays of a single shot.
        const auto hit = Physics::Raycast(ShootPoint(), ShootDir(), length, mask);
        // A soldier's shot marks what it hits but deals no damage.
        if (!isRay || !hit || !hit->collider) continue;
        // Turns the effect's up axis onto the surface normal, so the mark faces out of a wall as
        // it does out of a floor.
        const Quaternion rotation = FromToRotation(kUp, hit->normal);
        HitEffect(*hit, hit->point, rotation, Random::Shared().Range(kHitScaleMin, 1.0f));
    }
}

void BattleAlliesWeapon::HitEffect(const RaycastHit& hit, Vector3 contactPoint, Quaternion rotation,
                                   float scale) const {
    // The tag of the object hit selects the effect; a tag whose prefab is missing costs a log line
    // and no mark.
    const std::string name = BattlePoolCtrl::GetParticleName(hit.collider->Owner().Tag());
    if (!ResMgr::Has(name, ResSuffix::prefab)) {
        GameLog::LogFormat("没有找到特效：{0}", name);
        return;
    }
    const Ref<SceneEffect> effect = SceneEffect::Allocate(name, kHitEffectRecycle);
    const Ref<SceneObject> parent = &hit.collider->Owner();
    // The lift along the normal keeps the effect clear of the surface: on a floor at height 0 it
    // plays at 0.2.
    effect->Play(parent, contactPoint + hit.normal * kHitEffectLift, Vector3(0), ToEuler(rotation), Vector3(scale));
}

}  // namespace Game
