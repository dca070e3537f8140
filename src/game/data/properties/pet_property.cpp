/*
 * Fills the four layers of a pet's figures from configuration rows. The basic layer takes over a
 * row's numbers, and the level-up layer sums the rows up to a level. The other two are shares of a
 * growth base that the caller must have complete beforehand, as they read it once and do not
 * follow later changes.
 */
#include "game/data/properties/pet_property.h"

#include "game/data/config/pet_data.h"
#include "game/data/data_system.h"
#include "game/data/properties/property_change.h"

namespace Game {

PetBasicProperty& PetBasicProperty::InitProperty(const PetData& petData) {
    TakeNumbers(petData);
    return *this;
}

PetLevelUpProperty& PetLevelUpProperty::InitProperty(int level, float growFactor) {
    // Rows add to what the layer already holds, so a second call without Reset counts them twice.
    for (const auto row : DataSystem::GetConfigTable<PetUpgradData>()->Rows()) {
        if (row->level <= level) UpdateData(*row, growFactor);
    }
    return *this;
}

PetLevelUpProperty& PetLevelUpProperty::UpdateProperty(int level, float growFactor) {
    Reset();
    return InitProperty(level, growFactor);
}

void PetLevelUpProperty::UpdateData(const PetUpgradData& row, float growFactor) {
    // Using real without asking IsInt relies on every number of this group being a float.
    for (const auto& field : IPetChangableProperty::Fields()) {
        // With a growFactor of 1.5, damage rows of 2 and 3 add 3 + 4.5 = 7.5.
        this->*field.real += row.*field.real * growFactor;
    }
}

PetIntensifyProperty& PetIntensifyProperty::InitProperty(int intensifyLevel,
                                                         const PetChangableProperty& growBasicProperty) {
    const auto row = DataSystem::GetConfigTable<PetIntensifyData>()->Where(
        [&](const PetIntensifyData& data) { return data.level == intensifyLevel; });
    // Without a row the layer keeps its numbers, which are zeros after UpdateProperty's Reset.
    if (row) UpdateData(*row, growBasicProperty);
    return *this;
}

PetIntensifyProperty& PetIntensifyProperty::UpdateProperty(int intensifyLevel,
                                                           const PetChangableProperty& growBasicProperty) {
    Reset();
    return InitProperty(intensifyLevel, growBasicProperty);
}

void PetIntensifyProperty::UpdateData(const PetIntensifyData& row, const PetChangableProperty& growBasicProperty) {
    for (const auto& field : IPetChangableProperty::Fields()) {
        // A growth base of 200, a row's 0.1 and a factor of 2 give 40.
        this->*field.real = growBasicProperty.*field.real * row.*field.real * row.factor;
    }
}

PetSkinProperty& PetSkinProperty::InitProperty(const PetChangableProperty& growBasicProperty,
                                               const PetSkinData& skinData) {
    ApplyPropertyChanges(skinData.propertyConfig, growBasicProperty, *this, "宠物皮肤属性");
    return *this;
}

}  // namespace Game
