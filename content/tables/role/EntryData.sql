-- The entries that equipment draws: each effect at each quality from White to Red, growing by `step` a quality.
-- `shown` turns the amount into the number of the description. Their effect icon, `icon2`, says that they raise a
-- property for as long as the piece is worn.
WITH effects (number, effect, icon, property, valueType, step, shown) AS (VALUES
    (1,  'hp',          'heart',          'r_maxHp',            PropertyChangeValueType::Value,   40,    1),
    (2,  'armor',       'shield',         'r_maxArmor',         PropertyChangeValueType::Value,   15,    1),
    (3,  'crit',        'target',         'w_critProb',         PropertyChangeValueType::Value,   0.01,  100),
    (4,  'crit_damage', 'flash',          'w_critDamage',       PropertyChangeValueType::Value,   0.04,  100),
    (5,  'weak_damage', 'crosshairs',     'w_weakDamage',       PropertyChangeValueType::Value,   0.04,  100),
    (6,  'damage',      'sword',          'w_damage',           PropertyChangeValueType::Percent, 0.03,  100),
    (7,  'fire_rate',   'speedometer',    'w_shootSpeed',       PropertyChangeValueType::Percent, 0.02,  100),
    (8,  'speed',       'run',            'r_runSpeed',         PropertyChangeValueType::Value,   0.1,   1),
    (9,  'regen',       'heart-pulse',    'r_armorRevert',      PropertyChangeValueType::Value,   0.01,  100),
    (10, 'guard',       'shield-outline', 'r_damageReduction',  PropertyChangeValueType::Value,   0.01,  100),
    (11, 'cooldown',    'timer',          'r_skillCDReduction', PropertyChangeValueType::Value,   0.015, 100),
    (12, 'pickup',      'magnet',         'r_pickUpDistance',   PropertyChangeValueType::Value,   0.25,  1))
INSERT INTO EntryData (ID, effect, quality, level, name, describe, icon, icon2, propertyName, propertyChangeValueType,
                       args, showCount, combatScore)
SELECT 1000 + 10 * number + n, effect, n, n, 'entry_' || effect, 'entry_' || effect || '_describe', icon,
       'arrow-up-bold', property, valueType, printf('%g', step * n), printf('%g', step * n * shown), 10 * n
FROM effects, numbers
WHERE n BETWEEN Quality::White AND Quality::Red;

-- The triggered entries of the other qualities that a Purple, Orange or Red piece draws, copied from the Purple row of
-- each: the id holds the quality and the number of the Purple one (20201 is the Green 2001). Those of Orange and Red
-- rank above it in their effect group.
INSERT INTO EntryData (ID, effect, quality, level, name, describe, icon, icon2, propertyName, activeType,
                       propertyChangeValueType, args, entryLogic, showCount, buffId, cd, isShow)
SELECT 20000 + 100 * n + (ID - 2000), effect, n, max(1, n - Quality::Blue), name, describe, icon, icon2, propertyName,
       activeType, propertyChangeValueType, args, entryLogic, showCount, buffId, cd, isShow
FROM EntryData, numbers
WHERE ID BETWEEN 2001 AND 2045 AND n IN (Quality::Green, Quality::Blue, Quality::Orange, Quality::Red);
