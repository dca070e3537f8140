#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/config/item_data.h"
#include "game/data/enums/damage_enums.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/pet_enums.h"
#include "game/data/enums/skin_enums.h"
#include "game/data/properties/property_groups.h"
#include "game/namespace.h"

namespace Game {

/// A kind of pet, with its base properties.
struct PetData : SQLData, IPetChangableProperty {
    PetModel prefab = PetModel::PetRambo;
    int incubationDuration = 0;  // seconds
    PetType petType = PetType::Melee;
    Quality quality = Quality::Gray;
    float growfactor = 0;  // scales what it gains with each level
    std::string name;      // text key
    std::string petTalk;   // parts joined by "@"; parts 2 to 5 are "chance|key#key..." for those idle animations
    std::string describe;  // text key
    std::string icon;
    int petSkin = 0;    // PetSkinData id of its default skin
    int skill = 0;      // PetSkillData id
    int roleSkill = 0;  // RoleSkillData id of the active skill that it gives the role
    int maxLevle = 0;
    int maxIntensifyLevel = 0;
    int buffId = 0;  // BuffData id given to the role when a battle starts
    bool isDownload = false;
    std::string downloadKey;
    int quickIncubateCost = 0;  // soul fragments to hatch at once
};

/// A pet egg, which is an item.
struct PetEggData : ItemData {
    float incubationDuration = 0;
    std::string getProbability;  // "pet_chance@..."; chances that sum to less than 1 may give no pet
    std::string eggModel;
};

/// A pet level. The properties are what the level adds, before the pet's growth factor.
struct PetUpgradData : SQLData, IPetChangableProperty {
    int level = 0;
    int needExp = 0;  // to leave this level
};

/// A pet's enhancement level. The properties are fractions of the pet's growth base.
struct PetIntensifyData : SQLData, IPetChangableProperty {
    int petId = 0;          // PetData id
    int level = 0;          // the enhancement level that the step leads to
    float factor = 0;       // scales the properties
    float successRate = 0;  // 0 to 1
    std::string costItems;  // "item_count|..."
    int costGold = 0;
    int costSoul = 0;
    bool isLevelDown = false;
    int levelDownLevel = 0;  // above this level a failure loses a level
};

/// A pet's battle skill.
struct PetSkillData : SQLData {
    DamageType damageType = DamageType::None;
    std::string damageSubType;
    std::string name;  // text key
    std::string icon;
    float cd = 0;             // seconds
    std::string usingRange;   // "min_max_angle": where it can be used
    std::string damageRange;  // "min_max_angle" of the hit, or "0" for none
    float damage = 0;         // only shown
    std::string args;         // the class's own values
    std::string anim;
    std::string effect;
    std::string field;     // the skill's class
    std::string describe;  // text key
    int buffId = 0;
    float damageFac = 0;  // times the pet's damage
};

/// A pet skin.
struct PetSkinData : SQLData {
    PetSkinType type = PetSkinType::PetRambo;
    PetModel prefab = PetModel::PetRambo;  // the pet that wears it
    std::string name;                      // text key
    int price = 0;                         // soul fragments
    std::string icon;
    Quality quality = Quality::Gray;
    std::string sdkName;         // analytics name
    std::string petSkinModel;    // also names its download
    std::string describe;        // text key
    int rewardId = 0;            // RewardData id granted when it is first unlocked
    std::string giftDesc;        // text key
    std::string propertyConfig;  // property change list
    std::string propertyDescribe;
    BuySkinType buySkin = BuySkinType::Buy;
    int adCount = 0;                 // adverts to watch for an AD skin
    std::string propertyConfigOnUi;  // "key|value@...": the bonuses as shown
    int rewardId1 = 0;
    bool isDownload = false;
    bool isLoadSkinMode = false;
};

/// An area that a pet can explore.
struct PetSeekData : SQLData {
    int chapter = 0;
    int areaId = 0;  // kept in the pet's row while it explores
    std::string name;
    int costTime = 0;  // seconds
    int reward = 0;    // RewardData id
    std::string describe;
    std::string icon;
    int petAddExp = 0;  // for the battle pet
};

/// What exploring yields for pets of one quality.
struct PetSeekRewardData : SQLData {
    Quality quality = Quality::Gray;
    float goldReward = 0;     // for each CommonData::petSeekGoldTime
    std::string otherReward;  // "reward_time|...": the RewardData id for each item time
    int fastReward = 0;       // RewardData id of a fast exploration
    float expCount = 0;       // for each CommonData::petSeekGoldTime
    float qualityGain = 0;    // gold and experience are multiplied by 1 + this
};

}  // namespace Game
