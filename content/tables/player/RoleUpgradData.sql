-- Seven ranks of ten levels. Each increment reads "level_gold_diamond_king".
INSERT INTO RoleUpgradData (ID, level, roleRank, isRankUp, needExp, combatScore, r_maxHp, r_maxArmor, w_damage)
SELECT n, n, (n - 1) / 10, 0, 40 * n + 6 * n * n,
       CASE n WHEN 1 THEN 0 ELSE 20 END || '_0_0_0', '30_0_0_0', '10_0_0_0', '1_0_0_0'
FROM numbers WHERE n BETWEEN 1 AND 70;

-- A rank-up takes its rank's seal. The better ways take more, and rarer materials besides.
UPDATE RoleUpgradData SET
    isRankUp = 1,
    needGold = 1000 * (roleRank + 1) * (roleRank + 1),
    needItemGold = (1101 + roleRank) || '_1',
    needItemDiamond = (1101 + roleRank) || '_2@1003_' || (2 * (roleRank + 1)),
    needItemKing = (1101 + roleRank) || '_3@1004_' || (roleRank + 1),
    combatScore = '20_100_150_220',
    r_maxHp = '30_150_220_320',
    r_maxArmor = '10_50_75_110',
    w_damage = '1_5_8_12'
WHERE level % 10 = 0;

-- Each rank-up has one special bonus. The rank-up pop-up expects these properties for these ranks.
UPDATE RoleUpgradData SET
    showUniqueCount = CASE roleRank
        WHEN RoleRank::Hero THEN '0_0.02_0.03_0.05'
        WHEN RoleRank::Legend THEN '0_0.2_0.3_0.5'
        WHEN RoleRank::Immortals THEN '0_0.1_0.15_0.25'
        ELSE '0_0.001_0.002_0.003' END
WHERE isRankUp;
UPDATE RoleUpgradData SET r_damageReduction = showUniqueCount WHERE isRankUp AND roleRank = RoleRank::Hero;
UPDATE RoleUpgradData SET r_runSpeed = showUniqueCount WHERE isRankUp AND roleRank = RoleRank::Legend;
UPDATE RoleUpgradData SET w_critDamage = showUniqueCount WHERE isRankUp AND roleRank = RoleRank::Immortals;
UPDATE RoleUpgradData SET r_hpRevert = showUniqueCount
WHERE isRankUp AND roleRank NOT IN (RoleRank::Hero, RoleRank::Legend, RoleRank::Immortals);

-- Every level pays gold, and every fifth soul as well.
INSERT INTO RewardData (ID, reward)
SELECT 4100 + level, '{"gold":' || (50 * level) || CASE level % 5 WHEN 0 THEN ',"soul":10' ELSE '' END || '}'
FROM RoleUpgradData WHERE level > 1;
UPDATE RoleUpgradData SET rewardID = 4100 + level WHERE level > 1;

-- The gifts of the sign-in pop-up.
INSERT INTO LevelGiftPackageData (ID, level, reward)
SELECT n, 5 * n, 4200 + n FROM numbers WHERE n BETWEEN 1 AND 14;
INSERT INTO RewardData (ID, reward)
SELECT reward, '{"soul":' || (20 + 2 * level) || ',"gold":' || (200 * level) || '}' FROM LevelGiftPackageData;
