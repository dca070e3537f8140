#pragma once

#include <string_view>

#include "game/data/properties/role_property.h"

// The role's figures are the sum of layers, each filled from one source. Basic plus level-up plus rank-up is the growth
// base, of which percentages are taken. Every operation returns the layer that it filled; UpdateProperty clears it
// first. The forms "ForAIPlayer" take another player's values where the others read the save.

namespace Game {

struct RoleData;

struct RoleBasicProperty : RoleChangableProperty {
    RoleBasicProperty& InitProperty(const RoleData& roleData);
};

/// What all levels up to the player's own have added.
struct RoleLevelUpProperty : RoleChangableProperty {
    RoleLevelUpProperty& InitProperty();
    RoleLevelUpProperty& UpdateProperty();
    RoleLevelUpProperty& InitPropertyForAIPlayer(int level);
};

/// What the rank-ups have added, each by its level and the material chosen.
struct RoleRankUpProperty : RoleChangableProperty {
    RoleRankUpProperty& InitProperty();
    RoleRankUpProperty& UpdateProperty();
    /// A rank-up whose type is missing or unknown is logged and skipped.
    RoleRankUpProperty& InitPropertyForAIPlayer(std::string_view rankUpPath, std::string_view rankUpTypes);
};

/// The share of the growth base that DNA items add to health, armour and the critical and weak-spot figures.
struct RoleDNAProperty : RoleChangableProperty {
    RoleDNAProperty& InitProperty(const RoleChangableProperty& growBasicProperty);
    RoleDNAProperty& InitPropertyForAIPlayer(const RoleChangableProperty& growBasicProperty, float addPercent);
};

/// The bonus of a role skin at an enhancement level, whoever wears it.
struct RoleSkinProperty : RoleChangableProperty {
    RoleSkinProperty& InitProperty(const RoleChangableProperty& growBasicProperty, int skinId, int enhanceLevel);
};

/// The bonus of a melee-weapon skin at an enhancement level, whoever wears it.
struct RoleMeleeWeaponSkinProperty : RoleChangableProperty {
    RoleMeleeWeaponSkinProperty& InitProperty(const RoleChangableProperty& growBasicProperty, int skinId,
                                              int enhanceLevel);
};

/// What the caps have cut off, kept so that it can be given back before a layer changes.
struct RoleOverflowProperty : RoleChangableProperty {
    /// Sets the excess of a property; it does not add to it. An unknown name changes nothing.
    void AddOverflow(std::string_view key, double value) { SetValue(key, value); }
};

/// The sum of the divine-skill entries that act at once.
using DivineSkillProperty = RoleChangableProperty;

}  // namespace Game
