-- Levels 0 to 100 of every role and melee-weapon skin. The bonuses are plain amounts, so that they do not depend on
-- the player's level.
INSERT INTO SkinEnhanceData (ID, skinId, level, enhanceMat, costCurrency, combatAddPercent, propertyConfig,
                             propertyConfigOnUI)
SELECT skinId * 1000 + n, skinId, n,
       printf('1003_%d', 1 + n / 5),
       printf('%d|0|%d', 200 * n * quality, 2 * n),
       0.05 * n,
       CASE type
           WHEN SkinType::Role THEN printf('r_maxHp|Add|Value|%d@r_maxArmor|Add|Value|%d', 10 * power, 3 * power)
           ELSE printf('w_critDamage|Add|Value|%.3f@w_weakDamage|Add|Value|%.3f', 0.004 * power, 0.002 * power)
       END,
       CASE type
           WHEN SkinType::Role THEN printf('bonus_health|+%d@bonus_armor|+%d', 10 * power, 3 * power)
           ELSE printf('bonus_crit_damage|+%.1f%%@bonus_weak_damage|+%.1f%%', 0.4 * power, 0.2 * power)
       END
FROM (SELECT ID AS skinId, type, quality, n, 5 * (quality - Quality::White) + n * (1 + quality / 3) AS power
      FROM SkinData, numbers
      WHERE type IN (SkinType::Role, SkinType::MeleeWeapon) AND n <= 100);

-- A skin's card shows its bonuses as it comes.
UPDATE SkinData
SET propertyConfig = (SELECT propertyConfig FROM SkinEnhanceData WHERE skinId = SkinData.ID AND level = 0),
    propertyConfigOnUi = (SELECT propertyConfigOnUI FROM SkinEnhanceData WHERE skinId = SkinData.ID AND level = 0)
WHERE type IN (SkinType::Role, SkinType::MeleeWeapon) AND quality > Quality::White;
