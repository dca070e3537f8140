-- The second chapter's later levels pay a little more at each step, and its bosses half as much again.
INSERT INTO RewardData (ID, reward)
SELECT 6150 + n, printf('{"exp":%d,"gold":%d,"itemReward":[{"rewardList":[{"id":%d,"count":%d}]}]}',
                        (1000 + 100 * (n - 4)) * CASE WHEN n IN (6, 9, 11, 13) THEN 3 ELSE 2 END / 2,
                        (1200 + 150 * (n - 4)) * CASE WHEN n IN (6, 9, 11, 13) THEN 3 ELSE 2 END / 2,
                        CASE WHEN n IN (6, 9, 11, 13) THEN 1003 ELSE 1002 END, 4 + n)
FROM numbers WHERE n BETWEEN 4 AND 13
UNION ALL
SELECT 6250 + n, printf('{"exp":%d,"gold":%d,"itemReward":[{"rewardList":[{"id":1001,"count":%d}]}]}',
                        250 + 25 * (n - 4), 600 + 50 * (n - 4), 2 + n / 2)
FROM numbers WHERE n BETWEEN 4 AND 13;
UPDATE LevelData SET reward1 = 6150 + ID - 110200, reward2 = 6250 + ID - 110200, rewardTips = 6250 + ID - 110200
WHERE ID BETWEEN 110204 AND 110213;
