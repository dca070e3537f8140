#pragma once

#include "framework/data/sql_data.h"
#include "framework/ui/red_dot/red_dot_data.h"
#include "game/data/properties/property_groups.h"
#include "game/namespace.h"

namespace Game {

struct RoleData;

/// A copy of the role's base properties. The table stays empty.
struct PlayerBasicPropertyData : SQLData, IRoleChangableProperty, IWeaponChangableProperty {
    void UpdateData(const RoleData& roleData);
};

/// An unlocked role skill.
struct PlayerSkillData : SQLData {
    int skillId = 0;           // RoleSkillData id
    bool isEquipment = false;  // it sits in its slot
    RedDotState redDotState = RedDotState::None;
    int level = 0;  // from 1

    /// Raises level 0 to 1.
    bool DataDetection() override;
};

/// A talent that has been learnt.
struct PlayerTalentData : SQLData {
    int talentId = 0;
    int talentLevel = 0;
};

/// A divine-skill node that the player can see.
struct PlayerDivineSkillData : SQLData {
    int divineSkillId = 0;
    int curLevel = 0;  // 0 until a point is spent on it
    bool isStartPoint = false;
};

}  // namespace Game
