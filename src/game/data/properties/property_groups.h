#pragma once

#include <optional>
#include <string_view>

#include "game/data/enums/damage_enums.h"
#include "game/data/properties/property_field.h"

// The groups of numbers that property sets and configuration rows are made of. Configuration texts name the numbers,
// so their spelling is part of the data.

namespace Game {

/// The role's own figures.
struct IRoleChangableProperty {
    int r_maxHp = 0;
    float r_runSpeed = 0;
    int r_maxArmor = 0;
    float r_armorRevert = 0;       // fraction of maximum armour regained in a second
    float r_armorRevertDelay = 0;  // seconds after a hit
    float r_hpRevert = 0;          // fraction of maximum health regained in a second
    int r_bulletNormalMaxCount = 0;
    int r_bulletShrapnelMaxCount = 0;
    int r_bulletRocketMaxCount = 0;
    int r_bulletEnergyBatteryMaxCount = 0;
    float r_executeDistance = 0;  // from which an execution can start
    float r_excuteSpeed = 0;
    float r_damageReduction = 0;   // fraction
    float r_skillCDReduction = 0;  // fraction
    float r_superRunSpeed = 0;     // sprinting
    float r_pickUpDistance = 0;
    float r_shootSpeed = 0;  // bonus to the weapon's rate of fire

    static PropertyFields<IRoleChangableProperty> Fields();
};

/// The figures of the weapon in hand.
struct IWeaponChangableProperty {
    float w_shootRange = 0;
    float w_shootSpeed = 0;  // shots in a second
    float w_accuracy = 0;
    float w_fireAccuracy = 0;  // accuracy while firing
    float w_damage = 0;        // for each bullet
    float w_critProb = 0;      // 0 to 1
    float w_weakDamage = 0;    // on a weak spot
    float w_critDamage = 0;
    float w_damageRange = 0;  // radius

    static PropertyFields<IWeaponChangableProperty> Fields();
};

/// A monster's own figures.
struct IMonsterChangableProperty {
    float maxHp = 0;
    float baseDamage = 0;
    float baseSpeed = 0;
    float attackSpeed = 0;      // animation speed of its skills
    float stiffPercent = 0;     // it staggers at this fraction of maxHp
    float damageReduction = 0;  // fraction

    static PropertyFields<IMonsterChangableProperty> Fields();
};

/// A pet's figures.
struct IPetChangableProperty {
    float damage = 0;
    float walkSpeed = 0;
    float runSpeed = 0;
    float pickUpDistance = 0;
    float skillSupportFactor = 0;  // a skill adds its buff with the chance factor / (factor + 800)
    float skillCDReduction = 0;    // fraction

    static PropertyFields<IPetChangableProperty> Fields();
};

/// The extra damage dealt, as a fraction, for each damage type and sub-kind.
struct IDamageBoost {
    float DamageBoost_Weapon_Pistol = 0;
    float DamageBoost_Weapon_Rifle = 0;
    float DamageBoost_Weapon_ShotGun = 0;
    float DamageBoost_Weapon_RPG = 0;
    float DamageBoost_Physical_Melee = 0;
    float DamageBoost_Physical_Mechanisms = 0;
    float DamageBoost_Explosion_Mechanisms = 0;
    float DamageBoost_Explosion_Bullet = 0;
    float DamageBoost_Elemental_Flame = 0;
    float DamageBoost_Elemental_Corrosion = 0;
    float DamageBoost_Elemental_Toxic = 0;
    float DamageBoost_Elemental_Freezing = 0;
    float DamageBoost_Elemental_Electric = 0;
    float DamageBoost_Elemental_Erode = 0;

    static PropertyFields<IDamageBoost> Fields();
    /// None when there is no such pair of type and sub-kind.
    std::optional<float> GetDamageBoost(DamageType type, std::string_view subType) const;
};

/// The fraction taken off damage received, for each damage type and sub-kind.
struct IDamageReduction {
    float DamageReduction_Weapon_Pistol = 0;
    float DamageReduction_Weapon_Rifle = 0;
    float DamageReduction_Weapon_ShotGun = 0;
    float DamageReduction_Weapon_RPG = 0;
    float DamageReduction_Physical_Melee = 0;
    float DamageReduction_Physical_Mechanisms = 0;
    float DamageReduction_Explosion_Mechanisms = 0;
    float DamageReduction_Explosion_Bullet = 0;
    float DamageReduction_Elemental_Flame = 0;
    float DamageReduction_Elemental_Corrosion = 0;
    float DamageReduction_Elemental_Toxic = 0;
    float DamageReduction_Elemental_Freezing = 0;
    float DamageReduction_Elemental_Electric = 0;
    float DamageReduction_Elemental_Erode = 0;

    static PropertyFields<IDamageReduction> Fields();
    /// The reduction of all damage, to which that of its kind is added.
    virtual float DamageReduction_Base() const = 0;
    /// Without the base. None when there is no such pair of type and sub-kind.
    std::optional<float> GetDamageReduction(DamageType type, std::string_view subType) const;

protected:
    ~IDamageReduction() = default;
};

}  // namespace Game
