#pragma once

#include "framework/core/services/singleton.h"
#include "framework/data/table.h"
#include "game/data/config/monster_data.h"
#include "game/data/properties/monster_property.h"

namespace Game {

struct BattleSupplyData;

/// The rows of the monsters, their skills and the battle supplies.
class MonsterSystem final : public Singleton<MonsterSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    // Null for an unknown id.
    Ptr<MonsterData> GetMonsterData(int id) const;
    Ptr<MonsterBaseData> GetMonsterBaseData(int id) const;
    Ptr<MonsterSkillData> GetMonsterSkillData(int id) const;

    /// A monster's basic figures from its row. Its damage reduction is not among them.
    static MonsterChangableProperty MonsterProperty(const MonsterData& row);

    Ptr<Table<MonsterData>> monsterDataTable;
    Ptr<Table<MonsterBaseData>> monsterBaseDataTable;
    Ptr<Table<MonsterSkillData>> monsterSkillDataTable;
    Ptr<Table<BattleSupplyData>> battleSupplyTable;
};

}  // namespace Game
