-- A passive skill's levels are the qualities of one entry effect (EntryData.sql).
WITH passives (skillId, effect) AS (VALUES
    (1, 'hp'), (5, 'armor'), (6, 'crit'), (7, 'weak_damage'), (8, 'speed'), (9, 'guard'), (10, 'cooldown'))
INSERT INTO RoleSkillUpgradData (ID, skillId, level, entryId, describeValue, needGold, combat)
SELECT 100 * skillId + level, skillId, level, EntryData.ID, showCount, 1000 * (level - 1) * (level - 1), 25 * level
FROM passives JOIN EntryData USING (effect);
