#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/data/config/equipment_data.h"
#include "game/data/enums/equipment_enums.h"
#include "game/data/properties/role_property.h"
#include "game/role/damage/damagable.h"
#include "game/role/damage/damage_info.h"

namespace Game {

class PVPRole;

/// The model of one of the opponent's firearms: its kind, its ammunition and where it fires from.
class PVPRoleWeaponView final : public Component {
public:
    WeaponType weaponType = WeaponType::Pistol;
    BulletType bulletType = BulletType::Normal;
    /// The muzzle: origin and orientation of every shot.
    Ref<SceneObject> shootPoint;
    Ref<SceneObject> leftHand;
};

/// One row of the opponent's weapon-choice table: a factor for the distance to the target and one for the share
/// of ammunition left.
struct WeaponWeight {
    /// "d1_d1w1_d1w2" and "d2_d2w1_d2w2"; missing pieces read as 0.
    WeaponWeight(std::string_view distancePart, std::string_view ammunitionPart);

    int GetWeight(float distance, float leftpercent) const;

    int d1 = 0;
    int d1w1 = 0;
    int d1w2 = 0;
    float d2 = 0;
    int d2w1 = 0;
    int d2w2 = 0;
};

/// The weapon-choice table in the order of "kind|distance part|ammunition part@...". Kinds are read without
/// regard to case; an unknown or repeated kind is skipped.
std::vector<std::pair<WeaponType, WeaponWeight>> ParseWeaponWeights(std::string_view config);

/// The PVP opponent's firearm. Its hits name it as their maker, which is how monsters credit the opponent's score.
class PVPRoleWeapon : public Object, public IDamageMaker {
public:
    void Init(Ref<PVPRole> owner, Ptr<WeaponData> data);
    /// Takes the kind, ammunition and muzzle of the model.
    void SetView(Ref<PVPRoleWeaponView> model);

    /// Fills the ammunition to what the owner's current figures allow; a pistol never runs out.
    void ReInit();
    bool CanFire() const;
    float GetLeftCountPercent() const;
    void CostBullet();
    /// Only ammunition of this weapon's own kind counts.
    void PickBullet(BulletType subType, int count);

    /// The muzzle's forward with the scatter of the current figures.
    Vector3 ShootDir() const;
    Ptr<DamageInfo> GetDamageInfo(Ref<IDamagable> damagable);
    std::vector<std::string> GetHitEffect(const Collider& collider) const;
    void PlayHitSound(const Collider& collider) const;
    void SetVisible(bool isVisible);

    /// The muzzle, so that whoever it hurts can tell where the shot came from.
    Ref<SceneObject> location() const override { return shootPoint; }
    const IDamageBoost* damageBoost() const override;

    WeaponType weaponType = WeaponType::Pistol;
    BulletType bulletType = BulletType::Normal;
    int maxCount = 0;
    int leftCount = 0;
    Ref<PVPRole> role;
    Ptr<WeaponData> weaponData;
    Ref<SceneObject> shootPoint;
    Ref<SceneObject> leftHand;
    Ref<PVPRoleWeaponView> view;
};

}  // namespace Game
