-- Every weapon and armour core is a kind, in a series, at a quality and a level. Its id spells that out:
-- 31 (weapon) or 21 (core), the kind's number, the series in two digits, the quality, and the level in two digits.

-- The figures are those of a Green piece of level 1.
CREATE TEMP TABLE weapon_kinds (kind, key, subType, icon, bullet, damage, shotsPerSecond, reach, accuracy, fireAccuracy,
                                bulletsPerShot, blastRadius, flySpeed, sound, score);
INSERT INTO weapon_kinds VALUES
    (WeaponType::Pistol,  'pistol',  'Pistol',  'target',     BulletType::Pistol,   40,  3,   40,  0.3,  1.2, 1, 0, 90, 'shot_pistol',  60),
    (WeaponType::Rifle,   'rifle',   'Rifle',   'crosshairs', BulletType::Normal,   26,  8,   50,  0.5,  2.5, 1, 0, 110, 'shot_rifle',   100),
    (WeaponType::ShotGun, 'shotgun', 'ShotGun', 'blur',       BulletType::Shrapnel, 24,  1.2, 18,  4,    6,   8, 0, 0,  'shot_shotgun', 100),
    (WeaponType::RPG,     'rpg',     'RPG',     'rocket',     BulletType::Rocket,   320, 0.6, 60,  0.3,  1,   1, 4, 30, 'shot_rocket',  110),
    (WeaponType::Sniper,  'sniper',  'Sniper',  'crosshairs-gps', BulletType::Normal, 220, 0.8, 120, 0.05, 2, 1, 0, 220, 'shot_energy',  110);

CREATE TEMP TABLE core_kinds (kind, key, icon, armor, hp, score);
INSERT INTO core_kinds VALUES
    (ArmorCoreType::Head,  'head',  'face',        20, 60,  40),
    (ArmorCoreType::Chest, 'chest', 'shield',      40, 100, 70),
    (ArmorCoreType::Hand,  'hand',  'hand-pointing-right', 15, 50, 30),
    (ArmorCoreType::Leg,   'leg',   'walk',        25, 80,  50),
    (ArmorCoreType::Foot,  'foot',  'run',         15, 50,  30);

-- What a quality brings. `rareMats` is what its enhancements take besides scrap or plate.
CREATE TEMP TABLE grades (quality, power, slots, entryQuality, guaranteed, rareMats, currency, crateWeight);
INSERT INTO grades VALUES
    (Quality::White,  0.8,  '',          '',               '',  '',               '',        0),
    (Quality::Green,  1,    '1_100',     '1_60@2_40',      '',  '',               '100|0|0', 60),
    (Quality::Blue,   1.25, '1_50@2_50', '2_60@3_40',      '',  '@1003_1',        '150|0|0', 30),
    (Quality::Purple, 1.6,  '2_100',     '2_30@3_50@4_20', '4', '@1003_2',        '220|0|0', 8),
    (Quality::Orange, 2,    '2_50@3_50', '3_40@4_40@5_20', '5', '@1003_2@1004_1', '320|0|1', 2),
    (Quality::Red,    2.6,  '3_100',     '4_40@5_40@6_20', '6', '@1003_3@1004_2', '450|0|2', 0);

-- Series 1 is the standard one, 2 follows the player's level (weapons only), and 3 comes from the alloy chest, which
-- draws it at the player's level.
CREATE TEMP TABLE variants AS
WITH series (series, suffix, lowest, highest, lastLevel, bonus) AS (VALUES
    (1, '',        Quality::White,  Quality::Red,    1,  1),
    (2, '_living', Quality::Orange, Quality::Orange, 70, 0.8),
    (3, '_alloy',  Quality::Purple, Quality::Red,    70, 1.15))
SELECT series, suffix, grades.*, n AS level, series * 1000 + quality * 100 + n AS idTail,
       power * bonus * (1 + 0.02 * (n - 1)) AS factor
FROM series, grades, numbers
WHERE quality BETWEEN lowest AND highest AND n BETWEEN 1 AND lastLevel;

CREATE TEMP TABLE weapons AS
SELECT 31000000 + kind * 100000 + idTail AS id, 'weapon_' || key || suffix AS name, * FROM weapon_kinds, variants;
CREATE TEMP TABLE cores AS
SELECT 21000000 + kind * 100000 + idTail AS id, 'core_' || key || suffix AS name, * FROM core_kinds, variants
WHERE series <> 2;

INSERT INTO ItemData (ID, type, quality, level, name, describe, icon, prefabName, price, stackMax, itemAddType)
SELECT id, ItemType::Weapon, quality, level, name, name || '_describe', icon, 'Weapon_' || subType,
       round(0.8 * score * factor * factor), 1, ItemAddType::InBag FROM weapons
UNION ALL
SELECT id, ItemType::ArmorCore, quality, level, name, name || '_describe', icon, '',
       round(0.8 * score * factor * factor), 1, ItemAddType::InBag FROM cores;

-- The triggered entries join the pools from Purple on: those that act on the role's own attacks on weapons, where
-- they run while the weapon is in hand, and those that answer what happens to the role on armour cores.
CREATE TEMP TABLE triggered AS
WITH kinds AS (SELECT effect, activeType IN (EntryActiveType::OnHitMonster, EntryActiveType::OnKillMonster,
                                             EntryActiveType::OnFire, EntryActiveType::OnSwitchWeapon,
                                             EntryActiveType::OnExecute) AS onWeapon
               FROM EntryData WHERE ID BETWEEN 2001 AND 2045 ORDER BY ID)
SELECT (SELECT '@' || group_concat(effect, '@') FROM kinds WHERE onWeapon) AS weapon,
       (SELECT '@' || group_concat(effect, '@') FROM kinds WHERE NOT onWeapon) AS core;

-- A recast draws no effect that the piece has, so each list holds enough for a full set twice over. A sniper's damage
-- counts as a rifle's, since no boost or reduction is named after it.
INSERT INTO WeaponData (ID, weaponType, quality, level, equipLevel, bulletType, damageType, damageSubType, w_damage,
                        w_shootSpeed, w_shootRange, w_accuracy, w_fireAccuracy, w_damageRange, costBulletCount,
                        fireBulletCount, flySpeed, fireSound, hitSound, combatScore, isLevelUpFllowPlayer, fllowPlayerType,
                        isAlloy, enhanceMat, costCurrency, dismantleMat, entrySlot, entryQuality,
                        leastEntryCountAndQuality, entryEffect, initCostGold, costSoul, lockCostSoul, maxRandomEntryCount)
SELECT id, kind, quality, level, level, bullet, DamageType::Weapon, replace(subType, 'Sniper', 'Rifle'), round(damage * factor),
       shotsPerSecond, reach, accuracy, fireAccuracy, blastRadius, 1,
       bulletsPerShot, flySpeed, sound, CASE WHEN blastRadius > 0 THEN 'explosion' ELSE '' END, round(score * factor), series = 2, series,
       series = 3, '1001_2' || rareMats, currency, '1001_' || (2 * quality) || rareMats, slots, entryQuality,
       guaranteed, 'damage@fire_rate@crit@crit_damage@weak_damage@speed@cooldown@pickup' ||
       CASE WHEN quality >= Quality::Purple THEN triggered.weapon ELSE '' END, 1, 1, 2, 4
FROM weapons, triggered;

INSERT INTO ArmorCoreData (ID, type, quality, level, equipLevel, name, armor, maxHp, combatScore, isAlloy, enhanceMat,
                           costCurrency, dismantleMat, entrySlot, entryQuality, leastEntryCountAndQuality, entryEffect,
                           initCostGold, costSoul, lockCostSoul, maxRandomEntryCount)
SELECT id, kind, quality, level, level, name, round(armor * factor), round(hp * factor), round(score * factor),
       series = 3, '1002_2' || rareMats, currency, '1002_' || (2 * quality) || rareMats, slots, entryQuality,
       guaranteed, 'hp@armor@regen@guard@speed@cooldown@pickup@crit' ||
       CASE WHEN quality >= Quality::Purple THEN triggered.core ELSE '' END, 1, 1, 2, 4
FROM cores, triggered;

-- Each level adds 4%. The last is that of an alloy piece at player level 70 in chapter 7. The rarer materials are
-- needed only from the fifth and the tenth level on.
WITH types (type) AS (VALUES (EquipmentType::Weapon), (EquipmentType::Aromor))
INSERT INTO EquipEnhanceData (equipmentType, quality, level, enhanceMatFac, costCurrencyFac, currencyReturnPercent,
                              combatAddPercent, propertyConfig, configOnUI)
SELECT type, quality, n, printf('%g@%g@%g', 1 + 0.25 * (n - 1), n / 5 * 0.5, n / 10 * 0.5), 1 + 0.3 * (n - 1), 0.5,
       0.04 * n,
       CASE type WHEN EquipmentType::Weapon THEN printf('w_damage|Add|Percent|%g', 0.04 * n)
                 ELSE printf('r_maxHp|Add|Percent|%g@r_maxArmor|Add|Percent|%g', 0.04 * n, 0.04 * n) END,
       CASE type WHEN EquipmentType::Weapon THEN printf('bonus_damage|+%d%%', 4 * n)
                 ELSE printf('bonus_health|+%d%%@bonus_armor|+%d%%', 4 * n, 4 * n) END
FROM types, grades, numbers
WHERE quality >= Quality::Green AND n BETWEEN 0 AND 200;

-- The crates have one drop package for each kind. Those of chapter 2 give each quality the weight that the quality
-- below it has in chapter 1.
CREATE TEMP TABLE crate_contents AS
SELECT 7002 AS crate, 5100 + kind AS package, id, crateWeight FROM weapons
WHERE series = 1 AND crateWeight > 0 AND kind <> WeaponType::Sniper
UNION ALL
SELECT 7003, 5200 + kind, id, crateWeight FROM cores WHERE series = 1 AND crateWeight > 0
UNION ALL
SELECT 7005, 5300 + kind, weapons.id, below.crateWeight FROM weapons JOIN grades AS below
ON below.quality = weapons.quality - 1
WHERE series = 1 AND below.crateWeight > 0 AND kind <> WeaponType::Sniper
UNION ALL
SELECT 7006, 5400 + kind, cores.id, below.crateWeight FROM cores JOIN grades AS below ON below.quality = cores.quality - 1
WHERE series = 1 AND below.crateWeight > 0;

INSERT INTO DropPackageData (ID, type, args)
SELECT package, DropType::Item, group_concat(id || '_' || crateWeight, '@') FROM crate_contents GROUP BY package;

UPDATE DealChestData SET describe = (SELECT group_concat(id, '@') FROM crate_contents WHERE crate = DealChestData.ID)
WHERE ID IN (SELECT crate FROM crate_contents);
