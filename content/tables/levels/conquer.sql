-- What the conquer and land levels pay: RewardData 7100 to 7299.

-- The sweep of a conquer level draws each of its three reward ids: materials, more of them on the harder stages.
INSERT INTO RewardData (ID, reward)
SELECT 7120 + n, printf('{"itemReward":[{"rewardList":[{"id":%d,"count":%d}]}]}', 1001 + n % 3, 2 + (n % 20) / 6 * 2)
FROM numbers WHERE n BETWEEN 0 AND 37 AND n % 20 < 18;

-- Conquer levels are numbered 1 to 6 within their chapter, land levels 11 and 12. A win pays by chapter and stage;
-- the same reward is shown as the possible drops. Land pays like an easy stage.
INSERT INTO RewardData (ID, reward)
SELECT 7200 + 10 * c + s, printf('{"exp":%d,"gold":%d,"itemReward":[{"rewardList":[{"id":%d,"count":%d}]}]}',
                                 (150 + 100 * s) * c, (300 + 200 * s) * c, 1001 + s % 3, 3 + 2 * s)
FROM (SELECT n AS c FROM numbers WHERE n BETWEEN 1 AND 2), (SELECT n AS s FROM numbers WHERE n BETWEEN 0 AND 2);
UPDATE LevelData SET reward1 = 7200 + 10 * chapter + ("index" - 1) / 2, reward2 = 7200 + 10 * chapter + ("index" - 1) / 2,
                     rewardTips = 7200 + 10 * chapter + ("index" - 1) / 2
WHERE ID BETWEEN 120101 AND 120299 AND ID % 100 BETWEEN 1 AND 6;
UPDATE LevelData SET reward1 = 7200 + 10 * chapter, reward2 = 7200 + 10 * chapter, rewardTips = 7200 + 10 * chapter
WHERE ID BETWEEN 120101 AND 120299 AND ID % 100 BETWEEN 11 AND 12;

-- Passing the fifth level of chapter 1 opens the conquer list and the lord challenge; chapter 2's first opens the
-- tower.
UPDATE LevelData SET unlockMode = '1_3' WHERE ID = 110105;
UPDATE LevelData SET unlockMode = '2' WHERE ID = 110200;
