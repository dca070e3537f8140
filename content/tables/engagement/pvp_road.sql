-- The PVP reward road of seasons 1 to 99, the same in each: 30 levels, level n at 500 × n road points. RewardData 7501
-- to 7530 are the free track, 7531 to 7560 the paid one, 7561 the extra bundle of the better ticket, 7571 onward the road
-- tasks.
INSERT INTO RewardData (ID, reward)
SELECT 7500 + n, CASE WHEN n % 5 = 0
    THEN printf('{"gold":%d,"itemReward":[{"rewardList":[{"id":1003,"count":%d}]}]}', 200 * n, n / 5)
    ELSE printf('{"gold":%d}', 200 * n) END
FROM numbers WHERE n BETWEEN 1 AND 30;

INSERT INTO RewardData (ID, reward)
SELECT 7530 + n, CASE WHEN n % 3 = 0
    THEN printf('{"soul":%d,"itemReward":[{"rewardList":[{"id":1004,"count":%d}]}]}', 5 * n, 1 + n / 10)
    ELSE printf('{"soul":%d,"itemReward":[{"rewardList":[{"id":1002,"count":%d}]}]}', 5 * n, 2 + n / 3) END
FROM numbers WHERE n BETWEEN 1 AND 30;

INSERT INTO RewardData (ID, reward) VALUES
    (7561, '{"soul":300,"itemReward":[{"rewardList":[{"id":1004,"count":10}]}]}'),
    (7571, '{"pvpRoadCount":100,"gold":300}'),
    (7572, '{"pvpRoadCount":200,"gold":500}'),
    (7573, '{"pvpRoadCount":150,"gold":400}'),
    (7574, '{"pvpRoadCount":300,"soul":20}'),
    (7575, '{"pvpRoadCount":250,"soul":15}'),
    (7576, '{"pvpRoadCount":120,"gold":300}');

INSERT INTO PVPRoadData (ID, season, level, needCount, reward1, reward2)
SELECT 100 * season.n + step.n, season.n, step.n, 500 * step.n, 7500 + step.n, 7530 + step.n
FROM numbers AS step, numbers AS season WHERE step.n BETWEEN 1 AND 30 AND season.n BETWEEN 1 AND 99;
