-- A pet needs 100 experience to leave level 1 and 30 more at each level after it, and gains a little of every figure,
-- scaled by its growth factor.
INSERT INTO PetUpgradData (ID, level, needExp, damage, walkSpeed, runSpeed, pickUpDistance, skillSupportFactor)
SELECT n, n, 100 + 30 * (n - 1), 2, 0.01, 0.02, 0.02, 5
FROM numbers WHERE n BETWEEN 1 AND 70;

-- Enhancement levels 2 to 10 of each pet: ever less likely, each adding a share of the growth base, paid in gold or
-- soul and one of the four materials. A failure above level 3 loses a level.
INSERT INTO PetIntensifyData (ID, petId, level, factor, successRate, costItems, costGold, costSoul, isLevelDown,
                              levelDownLevel, damage, runSpeed, skillSupportFactor)
SELECT 1000 * PetData.ID + n, PetData.ID, n, 1, round(1.1 - 0.09 * n, 2),
       printf('%d_%d', 1001 + (n - 2) * 4 / 9, 2 * n), 400 * n * n, 10 * n, 1, 3,
       0.04 * (n - 1), 0.01 * (n - 1), 0.02 * (n - 1)
FROM PetData, numbers WHERE n BETWEEN 2 AND 10;

-- The rewards of exploring the areas: RewardData 6801 to 6804.
INSERT INTO RewardData (ID, reward) VALUES
    (6801, '{"gold":800,"itemReward":[{"rewardList":[{"id":1001,"count":3}]}]}'),
    (6802, '{"gold":2000,"soul":10,"itemReward":[{"rewardList":[{"id":1001,"count":6},{"id":1002,"count":2}]}]}'),
    (6803, '{"gold":4000,"soul":20,"itemReward":[{"rewardList":[{"id":1002,"count":6},{"id":1003,"count":2}]}]}'),
    (6804, '{"gold":8000,"soul":40,"itemReward":[{"rewardList":[{"id":1003,"count":6},{"id":1004,"count":2}]}]}');

-- The patrol's item at each whole step of it, one to 24, the same for every quality: RewardData 6821 to 6844.
INSERT INTO RewardData (ID, reward)
SELECT 6820 + n, printf('{"itemReward":[{"rewardList":[{"id":1001,"count":%d}%s]}]}', n,
                        CASE WHEN n % 6 = 0 THEN printf(',{"id":1002,"count":%d}', n / 6) ELSE '' END)
FROM numbers WHERE n BETWEEN 1 AND 24;
UPDATE PetSeekRewardData SET otherReward = (
    SELECT group_concat(printf('%d_%d', 6820 + n, n), '|') FROM (SELECT n FROM numbers WHERE n BETWEEN 1 AND 24 ORDER BY n));

-- The fast reward's items by quality, and the second looks' gifts.
INSERT INTO RewardData (ID, reward) VALUES
    (6851, '{"itemReward":[{"rewardList":[{"id":1001,"count":4}]}]}'),
    (6852, '{"itemReward":[{"rewardList":[{"id":1001,"count":6}]}]}'),
    (6853, '{"itemReward":[{"rewardList":[{"id":1001,"count":6},{"id":1002,"count":2}]}]}'),
    (6854, '{"itemReward":[{"rewardList":[{"id":1002,"count":4},{"id":1003,"count":2}]}]}'),
    (6861, '{"soul":50,"gold":2000}'),
    (6862, '{"gold":3000}');

-- The shock wave that the pets lend the role grows with their enhancement, up to level 10.
INSERT INTO RoleSkillUpgradData (ID, skillId, level, cd, args, buffId)
SELECT 1200 + n, 12, n, round(16 - 0.8 * (n - 3), 1), printf('3_%g_Explosion_Mechanisms_0.5_%d', 2 + 0.5 * (n - 1), 7 + n), 19
FROM numbers WHERE n BETWEEN 4 AND 10;

-- The pets open at the first clear of 110105, which brings the Green egg; 110200's first clear brings the Blue one.
-- Both rewards end with their list of item rewards, which the egg joins.
UPDATE RewardData SET reward = substr(reward, 1, length(reward) - 2) || ',{"rewardList":[{"id":8001}]}]}'
WHERE ID = (SELECT reward1 FROM LevelData WHERE ID = 110105);
INSERT INTO RewardData (ID, reward)
SELECT 6170, substr(reward, 1, length(reward) - 2) || ',{"rewardList":[{"id":8002}]}]}'
FROM RewardData WHERE ID = (SELECT reward1 FROM LevelData WHERE ID = 110200);
UPDATE LevelData SET reward1 = 6170 WHERE ID = 110200;
