#pragma once

#include "engine/core/enumeration.h"
#include "game/data/config/entry_data.h"
#include "game/role/entries/equipment_properties.h"

namespace Game {

/// Where an entry comes from: guaranteed by its item, rolled for it, or granted by a skill.
TORVEX_ENUM(EntryGroupType, Equip_Base = 0, Equip_Random = 1, Function = 2);

/// One entry (affix) on one owner.
class EntryInfo final : public Object {
public:
    /// An id without a row is logged, and gives an entry with no data and no effect.
    EntryInfo(int id, EntryGroupType entryType, const RoleChangableProperty& basicProperty4Entry);

    /// A locked random entry survives a recast. Locks are not stored.
    void Lock(bool value) { isLock = value; }

    EntryGroupType entryType;
    Ptr<EntryData> entryData;
    /// What percentages are taken of, as it was when the entry was made.
    RoleChangableProperty basicProperty4Entry;
    /// All zero for an entry that waits for a battle event.
    EntryProperty entryProperty;
    bool isLock = false;
};

}  // namespace Game
