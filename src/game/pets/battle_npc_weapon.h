#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/data/config/equipment_data.h"
#include "game/role/damage/damagable.h"

namespace Game {

/// An allied soldier's gun: each shot is a pooled rifle bullet from `shootPoint`, spread by the row's fire accuracy.
class BattleNpcWeapon final : public Component, public IDamageMaker {
public:
    /// The flash of each shot.
    static constexpr char kMuzzleEffect[] = "Particle_Muzzle_Rifle_NPC";

    void Fire(Ptr<WeaponData> data);
    /// The way a shot leaves the muzzle, for two draws from -0.01 to 0.01.
    Vector3 ShotDirection(float r1, float r2) const;

    Ref<SceneObject> location() const override { return &Owner(); }
    const IDamageBoost* damageBoost() const override { return nullptr; }

    Ptr<WeaponData> weaponData;

    // Set on the template.
    Ref<SceneObject> shootPoint;
    std::string fireSound;
};

}  // namespace Game
