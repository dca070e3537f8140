#pragma once

#include "game/data/properties/changable_property.h"
#include "game/data/properties/property_groups.h"

// A pet's figures are the sum of four layers. Basic plus level-up is its growth base, from which the other two are
// computed. InitProperty and UpdateProperty return the layer that they filled; UpdateProperty clears it first.

namespace Game {

struct PetData;
struct PetIntensifyData;
struct PetSkinData;
struct PetUpgradData;

struct PetChangableProperty : ChangableProperty<PetChangableProperty, IPetChangableProperty> {
    static constexpr std::string_view kName = "PetChangableProperty";
};

struct PetBasicProperty : PetChangableProperty {
    PetBasicProperty& InitProperty(const PetData& petData);
};

/// What all levels up to the pet's own have added.
struct PetLevelUpProperty : PetChangableProperty {
    PetLevelUpProperty& InitProperty(int level, float growFactor);
    PetLevelUpProperty& UpdateProperty(int level, float growFactor);

private:
    void UpdateData(const PetUpgradData& row, float growFactor);
};

/// The bonus of an enhancement level. The first row of that level serves every pet.
struct PetIntensifyProperty : PetChangableProperty {
    PetIntensifyProperty& InitProperty(int intensifyLevel, const PetChangableProperty& growBasicProperty);
    PetIntensifyProperty& UpdateProperty(int intensifyLevel, const PetChangableProperty& growBasicProperty);

private:
    void UpdateData(const PetIntensifyData& row, const PetChangableProperty& growBasicProperty);
};

struct PetSkinProperty : PetChangableProperty {
    PetSkinProperty& InitProperty(const PetChangableProperty& growBasicProperty, const PetSkinData& skinData);
};

}  // namespace Game
