#pragma once

#include "game/data/properties/changable_property.h"
#include "game/data/properties/property_groups.h"

namespace Game {

/// A monster's figures. `Copy` of its MonsterData row gives the basic ones.
struct MonsterChangableProperty
    : ChangableProperty<MonsterChangableProperty, IMonsterChangableProperty, IDamageBoost, IDamageReduction> {
    static constexpr std::string_view kName = "MonsterChangableProperty";

    float DamageReduction_Base() const override { return damageReduction; }
};

}  // namespace Game
