-- The sign-in calendars: RewardData 8700 to 8799. 8701-8731: the days of the month, of which every seventh pays soul
-- and a material besides its gold, and the tenth pays VIP points only; 8741-8747: the new player's seven days, the
-- seventh the richest.
INSERT INTO SignForMonthData (ID, signId, "index", reward)
SELECT n, n, n, 8700 + n FROM numbers WHERE n BETWEEN 1 AND 31;
INSERT INTO RewardData (ID, reward)
SELECT 8700 + n, CASE
    WHEN n = 10 THEN '{"vipCount":20}'
    WHEN n % 7 = 0 THEN printf('{"gold":%d,"soul":%d,"itemReward":[{"rewardList":[{"id":1003,"count":%d}]}]}',
                               300 * (n / 7 + 1), 10 * (n / 7), n / 7 + 1)
    ELSE printf('{"gold":%d}', 100 + 10 * n)
END FROM numbers WHERE n BETWEEN 1 AND 31;

INSERT INTO SignForActivityData (ID, signId, "index", reward)
SELECT n, n, n, 8740 + n FROM numbers WHERE n BETWEEN 1 AND 7;
INSERT INTO RewardData (ID, reward)
SELECT 8740 + n, CASE
    WHEN n = 7 THEN '{"gold":3000,"soul":100,"itemReward":[{"rewardList":[{"id":1106,"count":1}]}]}'
    ELSE printf('{"gold":%d,"soul":%d}', 200 * n, 5 * n)
END FROM numbers WHERE n BETWEEN 1 AND 7;
