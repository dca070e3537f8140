#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/shared_columns.h"
#include "game/data/enums/damage_enums.h"
#include "game/data/enums/equipment_enums.h"
#include "game/data/enums/item_enums.h"
#include "game/data/properties/property_groups.h"
#include "game/namespace.h"

namespace Game {

/// The columns that decide an equipment's entries (affixes). With no entrySlot, entryQuality or entryEffect it has
/// none.
struct IEntryInfoData {
    std::string entrySlot;                  // weighted choice list of the number of random entries
    std::string entryQuality;               // weighted choice list of each random entry's Quality, as its number
    std::string entryEffect;                // EntryData::effect names joined by "@"; none is drawn twice
    std::string leastEntryCountAndQuality;  // qualities joined by "_": one guaranteed entry for each
    int initCostGold = 0;                   // base cost of a recast
    int maxRandomEntryCount = 0;
    int costSoul = 0;      // recast cost for each random entry
    int lockCostSoul = 0;  // recast cost for each locked entry
};

/// The columns that weapons and armour cores share.
struct IEquipmentData : IEntryInfoData, ICombatScoreData {
    int level = 0;
    int equipLevel = 0;                 // the player level that it is meant for
    bool isLevelUpFllowPlayer = false;  // it levels up with the player
    std::string dismantleMat;           // item cost list given back for dismantling it
    std::string enhanceMat;             // item cost list of an enhancement, before EquipEnhanceData's factors
    std::string costCurrency;           // "gold|soul|mithril" of an enhancement, before EquipEnhanceData's factor
    bool isAlloy = false;               // the alloy chest can give it
};

/// A weapon of one kind, quality and level. ID is its item id.
struct WeaponData : QualityableData, IEquipmentData, IWeaponChangableProperty {
    WeaponType weaponType = WeaponType::Pistol;
    BulletType bulletType = BulletType::Normal;
    DamageType damageType = DamageType::None;
    // With damageType it names the boost and the reduction, as in DamageBoost_Weapon_Pistol
    std::string damageSubType;
    int costBulletCount = 0;  // ammunition for each shot
    int fireBulletCount = 0;  // bullets in each shot
    float flySpeed = 0;
    float flyAcceleratedSpeed = 0;
    ShootMode shootMode = ShootMode::Rifle_Auto;
    std::string shootModeArgs;  // Rifle_NCount: "shots_seconds between bursts"; Rifle_Line: "starting speed_rise"
    int fllowPlayerType = 0;    // the rows among which it moves as the player levels up
    std::string fireSound;
    std::string hitSound;  // empty: the sound of the surface hit
    RifleType rifleType = RifleType::Normal;
    RPGType rpgType = RPGType::Normal;
    ShotGunType shotGunType = ShotGunType::Normal;
    int buffId = 0;  // BuffData id put on a monster hit
};

/// An armour core. ID is its item id.
struct ArmorCoreData : QualityableData, IEquipmentData {
    ArmorCoreType type = ArmorCoreType::Head;
    std::string name;
    int armor = 0;
    int maxHp = 0;
};

/// An enhancement level of the weapons or the armour cores of one quality.
struct EquipEnhanceData : SQLData {
    EquipmentType equipmentType = EquipmentType::Weapon;
    Quality quality = Quality::Gray;
    int level = 0;
    std::string enhanceMatFac;  // one factor for each entry of the equipment's enhanceMat, joined by "@"
    float costCurrencyFac = 0;
    std::string propertyConfig;       // property change list
    float combatAddPercent = 0;       // fraction added to the base combat score
    std::string configOnUI;           // the bonuses as shown, joined by "@"
    float currencyReturnPercent = 0;  // fraction of the currency given back on dismantling
};

/// The odds of the alloy chest, each from 0 to 1. Only the first row is read.
struct AlloyBoxData : SQLData {
    // A piece is purple with purplePro, and otherwise orange or red in proportion.
    float purplePro = 0;
    float orangePro = 0;
    float redPro = 0;

    // The sum of these is the chance of a weapon.
    float riflePro = 0;
    float shotGunPro = 0;
    float rpgPro = 0;
    float pistolPro = 0;

    // Otherwise it is an armour core, its slot drawn in proportion.
    float headPro = 0;
    float chestPro = 0;
    float handPro = 0;
    float legPro = 0;
    float footPro = 0;
};

/// A kind of ammunition.
struct BulletData : SQLData {
    BulletType bulletType = BulletType::Normal;
    std::string name;
    std::string icon;
};

/// A weapon accessory. ID is its item id.
struct WeaponAccData : SQLData {
    std::string name;
    std::string prefab;
};

/// The effects of a kind of damage. Nothing reads this table.
struct DamageData : SQLData {
    DamageType damageType = DamageType::None;
    std::string damageSubType;
    std::string effectOnModel;
    std::string effectOnUI;
};

}  // namespace Game
