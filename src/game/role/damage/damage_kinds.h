#pragma once

// The hits whose value comes from their maker's figures.

#include "game/data/properties/role_property.h"
#include "game/role/damage/damage_info.h"

namespace Game {

class DamagePart;
struct WeaponData;

/// Arguments: the weapon's row, and its RoleChangableProperty in a `Value::Box`. Without those figures it is harmless.
class DamageInfo_RoleWeapon final : public DamageInfo {
public:
    /// The argument is the hit zone, which rolls for a critical hit anew, or the factor of a boss's core.
    void ReCalculateDamage(CalculateDamageMode mode, const Args& args) override;
    Ref<BattleEntryCtrl> GetEntryCtrl() const override;

    DamageMode damageMode = DamageMode::Normal;
    Ptr<WeaponData> weaponData;
    bool isCritDamage = false;
    bool isWeakDamage = false;
    RoleChangableProperty weaponProperty;

private:
    void InitArgs(const Args& args) override;
    bool IsRocket() const;
    void Compute();
    void ComputeFor(const DamagePart& zone);
};

/// Arguments: the monster, and its skill if there is one.
class DamageInfo_MonsterSkill final : public DamageInfo {
    void InitArgs(const Args& args) override;
};

/// Arguments: the battle pet and its skill.
class DamageInfo_PetSkill final : public DamageInfo {
    void InitArgs(const Args& args) override;
};

}  // namespace Game
