-- Where dropped items lie, and what the first chapter's monsters drop: a package id and its chance, joined by "@".
UPDATE ItemData SET dropPrefabName = 'Material_Drop' WHERE type = ItemType::Material;
UPDATE ItemData SET dropPrefabName = 'Consumables_Drop' WHERE type = ItemType::Consumables;
UPDATE ItemData SET dropPrefabName = 'DealChest_Drop' WHERE type = ItemType::DealChest;
UPDATE ItemData SET dropPrefabName = 'RoleWeapon_Drop' WHERE type = ItemType::Weapon;
UPDATE ItemData SET dropPrefabName = 'ArmorCore_Drop' WHERE type = ItemType::ArmorCore;
INSERT INTO DropPackageData (ID, type, args) VALUES
  (6001, DropType::BattleSupply, '1_1'),
  (6002, DropType::BattleSupply, '2_1');
UPDATE MonsterData SET dropIDs = '5001_0.4@6001_0.25@6002_0.15';
UPDATE MonsterData SET dropIDs = '5001_1@5001_0.5@6001_0.5@6002_0.5' WHERE monsterType = MonsterType::ZombieArmed;
