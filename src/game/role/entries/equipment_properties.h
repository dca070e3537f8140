#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "game/data/properties/role_property.h"

// The layers of which a piece of equipment's figures are the sum.

namespace Game {

/// The change that one entry makes: the property that it names is set, and all others stay 0.
struct EntryProperty : RoleChangableProperty {
    /// Only an entry that acts at once makes a change. `data` may be null.
    void Init(const RoleChangableProperty& basicProperty, const Ptr<EntryData>& data);
    void UpdateProperty();

    /// What percentages are taken of.
    RoleChangableProperty basicProperty4Entry;
    Ptr<EntryData> entryData;
};

/// What an enhancement level adds to a piece of equipment.
struct EnhanceProperty : RoleChangableProperty {
    /// From a property change list, with percentages taken of `basicProperty`.
    EnhanceProperty& InitProperty(const RoleChangableProperty& basicProperty, std::string_view propertyConfig);
};

using ArmorCoreProperty = RoleChangableProperty;

}  // namespace Game
