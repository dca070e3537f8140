#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/enums/property_enums.h"
#include "game/data/properties/property_field.h"

namespace Game {

/// One change that the configuration makes to a named property.
struct PropertyChange {
    std::string name;
    PropertyChangeType type = PropertyChangeType::Add;
    PropertyChangeValueType valueType = PropertyChangeValueType::Percent;
    float value = 0;

    /// The signed amount: `value` itself for the value type Value, and otherwise that fraction of `base`.
    float Amount(double base) const;
};

/// Reads a property change list, "name|Add or Cut|Percent or Value|number@...". The types may also be written as
/// numbers. An entry that is too short is logged and left out.
std::vector<PropertyChange> ParsePropertyChanges(std::string_view list);

/// Reports that the configuration names a property which the set lacks.
void LogUnknownProperty(std::string_view setName, std::string_view name);

/// Reports the property that an entry of a list names, after `prefix`.
void LogPropertyName(std::string_view prefix, std::string_view name);

/// Reports the size of a percentage's amount. `source` says what it comes from.
void LogPropertyAmount(std::string_view source, std::string_view name, double amount);

/// Sets the changed property of `layer`, with a percentage taken of `base`. False when there is no such property.
template <class Set>
bool ApplyPropertyChange(const PropertyChange& change, const Set& base, typename Set::Kind& layer) {
    const auto* field = Set::Find(change.name);
    if (!field) {
        LogUnknownProperty(Set::kName, change.name);
        return false;
    }
    field->Put(layer, change.Amount(field->Get(base)));
    return true;
}

/// Which applied entries of a list report their amount.
enum class PropertyAmountLog { Shares, Every };

/// Applies a property change list. Of two entries for one property the later holds. `namePrefix`, when given, is
/// logged with the name of each entry's property before the entry is applied.
template <class Set>
void ApplyPropertyChanges(std::string_view list, const Set& base, typename Set::Kind& layer, std::string_view source,
                          std::string_view namePrefix = {}, PropertyAmountLog amounts = PropertyAmountLog::Shares) {
    for (const PropertyChange& change : ParsePropertyChanges(list)) {
        if (!namePrefix.empty()) LogPropertyName(namePrefix, change.name);
        if (!ApplyPropertyChange(change, base, layer)) continue;
        if (amounts == PropertyAmountLog::Every || change.valueType != PropertyChangeValueType::Value) {
            LogPropertyAmount(source, change.name, layer.GetValue(change.name).value());
        }
    }
}

}  // namespace Game
