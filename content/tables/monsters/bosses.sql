-- The FoodKing is the first chapter's boss; its swallow slows the role. The gold goblin pays half a gold for each point
-- of damage, and four coins at its death.
UPDATE MonsterData SET isChapterBoss = 1 WHERE ID = 860;
UPDATE MonsterSkillData SET buffId = 2601 WHERE ID IN (8603, 8606);
UPDATE MonsterData SET args = '0.5_4' WHERE ID = 890;
