-- The yard of machines pays as the other levels of the second chapter.
UPDATE LevelData SET reward1 = 6150, reward2 = 6250, rewardTips = 6250 WHERE ID = 110203;
