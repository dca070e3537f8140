#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "game/data/config/equipment_data.h"
#include "game/data/enums/equipment_enums.h"
#include "game/data/properties/role_property.h"
#include "game/role/damage/damage_info.h"

namespace Game {

class PVPRole;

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

/// The PVP opponent's firearm.
class PVPRoleWeapon : public Object {
public:
    void Init(Ref<PVPRole> owner, Ptr<WeaponData> data);

    /// Fills the ammunition to what the owner's current figures allow; a pistol never runs out.
    void ReInit();
    bool CanFire() const;
    float GetLeftCountPercent() const;
    void CostBullet();
    /// Only ammunition of this weapon's own kind counts.
    void PickBullet(BulletType subType, int count);

    Ptr<DamageInfo> GetDamageInfo(Ref<IDamagable>) { return nullptr; }           // PENDING(PVPRoleWeapon)
    std::vector<std::string> GetHitEffect(const Collider&) const { return {}; }  // PENDING(PVPRoleWeapon)
    void PlayHitSound(const Collider&) const {}                                  // PENDING(PVPRoleWeapon)

    WeaponType weaponType = WeaponType::Pistol;
    BulletType bulletType = BulletType::Normal;
    int maxCount = 0;
    int leftCount = 0;
    Ref<PVPRole> role;
    Ptr<WeaponData> weaponData;
};

}  // namespace Game
