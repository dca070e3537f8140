-- What the towers pay: RewardData 6951 to 6959. The first clear of a tower gives a Blue rifle with its gold; every
-- later one gold and materials.
INSERT INTO RewardData (ID, reward) VALUES
    (6951, '{"exp":1200,"gold":3000,"itemReward":[{"rewardList":[{"id":31101301},{"id":1003,"count":4}]}]}'),
    (6952, '{"exp":600,"gold":1500,"itemReward":[{"rewardList":[{"id":1002,"count":6}]}]}');
