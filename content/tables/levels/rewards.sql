-- What the main story, its stars, the hell way and the handbook pay: RewardData 6000 to 6999.

-- First clears bring the weapon kinds one at a time, with armour cores between them and the rank-up seal at the end.
-- Their experience adds up to player level 10.
CREATE TEMP TABLE story (n, exp, gold, item, material, materialCount);
INSERT INTO story VALUES
    (0, 60,  100,  0,        1001, 2),
    (1, 160, 200,  31201201, 1001, 4),  -- shotgun
    (2, 260, 300,  21101201, 1002, 4),  -- chest core
    (3, 360, 400,  31401201, 1001, 6),  -- sniper rifle
    (4, 470, 500,  21001201, 1002, 6),  -- head core
    (5, 600, 600,  31301201, 1001, 8),  -- rocket launcher
    (6, 750, 800,  21301201, 1003, 2),  -- leg core
    (7, 900, 1000, 31101301, 1101, 1);  -- a Blue rifle

INSERT INTO RewardData (ID, reward)
SELECT 6100 + n, printf('{"exp":%d,"gold":%d,"itemReward":[{"rewardList":[%s{"id":%d,"count":%d}]}]}', exp, gold,
                        CASE item WHEN 0 THEN '' ELSE printf('{"id":%d},', item) END, material, materialCount)
FROM story
UNION ALL
SELECT 6200 + n, printf('{"exp":%d,"gold":%d,"itemReward":[{"rewardList":[{"id":%d,"count":%d}]}]}', exp / 4, gold / 2,
                        1001 + n % 2, 1 + n / 3)
FROM story;
UPDATE LevelData SET reward1 = 6100 + ID - 110100, reward2 = 6200 + ID - 110100, rewardTips = 6200 + ID - 110100
WHERE ID BETWEEN 110100 AND 110107;

INSERT INTO RewardData (ID, reward) VALUES
    -- Each star
    (6300, '{"soul":5}'),
    -- The star boxes
    (6401, '{"soul":20,"gold":500,"itemReward":[{"rewardList":[{"id":21201201}]}]}'),
    (6402, '{"soul":30,"gold":800,"itemReward":[{"rewardList":[{"id":21401201}]}]}'),
    (6403, '{"soul":50,"gold":1200,"itemReward":[{"rewardList":[{"id":31201301}]}]}'),
    -- Chapter 1's last box also holds a card that resets the divine-skill tree.
    (6404, '{"soul":50,"gold":1200,"itemReward":[{"rewardList":[{"id":31201301}]},{"rewardList":[{"id":9302}]}]}'),
    -- The three stages of a handbook entry
    (6701, '{"gold":200}'),
    (6702, '{"soul":10}'),
    (6703, '{"soul":25}');
INSERT INTO MainStarRewardData (ID, "index", reward) VALUES (1, 1, 6401), (2, 2, 6402), (3, 3, 6403);

-- A hell way has ten even steps up to its chapter's medals. The advanced track pays back one and a half times its price.
INSERT INTO HellWayData (ID, chapter, level, needPassCount, reward1, reward2)
SELECT 100 * ID + n, ID, n, maxConquerCount * n / 10, 6490 + 10 * ID + n, 6590 + 10 * ID + n
FROM ChapterData, numbers WHERE n BETWEEN 1 AND 10;
INSERT INTO RewardData (ID, reward)
SELECT reward1, printf('{"gold":%d,"itemReward":[{"rewardList":[{"id":%d,"count":%d}]}]}', 100 * chapter * (level + 1),
                       1001 + level % 2, 2 * chapter + level / 2)
FROM HellWayData
UNION ALL
SELECT reward2, printf('{"soul":%d,"itemReward":[{"rewardList":[{"id":%d,"count":%d}]}]}', unlockPrice * 15 / 100,
                       CASE level % 5 WHEN 0 THEN 1004 ELSE 1003 END, chapter)
FROM HellWayData JOIN ChapterData ON ChapterData.ID = chapter;
