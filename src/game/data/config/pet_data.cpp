/*
 * Names the columns of the pet tables for the engine's reflection, giving each struct's base and
 * then its fields. The names double as column names, so spellings such as maxLevle have to match
 * the data, and a field added to a struct stays unregistered until it is listed here.
 */
#include "game/data/config/pet_data.h"

#include "engine/core/reflection.h"

namespace Game {

// The six names from damage on are inherited from IPetChangableProperty, which is not the base
// named here, so they are listed one by one.
TORVEX_TYPE(PetData, SQLData, prefab, incubationDuration, petType, quality, growfactor, name, petTalk, describe, icon,
            petSkin, skill, roleSkill, maxLevle, maxIntensifyLevel, buffId, isDownload, downloadKey, quickIncubateCost,
            damage, walkSpeed, runSpeed, pickUpDistance, skillSupportFactor, skillCDReduction);

TORVEX_TYPE(PetEggData, ItemData, incubationDuration, getProbability, eggModel);

TORVEX_TYPE(PetUpgradData, SQLData, level, needExp, damage, walkSpeed, runSpeed, pickUpDistance, skillSupportFactor,
            skillCDReduction);

TORVEX_TYPE(PetIntensifyData, SQLData, petId, level, factor, successRate, costItems, costGold, costSoul, isLevelDown,
            levelDownLevel, damage, walkSpeed, runSpeed, pickUpDistance, skillSupportFactor, skillCDReduction);

TORVEX_TYPE(PetSkillData, SQLData, damageType, damageSubType, name, icon, cd, usingRange, damageRange, damage, args,
            anim, effect, field, describe, buffId, damageFac);

TORVEX_TYPE(PetSkinData, SQLData, type, prefab, name, price, icon, quality, sdkName, petSkinModel, describe, rewardId,
            giftDesc, propertyConfig, propertyDescribe, buySkin, adCount, propertyConfigOnUi, rewardId1, isDownload,
            isLoadSkinMode);

TORVEX_TYPE(PetSeekData, SQLData, chapter, areaId, name, costTime, reward, describe, icon, petAddExp);

// With a qualityGain of 0.5, 200 gold becomes 200 * 1.5 = 300.
TORVEX_TYPE(PetSeekRewardData, SQLData, quality, goldReward, otherReward, fastReward, expCount, qualityGain);

}  // namespace Game
