-- What the second chapter's levels pay, on the first clear and after it.
INSERT INTO RewardData (ID, reward) VALUES
    (6150, '{"exp":1000,"gold":1200,"itemReward":[{"rewardList":[{"id":1002,"count":8}]}]}'),
    (6250, '{"exp":250,"gold":600,"itemReward":[{"rewardList":[{"id":1001,"count":4}]}]}');
UPDATE LevelData SET reward1 = 6150, reward2 = 6250, rewardTips = 6250 WHERE ID IN (110200, 110202);
