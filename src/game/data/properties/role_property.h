#pragma once

#include "game/data/properties/changable_property.h"
#include "game/data/properties/property_groups.h"

namespace Game {

struct EntryData;

/// The figures of the role, of the PVP opponent, or of one thing that adds to them.
struct RoleChangableProperty : ChangableProperty<RoleChangableProperty, IRoleChangableProperty,
                                                 IWeaponChangableProperty, IDamageBoost, IDamageReduction> {
    static constexpr std::string_view kName = "RoleChangableProperty";

    /// InitDamage has been applied. Sums, differences and `Copy` start without it; `Reset` keeps it.
    bool isInitDamage = false;

    float DamageReduction_Base() const override { return r_damageReduction; }

    void SetMaxHp(int value) { r_maxHp = value; }
    void SetMaxArmor(int value) { r_maxArmor = value; }
    void SetDamage(float value) { w_damage = value; }
    void SetDamageReduction(float value) { r_damageReduction = value; }

    /// Sets w_damage, the first time only.
    void InitDamage(float value);
    /// Replaces the property that the entry names by the entry's amount; it does not add to it.
    void SetProperty(const EntryData& entryData);
};

}  // namespace Game
