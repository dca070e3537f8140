/*
 * Describes weapons, armour cores and their supporting tables to reflection. Weapons and cores
 * name QualityableData as their base, which brings in quality; the columns of their other parent
 * structs are spelled out in each list. A column added to IEquipmentData or IEntryInfoData
 * therefore belongs in both lists.
 */
#include "game/data/config/equipment_data.h"

#include "engine/core/reflection.h"

namespace Game {

// The w_ columns come from IWeaponChangableProperty.
TORVEX_TYPE(WeaponData, QualityableData, w_shootRange, w_shootSpeed, w_accuracy, w_fireAccuracy, w_critProb, w_damage,
            w_critDamage, w_damageRange, w_weakDamage, level, weaponType, bulletType, damageType, damageSubType,
            entrySlot, entryQuality, entryEffect, leastEntryCountAndQuality, initCostGold, maxRandomEntryCount,
            costSoul, lockCostSoul, costBulletCount, fireBulletCount, flySpeed, flyAcceleratedSpeed, combatScore,
            equipLevel, shootMode, shootModeArgs, isLevelUpFllowPlayer, fllowPlayerType, fireSound, hitSound,
            dismantleMat, enhanceMat, costCurrency, isAlloy, rifleType, rpgType, shotGunType, buffId);

TORVEX_TYPE(ArmorCoreData, QualityableData, type, name, level, entrySlot, entryQuality, entryEffect, armor, maxHp,
            combatScore, equipLevel, leastEntryCountAndQuality, initCostGold, maxRandomEntryCount, costSoul,
            lockCostSoul, isLevelUpFllowPlayer, dismantleMat, enhanceMat, costCurrency, isAlloy);

// An enhanceMatFac of "1@2" takes the first material of enhanceMat at its base amount and doubles
// the second, so both lists need the same number of entries.
TORVEX_TYPE(EquipEnhanceData, SQLData, equipmentType, quality, level, enhanceMatFac, costCurrencyFac, propertyConfig,
            combatAddPercent, configOnUI, currencyReturnPercent);

// With purplePro 0.5, orangePro 0.3 and redPro 0.1, the half that is not purple splits three to
// one: 0.375 orange and 0.125 red.
TORVEX_TYPE(AlloyBoxData, SQLData, purplePro, orangePro, redPro, riflePro, shotGunPro, rpgPro, pistolPro, headPro,
            chestPro, handPro, legPro, footPro);

TORVEX_TYPE(BulletData, SQLData, bulletType, name, icon);

TORVEX_TYPE(WeaponAccData, SQLData, name, prefab);

TORVEX_TYPE(DamageData, SQLData, damageType, damageSubType, effectOnModel, effectOnUI);

}  // namespace Game
