/*
 * Lists the numbers of each property group under their names, so that sets can be searched, summed
 * and filled by name. ChangableProperty joins these lists into one for a whole set, and the damage
 * lookups at the end search a single group's list. A number needs both its member in the header
 * and its entry here. Without the entry, Copy and Reset still handle it, since they assign whole
 * groups, but Find misses it and Add and Remove leave it at zero.
 */
#include "game/data/properties/property_groups.h"

#include "engine/core/format.h"

// The member's own identifier becomes the name that configuration must use, so renaming a member
// also changes the data format. The macro needs an alias called Group in the scope where it is
// used.
#define PROPERTY(name) {#name, &Group::name}

namespace Game {
namespace {

// Builds a member name from the damage type and sub-kind and looks it up in the group. The result
// is empty only when no such name exists; a listed number that is zero comes back as 0.
template <class Group>
std::optional<float> ReadByDamageKind(const Group& group, std::string_view nameFormat, DamageType type,
                                      std::string_view subType) {
    // Type Weapon with sub-kind "Pistol" finds DamageBoost_Weapon_Pistol, while Physical with
    // "Pistol" finds nothing. The match is exact, including letter case.
    const auto* field = FindProperty(Group::Fields(), Format(nameFormat, type, subType));
    if (!field) return std::nullopt;
    return static_cast<float>(field->Get(group));
}

}  // namespace

PropertyFields<IRoleChangableProperty> IRoleChangableProperty::Fields() {
    using Group = IRoleChangableProperty;
    // The member's type picks the PropertyField constructor. The maximum health, armour and bullet
    // counts are ints, so Put truncates what is written to them, and the others are floats.
    static constexpr PropertyField<Group> kFields[] = {
        PROPERTY(r_maxHp),
        PROPERTY(r_runSpeed),
        PROPERTY(r_maxArmor),
        PROPERTY(r_armorRevert),
        PROPERTY(r_armorRevertDelay),
        PROPERTY(r_hpRevert),
        PROPERTY(r_bulletNormalMaxCount),
        PROPERTY(r_bulletShrapnelMaxCount),
        PROPERTY(r_bulletRocketMaxCount),
        PROPERTY(r_bulletEnergyBatteryMaxCount),
        PROPERTY(r_executeDistance),
        PROPERTY(r_excuteSpeed),
        PROPERTY(r_damageReduction),
        PROPERTY(r_skillCDReduction),
        PROPERTY(r_superRunSpeed),
        PROPERTY(r_pickUpDistance),
        PROPERTY(r_shootSpeed),
    };
    // The returned span does not own the array, which must therefore be static to outlive the
    // call.
    return kFields;
}

PropertyFields<IWeaponChangableProperty> IWeaponChangableProperty::Fields() {
    using Group = IWeaponChangableProperty;
    // The prefixes keep names apart when groups are joined: a role set has both r_shootSpeed and
    // w_shootSpeed, and Find returns the first match only.
    static constexpr PropertyField<Group> kFields[] = {
        PROPERTY(w_shootRange),   PROPERTY(w_shootSpeed), PROPERTY(w_accuracy),
        PROPERTY(w_fireAccuracy), PROPERTY(w_damage),     PROPERTY(w_critProb),
        PROPERTY(w_weakDamage),   PROPERTY(w_critDamage), PROPERTY(w_damageRange),
    };
    return kFields;
}

PropertyFields<IMonsterChangableProperty> IMonsterChangableProperty::Fields() {
    using Group = IMonsterChangableProperty;
    // maxHp is a float here, unlike r_maxHp, so a monster's health keeps its fractions.
    static constexpr PropertyField<Group> kFields[] = {
        PROPERTY(maxHp),       PROPERTY(baseDamage),   PROPERTY(baseSpeed),
        PROPERTY(attackSpeed), PROPERTY(stiffPercent), PROPERTY(damageReduction),
    };
    return kFields;
}

PropertyFields<IPetChangableProperty> IPetChangableProperty::Fields() {
    using Group = IPetChangableProperty;
    // The pet layers access these numbers through PropertyField's real pointer, so an int entry
    // here would give them a null member pointer.
    static constexpr PropertyField<Group> kFields[] = {
        PROPERTY(damage),         PROPERTY(walkSpeed),          PROPERTY(runSpeed),
        PROPERTY(pickUpDistance), PROPERTY(skillSupportFactor), PROPERTY(skillCDReduction),
    };
    return kFields;
}

PropertyFields<IDamageBoost> IDamageBoost::Fields() {
    using Group = IDamageBoost;
    // Each name must keep the form DamageBoost_type_subkind, or GetDamageBoost cannot find it.
    static constexpr PropertyField<Group> kFields[] = {
        PROPERTY(DamageBoost_Weapon_Pistol),        PROPERTY(DamageBoost_Weapon_Rifle),
        PROPERTY(DamageBoost_Weapon_ShotGun),       PROPERTY(DamageBoost_Weapon_RPG),
        PROPERTY(DamageBoost_Physical_Melee),       PROPERTY(DamageBoost_Physical_Mechanisms),
        PROPERTY(DamageBoost_Explosion_Mechanisms), PROPERTY(DamageBoost_Explosion_Bullet),
        PROPERTY(DamageBoost_Elemental_Flame),      PROPERTY(DamageBoost_Elemental_Corrosion),
        PROPERTY(DamageBoost_Elemental_Toxic),      PROPERTY(DamageBoost_Elemental_Freezing),
        PROPERTY(DamageBoost_Elemental_Electric),   PROPERTY(DamageBoost_Elemental_Erode),
    };
    return kFields;
}

PropertyFields<IDamageReduction> IDamageReduction::Fields() {
    using Group = IDamageReduction;
    static constexpr PropertyField<Group> kFields[] = {
        PROPERTY(DamageReduction_Weapon_Pistol),        PROPERTY(DamageReduction_Weapon_Rifle),
        PROPERTY(DamageReduction_Weapon_ShotGun),       PROPERTY(DamageReduction_Weapon_RPG),
        PROPERTY(DamageReduction_Physical_Melee),       PROPERTY(DamageReduction_Physical_Mechanisms),
        PROPERTY(DamageReduction_Explosion_Mechanisms), PROPERTY(DamageReduction_Explosion_Bullet),
        PROPERTY(DamageReduction_Elemental_Flame),      PROPERTY(DamageReduction_Elemental_Corrosion),
        PROPERTY(DamageReduction_Elemental_Toxic),      PROPERTY(DamageReduction_Elemental_Freezing),
        PROPERTY(DamageReduction_Elemental_Electric),   PROPERTY(DamageReduction_Elemental_Erode),
    };
    return kFields;
}

std::optional<float> IDamageBoost::GetDamageBoost(DamageType type, std::string_view subType) const {
    return ReadByDamageKind(*this, "DamageBoost_{0}_{1}", type, subType);
}

std::optional<float> IDamageReduction::GetDamageReduction(DamageType type, std::string_view subType) const {
    return ReadByDamageKind(*this, "DamageReduction_{0}_{1}", type, subType);
}

}  // namespace Game
