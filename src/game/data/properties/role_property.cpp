/*
 * Sets single numbers of a role's set, either its starting damage or the property that an entry
 * names.
 */
#include "game/data/properties/role_property.h"

#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/entry_data.h"
#include "game/data/properties/property_change.h"

namespace Game {

void RoleChangableProperty::InitDamage(float value) {
    // Reset zeroes w_damage but not this flag, so InitDamage still does nothing afterwards;
    // SetDamage ignores the flag.
    if (isInitDamage) return;
    w_damage = value;
    isInitDamage = true;
}

void RoleChangableProperty::SetProperty(const EntryData& entryData) {
    const PropertyChange change{entryData.propertyName, entryData.propertyChangeType, entryData.propertyChangeValueType,
                                ToFloat(entryData.args)};
    // Amount would treat any other value type as a percentage, so such entries only have their
    // name checked.
    if (change.valueType == PropertyChangeValueType::Value || change.valueType == PropertyChangeValueType::Percent) {
        // The set is both base and target: w_damage 40 with Add of 0.25 Percent becomes 10, not
        // 50.
        ApplyPropertyChange(change, *this, *this);
    } else if (!Find(change.name)) {
        LogUnknownProperty(kName, change.name);
    }
}

}  // namespace Game
