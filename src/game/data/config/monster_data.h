#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/enums/damage_enums.h"
#include "game/data/enums/monster_enums.h"
#include "game/data/properties/property_groups.h"
#include "game/namespace.h"

namespace Game {

/// The columns that every monster row has.
struct FrameMonsterSql : SQLData {
    std::string skills;   // "skill_weight@...": MonsterSkillData ids; the heaviest usable skill is chosen
    std::string dropIDs;  // "package_chance@...": DropPackageData ids, each tried when the monster dies
};

/// A monster as a level places it: figures, rewards and behaviour tuning.
struct MonsterData : FrameMonsterSql, IMonsterChangableProperty, IDamageBoost, IDamageReduction {
    std::string dropIDs1;  // replaces dropIDs until the monster's first drop
    int level = 0;
    float stiffDuration = 0;   // seconds
    float stiffCD = 0;         // seconds after a stagger has ended before the next can start
    float speedSwitchDis = 0;  // distance at which a chase changes between running and walking
    int baseData = 0;          // MonsterBaseData id
    int soulFragment = 0;      // for the kill
    int demonGold = 0;         // for the kill
    int exp = 0;               // for the kill
    float viewScale = 0;
    float bronEffectScale = 0;      // scale of the birth effect
    std::string exceteFlag;         // execution variants joined by "_"; one is drawn
    float stopMoveDistance = 0;     // distance at which a chase stops
    int maxHurtTimes = 0;           // hits taken that start a defensive chase
    float maxHurtHPPercentage = 0;  // share of health lost that starts a defensive chase
    float defensiveTime = 0;        // seconds that a defensive chase lasts
    float runAwayHPLimit = 0;       // health threshold for running away
    int runAwayUseSkillTimes = 0;   // skill uses before running away
    int runAwayUseMeleeSkillTimes = 0;
    float reduceDamageEffect = 0;
    float walkSpeedFac = 0;       // times baseSpeed
    float runSpeedFac = 0;        // times baseSpeed
    float defensiveSpeedFac = 0;  // times baseSpeed
    float runAwaySpeedFac = 0;    // times baseSpeed
    int buffId = 0;               // BuffData id carried from birth
    float jumpSpeedFac = 0;       // scales the take-off time of jump skills
    int conquerCount = 0;         // conquer points for the kill
    int growthCount = 0;          // tower growth points for the kill
    MonsterType monsterType = MonsterType::HellDog;
    std::string monsterTalk;  // "chance@key#key...": what it may say
    float score = 0;          // tower score for the kill
    std::string monsterName;  // shown on the health bar
    bool isChapterBoss = false;
    bool isDropRemove = false;  // each drop package is given only once
    bool isSpecial = false;     // the health bar has the special frame
    int pvpScore = 0;
    bool canImprison = false;
    bool canDizziness = false;
    int unlockDropParticle = 0;  // the unlock drop left at its death, a SceneEffectName; 0 for none
    std::string args;            // the kind's own values joined by "_"
    int rankListScore = 0;       // leaderboard score for the kill

    float DamageReduction_Base() const override { return damageReduction; }
};

/// What all monsters of one model share: senses, sounds and animation names.
struct MonsterBaseData : SQLData {
    MonsterModel model = MonsterModel::HellDog;
    MonsterType type = MonsterType::HellDog;
    MonsterLevel level = MonsterLevel::D;
    std::string name;     // text key
    float viewAngle = 0;  // degrees
    float viewDistance = 0;
    float meleeHurt = 0;
    std::string bronSound;        // played at birth
    std::string aniMonsterModel;  // first segment of its animation and execution names
    std::string dieSound;
    std::string hurtSound;
    float headHurtFac = 0;    // factor on head shots
    float bigHeadScale = 0;   // head scale under the big-head theme
    std::string dangerValue;  // "threshold_value@threshold_value@value"
};

/// The columns that every monster skill row has.
struct FrameMonsterSkillSql : SQLData {
    SkillType type = SkillType::Melee;
    DamageType damageType = DamageType::None;
    std::string damageSubType;
    std::string name;
    std::string anim;
    float castTime = 0;       // seconds
    float delayCastTime = 0;  // seconds before the cast
    float cd = 0;             // seconds
    std::string objField;     // the skill's class
    std::string range;        // "min_max_angle": where it can be used
    std::string damageRange;  // "distance_angle" of the hit, or "0" for none
    float damageFac = 0;      // times the monster's damage
    std::string args;         // the class's own values joined by "_"
    float force = 0;          // push of the hit
    std::string monsterTalk;  // "chance@key#key...": what the monster may say
    bool canBreak = false;    // a hit can interrupt it
    int buffId = 0;           // BuffData id given by the hit
    float attackSpeed = 0;    // times the monster's attack speed while casting
    float firstSkillCD = 0;   // seconds before the first use
};

/// A monster skill.
struct MonsterSkillData : FrameMonsterSkillSql {};

}  // namespace Game
