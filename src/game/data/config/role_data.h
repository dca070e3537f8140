#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/enums/role_enums.h"
#include "game/data/properties/property_groups.h"
#include "game/namespace.h"

namespace Game {

/// The role's base properties. Only the first row is read.
struct RoleData : SQLData, IRoleChangableProperty, IWeaponChangableProperty, IDamageBoost, IDamageReduction {
    float DamageReduction_Base() const override { return r_damageReduction; }
};

/// A role level, and the rank-up that can be taken there.
struct RoleUpgradData : SQLData {
    RoleRank roleRank = RoleRank::Soldier;
    int level = 0;
    bool isRankUp = false;        // the last level of its rank
    std::string needItemGold;     // item cost list of a rank-up of this RankType
    std::string needItemDiamond;  // item cost list of a rank-up of this RankType
    std::string needItemKing;     // item cost list of a rank-up of this RankType
    int needGold = 0;             // for the rank-up
    int needExp = 0;              // to leave this level
    int unlockRoleSkillId = 0;
    std::string combatScore;      // "level_gold_diamond_king", like the increments below
    std::string showUniqueCount;  // the rank's special bonus as shown
    int rewardID = 0;             // RewardData id granted on reaching the level
    int rewardID2 = 0;            // RewardData id granted on reaching the level

    // Increments, each "level_gold_diamond_king": what the level adds, then what a rank-up of each RankType adds.
    std::string r_maxHp;
    std::string r_runSpeed;
    std::string r_maxArmor;
    std::string r_armorRevert;
    std::string r_armorRevertDelay;
    std::string r_hpRevert;
    std::string r_bulletNormalMaxCount;
    std::string r_bulletShrapnelMaxCount;
    std::string r_bulletRocketMaxCount;
    std::string r_bulletEnergyBatteryMaxCount;
    std::string r_executeDistance;
    std::string r_excuteSpeed;
    std::string r_damageReduction;
    std::string r_skillCDReduction;
    std::string r_superRunSpeed;
    std::string r_pickUpDistance;
    std::string r_shootSpeed;
    std::string w_shootRange;
    std::string w_shootSpeed;
    std::string w_accuracy;
    std::string w_fireAccuracy;
    std::string w_damage;
    std::string w_critProb;
    std::string w_weakDamage;
    std::string w_critDamage;
    std::string w_damageRange;
};

/// A role skill.
struct RoleSkillData : SQLData {
    RoleSkillType type = RoleSkillType::Passive;
    std::string skillName;  // the skill's class, a RoleSkillName
    std::string name;       // text key
    std::string describe;   // text key, filled from RoleSkillUpgradData::describeValue
    std::string icon;
    std::string unLockDesc;  // text key
    std::string describe2;   // text key
    std::string sdkKey;      // analytics name
};

/// A level of a role skill.
struct RoleSkillUpgradData : SQLData {
    int skillId = 0;            // RoleSkillData id
    int level = 0;              // from 1
    float cd = 0;               // seconds
    std::string args;           // the class's own numbers joined by "_"
    std::string describeValue;  // the description's values joined by "_"
    int buffId = 0;             // BuffData id carried while the skill acts
    std::string needItem;       // item cost list of reaching this level
    int needGold = 0;
    int entryId = 0;      // EntryData id through which a passive skill acts
    int combat = 0;       // combat score of a passive skill
    float timeScale = 0;  // the game's speed while a time-changing skill acts
};

/// A talent.
struct TalentData : SQLData {
    TalentType type = TalentType::Warlord;
    std::string name;
    std::string icon;
    std::string describe;
    int preTalentId = 0;  // must be learnt first; 0 for none
    int preTalentLevel = 0;
    int entryId = 0;  // EntryData id that it grants
    int maxLevel = 0;
    int talentPoints = 0;  // its price
    int talentLine = 0;
    int soulFragment = 0;
    int gold = 0;
};

/// The cap of one role property.
struct PropertyLimitData : SQLData {
    std::string propertyName;
    std::string propertyLimit;  // a number; anything else caps at 0
};

/// A node of a chapter's divine-skill tree.
struct DivineSkillData : SQLData {
    int divineSkillId = 0;  // the key of the player's rows
    int chapterId = 0;
    std::string previousId;  // the nodes that lead to it, joined by "_"
    bool isStartPoint = false;
    int unlockLevelId = 0;  // the level whose clear opens a start node
    int maxLevel = 0;
    std::string entryIds;   // EntryData ids, with "|" between levels and "_" within one
    std::string costItems;  // item cost list of one level
    int costPoint = 0;      // for each level
    int costGold = 0;       // for each level
    int costSoul = 0;       // for each level
    int score = 0;          // combat score for each level
    std::string name;       // text key
    std::string icon;
    std::string describe;   // the values for describe1, with "_" between levels and "|" within one
    std::string describe1;  // text key
    DivineSkillType divineSkillType = DivineSkillType::Attack;
};

/// A divinity. Nothing reads this table.
struct DivinityData : SQLData {
    std::string name;
    std::string describe;
    int entryId = 0;
};

}  // namespace Game
