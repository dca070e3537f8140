#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/enums/role_enums.h"
#include "game/namespace.h"

namespace Game {

/// A companion soldier.
struct AlliesData : SQLData {
    int skinId = 0;
    std::string weapons;
    std::string armorCores;
    RoleRank rank = RoleRank::Soldier;
    int level = 0;
    std::string rankUpPath;  // the levels at which it ranked up, joined by "_"
};

/// A story character who fights beside the role, perhaps with a pet.
struct BattleNpcData : SQLData {
    std::string name;
    std::string model;
    RoleRank rank = RoleRank::Soldier;
    float speed = 0;
    int weaponId = 0;
    std::string weaponModel;
    int maxHp = 0;
    std::string btTree;  // its behaviour tree
    std::string petName;
    std::string petModel;
    std::string petSkin;
    std::string petBTTree;
    int petSkill = 0;  // PetSkillData id
    float petSpeed = 0;
};

}  // namespace Game
