#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "game/data/config/equipment_data.h"
#include "game/data/properties/role_property.h"
#include "game/role/damage/damage_info.h"

namespace Game {

/// The PVP opponent's firearm.
class PVPRoleWeapon : public Object {
public:
    Ptr<DamageInfo> GetDamageInfo(Ref<IDamagable>) { return nullptr; }           // PENDING(PVPRoleWeapon)
    std::vector<std::string> GetHitEffect(const Collider&) const { return {}; }  // PENDING(PVPRoleWeapon)
    void PlayHitSound(const Collider&) const {}                                  // PENDING(PVPRoleWeapon)

    Ptr<WeaponData> basicData;  // PENDING(PVPRoleWeapon)
};

}  // namespace Game
