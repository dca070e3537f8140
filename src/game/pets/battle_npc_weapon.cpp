/*
 * Fires the soldier's gun: each shot sends a bullet from the muzzle, slightly off the straight
 * line, then plays the sound if one is set and shows the muzzle effect.
 */
#include "game/pets/battle_npc_weapon.h"

#include "engine/base/random.h"
#include "engine/core/reflection.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/role/bullets/bullet.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(BattleNpcWeapon, Component, shootPoint, fireSound);

namespace {

constexpr char kBulletName[] = "Bullet_Rifle";
constexpr float kMuzzleScale = 1.5f;
constexpr float kSpread = 0.01f;

}  // namespace

Vector3 BattleNpcWeapon::ShotDirection(float r1, float r2) const {
    const float accuracy = weaponData ? weaponData->w_fireAccuracy : 0;
    const SceneObject& muzzle = shootPoint ? *shootPoint : Owner();
    return muzzle.DirectionToWorld(Vector3(r1 * accuracy, r2 * accuracy, 1));
}

void BattleNpcWeapon::Fire(Ptr<WeaponData> data) {
    // Must be stored before the bullet is made, since ShotDirection reads it.
    weaponData = std::move(data);
    if (!weaponData) return;
    const Ref<SceneObject> muzzle = shootPoint ? shootPoint : Ref<SceneObject>(&Owner());
    const float r1 = Random::Shared().Range(-kSpread, kSpread);
    const float r2 = Random::Shared().Range(-kSpread, kSpread);
    Bullet::Allocate(kBulletName, muzzle->Position(), muzzle->Rotation(), ShotDirection(r1, r2),
                     Ref<BattleNpcWeapon>(this));
    if (!fireSound.empty()) {
        AudioSystem::PlayAudio(fireSound, CommonSceneObjects::Instance().MSoundTrans(),
                               CommonSceneObjects::Instance().MSoundTrans()->PointToLocal(muzzle->Position()));
    }
    SceneEffect::Allocate(kMuzzleEffect)
        ->Play(muzzle, muzzle->Position(), Vector3(0), Vector3(0), Vector3(kMuzzleScale));
}

}  // namespace Game
