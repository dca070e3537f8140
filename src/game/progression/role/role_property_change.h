#pragma once

#include <string>

#include "engine/base/ordered_map.h"
#include "engine/core/enumeration.h"
#include "game/data/properties/role_property.h"

// EventID::RolePropertyChanged carries a RolePropertyChangedType, a std::optional<RolePropertyChange> and a
// CombatScoreChange.

namespace Game {

/// What changed the role's figures. Base and SkinEnhance stand for no layer.
TORVEX_ENUM(RolePropertyChangedType, Base = 0, LevelUp = 1, RankUp = 2, DNA = 3, Skin = 4, MeleeSkin = 5,
            PassiveSkill = 6, Equipment = 7, ArmorEntryRandom = 8, EquipmentEnhance = 9, SkinEnhance = 10,
            DivineSkill = 11, RankUpCompensate = 12);

/// The role's figures before and after a change.
struct RolePropertyChange {
    RoleChangableProperty before;
    RoleChangableProperty after;
    /// After minus before, for each property that differs.
    OrderedMap<std::string, float> differences;
};

struct CombatScoreChange {
    float before = 0;
    float after = 0;
};

}  // namespace Game
